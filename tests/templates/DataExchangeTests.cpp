// Dialog data exchange through the speed and sound dialogs' templates: what the fields show
// on opening, what OK takes back, what it refuses and how, and that Cancel takes nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/DialogTemplate.h"
#include "res/DialogTemplates.h"

namespace {

using platform::DataExchange;
using platform::TemplateDialog;

// The speed dialog's exchange: one integer field, 1 to 20.
class SpeedDialog final : public TemplateDialog {
public:
    SpeedDialog() : TemplateDialog(res::kSpeedSet) { }

    // The tests use the result without a null check, so the template has to give IDC_SPEED a
    // QLineEdit.
    QLineEdit* Field() const { return qobject_cast<QLineEdit*>(Control(IDC_SPEED)); }

    // The starting speed is inside the accepted range, and it is what the cancelled cases of the
    // modal test expect to find unchanged.
    int m_nNewSpeed = 1;

protected:
    void DoDataExchange(DataExchange& exchange) override
    {
        TemplateDialog::DoDataExchange(exchange);
        // This one call serves both directions: on opening it puts the member into the field, on
        // OK it reads the field into the member. It has to come before the range check, which is
        // handed the member and would otherwise judge the old speed instead of the typed one.
        exchange.DDX_Text(IDC_SPEED, m_nNewSpeed);
        exchange.DDV_MinMaxInt(m_nNewSpeed, 1, 20);
    }
};

// The sound dialog's exchange: a check box and four names.
class SoundDialog final : public TemplateDialog {
public:
    SoundDialog() : TemplateDialog(res::kSoundSet) { }

    // The tick is exchanged as an int, 1 for ticked and 0 for clear.
    int m_bMute = 0;
    // The four default names double as expected values: the tests compare fields and members they
    // leave alone with these strings.
    CString m_strAdd = "ADDM.WAV";
    CString m_strPass = "PASS.WAV";
    CString m_strOper = "OPER.WAV";
    CString m_strOver = "OVER.WAV";

protected:
    void DoDataExchange(DataExchange& exchange) override
    {
        // Nothing here is followed by a validation call, so whatever is typed is taken, including
        // an empty name.
        exchange.DDX_Check(IDC_SOUND_MUTE, m_bMute);
        exchange.DDX_Text(IDC_SOUND_ADD, m_strAdd);
        exchange.DDX_Text(IDC_SOUND_PASS, m_strPass);
        exchange.DDX_Text(IDC_SOUND_OPER, m_strOper);
        exchange.DDX_Text(IDC_SOUND_OVER, m_strOver);
    }
};

// One recorded call of the message box. The owner is a borrowed pointer, compared with the
// dialog's address while that dialog is still alive.
struct Message {
    QWidget* owner;
    QString text;
    QString caption;
    win::UINT type;
};

// Message boxes are written down instead of shown.
class DataExchangeTest : public ::testing::Test {
protected:
    // The handler writes into m_messages through the captured fixture. The dialogs are locals of
    // the test bodies, so boxes are raised while both members exist.
    platform::ScopedMessageBoxHandler m_handler{
        [this](QWidget* owner, const QString& text, const QString& caption, win::UINT type) {
            m_messages.push_back({owner, text, caption, type});
            // Answers at once as if OK had been pressed, so a refused field does not stop the test
            // in a nested event loop.
            return IDOK;
        }};
    std::vector<Message> m_messages;

    // Shows the dialog without a modal loop, so the test body keeps control. The wait matters
    // because focus checks and key presses depend on an active window. A failed ASSERT returns
    // from this function with the failure recorded, not from the test that called it.
    static void Open(TemplateDialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

// The quotation marks inside the literal belong to the expected text, which is compared exactly.
constexpr std::string_view kRange = "“请填入一个在1和20之间的整数。”";
constexpr std::string_view kNotInteger = "请键入一个整数。";

// The message is compared when the speed is refused; accepted rows leave it blank and expect no
// box at all.
struct SpeedCase {
    std::string_view typed;
    std::optional<int> taken; // the speed OK closes with, or nothing if it refuses
    std::string_view message;
};

TEST_F(DataExchangeTest, SpeedFieldTakesOnlyAnIntegerFromOneToTwenty)
{
    // 0 and 21 sit just outside the range, 1 and 20 on its ends. 2147483648 is one more than an
    // int holds, so it is refused as not being an integer rather than as out of range.
    constexpr std::array cases{
        SpeedCase{"0", std::nullopt, kRange},
        SpeedCase{"21", std::nullopt, kRange},
        SpeedCase{"-3", std::nullopt, kRange},
        SpeedCase{"abc", std::nullopt, kNotInteger},
        SpeedCase{"", std::nullopt, kNotInteger},
        SpeedCase{"2147483648", std::nullopt, kNotInteger},
        SpeedCase{"12x", std::nullopt, kNotInteger},
        SpeedCase{" 7", 7, ""},
        SpeedCase{"+7", 7, ""},
        SpeedCase{"20", 20, ""},
        SpeedCase{"1", 1, ""},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE("typed \"" + std::string(c.typed) + "\"");
        // The fixture lives through the whole loop, so messages from the row before must go before
        // they are counted again.
        m_messages.clear();
        SpeedDialog dialog;
        Open(dialog);
        dialog.Field()->setText(QString::fromUtf8(c.typed.data(), c.typed.size()));
        QTest::mouseClick(dialog.Control(IDOK), Qt::LeftButton);

        // An accepted row closes the dialog and leaves the parsed number in the member: \" 7\" and
        // \"+7\" both give 7.
        if (c.taken) {
            EXPECT_TRUE(m_messages.empty());
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.m_nNewSpeed, *c.taken);
            continue;
        }
        // Must stop here if nothing was recorded, since the lines below index the first message.
        // The exact count also rules out a second complaint about the same text.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].text.toStdString(), c.message);
        EXPECT_EQ(m_messages[0].caption, QStringLiteral("zaptile3"));
        EXPECT_EQ(m_messages[0].owner, &dialog);
        // The type combines several flags, so the icon bits are masked out before comparing.
        EXPECT_EQ(m_messages[0].type & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
        // Still open, back in the field with what was typed selected for retyping.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.Field());
        EXPECT_EQ(dialog.Field()->text().toStdString(), c.typed);
        // For the empty row both sides are empty, so the comparison holds there too.
        EXPECT_EQ(dialog.Field()->selectedText(), dialog.Field()->text());
    }
}

TEST_F(DataExchangeTest, RefusedSpeedCanBeCorrectedAndTaken)
{
    SpeedDialog dialog;
    Open(dialog);
    dialog.Field()->setText(QStringLiteral("25"));
    QTest::mouseClick(dialog.Control(IDOK), Qt::LeftButton);
    ASSERT_TRUE(dialog.isVisible());

    // Typing replaces the selected text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    // Without the selection left by the refusal, the key would have been added to the old text,
    // giving something like 255.
    EXPECT_EQ(dialog.Field()->text(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_nNewSpeed, 5);
    // The single message is the one for 25; taking 5 adds none.
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(DataExchangeTest, OpeningShowsTheMemberEveryTime)
{
    SpeedDialog dialog;
    dialog.m_nNewSpeed = 12;
    Open(dialog);
    EXPECT_EQ(dialog.Field()->text(), QStringLiteral("12"));
    // The first tab stop, OK, has the focus.
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(IDOK));
    // The 3 stays in the widget only: Cancel leaves the member at 12, and the second opening fills
    // the field from the member again.
    dialog.Field()->setText(QStringLiteral("3"));
    QTest::mouseClick(dialog.Control(IDCANCEL), Qt::LeftButton);
    ASSERT_FALSE(dialog.isVisible());

    Open(dialog);
    EXPECT_EQ(dialog.Field()->text(), QStringLiteral("12"));
}

// The result is what DoModal returns, and the speed is the member afterwards: the typed 9 if it
// was taken, the initial 1 if not.
struct ModalCase {
    const char* how;
    std::function<void(SpeedDialog&)> close;
    int result;
    int speed;
};

// Every way out of the modal loop: only OK and Enter take the typed speed.
TEST_F(DataExchangeTest, DoModalAnswersHowTheDialogWasClosed)
{
    const std::array cases{
        ModalCase{"OK button",
            [](SpeedDialog& d) { QTest::mouseClick(d.Control(IDOK), Qt::LeftButton); }, IDOK, 9},
        ModalCase{"Enter in the field",
            [](SpeedDialog& d) { QTest::keyClick(d.Field(), Qt::Key_Return); }, IDOK, 9},
        ModalCase{"Cancel button",
            [](SpeedDialog& d) { QTest::mouseClick(d.Control(IDCANCEL), Qt::LeftButton); },
            IDCANCEL, 1},
        ModalCase{"Escape", [](SpeedDialog& d) { QTest::keyClick(d.Field(), Qt::Key_Escape); },
            IDCANCEL, 1},
        ModalCase{"close box", [](SpeedDialog& d) { d.close(); }, IDCANCEL, 1},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.how);
        SpeedDialog dialog;
        bool closedByTest = false;
        // Queued before DoModal because that call does not return until the dialog closes; the
        // timer fires once the modal loop runs. Capturing by reference works since the dialog, the
        // flag and the row all outlive the call.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.Field()->setFocus();
            dialog.Field()->setText(QStringLiteral("9"));
            c.close(dialog);
            // Never leave the test stuck in the modal loop.
            if (dialog.isVisible()) {
                // The flag tells a forced close from a real one, and -1 matches none of the
                // results in the table.
                closedByTest = true;
                dialog.EndDialog(-1);
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_FALSE(closedByTest);
        EXPECT_EQ(dialog.m_nNewSpeed, c.speed);
        EXPECT_TRUE(m_messages.empty());
    }
}

TEST_F(DataExchangeTest, ExchangesNamesAndTheCheckBoxBothWays)
{
    SoundDialog dialog;
    dialog.m_bMute = 1;
    // A name outside ASCII shows that the characters survive the way into the field and, untouched
    // there, back into the member.
    dialog.m_strOper = "操作.wav";
    Open(dialog);

    auto* mute = qobject_cast<QCheckBox*>(dialog.Control(IDC_SOUND_MUTE));
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isChecked());
    const auto edit = [&dialog](int id) { return qobject_cast<QLineEdit*>(dialog.Control(id)); };
    EXPECT_EQ(edit(IDC_SOUND_OPER)->text(), QStringLiteral("操作.wav"));
    EXPECT_EQ(edit(IDC_SOUND_ADD)->text(), QStringLiteral("ADDM.WAV"));
    EXPECT_EQ(edit(IDC_SOUND_PASS)->text(), QStringLiteral("PASS.WAV"));
    EXPECT_EQ(edit(IDC_SOUND_OVER)->text(), QStringLiteral("OVER.WAV"));

    // The box opened ticked, so one click clears it and OK should bring back 0.
    QTest::mouseClick(mute, Qt::LeftButton);
    // An empty name is a value like any other: it replaces the default instead of being ignored or
    // refused.
    edit(IDC_SOUND_ADD)->clear();
    edit(IDC_SOUND_OVER)->setText(QStringLiteral("/tmp/声音/end.wav"));
    QTest::mouseClick(dialog.Control(IDOK), Qt::LeftButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_bMute, 0);
    EXPECT_EQ(dialog.m_strOper, CString("操作.wav"));
    EXPECT_EQ(dialog.m_strAdd, CString(""));
    EXPECT_EQ(dialog.m_strPass, CString("PASS.WAV"));
    EXPECT_EQ(dialog.m_strOver, CString("/tmp/声音/end.wav"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DataExchangeTest, CancelTakesNothingBack)
{
    SoundDialog dialog;
    Open(dialog);
    // The changes go through the dialog's own item functions this time, and must be dropped just
    // like typed ones.
    dialog.SetDlgItemText(IDC_SOUND_OPER, "other.wav");
    dialog.CheckDlgButton(IDC_SOUND_MUTE, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_bMute, 0);
    EXPECT_EQ(dialog.m_strOper, CString("OPER.WAV"));
}

// With the real message box: it is the warning with the application's caption, and once it
// is closed the focus still lands in the refused field.
TEST(DataExchangeRealBox, RefusalShowsAWarningThenReturnsToTheField)
{
    // An empty handler lets the real box appear. The previous one is kept because the setting is
    // shared beyond this test and is put back after the click.
    const platform::MessageBoxHandler previous = platform::SetMessageBoxHandler({});
    SpeedDialog dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Field()->setText(QStringLiteral("x"));

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Answers the box once it is up; gives up after a while so that a box that never comes
    // fails the test instead of hanging it.
    QTimer watcher;
    int polls = 0;
    // Title, text and icon are copied out before accept closes the box, because they are compared
    // after the click has returned.
    QObject::connect(&watcher, &QTimer::timeout, &dialog, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
            watcher.stop();
        } else if (++polls > 500) {
            watcher.stop();
        }
    });
    // Has to run before the click, which blocks inside the box's own event loop; that loop is what
    // delivers the ticks. At 10 ms a tick, 500 polls come to about five seconds.
    watcher.start(10);
    QTest::mouseClick(dialog.Control(IDOK), Qt::LeftButton);
    // If no box appeared, the click returned at once and the timer is still running. The captured
    // values then keep their initial state and the checks below fail.
    watcher.stop();
    platform::SetMessageBoxHandler(previous);

    EXPECT_EQ(title, QStringLiteral("zaptile3"));
    EXPECT_EQ(text, QStringLiteral("请键入一个整数。"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog.isVisible());
    // Window activation returns through the event loop after the box closes, so the focus is
    // waited for instead of read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog.Field(); }));
    EXPECT_EQ(dialog.Field()->selectedText(), QStringLiteral("x"));
}

} // namespace
