#include "BoardFixture.h"

#include <algorithm>
#include <cstdio>

namespace engine_test {

const CatalogueEntry& Shape(int code) { return kShapes.at(static_cast<std::size_t>(code - 1)); }

std::array<Cell, 4> CellsOf(int code, int row, int column)
{
    const auto& o = Shape(code).offsets;
    return {{{row, column}, {row + o[0], column + o[1]}, {row + o[2], column + o[3]},
        {row + o[4], column + o[5]}}};
}

win::RECT WellCellRect(int row, int column)
{
    return {20 * column, 20 * row + 40, 20 * column + 19, 20 * row + 59};
}

win::RECT PreviewCellRect(int number)
{
    const int gridRow = (number - 1) / 4;
    const int gridColumn = number - 4 * gridRow;
    return {20 * gridColumn + 320, 20 * gridRow + 60, 20 * gridColumn + 339, 20 * gridRow + 79};
}

std::string Draw(int row, int column)
{
    return "draw " + std::to_string(row) + "," + std::to_string(column);
}

std::string Erase(int row, int column)
{
    return "erase " + std::to_string(row) + "," + std::to_string(column);
}

std::string PreviewCell(int number) { return "preview " + std::to_string(number); }

std::string Text(int x, int y, std::string_view text)
{
    return "text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text);
}

std::string Sound(std::string_view file)
{
    // The flags are part of every request: a file name, played without waiting.
    return "sound " + std::string(file) + " flags 0x20001";
}

namespace {

std::string SoundWithFlags(std::string_view file, win::DWORD flags)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(flags));
    return "sound " + std::string(file) + " flags " + hex;
}

Events PieceEvents(int code, int row, int column, std::string (*paint)(int, int))
{
    Events events;
    for (const auto& [r, c] : CellsOf(code, row, column)) {
        events.push_back(paint(r, c));
    }
    return events;
}

} // namespace

Events DrawPiece(int code, int row, int column) { return PieceEvents(code, row, column, Draw); }

Events ErasePiece(int code, int row, int column) { return PieceEvents(code, row, column, Erase); }

Events ClearRow(int row)
{
    Events events;
    for (int column = 15; column >= 1; --column) {
        events.push_back(Erase(row, column));
    }
    return events;
}

Events MoveDown(int row, std::initializer_list<int> columns)
{
    Events events;
    for (int column : columns) {
        events.push_back(Draw(row, column));
        events.push_back(Erase(row - 1, column));
    }
    return events;
}

Events Status(int score, int speed, std::string_view word)
{
    return {kClearStatus, Text(330, 170, "=============="), Text(330, 180, "=============="),
        Text(340, 230, "积分: " + std::to_string(score)),
        Text(340, 250, "速度: " + std::to_string(speed)), Text(340, 200, "状态:"),
        Text(380, 200, word)};
}

Events Preview(int code)
{
    Events events{kClearPreview};
    for (int number : Shape(code).preview) {
        events.push_back(PreviewCell(number));
    }
    return events;
}

Events Join(std::initializer_list<Events> parts)
{
    Events all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::string Describe(const testing_support::PaintCall& call)
{
    using Kind = testing_support::PaintCall::Kind;
    if (call.kind != Kind::Fill) {
        return testing_support::ToString(call);
    }
    if (call.color == kBackColour) {
        if (call.rect == win::RECT{0, 0, 460, 660}) {
            return kClearBackground;
        }
        if (call.rect == win::RECT{340, 60, 420, 140}) {
            return kClearPreview;
        }
        if (call.rect == win::RECT{340, 170, 440, 370}) {
            return kClearStatus;
        }
    }
    if (call.color == kBlockColour) {
        for (int number = 1; number <= 16; ++number) {
            if (call.rect == PreviewCellRect(number)) {
                return PreviewCell(number);
            }
        }
    }
    if (call.color == kBlockColour || call.color == kBackColour) {
        // Any cell of the grid, walls included, so that a stray wall paint reads as one.
        for (int row = 0; row < kWellRows; ++row) {
            for (int column = 0; column < kWellColumns; ++column) {
                if (call.rect == WellCellRect(row, column)) {
                    return call.color == kBlockColour ? Draw(row, column) : Erase(row, column);
                }
            }
        }
    }
    return testing_support::ToString(call);
}

Events Describe(const std::vector<testing_support::PaintCall>& calls)
{
    Events events;
    for (const auto& call : calls) {
        events.push_back(Describe(call));
    }
    return events;
}

::testing::AssertionResult SameEvents(const Events& actual, const Events& expected)
{
    const auto mismatch
        = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (mismatch.first == actual.end() && mismatch.second == expected.end()) {
        return ::testing::AssertionSuccess();
    }
    const auto at = static_cast<std::size_t>(mismatch.first - actual.begin());
    auto failure = ::testing::AssertionFailure();
    failure << "first difference at event " << at << " (got " << actual.size()
            << " events, expected " << expected.size() << ")\n";
    const std::size_t from = at > 3 ? at - 3 : 0;
    const std::size_t to = std::max(actual.size(), expected.size());
    for (std::size_t i = from; i < to && i < at + 8; ++i) {
        failure << (i == at ? "> " : "  ") << i << ": got "
                << (i < actual.size() ? actual[i] : std::string("(nothing)")) << "   expected "
                << (i < expected.size() ? expected[i] : std::string("(nothing)")) << "\n";
    }
    return failure;
}

bool Journal::Play(std::string_view sound, win::DWORD flags)
{
    m_paintsBefore.push_back(m_dc.calls.size());
    return recorded.Play(sound, flags);
}

Events Journal::Read() const
{
    Events events;
    std::size_t sound = 0;
    const auto soundsUpTo = [&](std::size_t paints) {
        for (; sound < recorded.sounds.size() && m_paintsBefore[sound] <= paints; ++sound) {
            events.push_back(SoundWithFlags(recorded.sounds[sound], recorded.flags[sound]));
        }
    };
    for (std::size_t i = 0; i < m_dc.calls.size(); ++i) {
        soundsUpTo(i);
        events.push_back(Describe(m_dc.calls[i]));
    }
    soundsUpTo(m_dc.calls.size());
    return events;
}

void Journal::Forget()
{
    recorded.sounds.clear();
    recorded.flags.clear();
    m_paintsBefore.clear();
}

void BoardTest::Fill(int firstRow, std::initializer_list<std::string_view> rows)
{
    int row = firstRow;
    for (std::string_view line : rows) {
        ASSERT_EQ(line.size(), 15u) << "row " << row << " of the picture";
        ASSERT_GE(row, 1);
        ASSERT_LE(row, 25);
        for (int column = 1; column <= 15; ++column) {
            const char mark = line[static_cast<std::size_t>(column - 1)];
            ASSERT_TRUE(mark == '#' || mark == '.') << "row " << row << ": " << line;
            game.m_nWell[row][column] = mark == '#' ? 1 : 0;
        }
        ++row;
    }
}

Picture BoardTest::Rows(int firstRow, int lastRow) const
{
    Picture picture;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string line;
        for (int column = 1; column <= 15; ++column) {
            const int value = game.m_nWell[row][column];
            line += value == 1 ? '#' : value == 0 ? '.' : '?';
        }
        picture.push_back(line);
    }
    return picture;
}

void BoardTest::Put(int code, int row, int column)
{
    game.m_nShape = code;
    ASSERT_EQ(game.LoadShape(), 1);
    game.m_nRow = row;
    game.m_nCol = column;
    for (const auto& [r, c] : CellsOf(code, row, column)) {
        game.m_nWell[r][c] = 1;
    }
    game.m_bRunning = 1;
}

void BoardTest::Run(Operation operation) { EXPECT_EQ((control.*operation)(dc, game), 1); }

void BoardTest::Forget()
{
    dc.calls.clear();
    journal.Forget();
}

} // namespace engine_test
