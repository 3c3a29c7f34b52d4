// The dialogs in English: with the English catalogue installed every dialog reads English, in
// its caption, its controls and what a screen reader is told, and every text fits the control
// its template gives it, a control that keeps the size it has in Chinese.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CjkText.h"
#include "dialogs/KeySet.h"
#include "dialogs/SoundSet.h"
#include "dialogs/SpeedSet.h"
#include "platform/Translate.h"
#include "platform/qt/Catalogue.h"
#include "platform/qt/ColorDialog.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/DialogTemplate.h"
#include "platform/qt/WindowText.h"
#include "res/DialogTemplates.h"
#include "res/Texts.h"

namespace {

using platform::CColorDialog;
using platform::TemplateDialog;
namespace ids = platform::color_dialog;

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A dialog as the player opens it: built, filled, shown.
struct DialogCase {
    std::string name;
    std::function<std::unique_ptr<TemplateDialog>()> make;
};

std::unique_ptr<TemplateDialog> UnfoldedColourDialog()
{
    auto dialog = std::make_unique<CColorDialog>(win::RGB(0, 128, 255));
    dialog->show();
    QTest::mouseClick(dialog->Control(ids::kMix), Qt::LeftButton);
    EXPECT_TRUE(dialog->IsUnfolded());
    return dialog;
}

const std::vector<DialogCase>& Dialogs()
{
    static const std::vector<DialogCase> cases{
        {"speed", [] { return std::make_unique<CSpeedSet>(); }},
        {"keys", [] { return std::make_unique<CKeySet>(); }},
        {"sounds",
            [] {
                return std::make_unique<CSoundSet>(1, CString("OPER.WAV"), CString("ADDM.WAV"),
                    CString("PASS.WAV"), CString("OVER.WAV"));
            }},
        {"colour", [] { return std::make_unique<CColorDialog>(win::RGB(255, 0, 0)); }},
        {"colour unfolded", &UnfoldedColourDialog},
        // These three as their templates build them: what window/ adds (the pictures' names,
        // the table's column heads and note) is translated there.
        {"about", [] { return std::make_unique<TemplateDialog>(res::kAboutBox); }},
        {"score name", [] { return std::make_unique<TemplateDialog>(res::kScoreName); }},
        {"scores", [] { return std::make_unique<TemplateDialog>(res::kScores); }},
    };
    return cases;
}

// The visible widgets of a dialog, the dialog itself first.
std::vector<QWidget*> Shown(TemplateDialog& dialog)
{
    std::vector<QWidget*> shown{&dialog};
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->isVisible()) {
            shown.push_back(widget);
        }
    }
    return shown;
}

// Everything a widget shows or tells a screen reader.
std::vector<QString> TextsOf(const QWidget* widget)
{
    std::vector<QString> texts{platform::WindowText(widget), widget->accessibleName(),
        widget->accessibleDescription(), widget->toolTip()};
    if (widget->isWindow()) {
        texts.push_back(widget->windowTitle());
    }
    return texts;
}

// Whether a widget shows '&' as a mnemonic rather than as itself.
bool HasMnemonic(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->buddy() != nullptr;
    }
    return qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

QString WithoutMnemonics(const QString& text, bool mnemonic)
{
    if (!mnemonic) {
        return text;
    }
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(1), QLatin1Char('&'));
    return shown;
}

// Why a control's text does not fit it, or nothing when it does: a button's text between its
// frame and margins, a check box's beside its box, a frame's title within the frame, a
// label's lines (wrapped as the label wraps them) within the label.
std::string Misfit(const QWidget* widget)
{
    const QString text = platform::WindowText(widget);
    if (text.isEmpty()) {
        return {};
    }
    const QFontMetrics metrics(widget->font());
    const QString shown = WithoutMnemonics(text, HasMnemonic(widget));
    const auto report = [&](const QSize& need) {
        return need.width() <= widget->width() && need.height() <= widget->height()
            ? std::string()
            : "\"" + text.toStdString() + "\" needs " + std::to_string(need.width()) + "x"
                + std::to_string(need.height()) + ", has " + std::to_string(widget->width()) + "x"
                + std::to_string(widget->height());
    };
    if (qobject_cast<const QPushButton*>(widget)) {
        const QStyle* style = widget->style();
        const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget)
            + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
        return report(QSize(metrics.horizontalAdvance(shown) + margins, metrics.height()));
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        return report(QSize(box->sizeHint().width(), metrics.height()));
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return report(QSize(group->minimumSizeHint().width(), metrics.height()));
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect lines = metrics.boundingRect(
            QRect(0, 0, label->width(), std::numeric_limits<int>::max() / 2), flags, shown);
        return report(lines.size());
    }
    return {};
}

class EnglishDialogs : public ::testing::Test {
protected:
    platform::Catalogue m_catalogue{platform::Language::English};
};

TEST_F(EnglishDialogs, CatalogueIsThere) { ASSERT_TRUE(m_catalogue.HasOwnTexts()); }

TEST_F(EnglishDialogs, ReadNoChinese)
{
    for (const DialogCase& entry : Dialogs()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<TemplateDialog> dialog = entry.make();
        dialog->show();
        for (const QWidget* widget : Shown(*dialog)) {
            for (const QString& text : TextsOf(widget)) {
                EXPECT_FALSE(HasCjk(text))
                    << widget->metaObject()->className() << ": " << text.toStdString();
            }
        }
        EXPECT_FALSE(dialog->windowTitle().isEmpty());
    }
}

TEST_F(EnglishDialogs, EveryTextFitsItsControl)
{
    for (const DialogCase& entry : Dialogs()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<TemplateDialog> dialog = entry.make();
        dialog->show();
        for (const QWidget* widget : Shown(*dialog)) {
            // The about box lays out its web address, one word in no language, on one line
            // of its own (window/).
            if (widget != dialog.get()
                && platform::WindowText(widget) != Text(res::kMakerAddress)) {
                const std::string misfit = Misfit(widget);
                EXPECT_TRUE(misfit.empty()) << misfit;
            }
        }
    }
}

// A mnemonic picks one control: no two visible controls of a dialog share a letter, and an
// '&' shows as a mnemonic only where it is one (a label without a field to go to shows it
// as it is, so it should have none).
TEST_F(EnglishDialogs, MnemonicsAreUniqueAndWork)
{
    for (const DialogCase& entry : Dialogs()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<TemplateDialog> dialog = entry.make();
        dialog->show();
        std::map<QString, QString> owners;
        for (const QWidget* widget : Shown(*dialog)) {
            const QString text = platform::WindowText(widget);
            if (widget == dialog.get() || !text.contains(QLatin1Char('&'))) {
                continue;
            }
            const auto* label = qobject_cast<const QLabel*>(widget);
            EXPECT_TRUE(label == nullptr || label->buddy() != nullptr) << text.toStdString();
            const QString key = QKeySequence::mnemonic(text).toString();
            if (key.isEmpty()) {
                continue;
            }
            const auto [owner, fresh] = owners.emplace(key, text);
            EXPECT_TRUE(fresh) << key.toStdString() << ": " << text.toStdString() << " and "
                               << owner->second.toStdString();
        }
    }
}

// The colour dialog's fields are named after their labels, without mnemonic or colon; its
// swatches and preview by their colour.
TEST_F(EnglishDialogs, ColourDialogNamesItsPartsInEnglish)
{
    CColorDialog dialog(win::RGB(255, 0, 0));
    dialog.show();
    QTest::mouseClick(dialog.Control(ids::kMix), Qt::LeftButton);
    const std::vector<std::pair<int, QString>> fields{{ids::kHue, "Hue"}, {ids::kSat, "Saturation"},
        {ids::kLum, "Luminance"}, {ids::kRed, "Red"}, {ids::kGreen, "Green"}, {ids::kBlue, "Blue"}};
    for (const auto& [id, name] : fields) {
        EXPECT_EQ(dialog.Field(id)->accessibleName(), name);
    }
    EXPECT_EQ(dialog.BasicGrid()->accessibleName(), QStringLiteral("Basic colours"));
    EXPECT_EQ(
        dialog.Preview()->accessibleDescription(), QStringLiteral("Red 255, green 0, blue 0"));
    // The caption under the preview is one text parted at its bar.
    EXPECT_EQ(platform::WindowText(dialog.Control(ids::kSolidLeft))
            + platform::WindowText(dialog.Control(ids::kSolidRight)),
        Text(platform::Tr("颜色|纯色(O)")));
    EXPECT_TRUE(platform::WindowText(dialog.Control(ids::kSolidRight)).startsWith('|'));
}

// Without a catalogue the dialogs read as they always have.
TEST(ChineseDialogs, ReadAsWritten)
{
    struct Case {
        std::string name;
        std::function<std::unique_ptr<TemplateDialog>()> make;
        int id;
        std::size_t index;
        QString text;
    };
    const std::vector<Case> cases{
        {"speed", [] { return std::make_unique<CSpeedSet>(); }, IDC_STATIC, 3,
            Text("请输入新速度值（1-20）")},
        {"keys", [] { return std::make_unique<CKeySet>(); }, IDC_KEY_DEFAULT, 0, Text("默认设置")},
        {"sounds",
            [] {
                return std::make_unique<CSoundSet>(1, CString(), CString(), CString(), CString());
            },
            IDC_SOUND_MUTE, 0, Text("关闭声音")},
        {"colour", [] { return std::make_unique<CColorDialog>(); }, ids::kSolidLeft, 0,
            Text("颜色")},
        {"colour", [] { return std::make_unique<CColorDialog>(); }, ids::kSolidRight, 0,
            Text("|纯色(O)")},
        {"colour", [] { return std::make_unique<CColorDialog>(); }, ids::kMix, 0,
            Text("规定自定义颜色(&D) >>")},
        // These three as their templates build them: what window/ adds (the pictures' names,
        // the table's column heads and note) is translated there.
        {"about", [] { return std::make_unique<TemplateDialog>(res::kAboutBox); }, IDC_STATIC, 2,
            Text("版权所有 (C) 2026 zaptile3 开发组")},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name + " " + entry.text.toStdString());
        const std::unique_ptr<TemplateDialog> dialog = entry.make();
        const QWidget* control
            = entry.id == IDC_STATIC ? dialog->Controls()[entry.index] : dialog->Control(entry.id);
        EXPECT_EQ(platform::WindowText(control), entry.text);
    }
    EXPECT_EQ(CColorDialog().windowTitle(), Text("颜色"));
    EXPECT_EQ(CColorDialog(win::RGB(1, 2, 3)).Preview()->accessibleDescription(),
        Text("红 1，绿 2，蓝 3"));
}

// A lookup of its own for a test, taken away again when the test ends.
class TranslationForTest {
public:
    explicit TranslationForTest(platform::Translation translation)
    {
        platform::InstallTranslation(translation);
    }
    ~TranslationForTest() { platform::InstallTranslation(nullptr); }
    TranslationForTest(const TranslationForTest&) = delete;
    TranslationForTest& operator=(const TranslationForTest&) = delete;
};

std::string_view Translated(std::string_view source)
{
    if (source == res::text::kIntegerRange) {
        return "Enter a whole number from %1 to %2.";
    }
    if (source == res::text::kWaveFilter) {
        return "Wave files (*.wav)";
    }
    return {};
}

// Texts the program hands over as written (what a refused field says, what the browse
// buttons ask for) are looked up where they are shown, in the player's language.
TEST(TextsHandedOver, AreLookedUpWhereShown)
{
    const TranslationForTest translation(&Translated);

    QString said;
    const platform::MessageBoxHandler previous = platform::SetMessageBoxHandler(
        [&said](QWidget*, const QString& text, const QString&, win::UINT) {
            said = text;
            return static_cast<int>(IDOK);
        });
    CSpeedSet speed;
    speed.show();
    static_cast<QLineEdit*>(speed.Control(IDC_SPEED))->setText(QStringLiteral("99"));
    EXPECT_FALSE(speed.UpdateData(true));
    EXPECT_EQ(said, QStringLiteral("Enter a whole number from 1 to 20."));
    platform::SetMessageBoxHandler(previous);

    CSoundSet sounds(1, CString("OPER.WAV"), CString(), CString(), CString());
    QString filter;
    sounds.SetFileChooser([&filter](QWidget*, const dialogs::FileOpenRequest& request) {
        filter = request.filter;
        return std::optional<QString>();
    });
    sounds.OnBrowseOper();
    EXPECT_EQ(filter, QStringLiteral("Wave files (*.wav)"));
}

} // namespace
