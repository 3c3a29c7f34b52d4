#pragma once

namespace cli {

// The best-scores table from the command line, without a window: --scores prints it,
// --verify plays every stored game again and tells whether each ends at its score.
// Both read the table and change nothing. Each answers the program's exit status.

int ListScores();
int VerifyScores();

} // namespace cli
