// The settings file as the program finds it: damaged, empty, binary, enormous, in the way,
// or with nowhere to be written. The game starts whatever it holds, its recent-file list is
// built again, and a file it cannot read is moved aside whole rather than written over with
// the little that could be read from it.

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

#include <array>
#include <ostream>

#include "FaultFixture.h"

namespace faults {
namespace {

const QString kFileName = QStringLiteral("zaptile3.conf");
const QString kAside = QStringLiteral("zaptile3.conf.bad");

QByteArray Binary()
{
    QByteArray bytes(4096, '\0');
    QRandomGenerator generator(3);
    for (char& byte : bytes) {
        byte = static_cast<char>(generator.bounded(256));
    }
    bytes[100] = '\0';
    return bytes;
}

QByteArray Enormous()
{
    QByteArray text = "[Recent File List]\nFile1=/home/player/a.zt\n[Padding]\n";
    while (text.size() < 3 * 1024 * 1024) {
        text += "Key" + QByteArray::number(text.size()) + "=some value\n";
    }
    return text;
}

struct SettingsCase {
    const char* name;
    QByteArray contents;
    bool movedAside;
};

void PrintTo(const SettingsCase& settings, std::ostream* os) { *os << settings.name; }

class SettingsFileTest : public FaultTest, public ::testing::WithParamInterface<SettingsCase> {
protected:
    QString Settings() const { return ConfigFolder().filePath(kFileName); }

    // Opens a document so that the recent-file list is written, and quits with Ctrl+X.
    Ended PlayWithADocument(const QString& document)
    {
        QFile made(document);
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.close();
        Start({document});
        WaitForWindow(QStringLiteral("doc.zt - zaptile3"));
        Press(QStringLiteral("ctrl+x"));
        return WaitForEnd();
    }
};

TEST_P(SettingsFileTest, TheGameStartsAndTheListIsBuiltAgain)
{
    const SettingsCase& settings = GetParam();
    ASSERT_TRUE(ConfigFolder().mkpath(QStringLiteral(".")));
    QFile bad(Settings());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    ASSERT_EQ(bad.write(settings.contents), settings.contents.size());
    bad.close();

    const QString document = OutFile(QStringLiteral("doc.zt"));
    const Ended ended = PlayWithADocument(document);
    ASSERT_TRUE(ended.normal);
    EXPECT_EQ(ended.status, 0) << ended.errors.toStdString();

    QSettings written(Settings(), QSettings::IniFormat);
    EXPECT_EQ(written.status(), QSettings::NoError);
    EXPECT_EQ(written.value(QStringLiteral("Recent File List/File1")).toString(), document);
    EXPECT_FALSE(written.contains(QStringLiteral("Recent File List/File2")));

    QFile aside(ConfigFolder().filePath(kAside));
    EXPECT_EQ(aside.exists(), settings.movedAside);
    if (settings.movedAside) {
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_TRUE(aside.readAll() == settings.contents) << "the bad file was not kept whole";
        EXPECT_TRUE(ended.errors.contains(QStringLiteral("已改名为")))
            << ended.errors.toStdString();
    } else {
        EXPECT_TRUE(ended.errors.isEmpty()) << ended.errors.toStdString();
    }
    EXPECT_EQ(
        ConfigFolder().entryList(QDir::Files | QDir::Hidden).size(), settings.movedAside ? 2 : 1)
        << ConfigFolder().entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileTest,
    ::testing::Values(SettingsCase{"Empty", "", false},
        SettingsCase{"Corrupt",
            "[Recent File List]\nFile1=/home/player/old.zt\nthis line is no setting\n[Unclosed\n",
            true},
        // Read whole, but written back by the settings store in a form it cannot read again.
        SettingsCase{"KeyWithNoName",
            "[Recent File List]\nFile1=/home/player/old.zt\n[Other//group]\n=value\n", true},
        SettingsCase{"Binary", Binary(), true}, SettingsCase{"Enormous", Enormous(), true}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST_F(FaultTest, SettingsThatCannotBeWrittenAreAFailureNotASilence)
{
    // The settings folder cannot be made: a file is where it would go.
    QFile blocker(m_home.filePath(QStringLiteral("config/Local AppWizard-Generated Applications")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QString document = OutFile(QStringLiteral("doc.zt"));
    QFile made(document);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    ASSERT_NO_FATAL_FAILURE(Start({document}));
    WaitForWindow(QStringLiteral("doc.zt - zaptile3"));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+x")));
    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal);
    EXPECT_EQ(ended.status, 1);
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("无法保存最近文件列表")))
        << ended.errors.toStdString();
}

} // namespace
} // namespace faults
