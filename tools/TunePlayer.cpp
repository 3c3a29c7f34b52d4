// Tunes the computer player's weights, and measures a player on long games.
//
// Tuning is a noisy cross-entropy search. Each generation draws a population of weight sets
// from a normal distribution around the current mean, lets every one of them play the same
// few games, and moves the mean and spread to those of the best quarter; a little extra
// spread, shrinking to nothing by the last generation, keeps it from settling too early. The
// games start at places in the deal drawn anew each generation (as the later games of a run
// start where the earlier ones left off), every other one shortly before a long stretch
// without a straight piece, so the weights fit the game and not one deal. A
// game is worth its score, less a forfeit if it ended and more for each landing that left the
// stack tall. Everything comes from the seed, so a run prints the same weights every time,
// however many jobs share the work. The defaults are the committed run: 16 generations of 24
// candidates, each on 4 games of 2,500 pieces, about 12 minutes on two cores.
//
//   zaptile3-tune-player [--seed N] [--generations N] [--population N] [--games N]
//                        [--pieces N] [--jobs N]
//       > player/TunedWeights.h 2> tools/player-weights/tune-log.txt
//   zaptile3-tune-player --evaluate PIECES [--dealt-before N] [--ticks] [--weights W,W,...]
//   zaptile3-tune-player --compare PIECES [--jobs N]
//
// The tuning log goes to the standard error; the weights, as the header the player is built
// with, to the standard output. --compare plays the published players beside ours
// (Comparison.h) and prints a table. The command line is read in TuneOptions, the search runs in
// Tuning and what they print is in TuneReport.

#include <chrono>
#include <cstdio>

#include "player/Trial.h"
#include "player/TunedWeights.h"
#include "tools/Comparison.h"
#include "tools/TuneOptions.h"
#include "tools/TuneReport.h"
#include "tools/Tuning.h"

namespace {

// Plays a game of the fixed deal as `options` say, with a line on the log every 100,000
// pieces; exit status 1 if it ended.
int Evaluate(const tune::Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    player::TrialSetup setup{options.weights.value_or(player::kTunedWeights), *options.evaluate,
        options.dealtBefore, !options.ticks};
    long reported = 0;
    const player::TrialFigures figures
        = player::PlayTrial(setup, [&](const CGameBoard&, const player::TrialFigures& f) {
              if (f.pieces - reported >= 100'000) {
                  reported = f.pieces;
                  tune::PrintFigures("so far", f);
              }
          });
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tune::PrintFigures(options.weights ? "given weights" : "tuned weights", figures);
    tune::PrintEvaluation(figures, seconds);
    return figures.ended ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string commandLine;
    const std::optional<tune::Options> options = tune::ReadOptions(argc, argv, commandLine);
    if (!options) {
        tune::PrintUsage(argv[0]);
        return 2;
    }
    if (options->compare) {
        return tune::Compare(*options->compare, options->jobs);
    }
    return options->evaluate ? Evaluate(*options) : tune::Tune(*options, commandLine);
}
