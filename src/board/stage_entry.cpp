/*
 * Runs the stage entrance: the player steps through the open stages, picks a deck and perhaps a
 * RAM mode, and either leaves or starts play. EnterStage first settles on an open stage, then
 * loops: ShowStage builds the window from the game state, the host returns one answer, and that
 * answer changes the state the next window is built from. Going in checks the chosen deck and only
 * then fills the play state, caption and music. Quitting or a refused deck puts the stage number
 * back and returns false.
 */
#include "board/stage_entry.h"

#include <array>
#include <span>

#include "board/stages.h"
#include "cards/deck_rules.h"
#include "cards/deck_storage.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/music.h"

namespace kestrum {

namespace {

constexpr std::int16_t LastStage = 20;

// The range test comes before the array access, so this takes any stage number; ClassOf has no
// such test and needs a valid one.
bool IsOpen(const Game& g, std::int16_t stage) {
    return stage >= 1 && stage <= LastStage && g.Prog.StageOpen[static_cast<std::size_t>(stage)];
}

std::int16_t ClassOf(const Game& g, std::int16_t stage) {
    return g.Stages[static_cast<std::size_t>(stage)].StageDeckClass;
}

// One step at a time round the stages; at most a full round, so that a record
// without any open stage cannot keep the player stepping for ever.
std::int16_t Step(const Game& g, std::int16_t from, int by) {
    // From stage 20 a step of +1 gives 21, which wraps to 1. The twentieth step lands on the
    // starting stage again, so that one is tested last.
    std::int16_t s = from;
    for (int i = 0; i < LastStage; ++i) {
        s = static_cast<std::int16_t>(s + by);
        if (s > LastStage)
            s = 1;
        if (s < 1)
            s = LastStage;
        if (IsOpen(g, s))
            return s;
    }
    return from;
}

// The cards of the deck chosen for the stage; no deck (all cells empty) when
// the number names none of the class.
std::array<std::int16_t, DeckCells> ChosenDeck(const Game& g, std::int16_t stage) {
    // Deck numbers are per class, so the stage's number means something only together with the
    // stage's own class.
    const SavedDeck* deck = g.Decks.Deck(ClassOf(g, stage), g.StageDeckNo[static_cast<std::size_t>(stage)]);
    return deck ? deck->Cards : std::array<std::int16_t, DeckCells>{};
}

} // namespace

std::int16_t NextOpenStage(const Game& g, std::int16_t from) {
    return Step(g, from, +1);
}

std::int16_t PrevOpenStage(const Game& g, std::int16_t from) {
    return Step(g, from, -1);
}

void OpenStage16IfEarned(Game& g) {
    ProgressRecord& r = g.Prog;
    if (r.StageOpen[16] || !r.StageCleared[10] || !r.StageCleared[13])
        return;
    // Counts different cards, not copies: three copies of one card add 1. At least 70 of the
    // numbers 1..101 must be held.
    int kinds = 0;
    for (std::size_t n = 1; n <= 101; ++n)
        kinds += r.HaveCount[n] > 0;
    if (kinds > 69)
        r.StageOpen[16] = true;
}

StageSelWindow ShowStage(const Game& g) {
    const std::int16_t stage = g.Play.StageNo;
    const StageRow& row = g.Stages[static_cast<std::size_t>(stage >= 0 && stage < StageCount ? stage : 0)];
    StageSelWindow w;
    w.StageName = row.StageName;
    w.Back = row.StageBackColor;
    w.Fore = row.StageForeColor;
    const int cls = row.StageDeckClass;
    w.DeckSize = "(" + PlainText(g.DeckSize[static_cast<std::size_t>(cls)]) + "枚デッキ)";
    const int count = g.Decks.Count(cls);
    for (int d = 1; d <= count; ++d)
        w.Combo1.push_back(g.Decks.Deck(cls, d)->Name);
    // Deck numbers start at 1 and list positions at 0, so deck 3 of 5 selects position 2. A number
    // of 0 or beyond the count gives -1, no selection.
    const int chosen = stage >= 1 && stage <= LastStage ? g.StageDeckNo[static_cast<std::size_t>(stage)] : 0;
    w.Combo1Selected = chosen >= 1 && chosen <= count ? chosen - 1 : -1;
    w.Cleared = stage >= 1 && stage <= LastStage && g.Prog.StageCleared[static_cast<std::size_t>(stage)];
    return w;
}

bool EnterStage(Game& g) {
    PlayState& p = g.Play;
    OpenStage16IfEarned(g);
    if (p.StageNo == 20)
        p.StageNo = 16;
    // The entrance opens on an open stage only.
    if (!IsOpen(g, p.StageNo)) {
        // An out-of-range number searches from 1, so stage 2 is tried first and stage 1 last.
        const std::int16_t next = NextOpenStage(g, p.StageNo < 1 || p.StageNo > LastStage ? 1 : p.StageNo);
        if (!IsOpen(g, next))
            return false; // nothing is open: there is nowhere to go
        p.StageNo = next;
    }

    // The RAM list is filled only now; stepping to another stage keeps it.
    std::vector<std::string> ram;
    if (g.Prog.RamMachine != 0) {
        ram = {"NORMAL", "RAM"};
        if (g.Prog.RamMachine == 2)
            ram.push_back("RAM 2nd");
    }
    int ramSelected = 0;
    // Taken after the corrections above, so backing out returns to an open stage, never to the
    // number that was replaced.
    const std::int16_t remembered = p.StageNo;

    StageSelAnswer answer;
    for (bool open = true; open;) {
        StageSelWindow w = ShowStage(g);
        w.Combo2Visible = !ram.empty();
        w.Combo2 = ram;
        w.Combo2Selected = ramSelected;
        answer = g.host.AskStageSel(w);
        // The window is rebuilt on each round, so the RAM choice is carried over here by its text;
        // a text not in the list leaves the earlier choice.
        for (std::size_t i = 0; i < ram.size(); ++i)
            if (ram[i] == answer.Combo2Text)
                ramSelected = static_cast<int>(i);
        // Read before the switch changes the stage, so the deck actions use the class of the stage
        // that was on screen.
        const int cls = ClassOf(g, p.StageNo);
        switch (answer.Action) {
        case StageSelAction::Next:
            p.StageNo = NextOpenStage(g, p.StageNo);
            break;
        case StageSelAction::Prev:
            p.StageNo = PrevOpenStage(g, p.StageNo);
            break;
        case StageSelAction::ChooseDeck:
            // A result of 0 leaves the stage's deck as it was.
            if (const int d = LastDeckNamed(g, cls, answer.Combo1Text))
                g.StageDeckNo[static_cast<std::size_t>(p.StageNo)] = static_cast<std::int16_t>(d);
            break;
        case StageSelAction::ViewDeck:
            for (int d = 1; d <= g.Decks.Count(cls); ++d)
                if (g.Decks.Deck(cls, d)->Name == answer.Combo1Text)
                    ShowDeck(g, cls, d);
            break;
        case StageSelAction::In:
            // Saving comes before the deck check, so it happens even when the deck is then
            // refused.
            SaveDecks(g);
            open = false;
            break;
        case StageSelAction::Quit:
            SaveDecks(g);
            p.StageNo = remembered;
            return false;
        }
    }

    const std::int16_t stage = p.StageNo;
    const int cls = ClassOf(g, stage);
    const auto deck = ChosenDeck(g, stage);
    // Stage 12 swaps only the rule set; the deck and its size still come from the stage's class.
    const int ruleSet = stage == 12 ? RuleSetOneCopy : cls;
    const std::size_t size = static_cast<std::size_t>(g.DeckSize[static_cast<std::size_t>(cls)]);
    if (!CheckDeck(g, ruleSet, std::span<const std::int16_t>(deck.data(), size))) {
        p.StageNo = remembered;
        return false;
    }

    // The set-up deals from the deck list.
    p.PlayDeckList = deck;
    const SavedDeck* chosen = g.Decks.Deck(cls, g.StageDeckNo[static_cast<std::size_t>(stage)]);
    p.PlayDeckName = chosen ? chosen->Name : "";

    std::string caption = g.Stages[static_cast<std::size_t>(stage)].StageName;
    if (stage == 16)
        caption += "（ 1階 ）";
    // Reset first, so a mode from an earlier entry cannot linger; stages 15 and 16 stay at 0
    // whatever the RAM list says.
    g.RamMode = 0;
    if (stage != 15 && stage != 16) {
        if (answer.Combo2Text == "RAM") {
            g.RamMode = 1;
            caption += "(RAM)";
        } else if (answer.Combo2Text == "RAM 2nd") {
            g.RamMode = 2;
            caption += "(RAM 2nd)";
        }
    }
    SetPlayCaption(g, caption);
    PlayMusicFor(g, stage);
    // Shown on every entry until the stage is cleared once.
    if (stage == 16 && !g.Prog.StageCleared[16])
        ShowMessage(g,
                    "このすごろく場は長いので、「再生」というルールが用意されています。\r\n"
                    "これは、トラッシュにあるカードを全て山札に戻し、山札をシャッフルするというものです。"
                    "右上の「再生」ボタンを押すことで使えます。ただし、使用回数制限があります"
                    "（ボタンに書いてあります）。",
                    MsgInformation, "不思議のすごろく場");
    g.GameMode = 1;
    return true;
}

} // namespace kestrum
