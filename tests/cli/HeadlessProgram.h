#pragma once

// The real program run to its end where there is no display at all: no X or Wayland server
// named in its environment and no Qt platform chosen for it, in a working folder of the
// test's own.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace cli {

// What a run printed and how it ended.
struct ProgramRun {
    bool finished = false; // false: it did not start, crashed or ran past its deadline
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// The folder the program was built into; its runtime files, the demo script among them,
// lie beside it.
QString ProgramFolder();
QString DemoScript();

// The data folder a run in this working folder uses, and the best-scores table's folder in it.
QString DataHome(const QString& workingFolder);
QString ScoresFolder(const QString& workingFolder);

// Standard output goes to the file given, if any (such as /dev/full), instead of the run.
// A data limit, if given, is the most memory the program may take for its data (its heap
// and private mappings) before an allocation fails. The standard descriptors listed in
// `closed` (0 to 2) are closed when the program starts, as `>&-` closes them. The program
// speaks the language of `locale` (LANG, alone of the locale variables; empty: none set),
// English unless a test asks for another.
inline const QString kEnglish = QStringLiteral("en_US.UTF-8");
inline const QString kChinese = QStringLiteral("C.UTF-8");
ProgramRun RunHeadless(const QStringList& arguments, const QString& workingFolder,
    const QString& standardOutputFile = {}, std::optional<std::uint64_t> dataLimit = {},
    std::vector<int> closed = {}, const QString& locale = kEnglish);

} // namespace cli
