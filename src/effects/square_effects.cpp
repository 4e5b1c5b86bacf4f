/*
 * Carries out what the square under the playing piece does. CheckMasu drives it: the start, the
 * goal, warps, the secret door and room chests act at once and end the check, while other kinds go
 * through Protect, which can cancel or reverse them, and then Run. Four instructions move the
 * piece along the board, so the loop goes round again on the square reached until one already
 * stamped this turn comes up. The helpers share the turn state in g.Play, the saved record in
 * g.Prog and the loaded board. A change of floor replaces that board, so what a square says is
 * read before the load.
 */
#include "effects/square_effects.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "board/board_view.h"
#include "board/change_floor.h"
#include "board/masu.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/piles.h"
#include "centre/card_info.h"
#include "centre/shop.h"
#include "effects/card_gifts.h"
#include "effects/stage_clear.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/moving.h"
#include "playerdata/progress.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

// ---- what the player hears, and the pause after it

// Every moment of the squares that sounds or pauses. The sound plays to its
// end, then the game pauses for the given wait units.
enum class Cue {
    Goal,
    Warp,          // a warp, the stairs, the hidden door
    TreasureOpen,  // "宝箱だ！" of every chest
    TreasureEmpty, // an empty chest
    TreasureGain,  // a chest's prize
    Destroyed,     // a square destroyed by the dice of destruction
    Forward,
    Back,
    ToStart,
    Lucky,
    TrashEmpty,
    TrashDeck,
    DeckEmpty,
    SpPlus,
    SpMinus,
    SpEmpty,
    Seal,
    Mine,
    Pitfall,
    Turntable,
    AboutFace,
    Caltrops,
    MysteryFound,
    MysteryNothing,
    MoveOnForward, // one more or return, the piece going forwards
    MoveOnBack,    // the same going backwards
    DashBoard,
    Paranoia,
    CardFound,
    Happy,
    Unhappy,
    MineRemoved,
    PitEscape,
    TurnAround,
    SpGift,
    Cleanse,
};

struct CueSound {
    int Sound;
    int Pause; // wait units after the sound
};

// Indexed by the number of the Cue, so the rows must stand in the order of the enum. The size
// follows from Cleanse, the last cue. A forgotten row would still compile: the rows after it would
// shift up and the last cue would get sound 0 and pause 0.
constexpr std::array<CueSound, static_cast<std::size_t>(Cue::Cleanse) + 1> Cues{{
    {Sound::Chorus1, 100},  // Goal
    {Sound::Warp, 50},      // Warp
    {Sound::Piyo, 50},      // TreasureOpen
    {Sound::Down1, 50},     // TreasureEmpty
    {Sound::PickUp, 50},    // TreasureGain
    {Sound::Bomb, 0},       // Destroyed
    {Sound::PickUp, 50},    // Forward
    {Sound::Down1, 50},     // Back
    {Sound::Warp, 50},      // ToStart
    {Sound::Fanfare1, 50},  // Lucky
    {Sound::Down1, 50},     // TrashEmpty
    {Sound::Bomb, 50},      // TrashDeck
    {Sound::Chance, 50},    // DeckEmpty
    {Sound::Piyo, 50},      // SpPlus
    {Sound::Down2, 50},     // SpMinus
    {Sound::Chance, 50},    // SpEmpty
    {Sound::Down1, 50},     // Seal
    {Sound::Bomb, 50},      // Mine
    {Sound::Down1, 50},     // Pitfall
    {Sound::Down1, 50},     // Turntable
    {Sound::Down1, 50},     // AboutFace
    {Sound::Down1, 50},     // Caltrops
    {Sound::Fanfare5, 100}, // MysteryFound
    {Sound::Chance, 50},    // MysteryNothing
    {Sound::PickUp, 50},    // MoveOnForward
    {Sound::Down1, 50},     // MoveOnBack
    {Sound::Magic, 50},     // DashBoard
    {Sound::Magic, 50},     // Paranoia
    {Sound::PickUp, 50},    // CardFound
    {Sound::Fanfare1, 50},  // Happy
    {Sound::Down2, 50},     // Unhappy
    {Sound::Piyo, 50},      // MineRemoved
    {Sound::Magic, 50},     // PitEscape
    {Sound::PickUp, 50},    // TurnAround
    {Sound::Piyo, 50},      // SpGift
    {Sound::Piyo, 50},      // Cleanse
}};

// Callers usually put their message up first, so that it can be read while the sound and the pause
// run. Where the two halves must be split, as for Lucky and the secret door, the table is read
// directly.
void Hear(Game& g, Cue cue) {
    const CueSound& c = Cues[static_cast<std::size_t>(cue)];
    PlaySound(g, c.Sound);
    Wait(g, c.Pause);
}

// ---- colours of the messages

constexpr Color Blue{0, 0, 255};
constexpr Color Red{255, 0, 0};
constexpr Color Black{0, 0, 0};
constexpr Color White{255, 255, 255};
constexpr Color Magenta{255, 0, 255};
constexpr Color Green{0, 255, 0};
constexpr Color DarkRed{160, 0, 0};
constexpr Color Sky{0, 160, 255};
constexpr Color Grey{128, 128, 128};
constexpr Color DarkGreen{0, 160, 0};
constexpr Color Purple{160, 0, 160};
constexpr Color Olive{160, 160, 0};

const ControlId LabelMsg{Control::LabelMsg};

// Hands the present text back to the label, so a change of background keeps the message.
void PanelBack(Game& g, Color back) {
    SetLabel(g, LabelMsg, g.Play.MessageText, std::nullopt, back);
}

// ---- the instructions

// The instructions that only a reversed square runs, numbered after the kinds.
namespace Instruction {
// Starting after MasuKind::Last keeps these numbers apart from the kinds, so both fit one int16
// and one switch in Run. Reversed is what hands them out; they are not written to a square.
inline constexpr std::int16_t MineRemoved = MasuKind::Last + 1;
inline constexpr std::int16_t PitEscape = MasuKind::Last + 2;
inline constexpr std::int16_t TurnAround = MasuKind::Last + 3;
inline constexpr std::int16_t SlowTurnAround = MasuKind::Last + 4;
inline constexpr std::int16_t SpGift = MasuKind::Last + 5;
inline constexpr std::int16_t Cleanse = MasuKind::Last + 6;
inline constexpr std::int16_t Nothing = MasuKind::Last + 7;
} // namespace Instruction

// The instruction a square of this kind runs when it is reversed.
std::int16_t Reversed(std::int16_t kind) {
    // Most pairs swap both ways, such as Forward with Back. Just the instruction changes: Run
    // still reads the value of the square, so a Back square of value 3 moves the piece 3 forwards.
    switch (kind) {
    case MasuKind::Forward:
        return MasuKind::Back;
    case MasuKind::Back:
    // One way only: Forward turns into Back, never into ToStart.
    case MasuKind::ToStart:
        return MasuKind::Forward;
    case MasuKind::Lucky:
        return MasuKind::TrashDeck;
    case MasuKind::TrashDeck:
        return MasuKind::Lucky;
    case MasuKind::SpPlus:
        return MasuKind::SpMinus;
    case MasuKind::SpMinus:
        return MasuKind::SpPlus;
    case MasuKind::Seal:
        return Instruction::Cleanse;
    case MasuKind::Mine:
        return Instruction::MineRemoved;
    case MasuKind::Pitfall:
        return Instruction::PitEscape;
    case MasuKind::Turntable:
        return Instruction::TurnAround;
    case MasuKind::Caltrops:
        return MasuKind::DashBoard;
    case MasuKind::DashBoard:
        return MasuKind::Caltrops;
    case MasuKind::Gate:
        return Instruction::SpGift;
    case MasuKind::OneMore:
        return MasuKind::Return;
    case MasuKind::Return:
        return MasuKind::OneMore;
    case MasuKind::ParanoiaMasu:
        return Instruction::SlowTurnAround;
    case MasuKind::HappyMasu:
        return MasuKind::UnhappyMasu;
    case MasuKind::UnhappyMasu:
        return MasuKind::HappyMasu;
    case MasuKind::Plain:
        return MasuKind::Plain;
    // Chests, shops, card squares, AboutFace and Mystery end here. Reversing one of them means
    // that nothing happens, so the player who reverses a chest goes without its prize.
    default:
        return Instruction::Nothing;
    }
}

// The instructions after which the square reached runs in turn.
bool MovesThePiece(std::int16_t instruction) {
    // ToStart also relocates the piece but is left out, so CheckMasu stops after it and does not
    // run the square it lands on.
    return instruction == MasuKind::Forward || instruction == MasuKind::Back ||
           instruction == MasuKind::OneMore || instruction == MasuKind::Return;
}

// Clamps where a bare cast would wrap: 32766 + 5 is worked out as an int, 32771, and stored as
// 32767 instead of a negative number.
std::int16_t ToInt16(int n) {
    return static_cast<std::int16_t>(std::clamp<int>(n, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

// SP only grow up to the largest count they can hold.
void AddSp(Game& g, int n) {
    // Sets no floor at zero; SpMinus in Run does that for itself.
    g.Play.SP = ToInt16(g.Play.SP + n);
}

// The row comes first, then the column. The piece must be inside the playing area: a coordinate of
// -1 would turn into a huge index, which is why CheckMasu tests InPlayingArea before it calls
// this.
Masu& Here(Game& g) {
    return g.Board[static_cast<std::size_t>(g.Play.KomaY)][static_cast<std::size_t>(g.Play.KomaX)];
}

// The square is plain from now on, and shows so at once.
void MakePlain(Game& g, Masu& s) {
    // The drawing uses the position of the piece, so s must be the square under it. The piece is
    // drawn after the square, as the new picture would otherwise cover it.
    s.SetMasu(MasuKind::Plain, 0);
    ++g.BoardVersion;
    DrawMasu(g, s.MasuPtn, g.Play.KomaX, g.Play.KomaY);
    DrawKoma(g);
}

// Climbs a tower from the floor set just before; a climb that cannot be made
// (no map) puts Floor back, so floor and board stay together.
bool Climb(Game& g, std::int16_t floorBefore, std::int16_t x, std::int16_t y) {
    // The caller has already overwritten Floor with the number one below its target, and
    // ClimbFloor goes up from there. On failure the number from before that change is needed, so
    // callers save it first. In game mode -1 Floor stays as it is.
    if (ChangeFloor(g, ClimbFloor, x, y) == MapLoad::Loaded)
        return true;
    if (g.GameMode != -1)
        g.Play.Floor = floorBefore;
    return false;
}

std::string Name(const Game& g) {
    return g.PlayerName;
}

// ---- the goal, warps, the door and the room

void Goal(Game& g) {
    // Stage 20 ends with its own speech and a card in place of the usual message. Both branches
    // then reset the panel to white and clear the stage, and GameMode becomes 2 only after
    // StageClear has returned.
    if (g.Play.StageNo == 20) {
        Wait(g, 500);
        PanelBack(g, Olive);
        PutMsg(g, "よくぞここまでたどりついた", MsgSmall, Black);
        Wait(g, 2000);
        PutMsg(g, "その証として、我々の秘宝を授けよう", MsgNextLine, Black);
        Wait(g, 2000);
        GetCard(g, Card::ElgizaTreasure);
        ClearMsg(g);
    } else {
        PanelBack(g, Red);
        PutMsg(g, "あがり", MsgBig, White);
        Hear(g, Cue::Goal);
    }
    PanelBack(g, White);
    StageClear(g);
    g.GameMode = 2;
}

void GainRecycle(Game& g) {
    const PlayState& p = g.Play;
    // Floor is already the floor arrived at. Stage 16 gives one on floors 4, 8, 12 and so on,
    // stage 20 on 3, 6, up to 18. Room floor 21 also divides by 3, so the limit of 21 is needed to
    // keep it out.
    if ((p.StageNo == 16 && p.Floor % 4 == 0) || (p.StageNo == 20 && p.Floor % 3 == 0 && p.Floor < 21)) {
        g.Play.RecycleLeft = ToInt16(g.Play.RecycleLeft + 1);
        ShowRecycleLeft(g);
    }
}

void WarpSquare(Game& g, const Masu& s) {
    PlayState& p = g.Play;
    // Copied before anything moves: s refers into the board, and a change of floor loads another
    // map there.
    const std::int16_t mode = s.WarpM, x = s.WarpX, y = s.WarpY, value = s.Value();
    // Mode 0 is a warp within the same floor, so the piece is placed without loading a map.
    if (mode == 0) {
        PlaceKoma(g, x, y);
        PutMsg(g, Name(g) + "はワープした。", MsgSmall, Blue);
        Hear(g, Cue::Warp);
        return;
    }
    Hear(g, Cue::Warp);
    // Any other mode is passed on as it is. Floor is not prepared here, and this path shows no
    // caption and gives no recycle.
    if (mode != ClimbFloor) {
        std::int16_t toX = x, toY = y;
        ChangeFloor(g, mode, toX, toY);
        return;
    }
    const std::int16_t floorBefore = p.Floor;
    // A climb adds one floor, so going down one means setting Floor two lower first: from floor 7
    // it becomes 5 and the climb lands on 6. With any other value Floor is left alone and the
    // climb goes to the next floor up.
    if (value == 5) {
        // The way down: the side rooms of stage 20 lead back to the floor
        // after the one they were entered from.
        if (p.StageNo == 20 && p.Floor == 21)
            p.Floor = 3;
        else if (p.StageNo == 20 && p.Floor == 22)
            p.Floor = 10;
        else if (p.StageNo == 20 && p.Floor == 23)
            p.Floor = 19;
        else
            p.Floor = ToInt16(p.Floor - 2);
    }
    // After a failed climb the player is still on the old floor, so a recycle must not be counted
    // for it.
    if (!Climb(g, floorBefore, x, y))
        return;
    ShowFloorCaption(g);
    GainRecycle(g);
}

void SecretDoor(Game& g, const Masu& s) {
    PlayState& p = g.Play;
    // Not Hear, because the message is to appear between the sound and the pause.
    PlaySound(g, Cues[static_cast<std::size_t>(Cue::Warp)].Sound);
    PutMsg(g, Name(g) + "はワープした。", MsgSmall, Blue);
    Wait(g, Cues[static_cast<std::size_t>(Cue::Warp)].Pause);
    // The floor before the room's: the climb lands in it.
    std::int16_t room = 0;
    // Stage 20 pairs floors 3, 10 and 19 with rooms 21, 22 and 23. WarpSquare and RoomTreasure
    // hold the same pairs for the way back, so the three must change together. On floor 10, for
    // example, room is 21 and the climb lands on 22.
    if (p.StageNo == 16)
        room = 20;
    else if (p.StageNo == 20 && p.Floor == 3)
        room = 20;
    else if (p.StageNo == 20 && p.Floor == 10)
        room = 21;
    else if (p.StageNo == 20 && p.Floor == 19)
        room = 22;
    else
        return;
    // Saved before Floor is overwritten, so that Climb can restore it if the map does not load.
    const std::int16_t floorBefore = p.Floor;
    p.Floor = room;
    if (Climb(g, floorBefore, s.WarpX, s.WarpY))
        ShowFloorCaption(g);
}

// The card of the side rooms of stage 20, by the room and the deck's largest size.
std::int16_t RoomCard(const Game& g) {
    switch (g.Play.Floor) {
    case 21:
        return Card::Nozomi;
    // The limits are tested from the highest down, and the first one reached decides: a size of 48
    // misses 56 but reaches 46 and gives CherryDice. A size of 40 or less falls through to the
    // last card.
    case 22:
        if (g.Play.DungeonDeckMax >= 56)
            return Card::Nozomi;
        if (g.Play.DungeonDeckMax >= 46)
            return Card::CherryDice;
        if (g.Play.DungeonDeckMax >= 41)
            return Card::FolderPlusFive;
        return Card::LoveDreamDice;
    case 23:
        return Card::SparklingDice;
    default:
        return Card::None;
    }
}

void RoomTreasure(Game& g, const Masu& s) {
    PlayState& p = g.Play;
    PutMsg(g, "宝箱だ！", MsgSmall, Red);
    Hear(g, Cue::TreasureOpen);
    const std::int16_t floorBefore = p.Floor;
    // Taking the chest also leads out of the room. Here Floor becomes 19 and the climb lands on
    // 20. Unlike WarpSquare, this way out does not call GainRecycle.
    if (p.StageNo == 16) {
        GetCard(g, Card::DreamDice);
        Hear(g, Cue::Warp);
        p.Floor = 19;
    } else if (p.StageNo == 20) {
        const std::int16_t card = RoomCard(g);
        // Stops before the card number is used as an index; the player then stays in the room.
        if (card == Card::None)
            return;
        // A negative count marks a card never met. Raising -1 to 0 makes it known without counting
        // a copy, since the card itself goes into the stage deck.
        std::int16_t& have = g.Prog.HaveCount[static_cast<std::size_t>(card)];
        if (have == -1)
            have = 0;
        ShowCardInfo(g, card);
        ShowMessage(g, g.Cards[static_cast<std::size_t>(card)].Name + "をゲットしました", MsgInformation);
        AddCardToStageDeck(g, card);
        Hear(g, Cue::Warp);
        // The same floors as the way down in WarpSquare: from room 22 Floor becomes 10 and the
        // climb lands on 11.
        p.Floor = p.Floor == 21 ? 3 : p.Floor == 22 ? 10 : 19;
    } else {
        return;
    }
    if (Climb(g, floorBefore, s.WarpX, s.WarpY))
        ShowFloorCaption(g);
}

// ---- chests

// The card of a big chest's roll r of 70..99.
std::int16_t BigTreasureCard(Game& g, int r) {
    const int slot = g.Rng.Below(CardPoolSlots);
    const int set = g.Rng.Below(2);
    const std::int16_t release = g.Prog.Progress[ProgressSlot::PackRelease];
    // Rolls 70..84 stay at rarity 0, and so does every roll while release is 0. From 85 the rarity
    // is 1, and from 95 it is 2 once release is above 2. A roll of 97 with release 1 therefore
    // gives rarity 1.
    int rarity = 0;
    if (r > 84 && release != 0)
        rarity = r > 94 && release > 2 ? 2 : 1;
    return CardPool(slot, rarity, set);
}

// Writes on the second line of the panel, so Chest must have put up its first line before.
void SayGain(Game& g, const std::string& what) {
    PutMsg(g, Name(g) + what, MsgNextLine, Red);
}

void Chest(Game& g, bool big) {
    PutMsg(g, "宝箱だ！", MsgSmall, Red);
    Hear(g, Cue::TreasureOpen);
    ProgressRecord& r = g.Prog;
    // One roll picks both the type of prize and its amount, so moving a limit below also changes
    // the amounts.
    const int roll = g.Rng.Below(100);
    if (!big) {
        if (roll < 10) {
            PutMsg(g, "しかし、宝箱はからっぽだった。", MsgNextLine, Red);
            Hear(g, Cue::TreasureEmpty);
            return;
        }
        if (roll < 50) {
            // Rolls 10..49 give 1 to 4 points.
            const int points = roll / 10;
            SayGain(g, "は" + SignedText(points) + "ポイントを手に入れた！");
            AddPoints(r, points);
        } else if (roll < 90) {
            // The tens digit of the roll is 5 to 8 here, which gives 5, 10, 15 or 20 yen: a roll
            // of 73 gives 5 * 7 - 20 = 15.
            const int yen = 5 * (roll / 10) - 20;
            SayGain(g, "は" + SignedText(yen) + "円を手に入れた！");
            AddMoney(r, yen);
        } else {
            SayGain(g, "は福引券を手に入れた！");
            AddTickets(r, 1);
        }
    } else if (roll < 30) {
        SayGain(g, "は" + SignedText(roll + 1) + "ポイントを手に入れた！");
        AddPoints(r, roll + 1);
    } else if (roll < 60) {
        // Rolls 30..59 give even amounts from 60 to 118 yen.
        SayGain(g, "は" + SignedText(2 * roll) + "円を手に入れた！");
        AddMoney(r, 2 * roll);
    } else if (roll < 64) {
        SayGain(g, "は福引券を手に入れた！");
        AddTickets(r, 1);
    } else if (roll < 70) {
        // Whole division: rolls 64..66 give 1 ticket and 67..69 give 2, for example (68 - 61) / 3
        // = 2.
        const int tickets = (roll - 61) / 3;
        SayGain(g, "は福引券を" + SignedText(tickets) + "枚手に入れた！");
        AddTickets(r, tickets);
    } else {
        const std::int16_t card = BigTreasureCard(g, roll);
        SayGain(g, "は" + g.Cards[static_cast<std::size_t>(card)].Name + "を手に入れた！");
        // Read before AddCardCopy, which changes what the player owns; afterwards a first copy
        // could no longer be told from a later one.
        const bool neverSeen = g.Prog.HaveCount[static_cast<std::size_t>(card)] < 0;
        AddCardCopy(g, card);
        if (neverSeen)
            ShowCardInfo(g, card); // the player meets the new card
    }
    // Shared by every prize; the empty chest has already returned with its own cue.
    Hear(g, Cue::TreasureGain);
}

// ---- the card squares of stage 20

std::int16_t AnySetCard(Game& g, int rarity, int firstSet, int sets) {
    // The set is drawn from firstSet up to firstSet + sets - 1, so sets must be at least 1.
    const int slot = g.Rng.Below(CardPoolSlots);
    const int set = firstSet + g.Rng.Below(sets);
    return CardPool(slot, rarity, set);
}

constexpr int RoomSets = 5; // the room floors draw from sets 5, 6 and 7

std::int16_t FoundCard(Game& g, bool nice) {
    const std::int16_t floor = g.Play.Floor;
    // The nice square skips the tables: the rarity is 2 throughout, from sets 0..4 up to floor 20
    // and from sets 5..7 above it.
    if (nice)
        return floor <= 20 ? AnySetCard(g, 2, 0, 5) : AnySetCard(g, 2, RoomSets, 3);
    // The first row whose Below exceeds the roll wins, so rows must ascend and the last must be
    // 100. On floor 5 a roll of 50 passes 8, 30 and 48 and stops at 60: rarity 2 from sets 0..2.
    const int r = g.Rng.Below(100);
    struct Row {
        int Below; // the row holds the rolls under this and from the row before on
        int Rarity;
        int FirstSet, Sets; // sets FirstSet .. FirstSet + Sets - 1
    };
    static constexpr std::array<Row, 7> Low{{
        {8, -1, 0, 0}, // the folder itself
        {30, 0, 0, 3},
        {48, 1, 0, 3},
        {60, 2, 0, 3},
        {78, 0, 3, 1},
        {92, 1, 3, 1},
        {100, 2, 3, 1},
    }};
    // Has no folder row. Set 4 takes the place of set 3 except for 4 rolls in 100, 92..95, which
    // still give rarity 2 from set 3.
    static constexpr std::array<Row, 7> High{{
        {27, 0, 0, 3},
        {48, 1, 0, 3},
        {60, 2, 0, 3},
        {78, 0, 4, 1},
        {92, 1, 4, 1},
        {96, 2, 3, 1},
        {100, 2, 4, 1},
    }};
    static constexpr std::array<Row, 3> Rooms{{
        {45, 0, RoomSets, 3},
        {80, 1, RoomSets, 3},
        {100, 2, RoomSets, 3},
    }};
    // Takes the rows as auto because the tables differ in length. A table not ending at 100 could
    // return Card::None, which CardSquare would use as an index.
    auto pick = [&](const auto& rows) -> std::int16_t {
        for (const Row& row : rows)
            if (r < row.Below)
                return row.Rarity < 0 ? Card::FolderPlusOne
                                      : AnySetCard(g, row.Rarity, row.FirstSet, row.Sets);
        return Card::None;
    };
    if (floor <= 10)
        return pick(Low);
    if (floor <= 20)
        return pick(High);
    return pick(Rooms);
}

void CardSquare(Game& g, bool nice) {
    // On other stages the square does nothing.
    if (g.Play.StageNo != 20)
        return;
    const std::int16_t card = FoundCard(g, nice);
    PutMsg(g, g.Cards[static_cast<std::size_t>(card)].Name + "を拾った！", MsgSmall, Red);
    Hear(g, Cue::CardFound);
    // The card joins the deck of this stage; the counts of owned cards in g.Prog are not touched
    // here.
    AddCardToStageDeck(g, card);
}

// ---- shops

void SnackSeller(Game& g) {
    const std::string caption = "ショップ";
    if (ShowMessage(g, "店主「Kestrumスナックはいらんかね？\r\nKestrumの秘密カード入り！　値段は50円だよ」",
                    MsgYesNo, caption) != ResultYes)
        return;
    // The price is 50, so 49 or less is refused before anything is paid or drawn.
    if (g.Prog.Money <= 49) {
        ShowMessage(g, "店主「なんだ、お金が足りないじゃないか」", MsgOk, caption);
        return;
    }
    AddMoney(g.Prog, -50);
    // Secret cards are numbered from 1, hence the + 1 on a draw that starts at 0.
    const auto n = static_cast<std::int16_t>(g.Rng.Below(SecretCardCount) + 1);
    ShowMessage(g, "店主「まいどありぃ」", MsgOk, caption);
    ReadSecretCard(g, n);
    AddSp(g, 2);
}

void BlackMarket(Game& g) {
    const std::string caption = "闇屋";
    const std::string tooPoor = "変な店主「お客さん、お金足りないネ」";
    // Accepting the first price ends the visit without a look at the money, as no one can pay it.
    if (ShowMessage(
            g, "変な店主「よくきたネ。ここでしか買えない幻のカードあるヨ。\r\n１無量大数円でどうかナ？」",
            MsgYesNo, caption) == ResultYes) {
        ShowMessage(g, tooPoor, MsgOk, caption);
        return;
    }
    static constexpr std::array<const char*, 16> Units{"不可思議", "那由他", "阿僧祗", "甲河沙", "極",   "載",
                                                       "正",       "澗",     "溝",     "穰",     "禾予", "亥",
                                                       "京",       "兆",     "億",     "万"};
    // The offers fall from the dearest unit to the cheapest. Each refusal moves on to the next,
    // while the first acceptance ends the visit, paid or not.
    for (const char* unit : Units) {
        const std::string u = unit;
        if (ShowMessage(g, "変な店主「しかたないネ。それなら、１" + u + "円にまけるネ。」", MsgYesNo,
                        caption) != ResultYes)
            continue;
        // Stays 0 unless the unit is one of the last two and the money covers it, and 0 means too
        // poor. With 50000 yen, accepting at 億 ends empty-handed, but refusing it and accepting at
        // 万 costs 10000 and brings the card.
        std::int32_t price = 0;
        if (u == "億" && g.Prog.Money > 99999999)
            price = 100000000;
        else if (u == "万" && g.Prog.Money > 9999)
            price = 10000;
        if (price == 0) {
            ShowMessage(g, tooPoor, MsgOk, caption);
            return;
        }
        AddMoney(g.Prog, -price);
        ShowMessage(g, "変な店主「おお、買ってくれますカ。ではこれ、カードネ」", MsgOk, caption);
        GetCard(g, Card::BlackLotus);
        ShowMessage(g, "変な店主「また来るネ」", MsgOk, caption);
        return;
    }
    // Reached when every offer was refused.
    ShowMessage(g, "変な店主「さすがにこれ以上は安くできないネ」", MsgOk, caption);
}

// Square values that mean one of the two special sellers instead of a numbered stock.
constexpr std::int16_t SnackShop = 8;
constexpr std::int16_t BlackMarketShop = 9;

void ShopSquare(Game& g, std::int16_t value) {
    if (value == SnackShop) {
        SnackSeller(g);
    } else if (value == BlackMarketShop) {
        BlackMarket(g);
    } else {
        // Shops 1..4 sell the stage's stock; any other number has nothing on sale.
        OpenShopSquare(g, value);
    }
}

// ---- the instruction of a square

// Runs the instruction; the square's value is n.
void Run(Game& g, Masu& s, std::int16_t instruction) {
    PlayState& p = g.Play;
    // Always the value of the square itself, even when the instruction was reversed. A reversed
    // Lucky square therefore trashes as many cards as its own value says.
    const std::int16_t n = s.Value();
    switch (instruction) {
    case MasuKind::Forward:
        PutMsg(g, SignedText(n) + "進む", MsgBig, Blue);
        Hear(g, Cue::Forward);
        // Stored before the move, with a minus sign for backwards, because OneMore and Return on
        // the square reached read it in the next round of CheckMasu.
        p.LastMove = n;
        MoveKoma(g, n);
        return;
    case MasuKind::Back:
        PutMsg(g, SignedText(n) + "戻る", MsgBig, Red);
        Hear(g, Cue::Back);
        p.LastMove = ToInt16(-n);
        MoveKoma(g, p.LastMove);
        return;
    case MasuKind::ToStart:
        PutMsg(g, "ふりだしに戻る", MsgBig, DarkRed);
        Hear(g, Cue::ToStart);
        // StartX and StartY are read after the load: the start of floor 1.
        if (ChangeFloor(g, 1, p.StartX, p.StartY) == MapLoad::Loaded)
            AnnounceStart(g);
        return;
    case MasuKind::Lucky:
        PutMsg(g, "ラッキー！　トラッシュから2枚選んで山札に戻す", MsgSmall, Sky);
        // Only the sound at first: with an empty trash the second message and its own cue follow
        // straight away, and the pause for Lucky is left out.
        PlaySound(g, Cues[static_cast<std::size_t>(Cue::Lucky)].Sound);
        if (p.TrashTop == -1) {
            PutMsg(g, "残念、トラッシュにカードが無い～", MsgNextLine, Magenta);
            Hear(g, Cue::TrashEmpty);
        } else {
            Wait(g, Cues[static_cast<std::size_t>(Cue::Lucky)].Pause);
            ChooseTrashCardToDeck(g);
            ChooseTrashCardToDeck(g);
        }
        return;
    case MasuKind::TrashDeck:
        PutMsg(g, "山札から" + SignedText(n) + "枚トラッシュ", MsgBig, Grey);
        Hear(g, Cue::TrashDeck);
        if (p.DeckTop == -1) {
            PutMsg(g, "って、山札にカードが無かったりして(^^;", MsgNextLine, Blue);
            Hear(g, Cue::DeckEmpty);
        } else {
            for (int i = 0; i < n; ++i)
                TrashTopOfDeck(g);
        }
        return;
    case MasuKind::SpPlus:
        PutMsg(g, "SPに2ボーナス", MsgBig, DarkGreen);
        Hear(g, Cue::SpPlus);
        AddSp(g, 2);
        return;
    case MasuKind::SpMinus:
        // A value of 0 picks the harsh form that empties SP. Any other value takes 2, whatever the
        // number is.
        if (n == 0) {
            PutMsg(g, "SPが0になるT_T", MsgBig, Purple);
            Hear(g, Cue::SpMinus);
            p.SP = 0;
            p.NoSpGain = true;
        } else {
            PutMsg(g, "SPマイナス2", MsgBig, Magenta);
            Hear(g, Cue::SpMinus);
            if (p.SP != 0) {
                // The subtraction may go below zero and is then raised again: 1 - 2 gives -1,
                // stored as 0.
                p.SP = std::max<std::int16_t>(0, ToInt16(p.SP - 2));
            } else {
                PutMsg(g, "って、SPが無かったりして(^^;", MsgNextLine, Blue);
                Hear(g, Cue::SpEmpty);
            }
        }
        return;
    case MasuKind::Seal:
        PutMsg(g, "次のターン魔法カード＆強化魔法カードが使えない", MsgSmall, Red);
        Hear(g, Cue::Seal);
        // Set, not added, so a second seal does not lengthen the first. SweetsTurns under Cleanse
        // adds up instead.
        p.MagicSealTurns = 2;
        return;
    case MasuKind::Mine:
        PutMsg(g, "地雷が爆発した！", MsgBig, Red);
        Hear(g, Cue::Mine);
        TrashTopOfDeck(g);
        TrashTopOfDeck(g);
        // The mine is used up: the square is plain for later visits.
        MakePlain(g, s);
        return;
    case MasuKind::Pitfall:
        // Someone already in a pit, or under the escape effect that PitEscape sets, passes without
        // a message.
        if (p.InPit || p.PitEscape)
            return;
        PutMsg(g, "落とし穴にハマっちゃいました。", MsgSmall, DarkRed);
        PutMsg(g, "脱出には移動量５が必要です。", MsgNextLine, DarkRed);
        Hear(g, Cue::Pitfall);
        p.InPit = true;
        return;
    case MasuKind::Turntable:
        PutMsg(g, "ターンテーブルに乗ってしまった。", MsgSmall, Magenta);
        PutMsg(g, Name(g) + "は混乱した。", MsgNextLine, Magenta);
        Hear(g, Cue::Turntable);
        p.Confused = true;
        return;
    case MasuKind::AboutFace:
        PutMsg(g, "回れ右！　次のターンは逆方向に進みます。", MsgSmall, Magenta);
        Hear(g, Cue::AboutFace);
        // The sign carries the direction, so a second about-face before the rate is reset cancels
        // the first.
        p.DiceRate = -p.DiceRate;
        return;
    case MasuKind::Caltrops:
        PutMsg(g, "まきびしを踏んでしまった。", MsgSmall, Magenta);
        PutMsg(g, "次のターンは移動量が半分になっちゃいます。", MsgNextLine, Magenta);
        Hear(g, Cue::Caltrops);
        // Works on the rate as it stands instead of setting a fixed one, so it keeps what earlier
        // squares did to it.
        p.DiceRate = p.DiceRate / 2;
        return;
    case MasuKind::Treasure:
    case MasuKind::BigTreasure:
        Chest(g, instruction == MasuKind::BigTreasure);
        return;
    case MasuKind::Shop:
        ShopSquare(g, n);
        return;
    case MasuKind::Mystery: {
        // A reference, so the assignment below changes the saved progress. Moving from 2 to 3
        // means the find is not repeated.
        std::int16_t& quest = g.Prog.Progress[ProgressSlot::GirlsQuest];
        if (quest == 2) {
            PutMsg(g, "なんと、vidirozのＣＤを見つけた！", MsgSmall, Magenta);
            Hear(g, Cue::MysteryFound);
            quest = 3;
        } else {
            PutMsg(g, "なんにもありませんでした^^;", MsgSmall, Magenta);
            Hear(g, Cue::MysteryNothing);
        }
        return;
    }
    case MasuKind::OneMore:
        PutMsg(g, "今進んだ分（" + PlainText(p.LastMove) + "マス）だけもう一度進む", MsgSmall, Blue);
        // A negative last move repeats as a move back: with -3 the text adds that this means 3
        // back, and MoveKoma gets -3.
        if (p.LastMove < 0)
            PutMsg(g, "すなわち、" + SignedText(-p.LastMove) + "戻る;_;", MsgNextLine, Red);
        Hear(g, p.LastMove < 0 ? Cue::MoveOnBack : Cue::MoveOnForward);
        MoveKoma(g, p.LastMove);
        return;
    case MasuKind::Return:
        PutMsg(g, "今進んだ分（" + PlainText(p.LastMove) + "マス）だけ戻る", MsgSmall, Red);
        if (p.LastMove < 0)
            PutMsg(g, "すなわち、" + SignedText(-p.LastMove) + "進む^_^;", MsgNextLine, Blue);
        Hear(g, p.LastMove < 0 ? Cue::MoveOnForward : Cue::MoveOnBack);
        // The flipped move is stored before it is made. After 4 forwards it becomes -4, and a
        // OneMore square reached that way goes another 4 back.
        p.LastMove = ToInt16(-p.LastMove);
        MoveKoma(g, p.LastMove);
        return;
    case MasuKind::DashBoard:
        PutMsg(g, "ダッシュボードに乗った。", MsgSmall, Green);
        PutMsg(g, "次の移動のサイコロが２個になった！", MsgNextLine, Green);
        Hear(g, Cue::DashBoard);
        p.DiceNum = 2;
        return;
    case MasuKind::ParanoiaMasu:
        PutMsg(g, "次の移動のサイコロが２個になったが、", MsgSmall, Magenta);
        PutMsg(g, Name(g) + "は混乱した。", MsgNextLine, Magenta);
        Hear(g, Cue::Paranoia);
        p.DiceNum = 2;
        p.Confused = true;
        return;
    case MasuKind::CardGet:
    case MasuKind::NiceCardGet:
        CardSquare(g, instruction == MasuKind::NiceCardGet);
        return;
    // While the turn is ending, the effect goes into HappyNext instead of Happy. UnhappyMasu and
    // PitEscape choose between their two flags in the same way.
    case MasuKind::HappyMasu:
        PutMsg(g, "ラッキー！　次のターンは３歩ごとに１ＳＰ増えます(^Q^)", MsgSmall, Blue);
        Hear(g, Cue::Happy);
        (p.TurnEnding ? p.HappyNext : p.Happy) = true;
        return;
    case MasuKind::UnhappyMasu:
        PutMsg(g, "悲惨！　次のターンは１歩ごとに１ＳＰ減ります＿|￣|○", MsgSmall, Red);
        Hear(g, Cue::Unhappy);
        (p.TurnEnding ? p.UnhappyNext : p.Unhappy) = true;
        return;
    case Instruction::MineRemoved:
        PutMsg(g, "地雷を除去した！", MsgSmall, Blue);
        Hear(g, Cue::MineRemoved);
        s.SetMasu(MasuKind::Plain, 0); // its picture changes when the piece leaves
        // MakePlain is not used here because it redraws at once, so the change of the board has to
        // be counted by hand.
        ++g.BoardVersion;
        return;
    case Instruction::PitEscape:
        PutMsg(g, "穴抜け状態になった！", MsgSmall, Blue);
        Hear(g, Cue::PitEscape);
        // Frees a piece already caught; the flag set next makes the Pitfall case above do nothing.
        p.InPit = false;
        (p.TurnEnding ? p.PitEscapeNext : p.PitEscape) = true;
        return;
    case Instruction::TurnAround:
        PutMsg(g, "次のターン、逆方向に進むことができます。", MsgSmall, Blue);
        Hear(g, Cue::TurnAround);
        p.TurnAroundAsk = true;
        return;
    case Instruction::SlowTurnAround:
        PutMsg(g, "次のターン、移動量が半分になりますが逆方向に進むことができます。", MsgSmall, Blue);
        Hear(g, Cue::TurnAround);
        // Unlike AboutFace this leaves the sign alone and sets TurnAroundAsk, so the direction is
        // not forced here.
        p.DiceRate = p.DiceRate / 2;
        p.TurnAroundAsk = true;
        return;
    case Instruction::SpGift:
        PutMsg(g, "SPが" + PlainText(n) + "ふえた！", MsgSmall, Blue);
        Hear(g, Cue::SpGift);
        AddSp(g, n);
        return;
    case Instruction::Cleanse:
        PutMsg(g, "次のターン、マイナスの特殊状態が解除されます。", MsgSmall, Blue);
        Hear(g, Cue::Cleanse);
        p.SweetsTurns = ToInt16(p.SweetsTurns + 2);
        return;
    default: // plain squares, gates (they act while passed), no square, nothing
        return;
    }
}

// The protection in force: a shield, or else the dice card on standby.
constexpr std::int16_t NoProtection = -1;
// Protection returns ShieldKind unchanged, so these numbers must match the ones stored there.
constexpr std::int16_t IgnoreAll = 0;
constexpr std::int16_t AskToIgnore = 1;
constexpr std::int16_t Destroy = 2;
constexpr std::int16_t AskToReverse = 5;

std::int16_t Protection(const PlayState& p) {
    // IgnoreAll is 0, the same as an unset kind, so the turns left are what reveal such a shield.
    // A shield outranks the dice card: with one in force the card is not looked at.
    if (p.ShieldKind != 0 || p.ShieldTurns >= 1)
        return p.ShieldKind;
    switch (p.DiceCard) {
    case Card::SparklingDice:
        return AskToReverse;
    case Card::DestructionDiceCursed:
        return Destroy;
    case Card::ShieldDice:
        return IgnoreAll;
    default:
        return NoProtection;
    }
}

// The instruction that runs on this square after the protections, or nullopt
// when a protection ends it here.
std::optional<std::int16_t> Protect(Game& g, Masu& s) {
    const std::int16_t kind = s.Kind();
    const std::int16_t p = Protection(g.Play);
    // A plain square has nothing to ignore, so the question is skipped there.
    if (p == AskToIgnore && kind != MasuKind::Plain) {
        if (ShowMessage(g, "このマスの指示を無視しますか？", MsgQuestion + MsgYesNo, "ハイパーシールド") ==
            ResultYes)
            return std::nullopt;
        return kind;
    }
    // Comes before the test for plain squares and asks nothing, so it strikes every kind that gets
    // this far, chests and shops included.
    if (p == Destroy) {
        Hear(g, Cue::Destroyed);
        MakePlain(g, s);
        return std::nullopt;
    }
    if (kind == MasuKind::Plain || p != AskToReverse) {
        // Ends the square without a message. Any protection not handled here lets the instruction
        // run as it is.
        if (p == IgnoreAll)
            return std::nullopt;
        return kind;
    }
    // Only AskToReverse on a square that is not plain is left at this point. Answering no runs the
    // square unreversed.
    if (ShowMessage(g, "このマスの指示を反転しますか？", MsgQuestion + MsgYesNo, "スパークリングシールド") ==
        ResultYes)
        return Reversed(kind);
    return kind;
}

} // namespace

// Reads Floor, so it must be called after a climb has succeeded. Rooms 21..23 of stage 20 map to
// entries 0..2: floor 22 shows the second name.
void ShowFloorCaption(Game& g) {
    const PlayState& p = g.Play;
    const std::string& stage = g.Stages[static_cast<std::size_t>(p.StageNo)].StageName;
    static constexpr std::array<const char*, 3> DeeperRooms{"希望の間", "夢の間", "光の間"};
    if (p.StageNo == 16 && p.Floor == 21)
        SetPlayCaption(g, stage + "（ 夢の間 ）");
    else if (p.StageNo == 20 && p.Floor >= 21 && p.Floor <= 23)
        SetPlayCaption(g, stage + "（ " + DeeperRooms[static_cast<std::size_t>(p.Floor - 21)] + " ）");
    else
        SetPlayCaption(g, stage + "（" + SignedText(p.Floor) + "階 ）");
}

void CheckMasu(Game& g) {
    PlayState& p = g.Play;
    for (;;) {
        // Tested on every round, since Here must not be called for a piece off the board.
        if (!InPlayingArea(p.KomaX, p.KomaY))
            return;
        // Fetched anew each round, as the piece may have moved.
        Masu& s = Here(g);
        // Marks the square as used in this turn, before it acts; the test at the end of the loop
        // relies on it.
        s.Inst = p.TurnNo;
        // These kinds are settled before Protect, so no shield or dice card can cancel or reverse
        // them.
        switch (s.Kind()) {
        case MasuKind::Start:
            AnnounceStart(g);
            return;
        case MasuKind::Goal:
            Goal(g);
            return;
        case MasuKind::Warp:
            WarpSquare(g, s);
            return;
        case MasuKind::Secret:
            SecretDoor(g, s);
            return;
        case MasuKind::RoomTreasure:
            RoomTreasure(g, s);
            return;
        default:
            break;
        }
        // Empty when a protection ended the square; the check then stops without running or
        // clearing anything.
        const std::optional<std::int16_t> instruction = Protect(g, s);
        if (!instruction)
            return;
        Run(g, s, *instruction);
        ClearMsg(g);
        // The stamp prevents an endless loop: Forward 3 onto a Back 3 returns to the first square,
        // whose Inst already equals TurnNo, and the check stops there. The area test must come
        // before Here.
        if (!MovesThePiece(*instruction) || !InPlayingArea(p.KomaX, p.KomaY) || Here(g).Inst == p.TurnNo)
            return;
    }
}

} // namespace kestrum
