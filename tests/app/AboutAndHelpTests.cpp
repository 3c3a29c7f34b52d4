// The about box and the two help commands.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DataExchange.h"
#include "QtPrinters.h"
#include "Resource.h"
#include "zaptile3.h"
#include "zaptile3Doc.h"
#include "zaptile3View.h"

namespace {

// Drives the real about box and view in the test process and checks what comes out of them: widget
// contents, message boxes and the arguments of a started process. A Shown keeps one message box as
// the replaced handler received it, so a test can count boxes and compare their words. The help
// test works through the environment and a file instead, since the editor is a process of its own
// whose effect arrives later and has to be polled for.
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
            // A picture that failed to load has a null pixmap and lands among the texts, so the
            // count below drops under 2.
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

TEST(AboutBox, AKeyThatReachesTheBoxAsksWhatFirst)
{
    std::vector<Shown> shown;
    platform::ScopedMessageBoxHandler boxes(
        [&](QWidget*, const QString& text, const QString& caption, UINT) {
            shown.push_back({text, caption});
            return static_cast<int>(IDOK);
        });
    CAboutDlg about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_A);
    // Stops the test here when no box came, since shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("what??"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("zaptile3"));
    // Keys the dialog itself handles are not asked about: Escape closes it.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutBox, OkCloses)
{
    CAboutDlg about;
    // DoModal blocks until the box closes, so the click is queued first and fires once the
    // dialog's event loop runs.
    QTimer::singleShot(0, &about, [&] { QTest::mouseClick(about.Control(IDOK), Qt::LeftButton); });
    EXPECT_EQ(about.DoModal(), static_cast<int>(IDOK));
}

// The help commands start the editor named by ZAPTILE3_EDITOR (a script that writes down its
// arguments) on the document's bare name; the game is not touched.
TEST(HelpCommands, StartTheEditorOnTheDocumentWithNoShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString editor = dir.filePath(QStringLiteral("editor"));
    const QString record = dir.filePath(QStringLiteral("args"));
    {
        // The inner block closes the file before the script is started: the text is flushed by
        // then, and Linux refuses to execute a file still open for writing.
        QFile script(editor);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes one argument per line and appends, so both commands leave their lines in one
        // file.
        script.write(
            QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n")
                .arg(record)
                .toUtf8());
    }
    QFile::setPermissions(
        editor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("ZAPTILE3_EDITOR", editor.toLocal8Bit());

    CZaptile3Doc document;
    CZaptile3View view(document);
    view.OnGameStart();
    view.OnHelpDevNotes();
    // Waiting for the first line before the second command fixes the order; two editors running at
    // once could append either way round.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile(record).size() > 0; }, 5000));
    view.OnHelpUsage();
    auto lines = [&] {
        QFile file(record);
        // A missing file counts as no lines, and skipping empty parts drops the piece after the
        // last newline: two arguments give 2 entries, not 3.
        return file.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
            : QStringList();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines().size() == 2; }, 5000));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("dep.txt"), QStringLiteral("ReadMe.txt")}));
    EXPECT_EQ(document.m_game.m_bRunning, 1);
    qunsetenv("ZAPTILE3_EDITOR");
}

} // namespace
