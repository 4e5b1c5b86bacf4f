/*
 * Plays stages of the game with a Policy in the player's place and reduces each run to a
 * RunResult. Simulator::Play resets the game, deals a deck, sets up the stage and then feeds the
 * policy's choices to the game's own click handlers until the stage ends or a limit is met.
 * PlayMany spreads runs over threads, each with its own Simulator and Tally, then merges the
 * tallies into a Report. Soak plays randomly chosen stages until a check fails or a limit is
 * reached, and Fingerprint hashes a fixed series of runs. A Simulator's game is reused from run to
 * run, so one Simulator must not be shared between threads.
 */
#include "sim.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "board/board_view.h"
#include "board/masu.h"
#include "board/random_floors.h"
#include "board/stages.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "centre/shop.h"
#include "play/play_field.h"
#include "play/stage_invariants.h"
#include "play/stage_setup.h"
#include "play/turn.h"
#include "shell/textfile.h"

namespace kestrum::sim {

namespace {

// Bounds the card loop of a turn: a policy that keeps choosing a card the game does not take would
// otherwise never get to the dice button.
constexpr int MostPlaysInATurn = 12;
constexpr std::uintmax_t LargestDeckFile = 64 * 1024;

// Scrambles a 64-bit value with wrapping arithmetic. Every step is reversible, so different inputs
// give different outputs.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// FNV-1a over values widened to 64 bits. Bytes are taken from the low end by shifting, so the hash
// does not depend on the machine's byte order; it does depend on the order of the Add calls.
struct Fnv {
    std::uint64_t H = 0xcbf29ce484222325ull;
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            H ^= static_cast<std::uint8_t>(v >> (8 * i));
            H *= 0x100000001b3ull;
        }
    }
};

int DeckClassOf(const Game& g, int stage) {
    return g.Stages[static_cast<std::size_t>(std::clamp(stage, 0, StageCount - 1))].StageDeckClass;
}

// The prebuilt deck of the size class: スタンダード４０ and スタンダード６０.
int PrebuiltOfClass(int cls) {
    // Class 0 also ends up at 0, but DeckName and Play deal with that class as a starter before
    // the number is used.
    return cls == 1 ? 3 : cls == 2 ? 4 : 0;
}

// A starter as stage 12 takes it: a second copy of a card becomes a
// 普通のサイコロ, which the stage allows any number of.
void OneCopyEach(std::array<std::int16_t, 60>& list) {
    // Each entry is compared with those before it, so 7, 7, 9, 7 becomes 7, dice, 9, dice. The
    // zeros after a short deck count as copies too and turn into dice; Play clears everything past
    // the deck size afterwards.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != Card::NormalDice &&
            std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
                list.begin() + static_cast<std::ptrdiff_t>(i))
            list[i] = Card::NormalDice;
}

// The answer of the result window, " 125円", as a number.
std::int32_t PrizeOf(const StageResult& result) {
    // Reading stops at the first character that is not a digit, a minus or a space, here the first
    // byte of 円. Text without digits gives 0.
    std::int32_t n = 0;
    bool negative = false;
    for (char c : result.Total) {
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            n = n * 10 + (c - '0');
        else if (c != ' ')
            break;
    }
    return negative ? -n : n;
}

// Everything the player sees change when a card was taken: the hand, the
// dice slots and the SP.
struct Glance {
    // Play takes one before and one after pressing a card; if they are equal, the press is not
    // counted as a card played.
    std::array<std::int16_t, 6> Hand;
    std::int16_t Dice, SubDice, Sp;
    explicit Glance(const PlayState& p) : Hand(p.Hand), Dice(p.DiceCard), SubDice(p.SubDiceCard), Sp(p.SP) {}
    friend bool operator==(const Glance&, const Glance&) = default;
};

// Hashes how and where a run ended. The tops are indices of the last card in each pile, so -1 adds
// no cards, and leftovers above a top do not count. The tops go in ahead of the cards, which keeps
// deck 5, 6 with an empty trash apart from deck 5 with trash 6.
std::uint64_t FingerprintOf(const Game& g, Outcome end) {
    const PlayState& p = g.Play;
    Fnv f;
    f.Add(static_cast<int>(end));
    for (int v : {int(p.TurnNo), int(p.SP), int(p.KomaX), int(p.KomaY), int(p.Floor), int(p.DeckTop),
                  int(p.TrashTop), int(p.DiceCard), int(p.SubDiceCard)})
        f.Add(v);
    f.Add(g.Prog.Money);
    for (int i = 0; i <= p.DeckTop; ++i)
        f.Add(p.DeckPile[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= p.TrashTop; ++i)
        f.Add(p.TrashPile[static_cast<std::size_t>(i)]);
    for (std::int16_t c : p.Hand)
        f.Add(c);
    return f.H;
}

} // namespace

const char* OutcomeName(Outcome o) {
    switch (o) {
    case Outcome::Cleared:
        return "cleared";
    case Outcome::DeckOut:
        return "deck-out";
    case Outcome::Left:
        return "left";
    case Outcome::Unfinished:
        return "unfinished";
    case Outcome::Refused:
        return "refused";
    case Outcome::Violation:
        return "violation";
    }
    return "";
}

std::string DeckName(const DeckSpec& deck, int stage) {
    switch (deck.From) {
    case DeckSpec::Source::Default: {
        if (stage == 20)
            return "普通のサイコロ20枚";
        // There is no Game here to ask, so the stage table is built for this lookup; the clamp
        // matches DeckClassOf.
        const int cls =
            InitStages()[static_cast<std::size_t>(std::clamp(stage, 0, StageCount - 1))].StageDeckClass;
        if (cls == 0)
            return stage == 12 ? "スターター（2枚目からは普通のサイコロ）" : "スターター";
        return PrebuiltDeckOf(PrebuiltOfClass(cls)).Name;
    }
    case DeckSpec::Source::Starter:
        return "スターター";
    case DeckSpec::Source::Prebuilt:
        return PrebuiltDeckOf(deck.Prebuilt).Name;
    case DeckSpec::Source::Cards:
        return "デッキファイル";
    case DeckSpec::Source::Random:
        return "ランダム";
    }
    return "";
}

namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
    // The lead byte fixes the length and gives the first bits, and each following byte adds six.
    // E3 81 82 starts with 3, becomes 0xC1 and then 0x3042. Lead bytes C0 and C1 could only begin
    // overlong forms, and those above F4 exceed the Unicode range.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The index tested is that of the sequence's last byte, so a character cut off by the end
        // of the text is refused before it is read.
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (n & 0x3F);
        }
        // The lead byte alone lets some bad forms through: E0 80 80 decodes to 0, below 0x800, and
        // ED A0 80 to the surrogate 0xD800. Two-byte forms need no test because they start at C2.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::string DeckFileText(std::string bytes, bool& readable) {
    readable = true;
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and that card would not be recognised.
    if (bytes.starts_with(Bom))
        bytes.erase(0, Bom.size());
    if (IsUtf8(bytes))
        return bytes;
    // Not UTF-8: the game's own text files are written in CP932.
    std::string text;
    readable = Cp932ToUtf8(bytes, text);
    return text;
}

std::string PathForText(const std::filesystem::path& path) {
    bool readable = true;
    // The flag is dropped because this text is for showing; files are opened by the original path.
    return DeckFileText(path.string(), readable);
}

std::vector<std::int16_t> ReadDeckFile(const Game& g, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::string shown = PathForText(file);
    // The error code forms do not throw. If the size cannot be read, file_size returns the largest
    // value, which is over the limit as well.
    if (!std::filesystem::is_regular_file(file, ec) ||
        std::filesystem::file_size(file, ec) > LargestDeckFile) {
        error = "デッキファイルを読めません: " + shown;
        return {};
    }
    const std::optional<std::string> bytes = ReadFileBytes(file, LargestDeckFile);
    if (!bytes) {
        error = "デッキファイルを読めません: " + shown;
        return {};
    }
    bool readable = true;
    std::stringstream text(DeckFileText(*bytes, readable));
    if (!readable) {
        error = "デッキファイルの文字が UTF-8 でも Shift_JIS（CP932）でもありません: " + shown;
        return {};
    }
    std::vector<std::int16_t> cards;
    std::string line;
    int lineNo = 0;
    while (std::getline(text, line)) {
        ++lineNo;
        // Without a # the search gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::replace(line.begin(), line.end(), ',', ' ');
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\t', ' ');
        std::istringstream words(line);
        std::string w;
        while (words >> w) {
            std::int16_t card = 0;
            // Up to three digits are a card number, which keeps the value within 999 and so inside
            // int16_t. Any other word is looked up as a name, including longer digit strings; if
            // two cards share a name, the higher number wins because the search runs on.
            if (std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                w.size() <= 3) {
                card = static_cast<std::int16_t>(std::stoi(w));
            } else {
                for (std::int16_t c = 1; c <= LastCardNo; ++c)
                    if (g.Cards[static_cast<std::size_t>(c)].Name == w)
                        card = c;
            }
            // Catches a number out of range as well as a name not found, which leaves card at 0.
            // One bad word rejects the whole file.
            if (card < 1 || card > LastCardNo) {
                error = shown + ":" + std::to_string(lineNo) + ": カードではありません: " + w;
                return {};
            }
            cards.push_back(card);
        }
    }
    if (cards.empty())
        error = "デッキファイルにカードがありません: " + shown;
    return cards;
}

// Does the loading that one game needs for all its runs: Play replaces the play state and the
// progress but leaves these tables. SuspendAndResume has to repeat these steps because it
// constructs the game anew.
Simulator::Simulator(const std::filesystem::path& programDir) {
    G.Dirs.Program = programDir;
    G.WaitUnit = 0;
    G.SoundOn = false;
    LoadCards(G);
    InitRParts(G);
    Check = [](const Game& g, int stage) { return CheckStageInvariants(g, stage); };
}

// Policies are kept by name and reused, which is why Play reseeds them. An unknown name gets the
// simple policy, stored under the name asked for; the result is dereferenced, so making the simple
// policy must succeed.
Policy& Simulator::PolicyFor(const std::string& name) {
    auto& p = Policies[name];
    if (!p)
        p = MakePolicy(name);
    if (!p)
        p = MakePolicy("simple");
    return *p;
}

void Simulator::PickSquares(Policy& bot) {
    // A click may leave the pick mode on, so the tries are limited to 8. The half square added to
    // each coordinate puts the click in the middle.
    for (int guard = 0; guard < 8 && G.Play.BoardPickMode && G.GameMode == 1; ++guard) {
        const auto square = bot.PickSquare(G);
        if (!square)
            return;
        Picture1MouseDown(G, MasuPixelAt(square->first) + MasuPixel / 2,
                          MasuPixelAt(square->second) + MasuPixel / 2);
    }
}

RunResult Simulator::Play(const RunSpec& spec, std::uint64_t seed) {
    RunResult r;
    Game& g = G;
    Policy& bot = PolicyFor(spec.Policy);

    // The same fresh start for every run: nothing of the last one is kept.
    g.Play = PlayState{};
    g.Prog = ProgressRecord{};
    g.Prog.Money = 10000;
    g.Prog.Progress[0] = 4;
    g.Prog.StageOpen.fill(true);
    g.Prog.HaveCount.fill(static_cast<std::int16_t>(spec.Copies));
    g.DeckSize = {30, 40, 60, 0};
    g.RamMode = 0;
    g.DebugMode = false;
    g.GameMode = 1;
    g.Play.StageNo = static_cast<std::int16_t>(spec.Stage);
    // Game and policy get separate seeds derived from the run's seed, so a policy that draws more
    // numbers does not shift the game's own draws. Seeding has to precede the deck, since a random
    // deck draws from this generator.
    g.Rng.Seed(SplitMix(seed ^ 0x5354414745ull));
    bot.Reseed(SplitMix(seed ^ 0x424f54ull));
    Host.Attach(g, bot);
    // A result left from the previous run could otherwise be read as this run's prize.
    Host.Result.reset();
    Host.Messages.clear();
    if (!spec.MapFile.empty())
        Host.OfferMapFile(spec.MapFile);

    auto& list = g.Play.PlayDeckList;
    const int cls = DeckClassOf(g, spec.Stage);
    const int size = StageDeckSize(g, spec.Stage);
    DeckSpec::Source from = spec.Deck.From;
    int prebuilt = spec.Deck.Prebuilt;
    // Default is turned into a concrete source here, so its case in the switch below has nothing
    // to do.
    if (from == DeckSpec::Source::Default) {
        from = cls == 0 ? DeckSpec::Source::Starter : DeckSpec::Source::Prebuilt;
        prebuilt = PrebuiltOfClass(cls);
    }
    list.fill(0);
    switch (from) {
    case DeckSpec::Source::Starter: {
        const auto starter = DealStarter(g);
        std::copy(starter.begin(), starter.end(), list.begin());
        if (spec.Stage == 12)
            OneCopyEach(list);
        break;
    }
    case DeckSpec::Source::Prebuilt: {
        const auto& cards = PrebuiltDeckOf(prebuilt).Cards;
        std::copy(cards.begin(), cards.end(), list.begin());
        break;
    }
    case DeckSpec::Source::Cards:
        // Cards beyond the list's 60 places are ignored, and a shorter deck leaves zeros behind
        // it.
        std::copy_n(spec.Deck.Cards.begin(), std::min<std::size_t>(spec.Deck.Cards.size(), list.size()),
                    list.begin());
        break;
    case DeckSpec::Source::Random: {
        // Any card of the catalogue; in three decks of four, a share of
        // plain dice as well (a fifth, two fifths or three), so that stages
        // last and the cards come into play.
        const int dice = g.Rng.Below(4) * size / 5;
        // With size 40 and a draw of 3, the first 24 places are plain dice and the other 16 are
        // drawn from the whole catalogue.
        for (int i = 0; i < size; ++i)
            list[static_cast<std::size_t>(i)] =
                i < dice ? Card::NormalDice : static_cast<std::int16_t>(g.Rng.Below(LastCardNo) + 1);
        break;
    }
    case DeckSpec::Source::Default:
        break;
    }
    // Entries past the stage's deck size must be zero whatever the source put there, including the
    // dice OneCopyEach makes out of padding.
    for (int i = size; i < static_cast<int>(list.size()); ++i)
        list[static_cast<std::size_t>(i)] = 0;

    // Tests the game after a step; on a failure it fills in the result and the caller returns at
    // once, so turns, prize and fingerprint are not filled in. Mode -1 counts as a failure even if
    // Check finds nothing. With checks off, that mode just ends the loop and the run is recorded
    // as Left.
    auto broken = [&](const std::string& step) {
        if (!spec.CheckInvariants || !Check)
            return false;
        std::string what = Check(g, spec.Stage);
        if (g.GameMode == -1 && what.empty())
            what = "the stage ended the program";
        if (what.empty())
            return false;
        r.End = Outcome::Violation;
        r.Violation = "turn " + std::to_string(g.Play.TurnNo) + ", " + step + ": " + what;
        return true;
    };

    if (!SetUpStage(g)) {
        r.End = Outcome::Refused;
        r.Violation = g.GameMode == -1 ? "the map is not the shipped one" : "";
        r.Messages = Host.Messages;
        return r;
    }
    if (broken("after the set-up"))
        return r;

    // A press of the dice button need not advance the turn, so the turn limit alone could leave
    // the loop running. With MaxTurns 400 at most 1600 presses are made.
    const int mostPresses = spec.MaxTurns * 4;
    int presses = 0;
    while (g.GameMode == 1) {
        if (g.Play.TurnNo > spec.MaxTurns || presses >= mostPresses)
            break;
        bot.StartTurn(g);
        int step = 0;
        for (int k = 0; k < MostPlaysInATurn && g.GameMode == 1; ++k) {
            // The hook may replace the whole game, so it is called before the policy chooses, and
            // the mode is tested again afterwards. The step counts these calls from 0 within one
            // pass of the outer loop.
            if (AtStablePoint)
                AtStablePoint(g.Play.TurnNo, step++, false);
            if (g.GameMode != 1)
                break;
            const std::optional<int> slot = bot.NextCard(g);
            if (!slot)
                break;
            // Read before the press, which can change what the slot holds.
            const std::int16_t card = g.Play.Hand[static_cast<std::size_t>(*slot)];
            const Glance before(g.Play);
            LabelHandMouseDown(g, static_cast<std::int16_t>(*slot), true);
            if (!(Glance(g.Play) == before)) {
                ++r.CardsPlayed;
                ++r.Played[static_cast<std::size_t>(card)];
            }
            if (broken("after playing card " + std::to_string(card) + " " +
                       g.Cards[static_cast<std::size_t>(card)].Name))
                return r;
            PickSquares(bot);
        }
        if (g.GameMode != 1)
            break;
        PickSquares(bot);
        // The mode is still 1 here, so the run is recorded as Unfinished.
        if (g.Play.BoardPickMode)
            break; // nothing on the board may be cleared: the dice button stays dead
        if (AtStablePoint)
            AtStablePoint(g.Play.TurnNo, step, true);
        if (g.GameMode != 1)
            break;
        // Taken after the hook, so that it belongs to the game whose button is pressed.
        // TurnsPlayed counts presses that changed the turn or ended the stage, and can therefore
        // differ from the final turn number.
        const std::int16_t turn = g.Play.TurnNo;
        ++presses;
        CommandDiceClick(g);
        if (g.Play.TurnNo != turn || g.GameMode != 1)
            ++r.TurnsPlayed;
        if (broken("after the dice button"))
            return r;
    }

    const PlayState& p = g.Play;
    // The piece's position is clamped because the square is looked up for every ending, whether or
    // not the piece stands on the board.
    const Masu& under = g.Board[static_cast<std::size_t>(std::clamp<int>(p.KomaY, 0, BoardRows - 1))]
                               [static_cast<std::size_t>(std::clamp<int>(p.KomaX, 0, BoardColumns - 1))];
    // Mode 2 by itself does not mean a clear: the piece must also be on a goal square, otherwise
    // the run counts as Left.
    if (g.GameMode == 1)
        r.End = Outcome::Unfinished;
    else if (g.GameMode == 3)
        r.End = Outcome::DeckOut;
    else if (g.GameMode == 2 && under.Kind() == MasuKind::Goal)
        r.End = Outcome::Cleared;
    else
        r.End = Outcome::Left;
    r.Turns = p.TurnNo;
    r.Sp = p.SP;
    r.Prize = r.End == Outcome::Cleared && Host.Result ? PrizeOf(*Host.Result) : 0;
    r.Fingerprint = FingerprintOf(g, r.End);
    return r;
}

// The seed is mixed before the index is added. With a plain sum, seed 5 index 1 and seed 6 index 0
// would be the same run.
std::uint64_t RunSeed(std::uint64_t seed, std::uint64_t index) {
    return SplitMix(SplitMix(seed) + index);
}

void Tally::Add(const RunResult& r, std::uint64_t index) {
    ++Runs;
    switch (r.End) {
    case Outcome::Cleared: {
        ++Cleared;
        // The turn is the index, so a clear on turn 12 needs 13 entries. Prize and SP are summed
        // for cleared runs alone, as Summarise divides them by that count.
        const std::size_t turn = static_cast<std::size_t>(std::max(r.Turns, 0));
        if (ClearedAtTurn.size() <= turn)
            ClearedAtTurn.resize(turn + 1);
        ++ClearedAtTurn[turn];
        PrizeSum += r.Prize;
        SpSum += r.Sp;
        break;
    }
    case Outcome::DeckOut:
        ++DeckOut;
        break;
    case Outcome::Left:
        ++Left;
        break;
    case Outcome::Unfinished:
        ++Unfinished;
        break;
    case Outcome::Refused:
        ++Refused;
        break;
    case Outcome::Violation:
        ++Violations;
        break;
    }
    TurnsPlayed += r.TurnsPlayed;
    for (std::size_t c = 0; c < Played.size(); ++c)
        Played[c] += r.Played[c];
    // A sum of mixed values: the same whatever order the runs finish in.
    Fold += SplitMix(r.Fingerprint ^ SplitMix(index));
}

void Tally::Merge(const Tally& o) {
    Runs += o.Runs;
    Cleared += o.Cleared;
    DeckOut += o.DeckOut;
    Left += o.Left;
    Unfinished += o.Unfinished;
    Refused += o.Refused;
    Violations += o.Violations;
    TurnsPlayed += o.TurnsPlayed;
    PrizeSum += o.PrizeSum;
    SpSum += o.SpSum;
    // The longer of the two tables decides the size; entries added here start at zero.
    if (ClearedAtTurn.size() < o.ClearedAtTurn.size())
        ClearedAtTurn.resize(o.ClearedAtTurn.size());
    for (std::size_t t = 0; t < o.ClearedAtTurn.size(); ++t)
        ClearedAtTurn[t] += o.ClearedAtTurn[t];
    for (std::size_t c = 0; c < Played.size(); ++c)
        Played[c] += o.Played[c];
    // Add mixes the run's index into each term, so two runs trading results would change the sum,
    // while the split of runs among jobs does not.
    Fold += o.Fold;
}

Report Summarise(const Tally& t) {
    Report rep;
    rep.Runs = t.Runs;
    rep.Cleared = t.Cleared;
    rep.DeckOut = t.DeckOut;
    rep.Left = t.Left;
    rep.Unfinished = t.Unfinished;
    rep.Refused = t.Refused;
    rep.Violations = t.Violations;
    rep.TurnsPlayed = t.TurnsPlayed;
    rep.ClearedAtTurn = t.ClearedAtTurn;
    rep.Fold = t.Fold;
    // With no cleared run there is nothing to rank or divide by, and these fields keep their
    // initial values.
    if (t.Cleared > 0) {
        // The turn of the k-th cleared run in order of turns (nearest rank).
        auto rank = [&](int percent) {
            // The percentage is rounded up: for 7 cleared runs the median is run (350 + 99) / 100
            // = 4. If 3 cleared on turn 5 and 4 on turn 8, the running count reaches 4 at turn 8.
            const std::int64_t k = std::max<std::int64_t>(1, (t.Cleared * percent + 99) / 100);
            std::int64_t seen = 0;
            for (std::size_t turn = 0; turn < t.ClearedAtTurn.size(); ++turn) {
                seen += t.ClearedAtTurn[turn];
                if (seen >= k)
                    return static_cast<int>(turn);
            }
            return static_cast<int>(t.ClearedAtTurn.size()) - 1;
        };
        rep.TurnsMedian = rank(50);
        rep.Turns10 = rank(10);
        rep.Turns90 = rank(90);
        rep.PrizeMean = static_cast<double>(t.PrizeSum) / static_cast<double>(t.Cleared);
        rep.SpMean = static_cast<double>(t.SpSum) / static_cast<double>(t.Cleared);
    }
    for (std::int16_t c = 1; c <= LastCardNo; ++c)
        if (t.Played[static_cast<std::size_t>(c)] > 0)
            rep.MostPlayed.emplace_back(c, t.Played[static_cast<std::size_t>(c)]);
    // Cards were added in number order and the sort is stable, so equal counts list the lower
    // number first.
    std::stable_sort(rep.MostPlayed.begin(), rep.MostPlayed.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (rep.MostPlayed.size() > 10)
        rep.MostPlayed.resize(10);
    return rep;
}

Report PlayMany(const std::filesystem::path& programDir, const RunSpec& spec, std::int64_t runs,
                std::uint64_t seed, int jobs, const std::function<void(std::int64_t)>& progress) {
    runs = std::max<std::int64_t>(runs, 0);
    // The comparison is made in 64 bits so that a run count beyond int is not cut short; the
    // outcome is no larger than jobs or 1 and fits an int.
    jobs = static_cast<int>(std::clamp<std::int64_t>(jobs, 1, std::max<std::int64_t>(runs, 1)));
    std::atomic<std::int64_t> next{0}, done{0};
    // Sized before any thread starts, because the threads hold references to the elements.
    std::vector<Tally> tallies(static_cast<std::size_t>(jobs));
    std::mutex lock;
    std::condition_variable finished;
    int working = jobs;
    auto work = [&](Tally& tally) {
        Simulator sim(programDir);
        // Jobs take the next free index, so which job plays a run varies, but its seed depends on
        // the index alone and the merged report comes out the same.
        for (std::int64_t i = next++; i < runs; i = next++) {
            tally.Add(sim.Play(spec, RunSeed(seed, static_cast<std::uint64_t>(i))),
                      static_cast<std::uint64_t>(i));
            ++done;
        }
        // The count changes under the lock, so the waiting thread cannot miss the last job between
        // testing the count and going to sleep.
        const std::lock_guard<std::mutex> hold(lock);
        if (--working == 0)
            finished.notify_all();
    };
    if (jobs == 1 && !progress) {
        work(tallies[0]);
    } else {
        // Every job plays on a thread of its own; the calling thread only
        // reports now and then, asleep in between.
        std::vector<std::thread> threads;
        for (Tally& tally : tallies)
            threads.emplace_back(work, std::ref(tally));
        // The wait gives up the lock while asleep but holds it during progress, so a job that
        // finishes then waits for the callback to return.
        std::unique_lock<std::mutex> wait(lock);
        while (!finished.wait_for(wait, std::chrono::milliseconds(200), [&] { return working == 0; }))
            if (progress)
                progress(done);
        wait.unlock();
        for (auto& t : threads)
            t.join();
    }
    // The periodic reports may have stopped short of the total, so a last one gives the full
    // count.
    if (progress)
        progress(runs);
    Tally all;
    for (const Tally& t : tallies)
        all.Merge(t);
    return Summarise(all);
}

// Soak picks from this list by a hash modulo its length, so adding, removing or reordering entries
// changes the stage a seed leads to.
std::vector<int> SoakStages() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 20};
}

SoakResult Soak(Simulator& sim, std::int64_t turns, int stages, std::uint64_t seed,
                const std::function<void(const SoakResult&)>& progress,
                const std::function<void(std::uint64_t, int)>& starting) {
    SoakResult s;
    const std::vector<int> boards = SoakStages();
    RunSpec spec;
    spec.Policy = "random";
    spec.Deck.From = DeckSpec::Source::Random;
    spec.CheckInvariants = true;
    spec.MaxTurns = 400;
    spec.Copies = 2;
    // A limit of 0 or less is no limit; with both so, the loop ends at the first failure. The turn
    // limit is tested between stages, so the last stage can carry the total past it.
    for (std::uint64_t k = 0; (turns <= 0 || s.Turns < turns) && (stages <= 0 || s.Stages < stages); ++k) {
        // The run's seed also decides its stage, so passing a FailedSeed back as seed picks the
        // same stage and plays the failing run first.
        const std::uint64_t runSeed = seed + k;
        spec.Stage = boards[static_cast<std::size_t>(SplitMix(runSeed) % boards.size())];
        // Called before the play, so the seed and stage are known even if the run does not return.
        if (starting)
            starting(runSeed, spec.Stage);
        const RunResult r = sim.Play(spec, runSeed);
        ++s.Stages;
        s.Turns += r.TurnsPlayed;
        if (r.End == Outcome::Unfinished)
            ++s.Unfinished;
        // The failing run is already included in the stage and turn counts. An unfinished run is
        // counted but does not stop the soak.
        if (r.End == Outcome::Violation || r.End == Outcome::Refused) {
            s.FailedSeed = runSeed;
            s.FailedStage = spec.Stage;
            s.Violation =
                r.End == Outcome::Refused ? "the stage could not be set up: " + r.Violation : r.Violation;
            return s;
        }
        if (progress && s.Stages % 100 == 0)
            progress(s);
    }
    return s;
}

std::uint64_t Fingerprint(Simulator& sim) {
    Fnv f;
    RunSpec spec;
    spec.Policy = "simple";
    // 14 stages with 3 seeds make 42 runs, hashed in this order; changing either list changes the
    // value even if the game behaves the same.
    for (int stage : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15})
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            spec.Stage = stage;
            const RunResult r = sim.Play(spec, RunSeed(seed, static_cast<std::uint64_t>(stage)));
            f.Add(static_cast<std::int64_t>(r.Fingerprint));
        }
    return f.H;
}

} // namespace kestrum::sim
