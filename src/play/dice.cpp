/*
 * Turns the dice state of the play into the number of squares to move. ApplyDiceCard loads the
 * faces of the dice card in use, RollForMove carries out the turn's roll with its questions,
 * second rolls and multipliers, and EndTurnDice uses the card up by one and prepares the next
 * turn. The drawing itself is in RollDice, which works from a RollParams copied out of the play,
 * so a caller can alter one roll without altering the turn's dice. The same copy feeds the status
 * text and the test for dice that can show no face.
 */
#include "play/dice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "play/dice_slots.h"
#include "play/message_panel.h"
#include "play/status.h"
#include "playerdata/progress.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

// Number of pictures in an animated roll; only the last one decides the result.
constexpr int Frames = 30;
constexpr int FrameWait = 3;
constexpr int FaceFont = 36;
// A cherry face holds two numbers on two lines, hence the smaller type.
constexpr int PairFont = 18;

// The dice-card table. Every card not listed has faces 1..6 and no kind.
constexpr std::array<DiceCardRow, 24> DiceCardTable{{
    {2, 1, 4},
    {3, 1, 8},
    {4, 1, 10},
    {5, 4, 6},
    {37, 0, 1},
    {38, 1, 8, DiceKindOneOrEight},
    {39, 2, 7},
    {65, 0, 0, DiceKindGhost},
    {66, 0, 5},
    {67, 3, 8},
    {69, 1, 9, 0, ParityOdd},
    {70, 0, 10, 0, ParityEven},
    {72, -2, 2},
    {73, 0, 10, DiceKindIrodori},
    {96, 4, 9},
    {97, 1, 3, DiceKindDream},
    {102, 1, 6, DiceKindCherry, 0, true},
    {104, 1, 6},
    {106, 6, 6},
    {107, 1, 6}, // highest face: the slot's DiceCardMax
    {109, 1, 6}, // highest face: twice the uses left
    {112, 1, 12},
    {147, 3, 9, DiceKindLoveDream},
    {150, 1, 100},
}};

// The faces of 彩頃: what each shows and what it counts (3.14, 2.72, 0.08,
// 9.8). A roll counts its faces in hundredths, so that 4.14 + 4.14 + 3.72
// makes 12 exactly and not a hair above it.
constexpr std::array<const char*, 4> IrodoriFaces{"π", "ｅ", "Ｒ", "ｇ"};
// In the order of IrodoriFaces: one index picks both the sign and its value.
constexpr std::array<long long, 4> IrodoriHundredths{314, 272, 8, 980};
constexpr long long GravityHundredths = 980;
constexpr long long Hundred = 100;

// In C++ -3 % 2 is -1, so the test is against 0 and not for 1.
bool IsOdd(int e) {
    return e % 2 != 0;
} // negative odd faces count as odd

// Whether a raw face e, shown as v, may stand.
bool Accepted(const RollParams& r, int e, std::int16_t v) {
    // The seal is compared with the face as shown, the parity with the raw face. With a plus of 1
    // and odd parity, a raw 3 passes the parity test and shows 4, and a seal of 4 then refuses it.
    // ParityBoth is not tested here; IsImpossibleRoll catches it.
    if (v == r.Seal)
        return false;
    if (r.Parity == ParityOdd && !IsOdd(e))
        return false;
    if (r.Parity == ParityEven && IsOdd(e))
        return false;
    return true;
}

// The face and the plus are whole numbers, so rounding them (CInt) is the
// clamp to the 16-bit range.
std::int16_t Shown(const RollParams& r, int e) {
    return static_cast<std::int16_t>(std::clamp(e + r.Plus, -32768, 32767));
}

int RawFace(RandomSource& rng, const RollParams& r) {
    // The floor gives 0 or 1, so the face is 1 or 8; Min and Max are not used.
    if (r.Kind == DiceKindOneOrEight)
        return static_cast<int>(std::floor(2 * rng.Next())) * 7 + 1;
    const int span = r.Max - r.Min + 1;
    // For 2 to 7 the span is 6: a random 0.99 gives floor(5.94) + 2 = 7, and 0 gives 2.
    return static_cast<int>(std::floor(rng.Next() * span)) + r.Min;
}

// The raw faces the draw can give: min..max, or for a range turned upside
// down the few values the same formula gives then: min + span .. min - 1
// (min itself only for a random number of exactly 0, far too rare to wait for).
std::pair<int, int> RawRange(const RollParams& r) {
    const int span = r.Max - r.Min + 1;
    if (span >= 1)
        return {r.Min, r.Max};
    // Max just below Min: the random number is multiplied by 0, so Min always comes out.
    if (span == 0)
        return {r.Min, r.Min};
    // Min 5 and Max 2 give a span of -2: a random 0.2 becomes floor(-0.4) + 5 = 4 and 0.8 becomes
    // floor(-1.6) + 5 = 3, hence the range 3 to 4.
    return {r.Min + span, r.Min - 1};
}

// Draws faces until one may stand (NoFaceCanBeRolled was checked first).
std::int16_t DrawAccepted(RandomSource& rng, const RollParams& r) {
    // The loop has no other way out, so calling this for dice without an acceptable face would
    // hang the game.
    for (;;) {
        const int e = RawFace(rng, r);
        const std::int16_t v = Shown(r, e);
        if (Accepted(r, e, v))
            return v;
    }
}

// A decimal number as the game writes a single-precision value: at most
// seven significant digits, no blank.
std::string SingleText(float x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(x));
    return buffer;
}

// The product is formed as a double, so it cannot overflow before CInt brings it back to 16 bits.
std::int16_t Times(std::int16_t amount, int factor) {
    return CInt(static_cast<double>(amount) * factor);
}

// The die for judgements: the turn's plus, seal, rate and number of dice do not touch it.
std::int16_t RollPlainDie(Game& g) {
    return RollDice(g, PlainRoll());
}

// After a roll of the turn: 会心のサイコロ doubles the amount one time in four.
void CriticalCheck(Game& g, std::int16_t& amount) {
    // The random number is drawn only when this card is in use, so other dice leave the sequence
    // of random numbers as it was.
    if (g.Play.DiceCard != Card::CriticalDice || !(g.Random() < 0.25))
        return;
    amount = Times(amount, 2);
    PutMsg(g, "会心の一撃！　移動量が" + PlainText(amount) + "になった！", MsgSmall, MsgRed);
    PlaySound(g, Sound::Magic);
    Wait(g, 50);
}

// A number the player types, asked again until it lies in lo..hi.
std::int16_t AskFace(Game& g, const std::string& prompt, const std::string& title, int lo, int hi) {
    // There is no way to decline: any answer outside the range brings the question back.
    for (;;) {
        const std::int16_t n = AskNumber(g, prompt, title);
        if (n >= lo && n <= hi)
            return n;
    }
}

void PickUpJewel(Game& g) {
    PlayState& p = g.Play;
    // 0 to 99. A 0 gives NoThousand on every stage, one chance in a hundred.
    const int c = static_cast<int>(std::floor(g.Random() * 100));
    std::int16_t card;
    if (c > 0 && p.StageNo == 20) {
        const int slot = static_cast<int>(std::floor(g.Random() * 10));
        // 1 to 33, 34 to 66 and 67 to 99 make three classes of equal chance; the last one draws
        // from five sets instead of four.
        const int rarityClass = c <= 33 ? 0 : c <= 66 ? 1 : 2;
        const int sets = c <= 66 ? 4 : 5;
        const int set = static_cast<int>(std::floor(g.Random() * sets));
        card = CardPool(slot, rarityClass, set);
    } else {
        card = c > 0 ? 1 : Card::NoThousand;
    }
    // The number is used as an index into the card table below, so anything outside it ends the
    // find without a message.
    if (card <= 0 || card >= CardCount)
        return;
    PutMsg(g, g.Cards[card].Name + "を拾った！", MsgSmall, MsgRed);
    PlaySound(g, Sound::PickUp);
    Wait(g, 50);
    // On stage 20 the card joins the deck of the stage being played; elsewhere it goes to the
    // player's own cards in the progress record.
    if (p.StageNo == 20) {
        AddCardToStageDeck(g, card);
    } else {
        AddOwned(g.Prog, card);
    }
}

} // namespace

// A snapshot: changes made to it, such as the carry of the Guts roll, stay out of the play.
RollParams TurnRoll(const PlayState& p) {
    RollParams r;
    r.Num = p.DiceNum;
    r.Rate = p.DiceRate;
    r.Zorome = p.DiceZorome;
    r.Kind = p.DiceKind;
    r.Min = p.DiceMin;
    r.Max = p.DiceMax;
    r.Loaded = p.DiceLoaded;
    r.Parity = p.DiceParity;
    r.Seal = p.DiceSeal;
    r.Plus = p.DicePlus;
    r.Cherry = p.DiceCherry;
    r.Carry = p.DiceCarry;
    return r;
}

RollParams PlainRoll() {
    return RollParams{};
}

// Points into the constant table and must not be freed; null means an ordinary die of 1 to 6.
const DiceCardRow* FindDiceCardRow(std::int16_t card) {
    for (const DiceCardRow& row : DiceCardTable)
        if (row.Card == card)
            return &row;
    return nullptr;
}

// Every field set here is reset before the table is read, so a face fixed or chosen last turn does
// not linger. Number of dice, rate, plus, carry and loaded face are left alone.
void ApplyDiceCard(Game& g) {
    PlayState& p = g.Play;
    p.DiceKind = DiceKindNormal;
    if (g.DebugMode && g.SuperDice) {
        p.DiceMin = p.DiceMax = 200;
    } else {
        p.DiceMin = 1;
        p.DiceMax = 6;
    }
    p.DiceParity = ParityAny;
    // BlindDice bring their own seal, which takes the place of the stage's.
    p.DiceSeal = p.DiceCard == Card::BlindDice ? p.DiceCardSeal : p.StageSeal;
    p.DiceCherry = false;
    if (const DiceCardRow* row = FindDiceCardRow(p.DiceCard)) {
        // A listed card also overrides the debug face of 200.
        p.DiceMin = row->Min;
        p.DiceMax = row->Max;
        p.DiceKind = row->Kind;
        p.DiceParity = row->Parity;
        p.DiceCherry = row->Cherry;
        if (p.DiceCard == Card::UnknownSidedDice)
            p.DiceMax = p.DiceCardMax;
        // Five uses left give faces 1 to 10, and the range shrinks with each use.
        if (p.DiceCard == Card::TaperingDice)
            p.DiceMax = static_cast<std::int16_t>(2 * p.DiceLeft);
    }
    ShowDiceStatus(g);
}

void FixDiceFace(Game& g, std::int16_t n) {
    PlayState& p = g.Play;
    p.DiceMin = p.DiceMax = n;
    // These two kinds draw without looking at Min and Max, so the fixed face would have no effect
    // if the kind stayed.
    if (p.DiceKind == DiceKindOneOrEight || p.DiceKind == DiceKindIrodori)
        p.DiceKind = DiceKindNormal;
    // Parity is lifted so that it cannot refuse the fixed face. The seal stays, so fixing the
    // sealed face still leads to the punishment in RollForMove.
    p.DiceParity = ParityAny;
}

// Irodori, gravity and ghost dice do not draw from Min to Max, so seal and parity cannot block
// them. For the others each possible raw face is tried, and one that may stand is enough.
bool NoFaceCanBeRolled(const RollParams& r) {
    if (r.Kind == DiceKindIrodori || r.Kind == DiceKindGravity || r.Kind == DiceKindGhost)
        return false;
    if (r.Kind == DiceKindOneOrEight)
        return !Accepted(r, 1, Shown(r, 1)) && !Accepted(r, 8, Shown(r, 8));
    const auto [lo, hi] = RawRange(r);
    for (int e = lo; e <= hi; ++e)
        if (Accepted(r, e, Shown(r, e)))
            return false;
    return true;
}

namespace {

// The roll as the log keeps it: the dice, the faces that stood and the result
// ("サイコロ（1〜6）: 3 5 → 8").
std::string RollLogText(const DiceRoll& show) {
    std::string text = "サイコロ";
    if (!show.StatusText.empty())
        text += "（" + show.StatusText + "）";
    text += ":";
    if (!show.Frames.empty())
        for (std::string face : show.Frames.back()) {
            // A cherry pair is stored on two lines; in the log 3 over 5 reads 3+5. The loop
            // variable is a copy, so the faces sent to the host keep their line break.
            for (std::size_t at; (at = face.find("\r\n")) != std::string::npos;)
                face.replace(at, 2, "+");
            text += " " + face;
        }
    return text + " → " + show.Result;
}

} // namespace

std::int16_t RollDice(Game& g, const RollParams& r) {
    const HostShows shows = g.host.Shows();
    DiceRoll show;
    show.Num = r.Num;
    show.Cherry = r.Cherry;
    show.FaceFontSize = r.Cherry ? PairFont : FaceFont;
    if (shows.Labels)
        show.StatusText = DiceStatusText(r);
    show.FrameWait = FrameWait;
    show.WaitUnitMs = g.WaitUnit;

    // A die none of whose faces may stand shows no face and counts nothing
    // (the turn's roll punishes such dice before it gets here).
    const bool noFace = NoFaceCanBeRolled(r);
    // A negative number of dice rolls none, and the result is then the carry alone.
    const int num = std::max<int>(r.Num, 0);
    long long sum = 0; // in hundredths
    // The frames before the last only show the dice turning: their faces
    // come from the generator of looks, so the game's random numbers are the
    // same whoever watches, and a host that does not animate gets the last
    // frame alone, the one that counts.
    show.Frames.reserve(shows.DiceFrames ? Frames : 1);
    for (int frame = shows.DiceFrames ? 0 : Frames - 1; frame < Frames; ++frame) {
        RandomSource& rng = frame == Frames - 1 ? g.Rng : g.Looks;
        std::vector<std::string> faces(num);
        const auto face = [&](int j, auto&& text) { faces[j] = text(); };
        long long previous = 0;
        // Cleared for each frame, so after the loop only the last frame's faces are in the sum.
        sum = 0;
        for (int j = 0; j < num; ++j) {
            long long value;
            // From the second die on, the first one's face and value are repeated without drawing:
            // a first 4 with three dice counts 12.
            if (r.Zorome && j > 0) {
                face(j, [&] { return faces[j - 1]; });
                value = previous;
            } else if (r.Loaded != 0 && r.Loaded + r.Plus != r.Seal && rng.Next() < 0.5) {
                // A loaded die shows its face half the time, unless that face with the plus is
                // sealed. The other half is an ordinary draw that may hit the same face, so a
                // six-sided die loaded on 6 shows it 7 times in 12. No parity test applies to the
                // loaded face.
                const std::int16_t v = CInt(static_cast<double>(r.Loaded) + r.Plus);
                face(j, [&] { return PlainText(v); });
                value = v * Hundred;
            } else if (r.Kind == DiceKindIrodori) {
                const int e = static_cast<int>(std::floor(4 * rng.Next()));
                face(j, [&] { return std::string(IrodoriFaces[e]); });
                // The plus counts whole squares, so it is scaled as well: π with a plus of 1 is
                // 414.
                value = IrodoriHundredths[e] + r.Plus * Hundred;
            } else if (r.Kind == DiceKindGravity) {
                face(j, [] { return std::string("ｇ"); });
                value = GravityHundredths + r.Plus * Hundred;
            } else if (noFace) {
                // This must stay ahead of the branches below, since DrawAccepted would never
                // return for such dice.
                face(j, [] { return std::string("×"); });
                value = 0;
            } else if (r.Cherry) {
                // Seal, parity and plus apply to each number of the pair separately. Drawing into
                // two named values fixes which one takes the first random number.
                const std::int16_t first = DrawAccepted(rng, r);
                const std::int16_t second = DrawAccepted(rng, r);
                face(j, [&] { return PlainText(first) + "\r\n" + PlainText(second); });
                value = (first + second) * Hundred;
            } else {
                const std::int16_t v = DrawAccepted(rng, r);
                face(j, [&] { return PlainText(v); });
                value = v * Hundred;
            }
            previous = value;
            sum += value;
        }
        show.Frames.push_back(std::move(faces));
    }

    // The rates the game uses are halves, doubles and their negatives, so the
    // product is exact and only the division by a hundred rounds, never across
    // a whole number.
    const double walked = static_cast<double>(sum) * static_cast<double>(r.Rate) / Hundred;
    // Floor rounds down, also below zero: 7 at a rate of 0.5 gives 3, at -0.5 it gives -4. The
    // carry comes after the rate and is not multiplied, so a carry of 1 makes these 4 and -3.
    const std::int16_t result = CInt(std::floor(walked) + r.Carry);
    show.ResultValue = result;
    show.Result = PlainText(result);
    // The result text must be filled in by now, since the log line ends with it.
    if (KeepsStageLog(g))
        g.Log.Add(LogKind::Dice, g.Play.TurnNo, RollLogText(show), Color{128, 64, 0});
    g.host.ShowDiceRoll(show);
    // Judgement dice pass through here too, so this holds the latest roll of any sort and not
    // necessarily the turn's move.
    g.Play.RollResult = result;
    return result;
}

bool IsImpossibleRoll(const PlayState& p) {
    // Needed on its own, because Accepted lets every face through for ParityBoth.
    if (p.DiceParity == ParityBoth)
        return true;
    if (p.DiceMin == p.DiceMax) {
        // A face fixed at 5 with a plus of 1 shows 6, so it is a seal of 6 that blocks it.
        if (p.DiceMin + p.DicePlus == p.DiceSeal)
            return true;
        if (p.DiceParity == ParityOdd && !IsOdd(p.DiceMin))
            return true;
        if (p.DiceParity == ParityEven && IsOdd(p.DiceMin))
            return true;
    }
    // 一か八か shows 1 or 8 with the plus added: whether one of them may stand
    // is decided on the faces as they show.
    if (p.DiceKind == DiceKindOneOrEight)
        return NoFaceCanBeRolled(TurnRoll(p));
    return false;
}

// Built from the inside out, in the order the roll is calculated: two dice of 1 to 6 with a plus
// of 1 at half rate read "(2(D6+1))÷2".
std::string DiceStatusText(const RollParams& r) {
    if (r.Kind == DiceKindGhost)
        return "--Ghost--";
    std::string text;
    const bool cherry = r.Kind == DiceKindCherry;
    // These remember which brackets were opened, since they can be closed only after parity,
    // loaded face and plus are written. Three cherry dice with a plus of 1 read "3(2×(D6+1))".
    bool cherryBracket = false, plusBracket = false;
    if (r.Num != 1)
        text += PlainText(r.Num);
    if (cherry) {
        if (r.Num != 1) {
            text += "(";
            cherryBracket = true;
        }
        text += "2×";
    }
    if ((r.Num != 1 || cherry) && r.Plus != 0) {
        text += "(";
        plusBracket = true;
    }
    switch (r.Kind) {
    case DiceKindDream:
        text += "\"dream\"";
        break;
    case DiceKindLoveDream:
        text += "\"夢骰子\"";
        break;
    case DiceKindIrodori:
        text += "「彩頃」";
        break;
    case DiceKindOneOrEight:
        text += "D「1or8」";
        break;
    case DiceKindGravity:
        if (r.Num != 1)
            text += "×";
        text += "ｇ";
        break;
    default:
        if (r.Min == r.Max) {
            // Two dice fixed at 5 read "2×5"; without the sign they would look like 25. A bracket
            // or the cherry's own 2× already separates the numbers.
            if (r.Num != 1 && !cherry && !plusBracket)
                text += "×";
            text += PlainText(r.Min);
        } else if (r.Min == 1) {
            text += "D" + PlainText(r.Max);
        } else {
            text += "D(" + PlainText(r.Min) + "～" + PlainText(r.Max) + ")";
        }
    }
    if (r.Parity == ParityOdd)
        text += "奇";
    if (r.Parity == ParityEven)
        text += "偶";
    if (r.Parity == ParityBoth)
        text += "無";
    if (r.Loaded != 0)
        text += "偏" + PlainText(r.Loaded);
    if (r.Plus > 0)
        text += "+" + PlainText(r.Plus);
    if (r.Plus < 0)
        text += PlainText(r.Plus);
    if (plusBracket)
        text += ")";
    if (cherryBracket)
        text += ")";
    // Only the size of the rate is written here; a negative one is marked by 戻 further down.
    const float size = std::fabs(r.Rate);
    if (size < 1.0f && size > 0.0f)
        text = "(" + text + ")÷" + SingleText(1.0f / size);
    else if (size < 1.0f)
        text = "(" + text + ")×0"; // a rate of 0: nothing is walked
    else if (size > 1.0f)
        text = "(" + text + ")×" + SingleText(size);
    if (r.Zorome)
        text += "ゾロ";
    if (r.Rate < 0)
        text += "戻";
    // Written outside the rate's bracket because the rate does not multiply the carry.
    if (r.Carry > 0)
        text += "+" + PlainText(r.Carry);
    if (r.Carry < 0)
        text += PlainText(r.Carry);
    if (r.Seal != NoFace)
        text += SignedText(r.Seal) + "封";
    return text;
}

void ShowDiceStatus(Game& g) {
    if (!ShowsLabels(g))
        return;
    const std::string text = DiceStatusText(TurnRoll(g.Play));
    const ControlId label{Control::LabelDiceStatus};
    SetLabel(g, label, text);
    g.host.SetToolTip(label, text);
    ShowDiceSlots(g);
}

MoveRoll RollForMove(Game& g) {
    PlayState& p = g.Play;
    // Ghost dice roll nothing: the empty result differs from a roll that came to 0 squares.
    if (p.DiceKind == DiceKindGhost)
        return {};

    if (p.DiceKind == DiceKindDream || p.DiceKind == DiceKindLoveDream) {
        const bool dream = p.DiceKind == DiceKindDream;
        const std::int16_t face = dream ? AskFace(g, "１～３のうち好きな目を選ぼう！", "ドリームダイス", 1, 3)
                                        : AskFace(g, "３～９のうち好きな目を選ぼう！", "我愛夢骰子", 3, 9);
        // The chosen face is written into the play, so a second roll this turn keeps it without
        // asking again. ApplyDiceCard restores the card's kind at the end of the turn.
        p.DiceMin = p.DiceMax = face;
        p.DiceKind = DiceKindNormal;
        p.DiceParity = ParityAny;
    }

    // Dice that cannot show any face: the fixed face is sealed or of the
    // forbidden parity, or every face of the range is.
    if (IsImpossibleRoll(p) || NoFaceCanBeRolled(TurnRoll(p))) {
        ShowMessage(g,
                    "サイコロの出目を封印した目に固定していたので、天罰を食らった！\r\n"
                    "山札からカードを10枚トラッシュ！",
                    MsgError, "天罰");
        // The punishment takes the place of the roll: ten cards go from the deck, stage 15 opens
        // and there is no move.
        for (int i = 0; i < 10; ++i)
            TrashTopOfDeck(g);
        g.Prog.StageOpen[15] = true;
        return {};
    }

    // Set before TurnRoll copies the play, so the first roll and any second one both show equal
    // faces.
    if (p.DiceCard == Card::DadadaDice)
        p.DiceZorome = true;

    std::int16_t amount = RollDice(g, TurnRoll(p));
    CriticalCheck(g, amount);
    // Loaded dice and DestructionDiceCursed cost a card from the deck for the roll.
    if (p.DiceLoaded != 0 || p.DiceCard == Card::DestructionDiceCursed)
        TrashTopOfDeck(g);

    auto rollAgain = [&g, &p]() {
        std::int16_t again = RollDice(g, TurnRoll(p));
        CriticalCheck(g, again);
        // Only loaded dice pay again for a second roll.
        if (p.DiceLoaded != 0)
            TrashTopOfDeck(g);
        return again;
    };
    if (p.RerollChance == 1) {
        if (ShowMessage(g, "サイコロの出目は" + SignedText(amount) + "でした。振り直しますか？",
                        MsgYesNo | MsgQuestion, "振り直しチャンス") == ResultYes)
            amount = rollAgain();
    } else if (p.RerollChance == 2) {
        const std::int16_t first = amount;
        ShowMessage(g, "２回目のサイコロを振ります。", MsgInformation, "選べるチャンス");
        // Here the second roll is not optional; it is made, and paid for, before the player
        // chooses.
        const std::int16_t second = rollAgain();
        if (first == second) {
            ShowMessage(g, "２回とも同じでした;_;", MsgInformation, "選べるチャンス");
            amount = first;
        } else {
            // Only the answer 2 takes the second roll; any other answer keeps the first.
            amount =
                g.host.AskWhich("どっちを取る？", PlainText(first), PlainText(second)) == 2 ? second : first;
        }
    }

    if (p.Guts && amount == 1) {
        ShowMessage(g, "移動量が１なのでもう１回サイコロを振ります。", MsgInformation, "根性");
        RollParams guts = TurnRoll(p);
        // The 1 already rolled is kept as the carry, in place of the turn's own: a further 4 makes
        // 5.
        guts.Carry = 1;
        amount = RollDice(g, guts);
    }

    // Tested after Guts, so a 1 that was rolled on to a higher amount earns no SP.
    if (p.Consolation && amount == 1)
        p.SP = CInt(static_cast<double>(p.SP) + 3);

    // Works back to the face of a single die for EndTurnDice to fix: three dice showing 4, with
    // rate 1 and no plus, give 12 / 3 = 4. With no dice there is nothing to divide by.
    if (p.DiceCard == Card::DadadaDice && p.DiceNum != 0)
        p.RepeatFace = CInt(static_cast<double>(amount - p.DiceCarry) / p.DiceNum);

    // An amount of 0 counts as a multiple of 4 as well, and so do negative ones. Stages 17 to 19
    // give no jewel.
    if (p.DiceCard == Card::JewelryDice && amount % 4 == 0 && (p.StageNo < 17 || p.StageNo > 19))
        PickUpJewel(g);

    if (p.Confused) {
        ShowMessage(g, "混乱状態なので、六面体サイコロを振って３以下なら\r\n移動量の分戻ります。",
                    MsgInformation, "混乱判定");
        if (RollPlainDie(g) <= 3)
            amount = Times(amount, -1);
    }

    // Works on the amount confusion may already have turned round, so the two combine: 5 becomes
    // -5, and a failed judgement makes it 10.
    if (p.Paranoia) {
        ShowMessage(g,
                    "パラノイア判定！　六面体サイコロを振って" + PlainText(p.DiceNum + 1) +
                        "以上なら移動量２倍！\r\n" + PlainText(p.DiceNum) + "以下なら移動量の２倍戻ります。",
                    MsgInformation, "パラノイア判定");
        const std::int16_t d = RollPlainDie(g);
        // With one die a judgement of 2 to 6 doubles the move. Each further die in the turn's roll
        // takes away one winning face.
        amount = Times(amount, d > p.DiceNum ? 2 : -2);
    } else if (p.ParanoiaMax) {
        ShowMessage(g,
                    "パラノイアＭＡＸ判定！　六面体サイコロを振って４以上なら移動量が（出目－３）倍！\r\n"
                    "３以下なら移動量の（４－出目）倍戻ります。",
                    MsgInformation, "パラノイア判定");
        const std::int16_t d = RollPlainDie(g);
        // 4, 5 and 6 multiply by 1, 2 and 3; 3, 2 and 1 by -1, -2 and -3. The factor is never 0.
        amount = Times(amount, d > 3 ? d - 3 : d - 4);
    }

    // Asked last, so the player decides on the final amount.
    if (p.TurnAroundAsk && ShowMessage(g, "移動量は" + PlainText(amount) + "です。方向転換しますか？",
                                       MsgYesNo | MsgQuestion, "振り直しチャンス") == ResultYes)
        amount = Times(amount, -1);

    return {true, amount};
}

void EndTurnDice(Game& g) {
    PlayState& p = g.Play;
    // Runs while DiceLeft still has its old value, so whatever depends on the uses left is set
    // again below.
    ApplyDiceCard(g);
    if (p.DiceCard != 0) {
        // HundredSidedDice are spent after one turn, whatever count they had.
        p.DiceLeft = p.DiceCard == Card::HundredSidedDice ? 0 : static_cast<std::int16_t>(p.DiceLeft - 1);
        if (p.DiceLeft > 0) {
            // Going from 3 uses to 2 lowers the highest face from 6 to 4.
            if (p.DiceCard == Card::TaperingDice)
                p.DiceMax = static_cast<std::int16_t>(2 * p.DiceLeft);
            // The next roll of DadadaDice repeats the face worked out in RollForMove.
            if (p.DiceCard == Card::DadadaDice)
                p.DiceMin = p.DiceMax = p.RepeatFace;
        } else if (p.DiceCard == Card::RecycleDice && p.Hand[DrawSlot] == 0 && p.SP >= 2 &&
                   ShowMessage(g, "2SP支払ってリサイクルダイスを手札に戻せます。戻しますか？",
                               MsgYesNo | MsgQuestion, "リサイクルダイス回収") == ResultYes) {
            p.SP = static_cast<std::int16_t>(p.SP - 2);
            p.Hand[DrawSlot] = Card::RecycleDice;
            // The card goes back to the hand and not to the trash, so its traces are cleared here
            // by hand. This has to come before PromoteSubDice, or the promoted dice would be
            // wiped.
            p.DiceCard = 0;
            p.DiceLeft = 0;
            p.DiceLoaded = 0;
            p.DiceCardSeal = NoFace;
            p.DiceCardMax = 6;
            SetLabel(g, {Control::LabelDiceCard}, "");
            SetLabel(g, {Control::LabelDiceLeft}, "");
            if (p.SubDiceCard != 0)
                PromoteSubDice(g);
            PackHand(g);
        } else {
            // The spent card leaves first, so that its place is free for the waiting dice.
            TrashDiceCard(g);
            if (p.SubDiceCard != 0)
                PromoteSubDice(g);
            PlaySound(g, Sound::DiceGone);
        }
    }
    // ApplyDiceCard showed the status before the count changed; this shows the dice as the next
    // turn will find them.
    ShowDiceStatus(g);
}

} // namespace kestrum
