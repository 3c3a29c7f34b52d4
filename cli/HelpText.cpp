#include "cli/HelpText.h"

#include <algorithm>

namespace cli {

namespace {

// The last column a line may reach, so that a line fits an 80-column terminal; the names'
// column is at most this wide.
constexpr int kLineWidth = 79;
constexpr int kMostNamesWidth = 50;
constexpr int kIndent = 2;

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Marks that close a phrase stay on the line of what they close; marks that open one go
// with what follows.
bool ClosesPhrase(char32_t c)
{
    return c <= 0xFFFF && QStringView(u"，。、；：！？）」』”’》〉").contains(QChar(c));
}

bool OpensPhrase(char32_t c)
{
    return c <= 0xFFFF && QStringView(u"（「『“‘《〈").contains(QChar(c));
}

// A piece that is never broken, and whether a space went before it.
struct Piece {
    QString text;
    bool spaced = false;
};

std::vector<Piece> Pieces(const QString& text)
{
    std::vector<Piece> pieces;
    bool spaced = false;
    bool glued = false; // the last piece takes the next character (an opening mark, a word)
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (c == U' ') {
            spaced = true;
            glued = false;
            continue;
        }
        const bool wide = IsWide(c);
        const bool joins = !pieces.empty() && !spaced && (glued || ClosesPhrase(c));
        if (joins) {
            pieces.back().text += character;
        } else {
            pieces.push_back({character, spaced});
        }
        // A narrow character runs on into the word it starts; a wide one stands alone.
        glued = OpensPhrase(c) || !wide;
        spaced = false;
    }
    return pieces;
}

} // namespace

int DisplayWidth(const QString& text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        width += IsWide(c) ? 2 : 1;
    }
    return width;
}

QStringList WrapText(const QString& text, int width)
{
    QStringList lines;
    QString line;
    int used = 0;
    for (const Piece& piece : Pieces(text)) {
        const int size = DisplayWidth(piece.text);
        const int gap = piece.spaced && !line.isEmpty() ? 1 : 0;
        if (!line.isEmpty() && used + gap + size > width) {
            lines << line;
            line.clear();
            used = 0;
        } else if (gap != 0) {
            line += QLatin1Char(' ');
            used += 1;
        }
        line += piece.text;
        used += size;
    }
    if (!line.isEmpty() || lines.isEmpty()) {
        lines << line;
    }
    return lines;
}

QString FormatHelp(
    const QString& usage, const QString& description, const std::vector<HelpSection>& sections)
{
    int longest = 0;
    for (const HelpSection& section : sections) {
        for (const HelpEntry& entry : section.entries) {
            longest = std::max(longest, DisplayWidth(entry.names));
        }
    }
    const int namesWidth = std::min(kMostNamesWidth, longest + 1);
    const int descriptionColumn = kIndent + namesWidth + 1;
    const QString indent(descriptionColumn, QLatin1Char(' '));
    QString text = usage + QLatin1Char('\n') + description + QStringLiteral("\n\n");
    bool first = true;
    for (const HelpSection& section : sections) {
        if (!first) {
            text += QLatin1Char('\n');
        }
        first = false;
        text += section.heading + QLatin1Char('\n');
        for (const HelpEntry& entry : section.entries) {
            const int pad = std::max(1, namesWidth + 1 - DisplayWidth(entry.names));
            QString lead
                = QString(kIndent, QLatin1Char(' ')) + entry.names + QString(pad, QLatin1Char(' '));
            // Names too long for their column have the description begin on the next line.
            if (DisplayWidth(entry.names) > namesWidth) {
                text += QString(kIndent, QLatin1Char(' ')) + entry.names + QLatin1Char('\n');
                lead = indent;
            }
            for (const QString& line :
                WrapText(entry.description, kLineWidth - descriptionColumn)) {
                text += lead + line + QLatin1Char('\n');
                lead = indent;
            }
        }
    }
    return text;
}

} // namespace cli
