// The state of the stage being played. There is one player and one stage at a
// time, so there is exactly one of these, in Game. It is set up when a stage
// starts and abandoned when it ends; nothing of it is saved. Fields marked
// "kept" are not touched by the set-up and carry over from the last stage.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrum {

constexpr std::int16_t NoFace = -32767;

struct PlayState {
    // ---- stage and position
    std::int16_t StageNo = 1;
    std::int16_t Floor = 1;
    std::string MapBase; // map file path without ".map"
    std::int16_t StartX = 0, StartY = 0;
    std::int16_t KomaX = 0, KomaY = 0;
    std::int16_t StepDX = 0, StepDY = 0; // step of the last move: the piece's facing
    bool Backward = false;               // walking the path backwards
    std::int16_t StepsLeft = 0;
    std::int16_t LastMove = 0; // kept
    std::int16_t MarkFloor = 1, MarkX = 0, MarkY = 0;
    std::int16_t MarkDX = 0, MarkDY = 0; // kept
    std::int16_t StepCount3 = 0;
    bool BoardPickMode = false;

    // ---- cards in play
    std::array<std::int16_t, 60> PlayDeckList{};
    std::string PlayDeckName;
    std::array<std::int16_t, 60> DeckPile{};
    std::int16_t DeckTop = -1; // index of the top card, -1 when empty
    std::array<std::int16_t, 60> TrashPile{};
    std::int16_t TrashTop = -1;         // index of the newest card, -1 when empty
    std::array<std::int16_t, 6> Hand{}; // packed to the front
    std::array<std::int16_t, 2> CardInUse{};
    std::int16_t ContractTrash = 0;
    std::int16_t DungeonDeckMax = 40;                         // kept: set only when entering stage 20
    std::array<std::array<std::int16_t, 5>, 8> ShopSingles{}; // [entry 0..7][shop 0..4]

    // ---- turn counters
    std::int16_t TurnNo = 1;
    std::int16_t SP = 0;
    bool TurnEnding = false;
    std::int16_t RecycleLeft = 0; // kept: set for stages 16 and 20 only
    std::string MessageText;
    std::int16_t BlackLotusCount = 0;
    std::int16_t DevilHandCount = 0;

    // ---- dice
    std::int16_t DiceNum = 1;
    float DiceRate = 1.0f;
    bool DiceZorome = false;
    bool DiceCherry = false;
    std::int16_t DiceKind = 0;
    std::int16_t DiceMin = 1;
    std::int16_t DiceMax = 6;
    std::int16_t DiceParity = 0;
    std::int16_t DiceSeal = NoFace;
    std::int16_t DicePlus = 0;
    std::int16_t DiceCarry = 0;
    std::int16_t RepeatFace = 0; // kept
    std::int16_t DiceCard = 0;
    std::int16_t DiceLeft = 0;
    std::int16_t DiceLoaded = 0;
    std::int16_t DiceCardSeal = NoFace;
    std::int16_t DiceCardMax = 6;
    std::int16_t SubDiceCard = 0;
    std::int16_t SubDiceLeft = 0;
    std::int16_t SubDiceLoaded = 0;
    std::int16_t SubDiceCardSeal = NoFace;
    std::int16_t SubDiceCardMax = 6;
    std::int16_t StageSeal = NoFace;
    // The face a sealing card (目潰し, ジェノサイド) was given when it was
    // played: asked before the card is spent, read by its effect.
    std::int16_t FaceAsked = NoFace;
    std::int16_t RollResult = 0; // kept

    // ---- status effects, in the order of the status list
    std::int16_t ShieldTurns = 0;
    std::int16_t ShieldKind = 0;   // kept (cleared at every turn end)
    std::int16_t RerollChance = 0; // 1 re-roll, 2 two rolls to choose from
    bool ChargeUp = false;
    std::int16_t DatTurns = 0;
    std::int16_t MagicSealTurns = 0;
    bool InPit = false;
    bool Confused = false;
    bool TurnAroundAsk = false;
    bool PitEscape = false;
    bool PitEscapeNext = false;
    bool EnergyBurn = false;
    bool EnergySaver = false;
    std::int16_t ReservedCard = 0;
    std::int16_t CouponTurns = 0;
    std::int16_t IcCardTurns = 0;
    bool Consolation = false;
    bool PassPermit = false;
    bool Paranoia = false;
    bool ParanoiaMax = false;
    std::int16_t RockTurns = 0;
    bool Happy = false;
    bool HappyNext = false;
    bool Unhappy = false;
    bool UnhappyNext = false;
    bool Guts = false;
    std::int16_t SweetsTurns = 0; // kept
    bool MysteryDraw = false;
    bool Rest = false;
    bool LuckyStar = false;
    bool LuckyGod = false;
    bool NoSpGain = false;
    bool Elgiza = false;

    // The values every stage starts from: everything above except the kept
    // fields, which keep what the last stage left. The stage set-up then puts
    // in what comes from the map and the deck.
    void ResetForStage();
};

} // namespace kestrum
