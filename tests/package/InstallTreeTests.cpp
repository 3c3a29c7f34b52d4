// The installed tree: what lands where, and the desktop's own tools' verdict on the menu
// entry and the software-centre listing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <map>
#include <set>

#include "Tools.h"

namespace packagetest {
namespace {

constexpr auto kAppId = "org.example.zaptile3";

QString AppFile(const char* pattern)
{
    // Fills the application id into the %1 of a path, so "usr/share/applications/%1.desktop"
    // becomes "usr/share/applications/org.example.zaptile3.desktop".
    return QString::fromLatin1(pattern).arg(QLatin1String(kAppId));
}

TEST(InstallTree, HoldsTheProgramItsDataAndItsDesktopFiles)
{
    const QStringList files{
        QStringLiteral("usr/games/zaptile3"),
        QStringLiteral("usr/share/zaptile3/OPER.WAV"),
        QStringLiteral("usr/share/zaptile3/ADDM.WAV"),
        QStringLiteral("usr/share/zaptile3/PASS.WAV"),
        QStringLiteral("usr/share/zaptile3/OVER.WAV"),
        QStringLiteral("usr/share/zaptile3/default.wav"),
        QStringLiteral("usr/share/zaptile3/ReadMe.txt"),
        QStringLiteral("usr/share/zaptile3/ReadMe.en.txt"),
        QStringLiteral("usr/share/zaptile3/dep.txt"),
        QStringLiteral("usr/share/zaptile3/demo.zts"),
        AppFile("usr/share/applications/%1.desktop"),
        AppFile("usr/share/metainfo/%1.metainfo.xml"),
        AppFile("usr/share/icons/hicolor/scalable/apps/%1.svg"),
        QStringLiteral("usr/share/man/man6/zaptile3.6.gz"),
        QStringLiteral("usr/share/doc/zaptile3/copyright"),
        QStringLiteral("usr/share/doc/zaptile3/changelog.gz"),
    };
    for (const QString& file : files) {
        // Not fatal, so one run names all the files that are missing.
        EXPECT_TRUE(QFileInfo(Installed(file)).isFile()) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo(InstalledProgram()).isExecutable());
}

// The menu entry starts the program by its name from the search path, so the tree works
// wherever it is unpacked; no fixed folder either.
// The installed menu entry's keys and their values.
std::map<QString, QString> MenuEntryKeys()
{
    QFile file(Installed(AppFile("usr/share/applications/%1.desktop")));
    // Cannot be fatal in a function that returns a value; if the file does not open, the map comes
    // back empty and the callers' checks on its keys fail too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<QString, QString> keys;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Cuts at the first equals sign, so a value may hold more of them. "Exec=zaptile3" has it
        // at 4, giving "Exec" and "zaptile3". Group headers and blank lines have none and are
        // passed over. A language suffix stays part of the key, as in "Name[zh_CN]", and a key met
        // twice keeps its last value.
        const int equals = line.indexOf('=');
        if (equals > 0) {
            keys[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
        }
    }
    return keys;
}

TEST(InstallTree, MenuEntryStartsTheProgramByName)
{
    // Not const, because operator[] adds an empty value for a key that is absent. A missing key
    // therefore shows up as an empty string in the comparisons, whereas absence itself has to be
    // tested with count(), as for Path.
    std::map<QString, QString> keys = MenuEntryKeys();
    EXPECT_EQ(keys[QStringLiteral("Exec")], QStringLiteral("zaptile3"));
    EXPECT_EQ(keys.count(QStringLiteral("Path")), 0U) << keys[QStringLiteral("Path")].toStdString();
    EXPECT_EQ(keys[QStringLiteral("Icon")], QLatin1String(kAppId));
    EXPECT_EQ(keys[QStringLiteral("Categories")], QStringLiteral("Game;BlocksGame;"));
    EXPECT_EQ(keys[QStringLiteral("StartupNotify")], QStringLiteral("true"));
    EXPECT_FALSE(keys[QStringLiteral("Keywords")].isEmpty());
}

TEST(InstallTree, DesktopToolsAcceptTheMenuEntryAndTheListing)
{
    if (!OnPath(QStringLiteral("desktop-file-validate"))
        || !OnPath(QStringLiteral("appstreamcli"))) {
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
    }
    const CommandResult entry = RunTool(QStringLiteral("desktop-file-validate"),
        {Installed(AppFile("usr/share/applications/%1.desktop"))});
    // The validator can print warnings and still exit with zero, so its output must be empty as
    // well.
    EXPECT_TRUE(entry.Succeeded() && entry.output.isEmpty()) << entry.Describe();
    // Without --no-net the tool would try the listing's web addresses, and the result would depend
    // on the network.
    const CommandResult listing = RunTool(QStringLiteral("appstreamcli"),
        {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"),
            Installed(AppFile("usr/share/metainfo/%1.metainfo.xml"))});
    EXPECT_TRUE(listing.Succeeded()) << listing.Describe();
}

// What a distribution reads to know it may ship the game: a copyright file in Debian's
// machine-readable form and the listing's licences, the project's and the listing's own.
TEST(InstallTree, CopyrightAndListingStateTheLicences)
{
    QFile copyright(Installed(QStringLiteral("usr/share/doc/zaptile3/copyright")));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QByteArray terms = copyright.readAll();
    EXPECT_TRUE(terms.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    // The line breaks tie the text to a whole line, so the same words within a longer line or a
    // licence's prose do not count.
    EXPECT_TRUE(terms.contains("\nFiles: *\n"));
    EXPECT_TRUE(terms.contains("\nLicense: GPL-3.0-or-later\n"));
    EXPECT_FALSE(terms.contains("All rights reserved"));

    QFile listing(Installed(AppFile("usr/share/metainfo/%1.metainfo.xml")));
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    const QByteArray metainfo = listing.readAll();
    EXPECT_TRUE(metainfo.contains("<project_license>GPL-3.0-or-later</project_license>"));
    EXPECT_TRUE(metainfo.contains("<metadata_license>CC0-1.0</metadata_license>"));
}

// The menu and the software centre name and describe the game in English and in Chinese, as
// the game itself speaks both.
TEST(InstallTree, MenuEntryAndListingSpeakEnglishAndChinese)
{
    std::map<QString, QString> keys = MenuEntryKeys();
    for (const char* key : {"Name", "GenericName", "GenericName[zh_CN]", "Comment",
             "Comment[zh_CN]", "Keywords", "Keywords[zh_CN]"}) {
        EXPECT_FALSE(keys[QString::fromLatin1(key)].isEmpty()) << key;
    }
    QFile file(Installed(AppFile("usr/share/metainfo/%1.metainfo.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString listing = QString::fromUtf8(file.readAll());
    for (const char* element : {"summary", "developer_name", "p", "caption"}) {
        const QString name = QString::fromLatin1(element);
        // Both forms must occur, the plain element for English and the one marked zh_CN. One of
        // each is enough: this does not pair every paragraph with its translation.
        EXPECT_TRUE(listing.contains(QStringLiteral("<%1>").arg(name))) << element;
        EXPECT_TRUE(listing.contains(QStringLiteral(R"(<%1 xml:lang="zh_CN">)").arg(name)))
            << element;
    }
}

// The installed metainfo describes the installed files: its launchable is the menu entry and
// the binary it provides is the program.
TEST(InstallTree, ListingNamesTheInstalledEntryAndProgram)
{
    if (!OnPath(QStringLiteral("appstreamcli"))) {
        GTEST_SKIP() << "appstreamcli is not installed";
    }
    QFile file(Installed(AppFile("usr/share/metainfo/%1.metainfo.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString listing = QString::fromUtf8(file.readAll());
    const QRegularExpression launchable(
        QStringLiteral(R"(<launchable type="desktop-id">([^<]+)<)"));
    const QRegularExpression binary(QStringLiteral(R"(<binary>([^<]+)<)"));
    // With no launchable in the listing the captured text is empty and the path names the
    // applications folder, which isFile() turns down.
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("usr/share/applications/")
                              + launchable.match(listing).captured(1)))
                    .isFile());
    EXPECT_TRUE(
        QFileInfo(Installed(QStringLiteral("usr/games/") + binary.match(listing).captured(1)))
            .isExecutable());
    EXPECT_TRUE(listing.contains(QStringLiteral(R"(<content_rating type="oars-1.1")")));
    EXPECT_TRUE(listing.contains(
        QStringLiteral(R"(<release version=")") + QStringLiteral(ZAPTILE3_VERSION)))
        << "no release entry for version " ZAPTILE3_VERSION;
}

// ---------------------------------------------------------------------------------------------
// Icons: every size a panel or a software centre asks for, the window icon's piece with a rim
// that keeps it apart from any background.

bool Black(QRgb pixel) { return qAlpha(pixel) == 255 && qGray(pixel) == 0; }

// The fully black pixels of an image, as row * width + column.
std::set<int> BlackPixels(const QImage& image)
{
    std::set<int> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Numbering pixels by row and column lets two images be compared as sets; the numbers
            // only agree between images of the same width.
            if (Black(image.pixel(x, y))) {
                pixels.insert(y * image.width() + x);
            }
        }
    }
    return pixels;
}

// The window icon's black pixels blown up by a whole factor.
std::set<int> ScaledBlackPixels(const QImage& small, int factor)
{
    std::set<int> pixels;
    // Takes a square image, as the width serves for the rows too. Indices are built with the
    // enlarged width so that they match those of an icon of that size.
    const int width = small.width() * factor;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // Whole-number division maps each block of factor by factor pixels back to its source:
            // with factor 2, columns 10 and 11 both read column 5.
            if (Black(small.pixel(x / factor, y / factor))) {
                pixels.insert(y * width + x);
            }
        }
    }
    return pixels;
}

QImage InstalledIcon(int size)
{
    // The size fills both places of %1, so 48 gives the folder 48x48. A file that is missing or
    // unreadable yields a null image, which callers must check for. The conversion gives all icons
    // the same pixel format, with alpha, whatever the PNG stores.
    return QImage(Installed(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png")
                                .arg(size)
                                .arg(QLatin1String(kAppId))))
        .convertToFormat(QImage::Format_ARGB32);
}

TEST(InstallTree, IconsOfEverySizeShowTheWindowIconsPiece)
{
    const QImage window16(QStringLiteral(ZAPTILE_ASSETS "/zaptile3-16.png"));
    const QImage window32(QStringLiteral(ZAPTILE_ASSETS "/zaptile3-32.png"));
    ASSERT_FALSE(window16.isNull() || window32.isNull());
    // size, the window icon it is drawn from, the factor (0: not a whole one)
    const std::vector<std::tuple<int, const QImage*, int>> cases{{16, &window16, 1},
        {24, &window32, 0}, {32, &window32, 1}, {48, &window32, 0}, {64, &window32, 2},
        {128, &window32, 4}, {256, &window32, 8}};
    for (const auto& [size, window, factor] : cases) {
        SCOPED_TRACE(size);
        const QImage icon = InstalledIcon(size);
        // Also catches an icon that did not load, since a null image has size 0 by 0.
        ASSERT_EQ(icon.size(), QSize(size, size));
        const std::set<int> black = BlackPixels(icon);
        if (factor != 0) {
            // Equality works both ways: no black pixel may be missing, and none may be added by
            // smoothing.
            EXPECT_EQ(
                black, ScaledBlackPixels(window->convertToFormat(QImage::Format_ARGB32), factor));
        } else {
            // 24 and 48 are not whole multiples of 32, so pixels cannot be matched one to one.
            // Instead more than an eighth of the area must be black: over 72 of 576 pixels, or
            // over 288 of 2304.
            EXPECT_GT(black.size(), static_cast<size_t>(size * size / 8));
        }
    }
}

// On a dark panel a black piece that touches the background is lost: a light rim goes round
// it at every size.
TEST(InstallTree, IconsKeepThePieceOffTheBackground)
{
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon = InstalledIcon(size);
        ASSERT_FALSE(icon.isNull());
        int rim = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                // Adds one for a pixel that is both nearly opaque and nearly white; the threshold
                // of 192 out of 255 lets slightly blended edge pixels count.
                rim += qAlpha(pixel) >= 192 && qGray(pixel) >= 192;
                if (!Black(pixel)) {
                    continue;
                }
                // Looks at the black pixel and its eight neighbours, corners included, so a
                // diagonal contact with the background is found too.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next(x + dx, y + dy);
                        // Has to come before the pixel is read, which is invalid outside the
                        // image. A black pixel in column 0 has a neighbour at -1 and fails here,
                        // so the outermost rows and columns must be free of black.
                        ASSERT_TRUE(icon.rect().contains(next))
                            << "black at the edge " << x << ',' << y;
                        ASSERT_GT(qAlpha(icon.pixel(next)), 0)
                            << "black pixel " << x << ',' << y << " touches the background";
                    }
                }
            }
        }
        // The neighbour check alone would accept a rim of any colour, or an icon with no black at
        // all; this asks for at least as many light pixels as the icon is wide, 16 for the
        // smallest.
        EXPECT_GE(rim, size) << "no white rim";
    }
    QFile svg(Installed(AppFile("usr/share/icons/hicolor/scalable/apps/%1.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    EXPECT_TRUE(drawing.contains("<svg") && drawing.contains("stroke=\"#fff\""));
}

// ---------------------------------------------------------------------------------------------
// The manual page: it formats without complaint and describes every option the program has.

QString ManualPage()
{
    // Unpacks to standard output and leaves the installed file as it is. A failure becomes an
    // empty page, which the caller asserts against.
    const CommandResult text = RunTool(QStringLiteral("gzip"),
        {QStringLiteral("-dc"), Installed(QStringLiteral("usr/share/man/man6/zaptile3.6.gz"))});
    // roff writes a hyphen as \-
    return text.Succeeded()
        ? QString::fromUtf8(text.output).replace(QStringLiteral("\\-"), QStringLiteral("-"))
        : QString();
}

TEST(InstallTree, ManualPageDescribesEveryOption)
{
    const QString page = ManualPage();
    ASSERT_FALSE(page.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no X display named in the environment, --help still has to answer and exit with zero.
    environment.remove(QStringLiteral("DISPLAY"));
    const CommandResult help = RunTool(
        InstalledProgram(), {QStringLiteral("--help")}, std::chrono::seconds(60), environment);
    ASSERT_TRUE(help.Succeeded()) << help.Describe();
    const qsizetype from = page.indexOf(QStringLiteral(".SH OPTIONS"));
    // Takes the text from the OPTIONS heading up to the next one. The second search starts one
    // character later, or it would find the same heading again; headings at 200 and 900 give 700
    // characters.
    const QString options = page.mid(from, page.indexOf(QStringLiteral(".SH"), from + 1) - from);
    // An option counts only at the start of the text or after white space or a comma, so "-h,
    // --help" gives "--help". The name ends at the first character that is not a small letter or
    // hyphen, which leaves off an "=VALUE".
    const QRegularExpression option(QStringLiteral(R"((?:^|[\s,])(--[a-z][a-z-]*))"));
    int count = 0;
    for (const QRegularExpressionMatch& match :
        option.globalMatch(QString::fromUtf8(help.output))) {
        ++count;
        const QString name = match.captured(1);
        // The name must stand alone between white space, quotes or line ends, so a description of
        // "--help-all" would not pass for "--help".
        const QRegularExpression described(
            QStringLiteral(R"((^|[\s"])%1($|[\s"]))").arg(QRegularExpression::escape(name)),
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(described.match(options).hasMatch())
            << "the manual page does not describe " << name.toStdString();
    }
    // Keeps the loop from passing on nothing, should the help text change so that the pattern no
    // longer matches. It counts mentions, so a repeated option counts again.
    EXPECT_GE(count, 4) << help.Describe();
    EXPECT_TRUE(page.contains(QStringLiteral(".TH ZAPTILE3 6 ")));
    for (const char* section : {".SH OPTIONS", ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS"}) {
        EXPECT_TRUE(page.contains(QLatin1String(section))) << section;
    }
}

TEST(InstallTree, ManualPageFormatsWithoutWarnings)
{
    if (!OnPath(QStringLiteral("man"))) {
        GTEST_SKIP() << "man is not installed";
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width and locale keep the wrapping and language the same on any machine; the phrase
    // looked for at the end must not be split over two lines.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const CommandResult man = RunTool(QStringLiteral("man"),
        {QStringLiteral("--warnings"), QStringLiteral("-l"),
            Installed(QStringLiteral("usr/share/man/man6/zaptile3.6.gz"))},
        std::chrono::seconds(60), environment);
    // Formatting warnings go to standard error and need not change the exit code, so both are
    // checked.
    EXPECT_TRUE(man.Succeeded() && man.errors.isEmpty()) << man.Describe();
    EXPECT_TRUE(man.output.contains("falling-block puzzle game")) << man.Describe();
}

} // namespace
} // namespace packagetest
