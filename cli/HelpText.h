#pragma once

// The layout of --help: a usage line, what the program is, then its options and arguments
// each with a description in a column beside it, wrapped to fit an 80-column terminal. It
// measures what a terminal shows, so that a Chinese description (two columns a character)
// wraps as well as an English one.

#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

// An option's names as the help shows them (-h, --help; --record <FILE>) and what it does.
struct HelpEntry {
    QString names;
    QString description;
};

struct HelpSection {
    QString heading;
    std::vector<HelpEntry> entries;
};

// The columns a terminal gives the text: two for a wide character (CJK, full-width forms).
int DisplayWidth(const QString& text);

// The text in lines of at most `width` columns: broken at spaces, and between wide
// characters where a line may break (never before a closing mark such as ，or ）).
QStringList WrapText(const QString& text, int width);

QString FormatHelp(
    const QString& usage, const QString& description, const std::vector<HelpSection>& sections);

} // namespace cli
