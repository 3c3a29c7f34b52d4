// What the windowed run says on standard error when a file, a setting or a module fails it,
// in the run's one language: Chinese by default, English under the English catalogue (as main
// installs it for an en_* locale), with no Chinese left in the English.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "CjkText.h"
#include "cli/CommandLine.h"
#include "platform/ModuleSoundPlayer.h"
#include "platform/PadDetection.h"
#include "platform/qt/Catalogue.h"
#include "window/MainFrm.h"
#include "window/RecentFileList.h"
#include "window/zaptile3.h"

namespace {

// A folder of the run's own, where the settings store and the settings file are looked for.
class Home {
public:
    explicit Home(const QString& configHome)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("zaptile3-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("zaptile3"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome);
    }
    ~Home() { qunsetenv("XDG_CONFIG_HOME"); }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
};

QString SettingsFile(const QString& configHome)
{
    return configHome + QStringLiteral("/zaptile3-tests/zaptile3.conf");
}

// What a case made the program say, given a folder of its own; and what it says, in each
// language, with the folder put in for %1.
struct Case {
    const char* name;
    std::function<QString(const QDir& folder)> run;
    const char* chinese;
    const char* english;

    friend void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }
};

// The program's own lines on standard error while the action runs (Qt's platform plugin
// may add its own).
QString StandardError(const std::function<void()>& action)
{
    testing::internal::CaptureStderr();
    action();
    const QString all = QString::fromStdString(testing::internal::GetCapturedStderr());
    QString own;
    for (const QString& line : all.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("zaptile3: "))) {
            own += line + QLatin1Char('\n');
        }
    }
    return own;
}

// A recording asked for in a folder that is not there: the game does not start.
QString RecordingCannotBeWritten(const QDir& folder)
{
    const Home home(folder.filePath(QStringLiteral("config")));
    const QString record = folder.filePath(QStringLiteral("missing/game.zts"));
    return StandardError([&] {
        CZaptile3App app;
        EXPECT_FALSE(app.InitInstance(cli::ParseCommandLine(
            {QStringLiteral("zaptile3"), QStringLiteral("--record"), record})));
    });
}

// A folder named as the document: the game does not start.
QString DocumentIsAFolder(const QDir& folder)
{
    const Home home(folder.filePath(QStringLiteral("config")));
    return StandardError([&] {
        CZaptile3App app;
        EXPECT_FALSE(
            app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3"), folder.path()})));
    });
}

// The settings' folder is a file: the document opens, the list of recent files is not saved.
QString RecentFilesCannotBeSaved(const QDir& folder)
{
    const QString configHome = folder.filePath(QStringLiteral("config"));
    QFile(configHome).open(QIODevice::WriteOnly);
    const QString document = folder.filePath(QStringLiteral("game.zap"));
    QFile(document).open(QIODevice::WriteOnly);
    const Home home(configHome);
    return StandardError([&] {
        CZaptile3App app;
        EXPECT_TRUE(
            app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3"), document})));
        if (app.MainFrame() != nullptr) {
            app.MainFrame()->close();
        }
    });
}

// Binary data where the settings file should be: it is moved aside and the list starts empty.
QString SettingsFileMovedAside(const QDir& folder)
{
    const QString configHome = folder.filePath(QStringLiteral("config"));
    QDir().mkpath(configHome + QStringLiteral("/zaptile3-tests"));
    QFile settings(SettingsFile(configHome));
    settings.open(QIODevice::WriteOnly);
    settings.write(QByteArray("[Recent File List]\nFile1=\0\1\2\n", 29));
    settings.close();
    const Home home(configHome);
    window::RecentFileList list;
    return list.Load();
}

// Another module where the sound module should be: the game goes on without sound.
QString SoundModuleRefused(const QDir& folder)
{
    const std::filesystem::path data = QFile::encodeName(folder.path()).toStdString();
    platform::ModuleSoundPlayer player(ZAPTILE_TEST_GAMEPAD_MODULE, data, data / "default.wav");
    return StandardError([&] {
        player.Play("OPER.WAV", SND_FILENAME | SND_ASYNC);
        EXPECT_TRUE(player.WaitUntilLoaded(std::chrono::seconds(30)));
    });
}

QString UnknownGamepadSwitch(const QDir&)
{
    std::string warning;
    platform::gamepad::ParseSwitch("2", warning);
    return QString::fromStdString(warning);
}

const QString kGamepadModule = QStringLiteral(ZAPTILE_TEST_GAMEPAD_MODULE);

class WindowMessages : public ::testing::TestWithParam<Case> {
protected:
    QString Said(std::optional<platform::Language> language)
    {
        QTemporaryDir folder;
        EXPECT_TRUE(folder.isValid());
        std::optional<platform::Catalogue> catalogue;
        if (language) {
            catalogue.emplace(*language);
        }
        QString said = GetParam().run(QDir(folder.path()));
        return said.replace(folder.path(), QStringLiteral("FOLDER"))
            .replace(kGamepadModule, QStringLiteral("MODULE"));
    }
};

TEST_P(WindowMessages, SpeakTheRunsOneLanguage)
{
    EXPECT_EQ(Said(std::nullopt).toStdString(), GetParam().chinese);
    const QString english = Said(platform::Language::English);
    EXPECT_EQ(english.toStdString(), GetParam().english);
    EXPECT_FALSE(HasCjk(english)) << english.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, WindowMessages,
    ::testing::Values(
        Case{"RecordingCannotBeWritten", RecordingCannotBeWritten,
            "zaptile3: 无法写入 FOLDER/missing/game.zts：没有这个文件或文件夹\n",
            "zaptile3: cannot write FOLDER/missing/game.zts: No such file or directory\n"},
        Case{"DocumentIsAFolder", DocumentIsAFolder, "zaptile3: 无法打开 FOLDER：是文件夹\n",
            "zaptile3: cannot open FOLDER: is a directory\n"},
        Case{"RecentFilesCannotBeSaved", RecentFilesCannotBeSaved,
            "zaptile3: 无法保存最近文件列表：无法写入 FOLDER/config/zaptile3-tests/zaptile3.conf\n",
            "zaptile3: cannot save the recent-file list: cannot write "
            "FOLDER/config/zaptile3-tests/zaptile3.conf\n"},
        Case{"SettingsFileMovedAside", SettingsFileMovedAside,
            "设置文件 FOLDER/config/zaptile3-tests/zaptile3.conf 无法读取（含有二进制数据），"
            "已改名为 FOLDER/config/zaptile3-tests/zaptile3.conf.bad 保存，最近文件列表从空开始",
            "the settings file FOLDER/config/zaptile3-tests/zaptile3.conf could not be read "
            "(binary data); it was moved to FOLDER/config/zaptile3-tests/zaptile3.conf.bad and "
            "the recent-file list starts empty"},
        Case{"SoundModuleRefused", SoundModuleRefused,
            "zaptile3: 声音已停用：MODULE 不是本程序的声音模块\n",
            "zaptile3: sounds are off: MODULE is not a sound module of this program\n"},
        Case{"UnknownGamepadSwitch", UnknownGamepadSwitch,
            "ZAPTILE3_GAMEPAD=2 既不是 1（启用手柄）也不是 0（关闭手柄）；照常查找手柄",
            "ZAPTILE3_GAMEPAD=2 is neither 1 (pads on) nor 0 (pads off); pads are found as "
            "usual"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
