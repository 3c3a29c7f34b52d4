// The about box and the two help commands.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "QtPrinters.h"
#include "platform/qt/Catalogue.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/Launcher.h"
#include "res/Resource.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

// Drives the about box and the help commands as a player would and records what they cause outside
// themselves. Message boxes go to a handler that stores text and caption in this struct and
// answers at once. The editor is replaced by a small script that logs its arguments to a file,
// which the tests poll because it runs as a separate process. The environment variable and the
// current folder belong to the whole process, so scope objects set them for one test and undo the
// change at its end.
struct Shown {
    QString text;
    QString caption;
};

TEST(AboutBox, ShowsCaptionTextsIconAndLogo)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8("关于 zaptile3"));
    QStringList texts;
    int pictures = 0;
    for (QWidget* control : about.Controls()) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label shows either a picture or text; a null pixmap marks the text ones.
            if (!label->pixmap().isNull()) {
                ++pictures;
            } else {
                texts << label->text();
            }
        }
    }
    EXPECT_EQ(pictures, 2); // the icon and the logo
    EXPECT_TRUE(texts.contains(QStringLiteral("zaptile3.1 ")));
    auto* ok = qobject_cast<QPushButton*>(about.Control(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QString::fromUtf8("确定"));
    EXPECT_TRUE(ok->isDefault());
}

// Only an ordinary key that reaches the box itself is asked about: a modifier alone is no
// key, and Alt combinations are the system's (Alt+F4 closes the box as any window).
TEST(AboutBox, AsksWhatOnlyAboutOrdinaryKeys)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool asks;
        bool closes;
    };
    const std::vector<Case> cases{
        {"A", Qt::Key_A, Qt::NoModifier, true, false},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, true, false},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, false, false},
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier, false, false},
        {"Alt", Qt::Key_Alt, Qt::AltModifier, false, false},
        {"Meta", Qt::Key_Meta, Qt::MetaModifier, false, false},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, false, false},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, false, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, true},
    };
    for (const Case& c : cases) {
        std::vector<Shown> shown;
        // Answers in place of a real message box, which would wait for a user and hold up the
        // test.
        platform::ScopedMessageBoxHandler boxes(
            [&](QWidget*, const QString& text, const QString& caption, win::UINT) {
                shown.push_back({text, caption});
                return static_cast<int>(IDOK);
            });
        // Each case gets a new box, since some of the keys close it.
        CAboutDlg about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, c.key, c.modifiers);
        // shown[0] is read next, so a wrong count must stop the test before that.
        ASSERT_EQ(shown.size(), c.asks ? 1u : 0u) << c.name;
        if (c.asks) {
            EXPECT_EQ(shown[0].text, QStringLiteral("what??"));
            EXPECT_EQ(shown[0].caption, QStringLiteral("zaptile3"));
        }
        EXPECT_EQ(about.isVisible(), !c.closes) << c.name;
    }
}

TEST(AboutBox, ShowsTheBoardsMakerAndAddressWhole)
{
    CAboutDlg about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QStringList texts;
    // Stays null if no label carries exactly this text, and the assertion below then prints the
    // texts that were found.
    const QLabel* address = nullptr;
    for (QWidget* control : about.Controls()) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            texts << label->text();
            if (label->text() == QStringLiteral("https://zaptile3.example.org")) {
                address = label;
            }
        }
    }
    // The very texts the board paints under its title.
    EXPECT_TRUE(texts.contains(QString::fromUtf8("zaptile3 开发组")))
        << texts.join('|').toStdString();
    ASSERT_NE(address, nullptr) << texts.join('|').toStdString();
    // On one line, wide enough for all of it, and inside the box.
    EXPECT_FALSE(address->wordWrap());
    // The label must be at least as wide as its text drawn in its own font, or the end would be
    // cut off.
    EXPECT_GE(address->width(), address->fontMetrics().horizontalAdvance(address->text()));
    EXPECT_LE(address->geometry().right(), about.width());
}

TEST(AboutBox, OkCloses)
{
    CAboutDlg about;
    // DoModal does not return until the box closes, so the click is queued beforehand and
    // delivered once the modal event loop runs.
    QTimer::singleShot(0, &about, [&] { QTest::mouseClick(about.Control(IDOK), Qt::LeftButton); });
    EXPECT_EQ(about.DoModal(), static_cast<int>(IDOK));
}

// A program that writes down its arguments, a line each, and what it has written so far.
class RecordingEditor {
public:
    // Writes the script that plays the editor. It adds each argument as a line to the file "args"
    // in the same temporary folder; the quoted "$@" keeps a path with blanks in one piece, and
    // appending keeps the lines of earlier starts.
    RecordingEditor()
    {
        QFile script(Program());
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n")
                .arg(m_dir.filePath(QStringLiteral("args")))
                .toUtf8());
        // The script has to be written out and closed before it is started: the rest may still be
        // in the buffer, and Linux refuses to run a file that is open for writing.
        script.close();
        // A newly created file is not executable, so the owner's right to run it is added.
        QFile::setPermissions(
            Program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString Program() const { return m_dir.filePath(QStringLiteral("editor")); }
    // Gives an empty list while the log does not exist yet, so a test can poll it before the
    // editor has run. Skipping empty parts drops the piece after the last newline.
    QStringList Arguments() const
    {
        QFile file(m_dir.filePath(QStringLiteral("args")));
        return file.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
            : QStringList();
    }

private:
    // Deletes the script and the log with this object, so it must outlive any editor a test has
    // started.
    QTemporaryDir m_dir;
};

// Sets an environment variable for a scope.
class ScopedVariable {
public:
    // Keeps only the pointer to the name, which must stay valid until the destructor uses it; the
    // callers pass string literals.
    ScopedVariable(const char* name, const QString& value) : m_name(name)
    {
        qputenv(m_name, value.toLocal8Bit());
    }
    ~ScopedVariable() { qunsetenv(m_name); }
    // A copy would unset the variable at its own end, while the first object is still in scope.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
};

// Works in another folder for a scope.
class ScopedCurrentFolder {
public:
    // The old folder is read in the initialiser, before the body changes it.
    explicit ScopedCurrentFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~ScopedCurrentFolder() { QDir::setCurrent(m_previous); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    QString m_previous;
};

TEST(HelpDocuments, TheFirstFolderThatHoldsTheFileAsAFileWins)
{
    QTemporaryDir first;
    QTemporaryDir second;
    // Opening for writing is enough to create an empty file, and the QFile closes it on leaving
    // the lambda.
    auto make = [](const QTemporaryDir& dir, const char* name) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    };
    make(first, "both.txt");
    make(second, "both.txt");
    make(second, "second.txt");
    // A folder of the wanted name lies in the first place searched. It must be passed over for the
    // real file in the second.
    QDir(first.path()).mkdir(QStringLiteral("folder.txt"));
    make(second, "folder.txt");
    const QStringList folders{first.path(), second.path()};
    EXPECT_EQ(platform::FindDocument(QStringLiteral("both.txt"), folders),
        first.filePath(QStringLiteral("both.txt")));
    EXPECT_EQ(platform::FindDocument(QStringLiteral("second.txt"), folders),
        second.filePath(QStringLiteral("second.txt")));
    EXPECT_EQ(platform::FindDocument(QStringLiteral("folder.txt"), folders),
        second.filePath(QStringLiteral("folder.txt")));
    EXPECT_TRUE(platform::FindDocument(QStringLiteral("none.txt"), folders).isEmpty());
}

// The help commands hand the editor named by ZAPTILE3_EDITOR the copy in the current folder,
// by its full name; the game is not touched.
TEST(HelpCommands, StartTheEditorOnTheCurrentFoldersDocumentWithNoShell)
{
    QTemporaryDir here;
    for (const char* name : {"dep.txt", "ReadMe.txt"}) {
        QFile file(here.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    RecordingEditor editor;
    ScopedVariable chosen("ZAPTILE3_EDITOR", editor.Program());
    // Declared after the temporary folder, so it is destroyed first and the process has left the
    // folder before that is deleted.
    ScopedCurrentFolder current(here.path());

    CZaptile3Doc document;
    CZaptile3View view(document);
    view.OnGameStart();
    view.OnHelpDevNotes();
    // The editor runs on its own, so its log is polled for up to five seconds. Waiting here before
    // the second command also fixes the order of the two lines.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.Arguments().size() == 1; }, 5000));
    view.OnHelpUsage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.Arguments().size() == 2; }, 5000));
    EXPECT_EQ(editor.Arguments(),
        (QStringList{here.filePath(QStringLiteral("dep.txt")),
            here.filePath(QStringLiteral("ReadMe.txt"))}));
    EXPECT_EQ(document.m_game.m_bRunning, 1);
}

// In English the user guide is the English one; the developer notes exist in Chinese alone.
TEST(HelpCommands, OpenTheUserGuideInThePlayersLanguage)
{
    QTemporaryDir here;
    for (const char* name : {"dep.txt", "ReadMe.txt", "ReadMe.en.txt"}) {
        QFile file(here.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    RecordingEditor editor;
    ScopedVariable chosen("ZAPTILE3_EDITOR", editor.Program());
    ScopedCurrentFolder current(here.path());
    // Handed to nothing: the language applies through this object's existence, so it must stay
    // alive while the commands run.
    const platform::Catalogue english(platform::Language::English);

    CZaptile3Doc document;
    CZaptile3View view(document);
    view.OnHelpUsage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.Arguments().size() == 1; }, 5000));
    view.OnHelpDevNotes();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.Arguments().size() == 2; }, 5000));
    // Both guides are in the folder, so the choice of ReadMe.en.txt comes from the language and
    // not from a missing file.
    EXPECT_EQ(editor.Arguments(),
        (QStringList{here.filePath(QStringLiteral("ReadMe.en.txt")),
            here.filePath(QStringLiteral("dep.txt"))}));
}

// A document found nowhere, or one that nothing can open, is told in a message; the game
// goes on.
TEST(HelpCommands, SayWhenTheDocumentCannotBeShown)
{
    std::vector<Shown> shown;
    platform::ScopedMessageBoxHandler boxes(
        [&](QWidget*, const QString& text, const QString& caption, win::UINT) {
            shown.push_back({text, caption});
            return static_cast<int>(IDOK);
        });
    QTemporaryDir here;
    ScopedCurrentFolder current(here.path());
    CZaptile3Doc document;
    CZaptile3View view(document);
    view.OnGameStart();

    // The test program's folder, its data folder, has no help documents either.
    view.OnHelpUsage();
    // The message has to be there when the command returns, as nothing here waits for it.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
        QString::fromUtf8(
            "找不到帮助文档 ReadMe.txt。\n当前文件夹和程序的数据文件夹中都没有这个文件。"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("zaptile3"));

    // Creates dep.txt, so that the search succeeds this time and the failure comes from starting
    // the editor.
    QFile file(here.filePath(QStringLiteral("dep.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ScopedVariable chosen("ZAPTILE3_EDITOR", here.filePath(QStringLiteral("no-such-editor")));
    view.OnHelpDevNotes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text,
        QString::fromUtf8("无法打开帮助文档 dep.txt。\n没有可以打开文本文件的程序。"));
    EXPECT_EQ(document.m_game.m_bRunning, 1);
}

} // namespace
