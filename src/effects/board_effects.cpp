// Card effects of the board, the piece and the states: moves, rewritten
// squares, shields, the states cards set and clear, energy and luck, and the
// cards that combine the effects of several others.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_view.h"
#include "board/change_floor.h"
#include "board/masu.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "centre/shop.h"
#include "effects/card_effects.h"
#include "effects/card_gifts.h"
#include "effects/dice_effects.h"
#include "effects/square_effects.h"
#include "play/dice.h"
#include "play/message_panel.h"
#include "play/moving.h"
#include "play/pile_dialog.h"
#include "play/status.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

// The colours of the lines these effects put on the message panel; effects without a colour here
// use the panel's own MsgRed, MsgBlue and the like.
constexpr Color Magenta{255, 0, 255};
constexpr Color Green{0, 255, 0};
constexpr Color LightGreen{64, 240, 64};
constexpr Color HeavenGreen{0, 160, 0};
constexpr Color Purple{160, 0, 128};
constexpr Color PickYellow{160, 160, 0};
constexpr Color ShopPink{255, 0, 160};
constexpr std::int16_t TowerStage = 20;
// Has to equal the place of the card in the SpecialCards list of card_gifts.cpp, because GetCard
// marks SpecialCardGot through that list. If the list is reordered, this number must follow, or
// DevilHand reads the flag of another card.
constexpr std::int16_t SpecialDevilsContract = 15; // SpecialCardGot entry of 悪魔の契約

// True for stages 16 and 20, whose floors are drawn anew. BackToStart refuses to leave their upper
// floors and MysterySuite works only there.
bool InTower(const Game& g) {
    return g.Play.StageNo == 16 || g.Play.StageNo == TowerStage;
}

// A line on the panel, its sound, and the pause after it.
void Tell(Game& g, const std::string& text, Color colour, int sound) {
    PutMsg(g, text, MsgNextLine, colour);
    PlaySound(g, sound);
    Wait(g, 50);
}

// The sum is made in int and then held within 16 bits, so SP stops at the limit instead of
// wrapping round: 32766 plus 4 gives 32767, and doubling 20000 also gives 32767.
std::int16_t AddSp(std::int16_t sp, int n) {
    return static_cast<std::int16_t>(std::clamp(sp + n, -32768, 32767));
}

// The board is indexed row first, so KomaY comes before KomaX. The result is a reference: SetMasu
// on it changes the board itself.
Masu& SquareUnderPiece(Game& g) {
    return g.Board[g.Play.KomaY][g.Play.KomaX];
}

bool SquareMayChange(Game& g) {
    return MayRewrite(SquareUnderPiece(g));
}

// A square change: the square under the piece gets the kind and value and is
// painted as a plain square, with the piece over it.
void ChangeSquare(Game& g, std::int16_t kind, std::int16_t value) {
    // No test is made here whether the square may change; callers ask SquareMayChange first. The
    // piece is drawn after the square, which would otherwise cover it.
    SquareUnderPiece(g).SetMasu(kind, value);
    ++g.BoardVersion;
    DrawMasu(g, 1, g.Play.KomaX, g.Play.KomaY);
    DrawKoma(g);
}

// Asked again until the answer is a number 1..6.
std::int16_t AskOneToSix(Game& g, const std::string& prompt, const std::string& title) {
    // There is no way out without a valid number: an answer of 0 or 7 brings the same question
    // again.
    for (;;) {
        const std::int16_t n = AskNumber(g, prompt, title);
        if (n >= 1 && n <= 6)
            return n;
    }
}

// Sets a state and nothing else.
template <auto Field, auto Value> void SetState(Game& g) {
    // Each pair of field and value makes a function of its own with the signature of CardEffect,
    // so AddBoardEffects can put its address straight into the table.
    g.Play.*Field = Value;
}

// ---- states

void Shield(Game& g) {
    // Only a count of 0 is raised. The three turns given by DurableShield are therefore not cut
    // down to one by playing this card afterwards.
    if (g.Play.ShieldTurns == 0)
        g.Play.ShieldTurns = 1;
}

// Works both ways in time: the flag is set for pits to come, and a piece already in a pit is freed
// at once. Trinity sets the same two fields itself, so a change here belongs there too.
void PitEscape(Game& g) {
    g.Play.PitEscape = true;
    g.Play.InPit = false;
}

// The turns add up: with 2 still left, another card makes 5.
void RockMountain(Game& g) {
    g.Play.RockTurns = static_cast<std::int16_t>(g.Play.RockTurns + 3);
}

// The bad states go first, then three turns are added to those still left. Trinity repeats both
// steps.
void MiracleSweets(Game& g) {
    ClearBadStates(g);
    g.Play.SweetsTurns = static_cast<std::int16_t>(g.Play.SweetsTurns + 3);
}

// The seal is assigned and not added, so it stands at 1 afterwards whatever it was before.
void RestTime(Game& g) {
    g.Play.Rest = true;
    g.Play.MagicSealTurns = 1;
}

void SpCharge(Game& g) {
    g.Play.SP = AddSp(g.Play.SP, 1);
}

// The use is counted apart from the SP, so the count still rises when the SP is already at its
// upper limit.
void BlackLotus(Game& g) {
    g.Play.SP = AddSp(g.Play.SP, 3);
    ++g.Play.BlackLotusCount;
}

// ---- moving the piece

void GoGoSeven(Game& g) {
    // A piece in a pit gets out and moves 3 instead of 7. The state is cleared before MoveKoma, so
    // the move starts with the piece already out.
    if (g.Play.InPit) {
        g.Play.InPit = false;
        MoveKoma(g, 3);
    } else {
        MoveKoma(g, 7);
    }
}

// Three outcomes: on the start square of floor 1 there is only a message and a stamp; outside the
// tower stages, or on their floor 1, the piece goes back; higher up in a tower the card is
// cancelled. On stage 16, floor 3, for instance, nothing moves.
void BackToStart(Game& g) {
    PlayState& p = g.Play;
    // The floor is part of the test because a square of another floor can have the same
    // coordinates as the start.
    if (p.Floor == 1 && p.KomaX == p.StartX && p.KomaY == p.StartY) {
        Tell(g, "あ、ここはふりだしだった（汗）", Magenta, Sound::Chance);
        GiveStamp(g.Prog, 2);
        return;
    }
    if (!InTower(g) || p.Floor == 1) {
        // The start of the floor-1 map, read once that map is loaded.
        if (ChangeFloor(g, 1, p.StartX, p.StartY) == MapLoad::Loaded)
            AnnounceStart(g);
        return;
    }
    Tell(g, "しかし、不思議な力によって打ち消された！", MsgRed, Sound::Down1);
}

// There is one mark, so a second use overwrites the first. The step direction is kept with the
// square because MarkJump has to restore both.
void Bookmark(Game& g) {
    PlayState& p = g.Play;
    p.MarkFloor = p.Floor;
    p.MarkX = p.KomaX;
    p.MarkY = p.KomaY;
    p.MarkDX = p.StepDX;
    p.MarkDY = p.StepDY;
}

// ChangeFloor gets copies of the coordinates, which leaves the mark itself as it was for another
// jump. The direction is restored only after the map has loaded; on a failed load the piece keeps
// its present one.
void MarkJump(Game& g) {
    PlayState& p = g.Play;
    std::int16_t x = p.MarkX, y = p.MarkY;
    if (ChangeFloor(g, p.MarkFloor, x, y) != MapLoad::Loaded)
        return;
    p.StepDX = p.MarkDX;
    p.StepDY = p.MarkDY;
}

// The square is checked while the stage number is still the old one; only then does stage 20
// become stage 1, and not when GameMode is 1.
void Investigate(Game& g) {
    CheckMasu(g);
    if (g.GameMode != 1 && g.Play.StageNo == TowerStage)
        g.Play.StageNo = 1;
}

void MysterySuite(Game& g) {
    PlayState& p = g.Play;
    if (!InTower(g)) {
        PutMsg(g, "不思議のすごろく場かもっと不思議のすごろく場じゃなきゃ", MsgSmall, Purple);
        PutMsg(g, "何にも起こりません（ソ", MsgNextLine, Purple);
        PlaySound(g, Sound::Down1);
        Wait(g, 50);
        GiveStamp(g.Prog, 9);
        return;
    }
    // The tower draws the same floor anew: one down, then the climb.
    --p.Floor;
    std::int16_t x = p.StartX, y = p.StartY;
    // On floor 5 the count goes to 4 and the climb leads to 5 again. If the map does not load, the
    // count is put back to 5, so the floor number still fits the board on show.
    if (ChangeFloor(g, ClimbFloor, x, y) != MapLoad::Loaded) {
        ++p.Floor;
        return;
    }
    ShowFloorCaption(g);
}

// ---- changing squares

void LayAMine(Game& g) {
    // The test for a fixed square comes before the one for an existing mine, and both leave the
    // board untouched. Only the second refusal earns a stamp.
    if (!SquareMayChange(g)) {
        Tell(g, "このマスには地雷は置けません", MsgRed, Sound::Chance);
        return;
    }
    if (SquareUnderPiece(g).Kind() == MasuKind::Mine) {
        Tell(g, "すでに地雷が置かれているじゃあないですか（爆）", MsgRed, Sound::Chance);
        GiveStamp(g.Prog, 7);
        return;
    }
    ChangeSquare(g, MasuKind::Mine, 0);
}

// The hole is dug in either case; PitEscape decides only whether the piece falls in. ChangeSquare
// does not run the square's instruction, so InPit is set by hand. The escape state is not used up
// here.
void DigOwnGrave(Game& g) {
    if (!SquareMayChange(g)) {
        Tell(g, "このマスには落とし穴は掘れません", MsgRed, Sound::Chance);
        return;
    }
    ChangeSquare(g, MasuKind::Pitfall, 0);
    if (g.Play.PitEscape) {
        Tell(g, "しかし穴抜け状態だったので、穴は掘ったが落ちなかった^^;", MsgRed, Sound::Chance);
        GiveStamp(g.Prog, 6);
    } else {
        g.Play.InPit = true;
    }
}

// Rows and columns of play count from 1, so index 0 is left out. One square that may change is
// enough to end the search.
bool AnySquareMayChange(const Game& g) {
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            if (MayRewrite(g.Board[y][x]))
                return true;
    return false;
}

// The board pick: the player clicks the square to clear; the dice button
// waits for it. A board of nothing but the start, goals and warps has no
// square to click, and the dice button would wait for ever: no pick then.
void StartBoardPick(Game& g) {
    if (!AnySquareMayChange(g)) {
        PutMsg(g, "空白マスに変えられるマスがありません", MsgSmall, PickYellow);
        return;
    }
    SetBoardPickMode(g, true);
    PutMsg(g, "空白マスに変えたいマスを選んでください", MsgSmall, PickYellow);
}

// The card only starts the pick; the square is cleared later, by the player's click. The sound and
// the pause come even when no pick could be started.
void Thunderbolt(Game& g) {
    StartBoardPick(g);
    PlaySound(g, Sound::DiceSet);
    Wait(g, 50);
}

// Makes no test of the square, so GodsHand and Trinity both ask SquareMayChange before calling.
// The question is answered before the square changes: an answer of 4 makes it a Forward square of
// value 4.
void GodHand(Game& g) {
    ChangeSquare(g, MasuKind::Forward, AskOneToSix(g, "１～６進むのどれにするのぢゃ？", "神の手"));
}

// Played alone, the card explains a refusal and gives a stamp, whereas Trinity passes over this
// part in silence.
void GodsHand(Game& g) {
    if (!SquareMayChange(g)) {
        Tell(g, "天の声「神といえども、そのマスを変えるのは無理ぢゃ」", MsgRed, Sound::Chance);
        GiveStamp(g.Prog, 12);
        return;
    }
    GodHand(g);
}

bool AllCleared(const Game& g, std::initializer_list<int> stages) {
    return std::all_of(stages.begin(), stages.end(), [&](int s) { return g.Prog.StageCleared[s]; });
}

// Shared by the card itself and by DevilsContract, which passes false for giftChance: its use
// raises the count but cannot win the gift. A count of -1 means the gift draw is over, and it
// stays so. Uses on a square that cannot change are counted too.
void DevilHand(Game& g, bool giftChance) {
    PlayState& p = g.Play;
    if (p.DevilHandCount != -1)
        ++p.DevilHandCount;
    if (!SquareMayChange(g)) {
        Tell(g, "愚か者！　そのマスは変えられぬぞ！", MsgRed, Sound::Down2);
        GiveStamp(g.Prog, 13);
        return;
    }
    ChangeSquare(g, MasuKind::Back, AskOneToSix(g, "１～６戻るのどれにするのだ？", "魔の手"));
    // The draw gives 0 to 15, so the count must beat a number from 2 to 17. At 3 uses the chance
    // is 1 in 16, at 10 it is 8 in 16, and from 18 on it is certain. A count of -1 never passes.
    if (!giftChance || !(p.DevilHandCount > g.Rng.Below(16) + 2))
        return;
    const bool gotBefore = g.Prog.SpecialCardGot[SpecialDevilsContract];
    // On stage 20 the card goes into the stage deck, and only for a player who has got it before.
    // Elsewhere it is a first copy, given through GetCard, which sets the flag that closes this
    // branch.
    if (p.StageNo == TowerStage) {
        if (gotBefore) {
            ShowMessage(g, "「うけけけけ、「モド・ルー教」はいいだろう？」", MsgOk);
            ShowMessage(g, "「まぁ、このカードを使ってくれ。」", MsgOk);
            ShowMessage(g, "「悪魔の契約」のカードを手渡された！", MsgInformation);
            AddCardToStageDeck(g, Card::DevilsContract);
        }
    } else if (!gotBefore && AllCleared(g, {11, 12, 13, 15, 20})) {
        ShowMessage(g, "「けけけ。すごろく神「モド・ルー」が気に入ったようだな。」", MsgOk);
        ShowMessage(g, "「このカードをやろう。どんどん使ってくれよ。」", MsgOk);
        GetCard(g, Card::DevilsContract);
    }
    // Reached after every draw that succeeds, also when neither branch had a card to give.
    p.DevilHandCount = -1;
}

void DevilsHand(Game& g) {
    DevilHand(g, true);
}

// ---- energy, luck and points

void EnergyBurn(Game& g) {
    // The flag is set in every branch, so a use at SP 0 counts as the one allowed use as well.
    // Doubling keeps the sign: 6 becomes 12 and -3 becomes -6.
    PlayState& p = g.Play;
    if (p.EnergyBurn) {
        PutMsg(g, "天の声「１ターンに２回以上は使えないのぢゃあっ！！」", MsgNextLine, HeavenGreen);
        PlaySound(g, Sound::Down2);
    } else if (p.SP != 0) {
        p.SP = AddSp(p.SP, p.SP);
    } else {
        PutMsg(g, "ん？　SPが0だと何倍しても0ですぞ^^;", MsgNextLine, Magenta);
        PlaySound(g, Sound::Down1);
        GiveStamp(g.Prog, 4);
    }
    p.EnergyBurn = true;
}

// Washes off good and bad states alike by writing their resting values one by one, so a new state
// has to be added here by hand. Elgiza, SweetsTurns and InPit are not touched.
void Shower(Game& g) {
    PlayState& p = g.Play;
    p.ShieldTurns = 0;
    p.ShieldKind = 0;
    p.RerollChance = 0;
    p.ChargeUp = false;
    p.DiceCarry = 0;
    p.MagicSealTurns = 0;
    p.Confused = false;
    p.ReservedCard = 0;
    p.CouponTurns = 0;
    p.PitEscape = false;
    p.Consolation = false;
    p.PassPermit = false;
    p.EnergySaver = false;
    p.Paranoia = false;
    p.ParanoiaMax = false;
    p.LuckyStar = false;
    p.LuckyGod = false;
    p.DatTurns = 0;
    p.TurnAroundAsk = false;
    p.Happy = false;
    p.Unhappy = false;
    p.RockTurns = 0;
    p.Guts = false;
    p.MysteryDraw = false;
    p.Rest = false;
    // Takes the doubling back by halving what is there now, not by restoring the old amount: 5
    // burnt to 10, with 4 spent since, leaves 6 and becomes 3. Clearing the flag keeps a second
    // Shower from halving again.
    if (p.EnergyBurn) {
        p.EnergyBurn = false;
        p.SP = CInt(p.SP / 2.0);
    }
    p.DiceRate = 1.0f;
}

void OddOrEven(Game& g) {
    const std::int16_t call = AskWhich(g, "丁か半か？", "丁", "半"); // 1 even, 2 odd
    RollParams roll = PlainRoll();
    roll.Num = 2;
    const std::int16_t sum = RollDice(g, roll);
    // Both sides are yes or no, so equal means a right call: a sum of 7 is not even and call 2 is
    // not "even", which wins. A wrong call costs no SP here.
    if ((sum % 2 == 0) == (call == 1)) {
        ShowMessage(g, "当たりです^_^", MsgInformation, "当たり");
        g.Play.SP = AddSp(g.Play.SP, 4);
    } else {
        ShowMessage(g, "残念外れです;_;", MsgInformation, "外れ");
    }
}

// The window must be filled before it is shown, since ShowShop shows it as it stands. It is modal,
// so the effect ends only when the player leaves the shop.
void ConjureAShop(Game& g) {
    if (g.Play.StageNo != TowerStage) {
        Tell(g, "あかん、「もっと不思議」とちゃうから店は出てけぇへんわ（潰", ShopPink, Sound::Down1);
        GiveStamp(g.Prog, 11);
        return;
    }
    Tell(g, "店が現れた！", ShopPink, Sound::Piyo);
    FillShop(g, TravellingShop);
    ShowShop(g);
}

// ---- random and combined effects

void ClearRandomSquares(Game& g) {
    // Only squares that may change are drawn from; a board without one has
    // nothing to clear.
    std::vector<std::pair<std::int16_t, std::int16_t>> open;
    // The pairs hold x first, while the board is indexed by row first; keep the two orders apart
    // when changing this.
    for (std::int16_t y = 1; y <= PlayRows; ++y)
        for (std::int16_t x = 1; x <= PlayColumns; ++x)
            if (MayRewrite(g.Board[y][x]))
                open.emplace_back(x, y);
    // The list is not shortened after a draw, so one square can come up more than once: five draws
    // clear at most five squares, and a list of one gives the same square each time.
    for (int i = 0; i < 5 && !open.empty(); ++i) {
        const auto [x, y] = open[static_cast<std::size_t>(g.Rng.Below(static_cast<int>(open.size())))];
        g.Board[y][x].SetMasu(MasuKind::Plain, 0);
        ++g.BoardVersion;
        DrawMasu(g, 1, x, y);
        // DrawMasu has just painted over the piece if it stands here, so it is drawn again.
        if (x == g.Play.KomaX && y == g.Play.KomaY)
            DrawKoma(g);
        g.host.RefreshBoard();
        PlaySound(g, Sound::Bomb);
    }
}

// One of six results with equal chances: the numbers 0 to 4 have their own cases and 5 falls to
// the default. That one returns early because ClearRandomSquares makes its own sounds, so the
// closing pause is skipped.
void Mysteria(Game& g) {
    PlayState& p = g.Play;
    switch (g.Rng.Below(6)) {
    case 0:
        PutMsg(g, "サイコロが５個になった！", MsgNextLine, Green);
        p.DiceNum = 5;
        PlaySound(g, Sound::DiceSet);
        break;
    case 1:
        PutMsg(g, "サイコロの出目が10になった！", MsgNextLine, LightGreen);
        FixDiceFace(g, 10);
        PlaySound(g, Sound::DiceSet);
        break;
    case 2:
        PutMsg(g, "SPが18ふえた！", MsgNextLine, MsgBlue);
        p.SP = AddSp(p.SP, 18);
        PlaySound(g, Sound::Piyo);
        break;
    case 3:
        // DiceCard 0 means that no dice card is set, and then there are no uses to refill.
        if (p.DiceCard != 0) {
            PutMsg(g, "セットされているサイコロの使用回数が6になった！", MsgNextLine, LightGreen);
            p.DiceLeft = 6;
            PlaySound(g, Sound::DiceSet);
            if (p.DiceCard == Card::TaperingDice)
                p.DiceMax = 12;
        } else {
            PutMsg(g, "しかし、何も起こらなかった", MsgNextLine, Magenta);
            PlaySound(g, Sound::Down1);
        }
        break;
    case 4:
        PutMsg(g, g.PlayerName + "は20ポイントを手に入れた！", MsgNextLine, MsgRed);
        AddPoints(g.Prog, 20);
        PlaySound(g, Sound::PickUp);
        break;
    default:
        ClearRandomSquares(g);
        return;
    }
    Wait(g, 50);
}

void Announce(Game& g, const char* text, Color colour, int sound) {
    PutMsg(g, text, MsgSmall, colour);
    PlaySound(g, sound);
}

// Plays five effects in a row, each announced before it acts. The square is tested beforehand, so
// on a fixed square the first one is left out without DevilHand's refusal and stamp.
void DevilsContract(Game& g) {
    PlayState& p = g.Play;
    ++p.ContractTrash;
    if (SquareMayChange(g)) {
        Announce(g, "「魔の手」の効果が現れた！", MsgRed, Sound::Bomb);
        DevilHand(g, false);
    }
    Announce(g, "「波動砲」の効果が現れた！", MsgRed, Sound::Bomb);
    p.ShieldKind = 3;
    Announce(g, "「ジェノサイド」の効果が現れた！", MsgRed, Sound::Bomb);
    std::string answer;
    // An empty answer is asked again, but no range is checked: the number read goes as it is into
    // both seals.
    while (answer.empty())
        answer = AskText(g, "出てほしくない目は？", "ジェノサイド");
    p.StageSeal = p.DiceSeal = ReadNumber(answer);
    Announce(g, "「パラノイアＭＡＸ」の効果が現れた！", MsgRed, Sound::Bomb);
    p.ParanoiaMax = true;
    p.Paranoia = false;
    Announce(g, "「サンダーボルト」の効果が現れた！", MsgRed, Sound::Bomb);
    // The pick comes last because it only starts here and is finished by a click after the effect
    // has returned.
    StartBoardPick(g);
}

// The slot of the first copy of a card in the hand, or -1.
int SlotOf(const Game& g, std::int16_t card) {
    const auto& hand = g.Play.Hand;
    const auto it = std::find(hand.begin(), hand.end(), card);
    return it == hand.end() ? -1 : static_cast<int>(it - hand.begin());
}

void Blessing(Game& g, const char* text) {
    PutMsg(g, text, MsgSmall, MsgBlue);
    PlaySound(g, Sound::DiceSet);
    Wait(g, 50);
}

// Needs Prayer, GodsHand and GodOfFortune in the hand together. The search is finished before any
// card is trashed, so a refusal costs none of them. The effects that follow are mostly written out
// again here, so a change to one of the single cards has to be made here as well.
void Trinity(Game& g) {
    PlayState& p = g.Play;
    std::array<int, 3> slots{SlotOf(g, Card::Prayer), SlotOf(g, Card::GodsHand),
                             SlotOf(g, Card::GodOfFortune)};
    if (std::find(slots.begin(), slots.end(), -1) != slots.end()) {
        Tell(g, "天の声「何ぢゃ、すごろく３大神が揃っておらんではないか。」", MsgRed, Sound::Down1);
        return;
    }
    // The highest slot first, so that packing the hand moves none of the others.
    std::sort(slots.begin(), slots.end(), std::greater<>());
    // With the cards in cells 1, 4 and 6 the order is 6, 4, 1; starting with 1 would shift the
    // others to 3 and 5.
    for (int s : slots)
        TrashHandCard(g, static_cast<std::int16_t>(s));
    // Needs an empty dice place and a card left in the deck; otherwise this part is passed over
    // without a message.
    if (p.DiceCard == 0 && p.DeckTop >= 0) {
        Blessing(g, "「神頼み」の効果が現れた！");
        SetNormalDiceFromDeck(g);
    }
    if (SquareMayChange(g)) {
        Blessing(g, "「神の手」の効果が現れた！");
        GodHand(g);
    }
    Blessing(g, "「福の神」の効果が現れた！");
    p.LuckyGod = true;
    // Raises the number of dice to five but never lowers it: 2 becomes 5, while 6 stays 6.
    if (p.DiceNum < 5) {
        Blessing(g, "「リニア」の効果が現れた！");
        p.DiceNum = 5;
    }
    Blessing(g, "「追い風」の効果が現れた！");
    ++p.DicePlus;
    Blessing(g, "「選べるチャンス」の効果が現れた！");
    p.RerollChance = 2;
    Blessing(g, "「穴抜け」の効果が現れた！");
    p.InPit = false;
    p.PitEscape = true;
    Blessing(g, "「方向転換」の効果が現れた！");
    p.TurnAroundAsk = true;
    Blessing(g, "「ミラクルスイーツ」の効果が現れた！");
    ClearBadStates(g);
    p.SweetsTurns = static_cast<std::int16_t>(p.SweetsTurns + 3);
    Blessing(g, "「スパークリングシールド」の効果が現れた！");
    p.ShieldKind = 5;
}

} // namespace

// Called to enter this family's cards in the table. Each card may be entered once over all
// families, since a second effect for the same card stops the program.
void AddBoardEffects(CardEffectTable& table) {
    // States, set and nothing more.
    table.Set(Card::Shield, &Shield);
    // Turns and kind of shield are separate fields. The cards that set ShieldKind replace one
    // another's kind but leave the turns of this one alone.
    table.Set(Card::DurableShield, &SetState<&PlayState::ShieldTurns, std::int16_t{3}>);
    table.Set(Card::HyperShield, &SetState<&PlayState::ShieldKind, std::int16_t{1}>);
    table.Set(Card::DestructionBeam, &SetState<&PlayState::ShieldKind, std::int16_t{2}>);
    table.Set(Card::WaveCannon, &SetState<&PlayState::ShieldKind, std::int16_t{3}>);
    table.Set(Card::SparklingShield, &SetState<&PlayState::ShieldKind, std::int16_t{5}>);
    table.Set(Card::PitEscape, &PitEscape);
    table.Set(Card::TravelPass, &SetState<&PlayState::PassPermit, true>);
    table.Set(Card::EnergySaver, &SetState<&PlayState::EnergySaver, true>);
    table.Set(Card::LuckyStar, &SetState<&PlayState::LuckyStar, true>);
    table.Set(Card::GodOfFortune, &SetState<&PlayState::LuckyGod, true>);
    table.Set(Card::ElgizaTreasure, &SetState<&PlayState::Elgiza, true>);
    table.Set(Card::RockMountain, &RockMountain);
    table.Set(Card::MiracleSweets, &MiracleSweets);
    table.Set(Card::RestTime, &RestTime);
    table.Set(Card::SpCharge, &SpCharge);
    table.Set(Card::BlackLotus, &BlackLotus);
    // Moving the piece.
    table.Set(Card::GoGoSeven, &GoGoSeven);
    table.Set(Card::BackToStart, &BackToStart);
    table.Set(Card::Bookmark, &Bookmark);
    table.Set(Card::MarkJump, &MarkJump);
    table.Set(Card::InvestigateCommand, &Investigate);
    table.Set(Card::MysterySuite, &MysterySuite);
    // Changing squares.
    table.Set(Card::Mine, &LayAMine);
    table.Set(Card::OwnGrave, &DigOwnGrave);
    table.Set(Card::Thunderbolt, &Thunderbolt);
    table.Set(Card::GodsHand, &GodsHand);
    table.Set(Card::DevilsHand, &DevilsHand);
    // Energy, luck and points.
    table.Set(Card::EnergyBurn, &EnergyBurn);
    table.Set(Card::Shower, &Shower);
    table.Set(Card::OddOrEvenGamble, &OddOrEven);
    table.Set(Card::TravellingShop, &ConjureAShop);
    // Random and combined effects.
    table.Set(Card::Mysteria, &Mysteria);
    table.Set(Card::DevilsContract, &DevilsContract);
    table.Set(Card::Trinity, &Trinity);
}

} // namespace kestrum
