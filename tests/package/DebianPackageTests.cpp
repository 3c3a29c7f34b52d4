// The Debian package: its dependencies, its tree, a stripped program and modules, and
// lintian's verdict.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

#include "Tools.h"

namespace packagetest {
namespace {

// Inspects the built .deb from outside, by running dpkg-deb, readelf and lintian on it and reading
// what they print. SetUp finds the package once per test and keeps its path in m_package, which
// the tests and Field() hand to the tools. Metadata and listing are read straight from the
// archive; only the check of the binaries unpacks it, into a temporary folder. A tool that is not
// installed skips the test that needs it instead of failing it.
class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath(QStringLiteral("dpkg-deb"))) {
            GTEST_SKIP() << "dpkg-deb is not installed";
        }
        // The namespace has to be spelled out: inside this class the bare name means the fixture
        // itself, not the function that finds the package.
        m_package = packagetest::DebianPackage();
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on a path
        // being there.
        ASSERT_FALSE(m_package.isEmpty()) << "no single .deb in " ZAPTILE_PACKAGE_BUILD;
    }

    QString Field(const char* name) const
    {
        // Asks for one control field by name, which prints the bare value and a line break that
        // trimmed() removes. The check below is an EXPECT because a fatal assertion cannot be used
        // in a function that returns a value; after a failure the caller still gets whatever text
        // came out.
        const CommandResult field = RunTool(QStringLiteral("dpkg-deb"),
            {QStringLiteral("--field"), m_package, QLatin1String(name)});
        EXPECT_TRUE(field.Succeeded()) << field.Describe();
        return QString::fromUtf8(field.output).trimmed();
    }

    QString m_package;
};

TEST_F(DebianPackage, DependsOnItsLibrariesAndAChineseFont)
{
    const CommandResult info
        = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), m_package});
    ASSERT_TRUE(info.Succeeded()) << info.Describe();
    std::cout << info.output.toStdString();

    EXPECT_EQ(Field("Package"), QStringLiteral("zaptile3"));
    EXPECT_EQ(Field("Version"), QStringLiteral(ZAPTILE3_VERSION));
    EXPECT_EQ(Field("Section"), QStringLiteral("games"));
    // Splitting at the comma leaves alternatives together, so "a | b" stays one entry and the font
    // check must match the whole pair in its order.
    const QStringList depends = Field("Depends").split(QStringLiteral(", "));
    EXPECT_TRUE(depends.contains(QStringLiteral("fonts-wqy-microhei | fonts-noto-cjk")))
        << Field("Depends").toStdString();
    // What dpkg-shlibdeps found the program linked against, with the versions it needs.
    for (const char* library :
        {"libqt6widgets6 (>=", "libqt6gui6 (>=", "libc6 (>=", "libstdc++6 (>="}) {
        // Each prefix runs up to "(>=", so the entry must carry a minimum version, and a longer
        // package name that merely begins the same, such as libc6-dev, does not count.
        EXPECT_TRUE(std::ranges::any_of(depends,
            [&](const QString& entry) { return entry.startsWith(QLatin1String(library)); }))
            << library << " missing from: " << Field("Depends").toStdString();
    }
    EXPECT_EQ(Field("Recommends"), QStringLiteral("qt6-translations-l10n, qt6-wayland, xdg-utils"));
}

TEST_F(DebianPackage, HoldsTheInstalledTreeUnderUsr)
{
    const CommandResult contents
        = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
    ASSERT_TRUE(contents.Succeeded()) << contents.Describe();
    std::cout << contents.output.toStdString();
    QStringList paths;
    for (const QByteArray& line : contents.output.split('\n')) {
        // The listing is in tar's verbose form: mode, owner/group, size, date, time, path. Columns
        // are padded with runs of spaces, which simplified() reduces to one, so the path is always
        // at index 5. The empty piece after the last line break has too few columns and is
        // dropped.
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() >= 6) {
            paths << QString::fromUtf8(columns[5]);
        }
    }
    for (const char* path :
        {"./usr/games/zaptile3", "./usr/share/zaptile3/demo.zts", "./usr/share/zaptile3/OPER.WAV",
            "./usr/share/zaptile3/default.wav", "./usr/share/zaptile3/ReadMe.txt",
            "./usr/share/zaptile3/ReadMe.en.txt", "./usr/share/zaptile3/dep.txt",
            "./usr/share/applications/org.example.zaptile3.desktop",
            "./usr/share/metainfo/org.example.zaptile3.metainfo.xml",
            "./usr/share/icons/hicolor/256x256/apps/org.example.zaptile3.png",
            "./usr/share/icons/hicolor/scalable/apps/org.example.zaptile3.svg",
            "./usr/share/man/man6/zaptile3.6.gz", "./usr/share/doc/zaptile3/copyright"}) {
        EXPECT_TRUE(paths.contains(QLatin1String(path))) << path;
    }
    for (const QString& path : paths) {
        // The archive's root entry "./" is the one path allowed outside usr; a stray file in, say,
        // ./etc fails here by name.
        EXPECT_TRUE(path == QLatin1String("./") || path.startsWith(QLatin1String("./usr/")))
            << path.toStdString();
    }
}

TEST_F(DebianPackage, ProgramAndModulesAreStripped)
{
    if (!OnPath(QStringLiteral("readelf"))) {
        GTEST_SKIP() << "readelf is not installed";
    }
    // Removes itself and the unpacked tree when the test ends, also when an assertion returns
    // early.
    QTemporaryDir unpacked;
    ASSERT_TRUE(unpacked.isValid());
    const CommandResult extract = RunTool(
        QStringLiteral("dpkg-deb"), {QStringLiteral("--extract"), m_package, unpacked.path()});
    ASSERT_TRUE(extract.Succeeded()) << extract.Describe();
    // The program, and the sound and gamepad modules that it loads from the library folder.
    QStringList binaries{unpacked.filePath(QStringLiteral("usr/games/zaptile3"))};
    for (const QString& name :
        {QStringLiteral("zaptile3-sound.so"), QStringLiteral("zaptile3-gamepad.so")}) {
        // Debian may put libraries in a folder named after the architecture, so the module is
        // searched for below usr/lib, and only the end of its path is checked.
        QDirIterator modules(unpacked.filePath(QStringLiteral("usr/lib")), {name}, QDir::Files,
            QDirIterator::Subdirectories);
        ASSERT_TRUE(modules.hasNext()) << "no " << name.toStdString() << " under usr/lib";
        // next() must come before filePath(), which names the entry the iterator has last moved
        // to.
        binaries << modules.next();
        EXPECT_TRUE(modules.filePath().endsWith(QStringLiteral("/zaptile3/modules/") + name))
            << modules.filePath().toStdString();
    }
    for (const QString& binary : binaries) {
        const CommandResult sections = RunTool(QStringLiteral("readelf"),
            {QStringLiteral("--section-headers"), QStringLiteral("--wide"), binary});
        ASSERT_TRUE(sections.Succeeded()) << sections.Describe();
        // The dynamic symbol table, .dynsym, stays in a stripped binary and does not contain this
        // text, so it cannot trip the check.
        EXPECT_FALSE(sections.output.contains(".symtab")) << sections.Describe();
        EXPECT_FALSE(sections.output.contains(".debug_")) << sections.Describe();
        EXPECT_FALSE(sections.output.contains(".comment")) << sections.Describe();
        // Built hardened: every relocation resolved at start, so all of them can be read-only.
        const CommandResult dynamic
            = RunTool(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), binary});
        ASSERT_TRUE(dynamic.Succeeded()) << dynamic.Describe();
        EXPECT_TRUE(dynamic.output.contains("BIND_NOW")) << dynamic.Describe();
    }
}

// Nothing at all: no error or warning, and neither the informational nor the pedantic notes.
TEST_F(DebianPackage, LintianHasNothingToSayEvenPedantically)
{
    if (!OnPath(QStringLiteral("lintian"))) {
        GTEST_SKIP() << "lintian is not installed";
    }
    // By itself lintian may print notes and still exit with zero; --fail-on makes each listed
    // severity count in the exit code. It gets four minutes, since it unpacks and examines the
    // whole package.
    const CommandResult lintian = RunTool(QStringLiteral("lintian"),
        {QStringLiteral("--pedantic"), QStringLiteral("--display-info"),
            QStringLiteral("--fail-on"), QStringLiteral("error,warning,info,pedantic"), m_package},
        std::chrono::seconds(240));
    std::cout << lintian.output.toStdString();
    EXPECT_TRUE(lintian.Succeeded()) << lintian.Describe();
}

} // namespace
} // namespace packagetest
