// The simulator: plays whole stages through the game's own rules (the
// set-up, the hand cards, the board pick, the dice button) with a bot
// answering every decision. One Simulator holds one Game and is used by one
// thread; every run starts from the same fresh state with its own seed, so a
// run's outcome depends on its seed alone, never on what ran before it or on
// how many threads there are.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot_host.h"
#include "cards/catalogue.h"
#include "policy.h"
#include "shell/game.h"

namespace kestrum::sim {

// The deck a run takes into its stage.
struct DeckSpec {
    enum class Source {
        Default,  // what a player could own there: the starter, or a prebuilt deck of the size
        Starter,  // a starter dealt afresh for each run
        Prebuilt, // prebuilt deck number Prebuilt
        Cards,    // the cards given
        Random,   // cards drawn uniformly from the catalogue, afresh for each run
    };
    Source From = Source::Default;
    int Prebuilt = 0;
    std::vector<std::int16_t> Cards;
};

// The text naming the deck of a spec, for the reports ("スターター" ...).
std::string DeckName(const DeckSpec& deck, int stage);

// The text of a deck file as UTF-8: a file in UTF-8 (with or without a
// byte-order mark, which goes) as it is, anything else read as CP932, the
// game's own encoding. `readable` is false when it is neither.
std::string DeckFileText(std::string bytes, bool& readable);

// A path as text for a message or a report: its name as it is when that is
// UTF-8, else read as CP932 (a name written by a Japanese Windows); a byte
// that is neither becomes U+FFFD.
std::string PathForText(const std::filesystem::path& path);

// Reads a deck file (UTF-8 or CP932, see DeckFileText): card numbers or card
// names, separated by blanks, commas or line breaks; '#' starts a comment.
// Empty with `error` set when the file cannot be read or names something that
// is no card.
std::vector<std::int16_t> ReadDeckFile(const Game& g, const std::filesystem::path& file, std::string& error);

struct RunSpec {
    int Stage = 1;
    std::string MapFile; // a map of the player's own (stages 17..19)
    DeckSpec Deck;
    std::string Policy = "simple";
    bool CheckInvariants = false;
    int MaxTurns = 1000; // a stage still going then is counted as unfinished
    int Copies = 0;      // copies of every card in the player's collection (the cards that take from it)
};

enum class Outcome { Cleared, DeckOut, Left, Unfinished, Refused, Violation };
const char* OutcomeName(Outcome o);

struct RunResult {
    Outcome End = Outcome::Unfinished;
    int Turns = 0;                       // the turn number at the end (what the turn bonus counts)
    int TurnsPlayed = 0;                 // presses of the dice button that played a turn
    int CardsPlayed = 0;                 // hand cards the rules took
    std::int32_t Prize = 0;              // the prize the result window showed
    int Sp = 0;                          // SP at the end
    std::array<int, CardCount> Played{}; // per card number
    std::string Violation;               // what broke, with the step
    std::uint64_t Fingerprint = 0;
    std::vector<std::string> Messages; // the message boxes of a refused map
};

class Simulator {
  public:
    explicit Simulator(const std::filesystem::path& programDir);
    RunResult Play(const RunSpec& spec, std::uint64_t seed);
    // The game of the last run, to look at after it.
    const Game& LastGame() const { return G; }
    // Runs after every card played and every turn of a run that checks
    // invariants, with the stage being played; "" when all holds. Tests put
    // in a check of their own.
    std::function<std::string(const Game&, int stage)> Check;

    // Runs at every point of a run where the player could act: before each
    // card the bot may play (step 0, 1, ... within the turn) and before the
    // press of the dice button (atDice). The resume check puts the stage
    // aside there.
    std::function<void(int turn, int step, bool atDice)> AtStablePoint;
    // Puts the stage aside through the resume file in `folder` (the progress
    // saved, the game ended) and takes it up again in a fresh game, built in
    // place of the old one as the program builds its game at a start. False
    // when the file was not written or not read back (the run then ends).
    bool SuspendAndResume(const std::filesystem::path& folder);

  private:
    Policy& PolicyFor(const std::string& name);
    void PickSquares(Policy& bot);
    BotHost Host;
    Game G{Host};
    std::map<std::string, std::unique_ptr<Policy>> Policies;
};

// A seed of its own for run `index` of a series with seed `seed`.
std::uint64_t RunSeed(std::uint64_t seed, std::uint64_t index);

// The figures of a series of runs, added up as each run finishes: counts,
// sums and the number of cleared runs at each turn, so that a series of any
// length takes the same memory. Adding runs in any order gives the same
// figures.
class Tally {
  public:
    // Run number `index` of the series ended with `r`.
    void Add(const RunResult& r, std::uint64_t index);
    // The runs of another tally, as if added here.
    void Merge(const Tally& other);

    std::int64_t Runs = 0, Cleared = 0, DeckOut = 0, Left = 0, Unfinished = 0, Refused = 0, Violations = 0;
    std::int64_t TurnsPlayed = 0;
    std::int64_t PrizeSum = 0, SpSum = 0;         // over the cleared runs
    std::vector<std::int64_t> ClearedAtTurn;      // cleared runs by their last turn
    std::array<std::int64_t, CardCount> Played{}; // per card number
    std::uint64_t Fold = 0;                       // the runs' fingerprints with their numbers, in any order
};

// The figures of a series of runs.
struct Report {
    std::int64_t Runs = 0, Cleared = 0, DeckOut = 0, Left = 0, Unfinished = 0, Refused = 0, Violations = 0;
    // Turns of the cleared runs (nearest rank); 0 when none cleared.
    int TurnsMedian = 0, Turns10 = 0, Turns90 = 0;
    double PrizeMean = 0, SpMean = 0; // over the cleared runs
    std::int64_t TurnsPlayed = 0;
    std::vector<std::pair<std::int16_t, std::int64_t>> MostPlayed; // card, times; the ten most played
    std::vector<std::int64_t> ClearedAtTurn;                       // cleared runs by their last turn
    std::uint64_t Fold = 0; // changes with any run's outcome; the same for the same runs
};
Report Summarise(const Tally& tally);

// Plays `runs` stages of one spec on `jobs` threads (a Simulator each) and
// adds them up. `progress` (may be empty) is called now and then with the
// runs done, from the calling thread, which plays no stage of its own then
// and mostly sleeps.
Report PlayMany(const std::filesystem::path& programDir, const RunSpec& spec, std::int64_t runs,
                std::uint64_t seed, int jobs, const std::function<void(std::int64_t)>& progress = {});

// The soak: random policy, shipped boards and random decks, the invariants
// checked after every play and every turn. Stage run k plays with seed
// seed + k, so a finding is replayed with that seed and one stage.
struct SoakResult {
    int Stages = 0;
    std::int64_t Turns = 0;
    int Unfinished = 0;
    std::optional<std::uint64_t> FailedSeed; // the seed of the stage that broke
    int FailedStage = 0;
    std::string Violation;
};
// The boards the soak draws from.
std::vector<int> SoakStages();
// `starting` (may be empty) hears of each stage before it is played, with
// its seed and board, so that a stage that never ends can be named.
SoakResult Soak(Simulator& sim, std::int64_t turns, int stages, std::uint64_t seed,
                const std::function<void(const SoakResult&)>& progress = {},
                const std::function<void(std::uint64_t, int)>& starting = {});

// The fingerprint: a fixed list of boards and seeds played with the simple
// policy, folded into one number.
std::uint64_t Fingerprint(Simulator& sim);

} // namespace kestrum::sim
