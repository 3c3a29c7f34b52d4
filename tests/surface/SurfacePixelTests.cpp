// The board as it lands in the surface's pixels. Expected pictures are built here pixel by
// pixel from the board's published numbers, never with QPainter, so a fault in the drawing
// context cannot hide in its own reference.

#include <gtest/gtest.h>

#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "RecordingDC.h"
#include "engine/BoardPainter.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "platform/qt/SurfaceDC.h"

namespace {

// The board's size in logical pixels. The full repaint test expects exactly this area to be
// reported as painted.
constexpr int kWidth = 460;
constexpr int kHeight = 660;
// TextBox takes this as the height of a line, and the font test at the end of the text section
// checks that the default font agrees.
constexpr int kLineHeight = 16;

// qRgb sets alpha to 255, and the comparisons below look at the whole value, so a pixel left
// transparent on an ARGB surface would not pass for black or white.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// The board never paints this colour, so any pixel still holding it was left alone.
constexpr QRgb kCanvas = qRgb(200, 100, 50);

// A rectangle as the board gives it: right and bottom exclusive, logical pixels.
struct Box {
    // Width is right minus left: {20, 60, 39, 79} is 19 by 19 and does not touch column 39 or row
    // 79.
    int left;
    int top;
    int right;
    int bottom;

    // Built from a width and a height because QRect's own right() and bottom() are inclusive, one
    // less than the numbers held here.
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
};

struct SurfaceKind {
    const char* name;
    qreal ratio;
    QImage::Format format;
};

// Whole ratios only: PaintReference and the outline test round the ratio to an int and would be
// wrong for 1.5. Fractional ratios have a test of their own that needs no exact picture.
constexpr std::array kSurfaceKinds{
    SurfaceKind{"ratio 1, RGB32", 1.0, QImage::Format_RGB32},
    SurfaceKind{"ratio 2, RGB32", 2.0, QImage::Format_RGB32},
    SurfaceKind{"ratio 1, ARGB32 premultiplied", 1.0, QImage::Format_ARGB32_Premultiplied},
    SurfaceKind{"ratio 1, ARGB32", 1.0, QImage::Format_ARGB32},
    // Not a format the window uses: cells reach it by another path than 32-bit pixels.
    SurfaceKind{"ratio 1, RGB888", 1.0, QImage::Format_RGB888},
};

// A 460 x 660 surface in logical pixels, as the view keeps it, filled with one colour.
QImage MakeSurface(QRgb colour, qreal ratio = 1.0, QImage::Format format = QImage::Format_RGB32)
{
    // At ratio 2 this is 920 x 1320 device pixels. Painting then uses logical coordinates, while
    // pixel() and setPixel() still count device pixels, so readers of the surface must scale for
    // themselves.
    QImage surface(qRound(kWidth * ratio), qRound(kHeight * ratio), format);
    surface.setDevicePixelRatio(ratio);
    surface.fill(colour);
    return surface;
}

QImage MakeSurface(QRgb colour, const SurfaceKind& kind)
{
    return MakeSurface(colour, kind.ratio, kind.format);
}

// Colours the device pixels of a logical box that lie on the image; only whole ratios have
// an exact answer.
void PaintReference(QImage& image, const Box& box, QRgb colour)
{
    // Scales first and clips afterwards. The box {-10, -20, 5, 8} covers x 0..4 and y 0..7 at
    // ratio 1, x 0..9 and y 0..15 at ratio 2; a box wholly off the image leaves the loops with
    // nothing to do.
    const int ratio = qRound(image.devicePixelRatio());
    for (int y = std::max(box.top * ratio, 0); y < std::min(box.bottom * ratio, image.height());
         ++y) {
        for (int x = std::max(box.left * ratio, 0); x < std::min(box.right * ratio, image.width());
             ++x) {
            image.setPixel(x, y, colour);
        }
    }
}

std::string Describe(QRgb colour)
{
    return "rgb(" + std::to_string(qRed(colour)) + "," + std::to_string(qGreen(colour)) + ","
        + std::to_string(qBlue(colour)) + ")";
}

std::string Describe(const QRect& rect)
{
    if (rect.isEmpty()) {
        return "(empty)";
    }
    return "(" + std::to_string(rect.left()) + "," + std::to_string(rect.top()) + " "
        + std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + ")";
}

// Every device pixel alike; on failure, how many differ and where the first few are.
::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected)
{
    // Checked first because the loops below use one image's bounds to read both. Sizes are in
    // device pixels, so pictures made for different ratios do not match either.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << "sizes differ";
    }
    int differing = 0;
    std::string where;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb got = actual.pixel(x, y);
            const QRgb want = expected.pixel(x, y);
            // The count goes up for each differing pixel, but only the first five are described,
            // which keeps the message short when a whole area is wrong.
            if (got != want && ++differing <= 5) {
                where += " (" + std::to_string(x) + "," + std::to_string(y) + ") is "
                    + Describe(got) + " not " + Describe(want) + ";";
            }
        }
    }
    if (differing != 0) {
        return ::testing::AssertionFailure() << differing << " device pixels differ, e.g." << where;
    }
    return ::testing::AssertionSuccess();
}

// --- Cells, outlines, fills --------------------------------------------------------------

struct CellPlacement {
    // The squares for both ratios are written out by hand, not scaled by PaintReference, so this
    // test also holds if that helper is mistaken.
    qreal ratio;
    Box devicePixels; // inclusive-exclusive, in device pixels
};

TEST(SurfaceCell, CellOneOneFillsExactlyItsSquareAndNothingElse)
{
    // Cell (1, 1) is x 20..38, y 60..78; x 39 and y 79 are the white parting line.
    constexpr std::array kPlacements{
        CellPlacement{1.0, {20, 60, 39, 79}},
        CellPlacement{2.0, {40, 120, 78, 158}},
    };
    for (const auto& placement : kPlacements) {
        SCOPED_TRACE("device pixel ratio " + std::to_string(placement.ratio));
        QImage surface = MakeSurface(kWhite, placement.ratio);
        CBoardPainter painter;
        {
            // The inner block ends the context before the surface is compared, so the test sees
            // the pixels as they are once the context is gone.
            platform::SurfaceDC dc(surface);
            EXPECT_EQ(painter.DrawCell(dc, 1, 1), 1);
            // The dirty rectangle is in logical pixels and therefore the same at both ratios,
            // although at ratio 2 the cell is 38 device pixels wide.
            EXPECT_EQ(dc.DirtyRect(), QRect(20, 60, 19, 19));
        }
        QImage expected = MakeSurface(kWhite, placement.ratio);
        const Box& d = placement.devicePixels;
        for (int y = d.top; y < d.bottom; ++y) {
            for (int x = d.left; x < d.right; ++x) {
                expected.setPixel(x, y, kBlack);
            }
        }
        EXPECT_TRUE(SameImage(surface, expected));
    }
}

// What one painting call should leave: these boxes filled in this order, nothing else.
struct Fill {
    // The box serves twice: its part on the surface gives the expected pixels, and the whole of
    // it, even off the surface, gives the expected dirty rectangle.
    Box box;
    QRgb colour;
};

struct PaintCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need comes in through the two parameters.
    void (*paint)(CDC& dc, CBoardPainter& painter);
    // Order matters where boxes overlap: an outline is a black box followed by a white one a pixel
    // smaller on each side.
    std::vector<Fill> fills;
    // The block colour the game's settings hold.
    win::COLORREF block = 0x000000;
};

CBrush Black()
{
    CBrush black;
    black.CreateSolidBrush(0x000000);
    return black;
}

// Cells are given as row, then column. Column c starts at x = 20 * c and row r at y = 20 * r + 40,
// each cell being 19 pixels square: cell 25,15 starts at x 300, y 540. Cases with an empty list of
// fills expect an untouched surface and an empty dirty rectangle.
const std::vector<PaintCase>& PaintCases()
{
    static const std::vector<PaintCase> cases{
        {"DrawCell 1,1", [](CDC& dc, CBoardPainter& g) { g.DrawCell(dc, 1, 1); },
            {{{20, 60, 39, 79}, kBlack}}},
        {"DrawCell 25,15, the last playfield cell",
            [](CDC& dc, CBoardPainter& g) { g.DrawCell(dc, 25, 15); },
            {{{300, 540, 319, 559}, kBlack}}},
        {"EraseCell 3,4", [](CDC& dc, CBoardPainter& g) { g.EraseCell(dc, 3, 4); },
            {{{80, 100, 99, 119}, kWhite}}},
        {"DrawCell in a chosen colour keeps red, green and blue apart",
            [](CDC& dc, CBoardPainter& g) { g.DrawCell(dc, 2, 2); },
            {{{40, 80, 59, 99}, qRgb(10, 20, 200)}}, win::RGB(10, 20, 200)},
        {"ErasePreview", [](CDC& dc, CBoardPainter& g) { g.ErasePreview(dc); },
            {{{340, 60, 420, 140}, kWhite}}},
        {"DrawPreview of the corner cells 1 and 16",
            [](CDC& dc, CBoardPainter& g) { g.DrawPreview(dc, 1, 16, 16, 1); },
            {{{340, 60, 359, 79}, kBlack}, {{400, 120, 419, 139}, kBlack}}},
        {"Rectangle of the well outline",
            [](CDC& dc, CBoardPainter&) { dc.Rectangle(18, 58, 321, 561); },
            {{{18, 58, 321, 561}, kBlack}, {{19, 59, 320, 560}, kWhite}}},
        {"Rectangle two pixels square has no inside",
            [](CDC& dc, CBoardPainter&) { dc.Rectangle(10, 10, 12, 12); },
            {{{10, 10, 12, 12}, kBlack}}},
        {"Rectangle with no width paints nothing",
            [](CDC& dc, CBoardPainter&) { dc.Rectangle(10, 10, 10, 20); }, {}},
        {"FillRect with no height paints nothing",
            [](CDC& dc, CBoardPainter&) {
                dc.FillRect(win::RECT{5, 5, 50, 5}, Black());
            },
            {}},
        {"FillRect reaching past the top-left corner paints what is on the surface",
            [](CDC& dc, CBoardPainter&) {
                // The pixels are clipped but the report is not: the test expects a dirty rectangle
                // of 15 x 28 starting at (-10, -20), the box as it was asked for.
                dc.FillRect(win::RECT{-10, -20, 5, 8}, Black());
            },
            {{{-10, -20, 5, 8}, kBlack}}},
        {"FillRect reaching past the bottom-right corner paints what is on the surface",
            [](CDC& dc, CBoardPainter&) {
                dc.FillRect(win::RECT{450, 650, 470, 700}, Black());
            },
            {{{450, 650, 470, 700}, kBlack}}},
        {"FillRect wholly off the surface paints nothing there",
            [](CDC& dc, CBoardPainter&) {
                // No pixel changes here, yet the box is still expected in the dirty rectangle.
                // This differs from the cases with no width, no height or no colour, which must
                // report nothing.
                dc.FillRect(win::RECT{500, 10, 520, 30}, Black());
            },
            {{{500, 10, 520, 30}, kBlack}}},
        {"FillRect with a brush that holds no colour paints nothing",
            [](CDC& dc, CBoardPainter&) {
                // A default CBrush has had no CreateSolidBrush call. The box is that of cell 1,1,
                // well inside the surface, so clipping cannot be what leaves it unpainted.
                dc.FillRect(win::RECT{20, 60, 39, 79}, CBrush());
            },
            {}},
    };
    return cases;
}

TEST(SurfaceFills, EachCallPaintsExactlyItsBoxesAndReportsThem)
{
    for (const auto& kind : kSurfaceKinds) {
        for (const auto& paintCase : PaintCases()) {
            SCOPED_TRACE(std::string(paintCase.name) + " on " + kind.name);
            QImage surface = MakeSurface(kCanvas, kind);
            // The block colour reaches the painter through its settings, so each case gets a new
            // painter. For most cases the colour stays at the default black.
            CGameSettings settings;
            settings.m_crBlock = paintCase.block;
            CBoardPainter painter(settings);
            QRect dirty;
            {
                platform::SurfaceDC dc(surface);
                paintCase.paint(dc, painter);
                dirty = dc.DirtyRect();
            }
            QImage expected = MakeSurface(kCanvas, kind);
            QRect painted;
            // Pixels and report are built in the same pass. The union is a bounding rectangle: the
            // two preview corner cells give (340, 60) with a size of 79 x 79, though most of that
            // area stays canvas. With no fills it remains a null QRect, which is what the context
            // must then report.
            for (const auto& fill : paintCase.fills) {
                PaintReference(expected, fill.box, fill.colour);
                painted |= fill.box.ToQRect();
            }
            EXPECT_TRUE(SameImage(surface, expected));
            EXPECT_EQ(dirty, painted)
                << Describe(dirty) << " reported, painted " << Describe(painted);
        }
    }
}

// Hosts with fractional scaling (125 %, 150 %) still want crisp cells parted by background.
TEST(SurfaceFills, FractionalRatiosKeepCellsSolidAndParted)
{
    // At 1.25 a cell is 23.75 device pixels wide, so its edges cannot all fall on whole pixels.
    // Smoothed edges would show up as grey, and careless rounding could close the gap between two
    // cells.
    for (qreal ratio : {1.25, 1.5, 1.75}) {
        SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
        QImage surface = MakeSurface(kWhite, ratio);
        CBoardPainter painter;
        {
            platform::SurfaceDC dc(surface);
            for (int column = 1; column <= 3; ++column) {
                painter.DrawCell(dc, 1, column);
            }
        }
        // Across the middle of the row of cells: black runs parted by white, nothing grey.
        const int y = qRound(70 * ratio);
        // Logical y 70 lies inside row 1, which covers 60 to 78. The scan runs to logical x 80,
        // past the third cell, which ends at 78. A pixel that is neither pure black nor pure white
        // becomes a question mark.
        std::string row;
        for (int x = 0; x < qRound(80 * ratio); ++x) {
            const QRgb pixel = surface.pixel(x, y);
            row += pixel == kBlack ? '#' : pixel == kWhite ? '.' : '?';
        }
        EXPECT_EQ(row.find('?'), std::string::npos) << row;
        int runs = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Counts the places where a black run begins. Two cells that had merged would give
            // fewer than three runs, a cell split by a stray white pixel more.
            if (row[i] == '#' && (i == 0 || row[i - 1] != '#')) {
                ++runs;
            }
        }
        EXPECT_EQ(runs, 3) << row;
    }
}

TEST(SurfaceFrame, OutlinesLieOnTheirLinesWithWhiteOnBothSides)
{
    // These are the coordinates of the lines themselves, all inclusive. The well's right line is x
    // 320, while the matching Rectangle call above passes 321 as its exclusive edge.
    struct Outline {
        const char* name;
        int leftLine;
        int topLine;
        int rightLine;
        int bottomLine;
    };
    constexpr std::array kOutlines{
        Outline{"well", 18, 58, 320, 560},
        Outline{"preview", 338, 58, 420, 140},
    };
    for (const auto& kind : kSurfaceKinds) {
        QImage surface = MakeSurface(kCanvas, kind);
        CBoardPainter painter;
        {
            platform::SurfaceDC dc(surface);
            painter.DrawFrame(dc);
        }
        // One logical pixel is a square of ratio x ratio device pixels, and the innermost loops
        // check each of them, so a line drawn half as thick at ratio 2 is caught.
        const int ratio = qRound(kind.ratio);
        for (const auto& o : kOutlines) {
            SCOPED_TRACE(std::string(o.name) + " outline on " + kind.name);
            // The lines, the ring one pixel outside them and everything inside.
            int wrong = 0;
            std::string where;
            for (int y = o.topLine - 1; y <= o.bottomLine + 1; ++y) {
                for (int x = o.leftLine - 1; x <= o.rightLine + 1; ++x) {
                    // The limits on the other axis end each line at the corner. The point (18,
                    // 57), just above the well's top left corner, must be white, and a line drawn
                    // one pixel too long fails there.
                    const bool onVertical = (x == o.leftLine || x == o.rightLine) && y >= o.topLine
                        && y <= o.bottomLine;
                    const bool onHorizontal = (y == o.topLine || y == o.bottomLine)
                        && x >= o.leftLine && x <= o.rightLine;
                    const QRgb want = onVertical || onHorizontal ? kBlack : kWhite;
                    for (int dy = 0; dy < ratio; ++dy) {
                        for (int dx = 0; dx < ratio; ++dx) {
                            const QRgb got = surface.pixel(x * ratio + dx, y * ratio + dy);
                            if (got != want && ++wrong <= 3) {
                                where += " (" + std::to_string(x) + "," + std::to_string(y)
                                    + ") is " + Describe(got) + ";";
                            }
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << where;
        }
    }
}

// --- The preview box ----------------------------------------------------------------------

// The 4 x 4 grid read back from the pixels, rows top to bottom: # for a cell that is all
// black, . for all white, ? for anything else.
std::string ReadPreview(const QImage& surface)
{
    // Reads device pixels at logical positions, so it is right only for a surface of ratio 1. Rows
    // are parted by a slash, which puts cell k of row q at index 5 * q + k of the picture.
    std::string picture;
    for (int q = 0; q < 4; ++q) {
        if (q != 0) {
            picture += '/';
        }
        for (int k = 0; k < 4; ++k) {
            bool allBlack = true;
            bool allWhite = true;
            // Covers the 19 pixels of the cell and leaves out the parting line: row 2, column 1 is
            // x 360..378, y 100..118.
            for (int y = 60 + 20 * q; y < 79 + 20 * q; ++y) {
                for (int x = 340 + 20 * k; x < 359 + 20 * k; ++x) {
                    const QRgb pixel = surface.pixel(x, y);
                    allBlack = allBlack && pixel == kBlack;
                    allWhite = allWhite && pixel == kWhite;
                }
            }
            // A cell that is partly painted, or still canvas, becomes a question mark. No expected
            // picture contains one, so such a cell cannot match.
            picture += allBlack ? '#' : allWhite ? '.' : '?';
        }
    }
    return picture;
}

// Four rows of four cells, top to bottom, in the notation ReadPreview produces, so that the two
// can be compared as strings.
struct PreviewPicture {
    int code;
    std::string_view picture;
};

constexpr std::array kPreviewPictures{
    PreviewPicture{1, "..../####/..../...."},
    PreviewPicture{2, ".#../.#../.#../.#.."},
    PreviewPicture{3, "..../.#../.###/...."},
    PreviewPicture{4, "..../.##./.#../.#.."},
    PreviewPicture{5, "..../###./..#./...."},
    PreviewPicture{6, "..#./..#./.##./...."},
    PreviewPicture{7, "..../..#./###./...."},
    PreviewPicture{8, ".#../.#../.##./...."},
    PreviewPicture{9, "..../.###/.#../...."},
    PreviewPicture{10, "..../.##./..#./..#."},
    PreviewPicture{11, "..../.#../###./...."},
    PreviewPicture{12, ".#../.##./.#../...."},
    PreviewPicture{13, "..../###./.#../...."},
    PreviewPicture{14, "..#./.##./..#./...."},
    PreviewPicture{15, "..../.##./.##./...."},
    PreviewPicture{16, "..../.#../.##./..#."},
    PreviewPicture{17, "..../.##./##../...."},
    PreviewPicture{18, "..#./.##./.#../...."},
    PreviewPicture{19, "..../##../.##./...."},
    // No such shape: the box is only cleared.
    PreviewPicture{0, "..../..../..../...."},
    PreviewPicture{20, "..../..../..../...."},
};

TEST(SurfacePreview, EachShapeShowsItsPictureAndNothingElse)
{
    for (const auto& [code, picture] : kPreviewPictures) {
        SCOPED_TRACE("shape " + std::to_string(code));
        QImage surface = MakeSurface(kCanvas);
        CGameBoard game;
        // Set directly on an otherwise new game: the picture is expected to depend on this number
        // without a game having been started.
        game.m_nNextShape = code;
        CBoardPainter painter;
        {
            platform::SurfaceDC dc(surface);
            EXPECT_EQ(painter.DrawNext(dc, game), 1);
            // The whole box is reported whatever the shape, also for numbers 0 and 20, where
            // clearing it is all that happens.
            EXPECT_EQ(dc.DirtyRect(), QRect(340, 60, 80, 80));
        }
        // This comparison comes first because its message shows the shape at a glance. The full
        // image comparison after it covers what ReadPreview skips: the parting lines and all
        // pixels outside the box.
        EXPECT_EQ(ReadPreview(surface), picture);

        QImage expected = MakeSurface(kCanvas);
        PaintReference(expected, {340, 60, 420, 140}, kWhite);
        for (int q = 0; q < 4; ++q) {
            for (int k = 0; k < 4; ++k) {
                // The same index as in ReadPreview: row 1, column 0 is character 5, the first # of
                // shape 1.
                if (picture[static_cast<std::size_t>(5 * q + k)] == '#') {
                    PaintReference(
                        expected, {340 + 20 * k, 60 + 20 * q, 359 + 20 * k, 79 + 20 * q}, kBlack);
                }
            }
        }
        EXPECT_TRUE(SameImage(surface, expected));
    }
}

TEST(SurfacePreview, ANumberAboveSixteenAnywhereRefusesTheWholePicture)
{
    // The number 17, one above the limit, stands in each of the four places in turn, so a check
    // that left one place out would be noticed. The other numbers are valid: a painter that
    // checked cell by cell while drawing would have left some black before it refused.
    constexpr std::array<std::array<int, 4>, 6> kRefused{{
        {17, 6, 7, 10},
        {6, 17, 7, 10},
        {6, 7, 17, 10},
        {6, 7, 10, 17},
        {1, 2, 3, 100},
        {16, 16, 16, INT_MAX},
    }};
    for (const auto& [a, b, c, d] : kRefused) {
        SCOPED_TRACE(std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ","
            + std::to_string(d));
        QImage surface = MakeSurface(kCanvas);
        const QImage before = surface.copy();
        CBoardPainter painter;
        {
            platform::SurfaceDC dc(surface);
            EXPECT_EQ(painter.DrawPreview(dc, a, b, c, d), 0);
            EXPECT_TRUE(dc.DirtyRect().isEmpty());
        }
        EXPECT_TRUE(SameImage(surface, before));
    }
}

// --- Texts --------------------------------------------------------------------------------

struct PlacedText {
    // The top left corner of the text in logical pixels, not the baseline that QPainter expects;
    // TextAsThePainterDrawsIt converts between the two.
    int x;
    int y;
    std::string text;
};

// The box a text owns: its top-left corner, its advance, one line high.
QRect TextBox(const PlacedText& text)
{
    // Uses the advance, not the bounding rectangle of the ink, so a glyph that leans out sideways
    // or hangs low reaches beyond this box. The tests that allow for this pass a spill area.
    const QFontMetrics metrics(platform::DefaultFont());
    return QRect(
        text.x, text.y, metrics.horizontalAdvance(QString::fromStdString(text.text)), kLineHeight);
}

struct StatusCase {
    const char* name;
    int running;
    int paused;
    int score;
    int speed;
    const char* stateWord;
};

// The last case sets both flags: running wins, and the word is the same as for a game that is not
// paused.
constexpr std::array kStatusCases{
    StatusCase{"stopped", 0, 0, 0, 1, "已停止"},
    StatusCase{"paused", 0, 1, 120, 7, "已暂停"},
    StatusCase{"running", 1, 0, 123456789, 20, "运行中"},
    StatusCase{"running and paused", 1, 1, 5, 3, "运行中"},
};

// The two rules at y 170 and 180 are closer together than a line is high, so their boxes overlap
// in rows 180 to 185. The state label and its word are separate texts, each with its own box. The
// strings are UTF-8.
std::vector<PlacedText> StatusTexts(const StatusCase& status)
{
    return {
        {330, 170, "=============="},
        {330, 180, "=============="},
        {340, 230, "积分: " + std::to_string(status.score)},
        {340, 250, "速度: " + std::to_string(status.speed)},
        {340, 200, "状态:"},
        {380, 200, status.stateWord},
    };
}

// Smoothed black text on white gives equal red, green and blue. The canvas colour (200, 100, 50)
// does not, so a gap left in a text's box is found. Glyphs smoothed with coloured edges would fail
// as well.
bool IsGrey(QRgb pixel) { return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel); }
// The limit of 64 out of 255 leaves out the pale edges of smoothed glyphs, so that a faint smear
// does not count as written text.
bool IsInk(QRgb pixel) { return IsGrey(pixel) && qGray(pixel) < 64; }

// Looks at a surface that was all canvas before the texts were written: inside a text's box
// only greys (black text on opaque white) with some near-black ink, in the white area
// around the boxes plain white, ink spilt from a glyph only inside `spill`, and everywhere
// else the canvas untouched.
::testing::AssertionResult TextsInTheirBoxes(const QImage& surface,
    const std::vector<PlacedText>& texts, const QRect& whiteArea, const QRect& spill = {})
{
    std::vector<QRect> boxes;
    for (const auto& text : texts) {
        boxes.push_back(TextBox(text));
    }
    const qreal ratio = surface.devicePixelRatio();
    std::vector<int> inkPerBox(boxes.size(), 0);
    int wrong = 0;
    std::string where;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            // Cutting off the fraction finds the logical pixel that a device pixel belongs to: at
            // ratio 2, device x 40 and 41 both give 20.
            const QPoint logical(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
            const QRgb pixel = surface.pixel(x, y);
            bool inBox = false;
            // Goes on after a hit because boxes may overlap, as the two rules of the status panel
            // do; the ink then counts for each of them.
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (boxes[i].contains(logical)) {
                    inBox = true;
                    inkPerBox[i] += IsInk(pixel) ? 1 : 0;
                }
            }
            // The order decides: a text's box comes before the white area, and the white area
            // before the canvas. Within `spill` but outside both, any colour is accepted, since a
            // glyph's smoothed edge blends with the canvas there.
            const bool ok = inBox             ? IsGrey(pixel)
                : whiteArea.contains(logical) ? pixel == kWhite
                                              : pixel == kCanvas || spill.contains(logical);
            if (!ok && ++wrong <= 5) {
                where += " (" + std::to_string(x) + "," + std::to_string(y) + ") is "
                    + Describe(pixel) + ";";
            }
        }
    }
    auto result = wrong == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    if (wrong != 0) {
        result << wrong << " device pixels out of place, e.g." << where;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // White counts as grey, so a box with no text in it would pass the colour check; requiring
        // some ink rules that out.
        if (inkPerBox[i] == 0) {
            result = ::testing::AssertionFailure() << "no ink in the box of " << texts[i].text;
        }
    }
    return result;
}

// `area` is the rectangle to start from, such as the white panel that lies beneath the texts. A
// null one adds nothing.
QRect UnionOfBoxes(const std::vector<PlacedText>& texts, QRect area = {})
{
    for (const auto& text : texts) {
        area |= TextBox(text);
    }
    return area;
}

// A glyph may reach past its line's box (a descender, an accent), as on other systems, but
// never far, and the context owns up to every pixel it touched.
TEST(SurfaceText, EachTextSitsOnAnOpaqueBoxAndReportsAllItsInk)
{
    // The frame's own lines, and glyphs that reach far up or down or lean out sideways.
    const std::vector<PlacedText> kTexts{
        {80, 2, "Fallbrik游戏 3.0 For Windows"},
        {250, 22, "zaptile3 开发组"},
        {242, 38, "https://zaptile3.example.org"},
        {100, 300, "gjpqy_|()[]{}"},
        {100, 330, "ÅÉÎÖÛ ÇŞ fifl"},
        {100, 360, "WAVjf/\\"},
        {0, 644, "边角"},
    };
    for (const auto& kind : kSurfaceKinds) {
        for (const auto& text : kTexts) {
            SCOPED_TRACE(text.text + " on " + kind.name);
            QImage surface = MakeSurface(kCanvas, kind);
            QRect dirty;
            {
                platform::SurfaceDC dc(surface);
                // The length is in bytes, not characters: the two Chinese characters of the last
                // text are six bytes of UTF-8.
                EXPECT_EQ(dc.TextOut(text.x, text.y, text.text.c_str(),
                              static_cast<int>(text.text.size())),
                    win::TRUE);
                dirty = dc.DirtyRect();
            }
            const QRect box = TextBox(text);
            EXPECT_TRUE(dirty.contains(box)) << Describe(dirty) << " misses " << Describe(box);
            // Together with the check before it, this bounds the report from both sides: at least
            // the whole box, at most four logical pixels more on each side.
            EXPECT_TRUE(box.adjusted(-4, -4, 4, 4).contains(dirty))
                << Describe(dirty) << " strays from " << Describe(box);
            // The reported rectangle is passed as the spill area, so ink outside it fails even
            // when it is close to the text. The white area is empty because this text has no panel
            // beneath it.
            EXPECT_TRUE(TextsInTheirBoxes(surface, {text}, {}, dirty));
        }
    }
}

// The text as a painter draws it on its white box; only here is QPainter the reference,
// because no one can write the glyphs' smoothed pixels by hand.
QImage TextAsThePainterDrawsIt(const SurfaceKind& kind, const PlacedText& text)
{
    QImage expected = MakeSurface(kCanvas, kind);
    QPainter painter(&expected);
    painter.setFont(platform::DefaultFont());
    // The box is filled before the text is drawn, and only the box: the parts of glyphs that reach
    // beyond it must blend with the canvas, not with white.
    painter.fillRect(TextBox(text), Qt::white);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(platform::DefaultFont());
    // drawText wants the baseline, so the font's ascent is added to the top edge that the text is
    // placed by.
    painter.drawText(QPoint(text.x, text.y + metrics.ascent()), QString::fromStdString(text.text));
    return expected;
}

// The surface keeps what texts look like once drawn; a text drawn again, anywhere, must
// still come out exactly as the painter would draw it there, overhanging glyphs included.
TEST(SurfaceText, ATextDrawnAgainLooksExactlyAsDrawnTheFirstTime)
{
    const std::vector<std::string> kTexts{
        "分数：120", "速度：7", "运行中", "gjpqy_|()[]{}", "WAVjf/\\", "ÅÉÎÖÛ ÇŞ fifl", "1"};
    // One place well inside the surface, one where both the right and the bottom edge cut the text
    // (9 and 10 pixels remain), and one that starts above and to the left of the surface. A text
    // first drawn cut off must still come out whole elsewhere, and the other way round.
    const std::vector<QPoint> kPlaces{{340, 200}, {451, 650}, {-5, -3}};
    for (const auto& kind : kSurfaceKinds) {
        for (const auto& text : kTexts) {
            // The second round meets texts that have by then been drawn at all three places. Each
            // drawing uses a new surface and a new context, so what is reused has to outlive both.
            for (int round = 0; round < 2; ++round) {
                for (const QPoint place : kPlaces) {
                    const PlacedText placed{place.x(), place.y(), text};
                    SCOPED_TRACE(text + " at " + std::to_string(place.x()) + ","
                        + std::to_string(place.y()) + " on " + kind.name + ", round "
                        + std::to_string(round));
                    QImage surface = MakeSurface(kCanvas, kind);
                    {
                        platform::SurfaceDC dc(surface);
                        dc.TextOut(placed.x, placed.y, text.c_str(), static_cast<int>(text.size()));
                    }
                    const QImage expected = TextAsThePainterDrawsIt(kind, placed);
                    // The quick comparison first: this runs hundreds of times.
                    if (surface != expected) {
                        // QImage's own comparison only decides whether a closer look is needed.
                        // SameImage gives the verdict and names the pixels that differ.
                        EXPECT_TRUE(SameImage(surface, expected));
                    }
                }
            }
        }
    }
}

TEST(SurfaceStatus, TextsSitOnOpaqueWhiteBoxesAndNothingElseLeavesThePanel)
{
    // The area expected to be white, x 340..439 and y 170..369. The two rules start at x 330, so
    // their boxes stick out ten pixels to the left of it.
    const QRect panel(340, 170, 100, 200);
    for (const auto& kind : kSurfaceKinds) {
        for (const auto& status : kStatusCases) {
            SCOPED_TRACE(std::string(status.name) + " on " + kind.name);
            QImage surface = MakeSurface(kCanvas, kind);
            CGameBoard game;
            game.m_bRunning = status.running;
            game.m_bPaused = status.paused;
            game.m_nScore = status.score;
            game.m_nSpeed = status.speed;
            QRect dirty;
            {
                platform::SurfaceDC dc(surface);
                CBoardPainter().DrawStatus(dc, game);
                dirty = dc.DirtyRect();
            }
            const auto texts = StatusTexts(status);
            // Both the panel and the boxes that stick out of it must be in the report, and nothing
            // beyond them.
            const QRect painted = UnionOfBoxes(texts, panel);
            EXPECT_EQ(dirty, painted)
                << Describe(dirty) << " reported, painted " << Describe(painted);
            // No spill area is given here, unlike in the test of single texts: ink from the status
            // lines must stay inside their boxes.
            EXPECT_TRUE(TextsInTheirBoxes(surface, texts, panel));
        }
    }
}

TEST(SurfaceFont, DefaultFontIsCjkSansOneLineSixteenPixelsHigh)
{
    const QFont& font = platform::DefaultFont();
    const QFontMetrics metrics(font);
    // The boxes in these tests are kLineHeight high whatever the font says, so another font height
    // would make them wrong.
    EXPECT_EQ(metrics.height(), kLineHeight);

    // QFontInfo tells which family was really found, which may not be the one asked for when that
    // is not installed.
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
        << family.toStdString();
    // Every Chinese character that the board writes comes from the font itself.
    const QString boardChinese = QStringLiteral("游戏开发组积分速度状态运行中已暂停停止");
    // Asks the font by code point, so a character that would be borrowed from a fallback font
    // counts as missing.
    for (const char32_t character : boardChinese.toUcs4()) {
        EXPECT_TRUE(metrics.inFontUcs4(character))
            << "U+" << std::hex << static_cast<unsigned>(character) << " missing from "
            << family.toStdString();
    }
}

// --- A full repaint -----------------------------------------------------------------------

// A game a few rows into its first piece, as the view holds it when the window asks to be
// painted.
CGameBoard RunningGame()
{
    // The game is set running and its first piece placed before the control moves it: three steps
    // down, then one to the left. The shape is not fixed here, so the test that uses this game
    // reads the position and offsets from it.
    CGameBoard game;
    game.m_bRunning = 1;
    game.NextPiece();
    game.PlacePiece(game.m_nRow, game.m_nCol);
    CGameControl control;
    for (int i = 0; i < 3; ++i) {
        control.Step(game);
    }
    control.MoveLeft(game);
    return game;
}

void FullRepaint(QImage& surface, const CGameBoard& game, QRect* dirty = nullptr)
{
    platform::SurfaceDC dc(surface);
    CBoardPainter().DrawBoard(dc, game);
    // Read while the context still exists, as the rectangle belongs to it and is gone with it.
    if (dirty != nullptr) {
        *dirty = dc.DirtyRect();
    }
}

// The pixels of one text written alone on white, to recognise it on the board.
QImage TextPicture(const PlacedText& text)
{
    QImage surface = MakeSurface(kWhite);
    {
        platform::SurfaceDC dc(surface);
        dc.TextOut(text.x, text.y, text.text.c_str(), static_cast<int>(text.text.size()));
    }
    // Cut to the text's box, so that it can be compared with the same box cut out of a painted
    // board. Ink beyond the box is left out on both sides.
    return surface.copy(TextBox(text));
}

TEST(SurfaceFullRepaint, RunningGameShowsFallingPieceAndEmptyPreview)
{
    const CGameBoard game = RunningGame();
    // Stops the test if the piece never moved, because the picture would then not show a piece on
    // its way down.
    ASSERT_GT(game.m_nRow, 2) << "the piece should have fallen";

    QImage surface = MakeSurface(kCanvas);
    QRect dirty;
    FullRepaint(surface, game, &dirty);
    // A full repaint must report the whole board, not just the parts that hold something.
    EXPECT_EQ(dirty, QRect(0, 0, kWidth, kHeight));

    // Inside the well outline only the four cells of the falling piece are black.
    QImage expectedWell = MakeSurface(kCanvas);
    // The inside of the well without its outline: the lines at x 18 and 320 and at y 58 and 560
    // are left out.
    PaintReference(expectedWell, {19, 59, 320, 560}, kWhite);
    // The piece's own position is its first cell. The offsets are three pairs of row and column,
    // counted from that cell, for the others.
    const std::array<std::array<int, 2>, 4> piece{{
        {game.m_nRow, game.m_nCol},
        {game.m_nRow + game.m_nOffset[0], game.m_nCol + game.m_nOffset[1]},
        {game.m_nRow + game.m_nOffset[2], game.m_nCol + game.m_nOffset[3]},
        {game.m_nRow + game.m_nOffset[4], game.m_nCol + game.m_nOffset[5]},
    }};
    for (const auto& [row, column] : piece) {
        // The edges come from the same grid as in the cell tests: row 4, column 8 fills x 160..178
        // and y 120..138.
        PaintReference(
            expectedWell, {20 * column, 20 * row + 40, 20 * column + 19, 20 * row + 59}, kBlack);
    }
    const QRect wellInside(19, 59, 301, 501);
    EXPECT_TRUE(SameImage(surface.copy(wellInside), expectedWell.copy(wellInside)));

    // The space between the preview's outline lines at 338 and 420, and at 58 and 140: 81 pixels
    // each way, one more than the 80 that DrawNext clears.
    const QRect previewInside(339, 59, 81, 81);
    QImage blank(previewInside.size(), surface.format());
    blank.fill(kWhite);
    EXPECT_TRUE(SameImage(surface.copy(previewInside), blank)) << "the preview should be empty";

    const PlacedText running{380, 200, "运行中"};
    const PlacedText stopped{380, 200, "已停止"};
    // The word is recognised by its pixels. The second comparison must fail: it shows that the
    // check can tell the two states apart and would not accept just any text in that place.
    const QImage stateWord = surface.copy(TextBox(running));
    EXPECT_TRUE(SameImage(stateWord, TextPicture(running)));
    EXPECT_FALSE(SameImage(stateWord, TextPicture(stopped)));

    // Since the board does not use the canvas colour, a pixel that still has it was never painted.
    // This also covers the areas the checks above do not look at.
    int canvasLeft = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            canvasLeft += surface.pixel(x, y) == kCanvas ? 1 : 0;
        }
    }
    EXPECT_EQ(canvasLeft, 0) << "the background should cover the whole board";
}

} // namespace
