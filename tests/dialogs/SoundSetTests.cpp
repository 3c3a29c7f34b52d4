// The sound dialog and the set-sound command: the switch, names typed or browsed for,
// Defaults, and the real file-open dialog the browse buttons show.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "QtPrinters.h"
#include "RecordingDC.h"
#include "dialogs/SoundSet.h"
#include "platform/VirtualKeys.h"
#include "res/DialogTemplates.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using namespace dialog_testing;

// Sound switch, then the operation, line-clear, speed-up and game-over names.
struct SoundSettings {
    // 1 when sound is on and 0 when it is off, the opposite sense to the dialog's mute box: a
    // setting of 0 opens with the box ticked.
    int sound;
    std::string oper;
    std::string add;
    std::string pass;
    std::string over;

    // Compares the switch and all four names, so a single check of Current() also catches a change
    // in a setting the test did not mean to touch.
    friend bool operator==(const SoundSettings&, const SoundSettings&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it to print both values when a
    // comparison fails.
    friend void PrintTo(const SoundSettings& s, std::ostream* os)
    {
        *os << "{" << s.sound << ", " << s.oper << ", " << s.add << ", " << s.pass << ", " << s.over
            << "}";
    }
};

// Serves as the usual starting point and also as the expected result of Defaults, so these values
// have to match the ones the dialog's Defaults button puts back.
const SoundSettings kStart{1, "OPER.WAV", "ADDM.WAV", "PASS.WAV", "OVER.WAV"};

// A file dialog that hands back prepared answers, one per browse, and writes down what it
// was asked.
struct FakeFileDialog {
    // Used up from the front. An entry of nullopt plays a file dialog that the player cancelled.
    std::vector<std::optional<QString>> answers;
    std::vector<dialogs::FileOpenRequest> requests;
    // Filled in step with requests, so the same index in both describes the same browse. The
    // pointers are only compared, never followed, because a dialog may be gone by the time a test
    // looks.
    std::vector<QWidget*> parents;

    dialogs::FileOpenChooser Chooser()
    {
        // The lambda captures this, so the fake must stay alive at the same address for as long as
        // the chooser is called.
        return [this](QWidget* parent,
                   const dialogs::FileOpenRequest& request) -> std::optional<QString> {
            requests.push_back(request);
            parents.push_back(parent);
            // A browse beyond the prepared answers acts as a cancel. It is still recorded above,
            // so a test that counts requests notices it.
            if (answers.empty()) {
                return std::nullopt;
            }
            // Taken out before the erase, which destroys or overwrites the front element.
            std::optional<QString> answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
    }
};

// Runs the set-sound command on a real document and view, with the sound player and the file
// dialog replaced by recorders. Each test gets a fresh fixture, but the cases of a loop share one,
// so the loops call Set before every case.
class SoundCommandTest : public ::testing::Test {
protected:
    SoundCommandTest()
    {
        view.resize(460, 660);
        // The constructor body runs after all members are built, so the chooser can refer to files
        // even though it is declared after view.
        view.SetFileChooser(files.Chooser());
    }

    CGameSettings& settings() { return document.m_game.m_settings; }
    // Takes a copy of the settings, with the members in the order SoundSettings declares them;
    // later changes to the document do not alter it.
    SoundSettings Current()
    {
        return {settings().m_bSound, settings().m_strOperWav.str(), settings().m_strAddWav.str(),
            settings().m_strPassWav.str(), settings().m_strOverWav.str()};
    }
    // Writes straight into the document's settings without going through the dialog, so a case can
    // start from any state.
    void Set(const SoundSettings& s)
    {
        settings().m_bSound = s.sound;
        settings().m_strOperWav = s.oper;
        settings().m_strAddWav = s.add;
        settings().m_strPassWav = s.pass;
        settings().m_strOverWav = s.over;
    }

    // Members are built in the order declared: the document takes the player's address and the
    // view takes the document, so these three must stay in this order.
    testing_support::RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    CZaptile3View view{document};
    FakeFileDialog files;
};

// Reads the text from the control itself, which is what the player sees, and not from the dialog's
// string members.
QString FieldText(CSoundSet& dialog, int id) { return platform::WindowText(dialog.Control(id)); }

bool MuteTicked(CSoundSet& dialog)
{
    return qobject_cast<QCheckBox*>(dialog.Control(IDC_SOUND_MUTE))->isChecked();
}

TEST_F(SoundCommandTest, OpensOnTheSettingsInForce)
{
    struct Case {
        SoundSettings settings;
        bool ticked;
    };
    // The second case reverses the switch and mixes in an empty name and a full path, which must
    // both appear in their fields exactly as stored.
    const std::vector<Case> cases{
        {kStart, false},
        {{0, "a.wav", "b.wav", "", "/tmp/d.wav"}, true},
    };
    for (const Case& c : cases) {
        Set(c.settings);
        // Set up before the command is called, because OnSetSound does not return until the dialog
        // has closed. The callback has to close it, here with Escape.
        WhenShown<CSoundSet> look([&](CSoundSet& dialog) {
            EXPECT_EQ(dialog.windowTitle(), Text("声音设置"));
            EXPECT_EQ(MuteTicked(dialog), c.ticked);
            EXPECT_EQ(FieldText(dialog, IDC_SOUND_OPER), Text(c.settings.oper));
            EXPECT_EQ(FieldText(dialog, IDC_SOUND_ADD), Text(c.settings.add));
            EXPECT_EQ(FieldText(dialog, IDC_SOUND_PASS), Text(c.settings.pass));
            EXPECT_EQ(FieldText(dialog, IDC_SOUND_OVER), Text(c.settings.over));
            Press(Qt::Key_Escape);
        });
        view.OnSetSound();
        // Without this check the test would pass if no dialog appeared, since the expectations
        // inside the callback would never run.
        EXPECT_TRUE(look.Ran());
        EXPECT_EQ(Current(), c.settings);
    }
}

TEST_F(SoundCommandTest, WhatEachWayOfClosingWritesBack)
{
    struct Case {
        const char* name;
        SoundSettings before;
        std::function<void(CSoundSet&)> edit;
        Finish finish;
        SoundSettings after;
    };
    // Differs from kStart in every member, so a Defaults that missed one of them would fail.
    const SoundSettings changed{0, "x.wav", "y.wav", "z.wav", "w.wav"};
    const auto nothing = [](CSoundSet&) {};
    // A click toggles the box: from kStart it ticks it and sound goes from 1 to 0, from changed it
    // unticks it and sound goes from 0 to 1.
    const auto tickMute = [](CSoundSet& d) { Click(d.Control(IDC_SOUND_MUTE)); };
    // The four names are all different, so a name written back to the wrong setting shows up.
    const auto retypeAll = [](CSoundSet& d) {
        Retype(d.Control(IDC_SOUND_OPER), "key.wav");
        Retype(d.Control(IDC_SOUND_ADD), "rows.wav");
        Retype(d.Control(IDC_SOUND_PASS), "faster.wav");
        Retype(d.Control(IDC_SOUND_OVER), "end.wav");
    };
    const std::vector<Case> cases{
        {"nothing changed, OK", kStart, nothing, Finish::Ok, kStart},
        {"mute ticked, OK: the names go back unchanged", kStart, tickMute, Finish::Ok,
            {0, "OPER.WAV", "ADDM.WAV", "PASS.WAV", "OVER.WAV"}},
        {"mute unticked, OK", changed, tickMute, Finish::Ok,
            {1, "x.wav", "y.wav", "z.wav", "w.wav"}},
        {"every name typed, OK", kStart, retypeAll, Finish::Ok,
            {1, "key.wav", "rows.wav", "faster.wav", "end.wav"}},
        {"a name emptied, OK", kStart, [](CSoundSet& d) { Retype(d.Control(IDC_SOUND_ADD), ""); },
            Finish::Ok, {1, "OPER.WAV", "", "PASS.WAV", "OVER.WAV"}},
        {"a name that is no file, OK", kStart,
            [](CSoundSet& d) { Retype(d.Control(IDC_SOUND_OVER), "no such sound"); }, Finish::Ok,
            {1, "OPER.WAV", "ADDM.WAV", "PASS.WAV", "no such sound"}},
        {"everything changed, Cancel", kStart,
            [&](CSoundSet& d) {
                tickMute(d);
                retypeAll(d);
            },
            Finish::Cancel, kStart},
        {"everything changed, Escape", kStart,
            [&](CSoundSet& d) {
                tickMute(d);
                retypeAll(d);
            },
            Finish::Escape, kStart},
        {"sound off and other names, Defaults", changed, nothing, Finish::Defaults, kStart},
        {"names typed and mute ticked, Defaults", kStart,
            [&](CSoundSet& d) {
                // The edits come first to show that Defaults discards what was typed and ticked in
                // the same visit, not just what was stored before.
                tickMute(d);
                retypeAll(d);
            },
            Finish::Defaults, kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.before);
        WhenShown<CSoundSet> drive([&](CSoundSet& dialog) {
            c.edit(dialog);
            Close(dialog, c.finish, IDC_SOUND_DEFAULT);
        });
        view.OnSetSound();
        // Stops the whole test, because without a dialog the comparison below would say nothing
        // about this way of closing.
        ASSERT_TRUE(drive.Ran());
        EXPECT_EQ(Current(), c.after);
    }
}

TEST_F(SoundCommandTest, DefaultsClosesAtOnceWithOk)
{
    // Built directly, without the view, so that the return value and the members can be read. None
    // of the names is a default, so the checks below cannot pass on the starting values.
    CSoundSet dialog(0, "x.wav", "y.wav", "z.wav", "w.wav");
    WhenShown<CSoundSet> drive([](CSoundSet& shown) { Click(shown.Control(IDC_SOUND_DEFAULT)); });
    // The driver clicks only Defaults and never OK, so IDOK here shows that the one click both
    // restored the values and confirmed the dialog.
    EXPECT_EQ(dialog.DoModal(), static_cast<int>(IDOK));
    // Mute 0 corresponds to the sound setting 1 in kStart.
    EXPECT_EQ(dialog.m_bMute, 0);
    EXPECT_EQ(dialog.m_strOper, CString("OPER.WAV"));
    EXPECT_EQ(dialog.m_strAdd, CString("ADDM.WAV"));
    EXPECT_EQ(dialog.m_strPass, CString("PASS.WAV"));
    EXPECT_EQ(dialog.m_strOver, CString("OVER.WAV"));
}

// Each browse button asks for a wave file, over the dialog, starting from its own name, and
// puts the chosen path into its own field.
TEST_F(SoundCommandTest, EachBrowseButtonFillsItsOwnField)
{
    struct Case {
        int button;
        int field;
        const char* initial;
    };
    const std::vector<Case> cases{
        {IDC_BROWSE_OPER, IDC_SOUND_OPER, "OPER.WAV"},
        {IDC_BROWSE_ADD, IDC_SOUND_ADD, "ADDM.WAV"},
        {IDC_BROWSE_PASS, IDC_SOUND_PASS, "PASS.WAV"},
        {IDC_BROWSE_OVER, IDC_SOUND_OVER, "OVER.WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        Set(kStart);
        // Clears the requests and parents of the case before, so that index 0 below belongs to
        // this button.
        files = {};
        view.SetFileChooser(files.Chooser());
        const QString chosen = QStringLiteral("/home/player/sounds/boom.wav");
        files.answers = {chosen};
        QWidget* shownDialog = nullptr;
        WhenShown<CSoundSet> drive([&](CSoundSet& dialog) {
            // Kept only to compare its address with the recorded parent once the dialog has
            // closed.
            shownDialog = &dialog;
            Click(dialog.Control(c.button));
            for (const int field :
                {IDC_SOUND_OPER, IDC_SOUND_ADD, IDC_SOUND_PASS, IDC_SOUND_OVER}) {
                // Compares two truth values, so it checks both directions: the button's own field
                // must hold the path and the other three must not. For the add button, the add
                // field gives true == true and the others false == false.
                EXPECT_EQ(FieldText(dialog, field) == chosen, field == c.field) << field;
            }
            Click(dialog.Control(IDOK));
        });
        view.OnSetSound();
        // Has to stop the test on failure, as the lines below index the first request and parent.
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].initialName, QString::fromUtf8(c.initial));
        EXPECT_EQ(files.requests[0].filter, Text("波形文件(*.wav)"));
        EXPECT_EQ(files.requests[0].defaultExtension, QStringLiteral("*.wav"));
        EXPECT_EQ(files.parents[0], shownDialog);
        // The same one-to-one check again, now on the stored settings after OK.
        const SoundSettings now = Current();
        EXPECT_EQ(now.oper == chosen.toStdString(), c.field == IDC_SOUND_OPER);
        EXPECT_EQ(now.add == chosen.toStdString(), c.field == IDC_SOUND_ADD);
        EXPECT_EQ(now.pass == chosen.toStdString(), c.field == IDC_SOUND_PASS);
        EXPECT_EQ(now.over == chosen.toStdString(), c.field == IDC_SOUND_OVER);
    }
}

TEST_F(SoundCommandTest, ABrowsedPathIsKeptOnlyOnOk)
{
    const QString chosen = QStringLiteral("/srv/sounds/over and out.wav");
    for (const bool confirm : {false, true}) {
        Set(kStart);
        // One answer for the single browse of each run; the fake uses it up, so none is left over
        // for the next.
        files.answers = {chosen};
        WhenShown<CSoundSet> drive([&](CSoundSet& dialog) {
            Click(dialog.Control(IDC_BROWSE_OVER));
            Click(dialog.Control(confirm ? IDOK : IDCANCEL));
        });
        view.OnSetSound();
        EXPECT_EQ(Current().over, confirm ? chosen.toStdString() : "OVER.WAV");
    }
}

// The file dialog opens on the name the dialog opened with, or on the path last chosen with
// that button, never on text typed since; a cancelled file dialog leaves the typed text.
TEST_F(SoundCommandTest, BrowseStartsFromTheLastNameKnownNotFromTyping)
{
    const QString first = QStringLiteral("/music/first.wav");
    // One entry for each of the three browses below: cancel, pick, cancel.
    files.answers = {std::nullopt, first, std::nullopt};
    QString afterCancel;
    WhenShown<CSoundSet> drive([&](CSoundSet& dialog) {
        QWidget* field = dialog.Control(IDC_SOUND_OPER);
        // Differs from the stored name, so a request that started from the field's text would be
        // noticed.
        Retype(field, "typed.wav");
        Click(dialog.Control(IDC_BROWSE_OPER)); // cancelled
        afterCancel = FieldText(dialog, IDC_SOUND_OPER);
        Click(dialog.Control(IDC_BROWSE_OPER)); // picks `first`
        Retype(field, "typed again.wav");
        // The field now says "typed again.wav", yet the request must start from the path picked a
        // moment ago.
        Click(dialog.Control(IDC_BROWSE_OPER)); // cancelled
        Click(dialog.Control(IDOK));
    });
    view.OnSetSound();
    ASSERT_EQ(files.requests.size(), 3u);
    EXPECT_EQ(files.requests[0].initialName, QStringLiteral("OPER.WAV"));
    EXPECT_EQ(afterCancel, QStringLiteral("typed.wav"));
    EXPECT_EQ(files.requests[1].initialName, QStringLiteral("OPER.WAV"));
    EXPECT_EQ(files.requests[2].initialName, first);
    // OK stores the text in the field, even though a path was picked with the button before it.
    EXPECT_EQ(Current().oper, "typed again.wav");
}

TEST_F(SoundCommandTest, TheNewNamesAreWhatTheNextEventPlays)
{
    WhenShown<CSoundSet> drive([](CSoundSet& dialog) {
        Retype(dialog.Control(IDC_SOUND_OPER), "click.wav");
        Click(dialog.Control(IDOK));
    });
    view.OnSetSound();
    view.OnGameStart();
    view.OnKeyDown(win::VK_LEFT, 1, 0);
    // Exactly one entry: starting the game adds no sound, and the key press plays the name just
    // typed.
    EXPECT_EQ(player.sounds, std::vector<std::string>{"click.wav"});

    WhenShown<CSoundSet> mute([](CSoundSet& dialog) {
        Click(dialog.Control(IDC_SOUND_MUTE));
        Press(Qt::Key_Return);
    });
    view.OnSetSound();
    view.OnKeyDown(win::VK_LEFT, 1, 0);
    // Still the one sound from before, so the second key press was silent.
    EXPECT_EQ(player.sounds.size(), 1u);
}

// The file-open dialog itself: one wave filter, opened in the folder of the name given with
// that file selected, wave files listed whatever the case of their extension, and the full
// path of the choice handed back.
TEST(FileOpenDialog, OpensOnTheNameAndHandsBackTheFullPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two wave files with extensions in different case, and a text file that the filter must keep
    // out.
    for (const char* name : {"LOUD.WAV", "quiet.wav", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    QStringList listed;
    WhenShown<QFileDialog> drive([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), Text("打开"));
        EXPECT_EQ(dialog.nameFilters(), QStringList{Text("波形文件(*.wav)")});
        // Both sides are made canonical because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        ASSERT_EQ(dialog.selectedFiles().size(), 1);
        EXPECT_EQ(
            QFileInfo(dialog.selectedFiles().first()).fileName(), QStringLiteral("quiet.wav"));
        // The model and the file name field are inner parts of Qt's own file dialog, so this test
        // depends on that dialog being the one shown.
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex folder = model->index(dir.path());
        // The model reads the folder in the background, so its rows may arrive after the dialog is
        // visible.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) >= 2; }, 5000));
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex entry = model->index(row, 0, folder);
            // Files that fail the filter can stay in the model as disabled rows, so only enabled
            // ones count as offered.
            if (model->flags(entry) & Qt::ItemIsEnabled) {
                listed << model->fileName(entry);
            }
        }
        // The player picks the other file by typing its name.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Only the bare name is typed; the folder in the returned path has to come from the
        // dialog.
        name->setText(QStringLiteral("LOUD.WAV"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        Click(buttons->button(QDialogButtonBox::Open));
    });
    const std::optional<QString> path = dialogs::ChooseFileToOpen(&owner,
        {QStringLiteral("*.wav"), dir.filePath(QStringLiteral("quiet.wav")),
            Text("波形文件(*.wav)")});
    ASSERT_TRUE(drive.Ran());
    // Sorted so that the check does not depend on the dialog's row order; capital L comes before
    // small q.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("LOUD.WAV"), QStringLiteral("quiet.wav")}));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QFileInfo(*path).canonicalFilePath(),
        QFileInfo(dir.filePath(QStringLiteral("LOUD.WAV"))).canonicalFilePath());
    // Checked separately, because QFileInfo would resolve a relative path against the current
    // folder and could hide the difference.
    EXPECT_TRUE(QFileInfo(*path).isAbsolute());
}

// Also covers a call with no parent window and with a bare name instead of a full path.
TEST(FileOpenDialog, CancelHandsBackNothing)
{
    WhenShown<QFileDialog> drive([](QFileDialog&) { Press(Qt::Key_Escape); });
    EXPECT_FALSE(dialogs::ChooseFileToOpen(
        nullptr, {QStringLiteral("*.wav"), QStringLiteral("OPER.WAV"), Text("波形文件(*.wav)")})
                     .has_value());
    EXPECT_TRUE(drive.Ran());
}

} // namespace
