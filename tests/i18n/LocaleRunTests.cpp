// The real program under each kind of locale: the language it picks shows on its board. The
// Chinese runs paint every pixel as a run with no locale at all; the English run differs
// only where the board has words.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace {

struct Locale {
    const char* name;
    std::map<QString, QString> variables;
    bool english;
};

// The board of the bundled demo game replayed to its end under the locale's variables alone.
QImage FinalBoard(const std::map<QString, QString>& variables, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : variables) {
        environment.insert(name, value);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    const QString picture = QDir(folder).filePath(QStringLiteral("board.png"));
    QFile::remove(picture);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(ZAPTILE3_PROGRAM),
        {QStringLiteral("--replay"), QStringLiteral(ZAPTILE3_DEMO), QStringLiteral("--screenshot"),
            picture});
    EXPECT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return QImage(picture).convertToFormat(QImage::Format_RGB32);
}

// Where the board has words: the title lines above the well, and the status panel's labels.
bool InWords(int x, int y) { return y < 58 || (x >= 330 && y >= 160 && y < 280); }

TEST(LocaleRun, ChineseUnlessTheLocaleIsEnglishAndOnlyTheWordsChange)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage plain = FinalBoard({}, folder.path());
    ASSERT_FALSE(plain.isNull());
    const std::vector<Locale> locales{
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, false},
        {"POSIX", {{"LC_ALL", "POSIX"}}, false},
        {"zh_CN", {{"LANG", "zh_CN.UTF-8"}}, false},
        {"German", {{"LANG", "de_DE.UTF-8"}}, false},
        {"English under C", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, false},
        {"en_US", {{"LANG", "en_US.UTF-8"}}, true},
        {"en_GB by LC_MESSAGES", {{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, true},
        {"English first in LANGUAGE", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en:zh"}}, true},
    };
    for (const Locale& locale : locales) {
        SCOPED_TRACE(locale.name);
        const QImage board = FinalBoard(locale.variables, folder.path());
        ASSERT_EQ(board.size(), plain.size());
        if (!locale.english) {
            EXPECT_TRUE(board == plain);
            continue;
        }
        int wordsChanged = 0;
        int elsewhereChanged = 0;
        for (int y = 0; y < board.height(); ++y) {
            for (int x = 0; x < board.width(); ++x) {
                if (board.pixel(x, y) != plain.pixel(x, y)) {
                    ++(InWords(x, y) ? wordsChanged : elsewhereChanged);
                }
            }
        }
        EXPECT_GT(wordsChanged, 0);
        EXPECT_EQ(elsewhereChanged, 0);
    }
}

} // namespace
