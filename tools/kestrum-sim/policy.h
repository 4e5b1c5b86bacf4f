// The policies of the bot: how it answers every decision of a stage. A policy
// is a small class; to add one, derive from Policy, override what it decides
// differently and add its name to MakePolicy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/masu.h"
#include "shell/host.h"
#include "shell/random.h"

namespace kestrum {
struct Game;
}

namespace kestrum::sim {

// Squares of path distance, walking forwards from (x, y) on the board as it
// is now, to the nearest goal, or to the nearest warp to another floor when
// this floor has no goal; -1 when none can be reached.
int DistanceToGoal(const Game& g, int x, int y);

// DistanceToGoal from every square at once, worked out again only when the
// board has changed since (Game::BoardVersion): a walk backwards from the
// goals (or the warps to another floor) along the paths.
class GoalDistances {
  public:
    // The distance from (x, y) on the board as it is now.
    int At(const Game& g, int x, int y);
    // The next At works them out again, whatever the board.
    void Forget() { Of = nullptr; }
    // How many times they were worked out.
    int Computed() const { return Computations; }

  private:
    void Compute(const Game& g);
    const Game* Of = nullptr;
    std::uint64_t Version = 0;
    int Computations = 0;
    std::array<std::array<std::int16_t, BoardColumns>, BoardRows> Squares{};
};

class Policy {
  public:
    virtual ~Policy() = default;
    virtual std::string Name() const = 0;

    // A new stage: the policy's own random numbers start from `seed`.
    virtual void Reseed(std::uint64_t seed) { Rng.Seed(seed); }
    // The start of a turn, before the first card.
    virtual void StartTurn(const Game&) {}

    // The next hand slot to click (the left button), or nullopt to press the
    // dice button.
    virtual std::optional<int> NextCard(const Game& g) = 0;
    // The square to click while a card waits for a square to clear; nullopt
    // when no square may be cleared.
    virtual std::optional<std::pair<int, int>> PickSquare(const Game& g);

    // The dialogs.
    virtual bool YesNo(const Game& g, const std::string& text, const std::string& caption) = 0;
    virtual std::optional<std::string> Text(const Game& g, const std::string& prompt,
                                            const std::string& title) = 0;
    virtual int Branch(const Game& g, const std::array<bool, 4>& allowed) = 0;
    virtual std::int16_t Pile(const Game& g, const PileWindow& window) = 0;
    virtual std::int16_t Hand(const Game& g, const HandWindow& window) = 0;
    virtual std::int16_t Which(const Game& g, const std::string& title, const std::string& first,
                               const std::string& second) = 0;
    virtual ShopAnswer Shop(const Game& g, const ShopWindow& window) = 0;

  protected:
    RandomSource Rng;
};

// Uniformly among the legal answers and the cards the SP pay for (pressing
// the dice button is one of the choices), with now and then an answer the
// rules must refuse (a face of 0 or 7, a cancelled prompt).
class RandomPolicy : public Policy {
  public:
    std::string Name() const override { return "random"; }
    std::optional<int> NextCard(const Game& g) override;
    std::optional<std::pair<int, int>> PickSquare(const Game& g) override;
    bool YesNo(const Game& g, const std::string& text, const std::string& caption) override;
    std::optional<std::string> Text(const Game& g, const std::string& prompt,
                                    const std::string& title) override;
    int Branch(const Game& g, const std::array<bool, 4>& allowed) override;
    std::int16_t Pile(const Game& g, const PileWindow& window) override;
    std::int16_t Hand(const Game& g, const HandWindow& window) override;
    std::int16_t Which(const Game& g, const std::string& title, const std::string& first,
                       const std::string& second) override;
    ShopAnswer Shop(const Game& g, const ShopWindow& window) override;

  private:
    template <typename T> const T& Among(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Rng.Below(static_cast<int>(choices.size())))];
    }
};

// A careful player who wants the goal: sets the best dice card it has when
// none is set, plays the cards that add dice or steps while the goal is far
// enough for them, takes the branch nearest the goal, keeps the cards it
// needs, shields itself from a bad square, and never shops.
class SimplePolicy : public Policy {
  public:
    std::string Name() const override { return "simple"; }
    void Reseed(std::uint64_t seed) override;
    void StartTurn(const Game& g) override;
    std::optional<int> NextCard(const Game& g) override;
    std::optional<std::pair<int, int>> PickSquare(const Game& g) override;
    bool YesNo(const Game& g, const std::string& text, const std::string& caption) override;
    std::optional<std::string> Text(const Game& g, const std::string& prompt,
                                    const std::string& title) override;
    int Branch(const Game& g, const std::array<bool, 4>& allowed) override;
    std::int16_t Pile(const Game& g, const PileWindow& window) override;
    std::int16_t Hand(const Game& g, const HandWindow& window) override;
    std::int16_t Which(const Game& g, const std::string& title, const std::string& first,
                       const std::string& second) override;
    ShopAnswer Shop(const Game& g, const ShopWindow& window) override;

  protected:
    // The distances to the goal from every square of the board as it is now.
    GoalDistances Goal;

    // How much the policy wants to keep a card in the hand (higher: keep).
    int Worth(const Game& g, std::int16_t card) const;
    // The distance to the goal at the start of the turn, worked out when
    // first asked for.
    int Distance(const Game& g);
    // Whether the card in hand slot `slot` can be played now: the SP pay for
    // it and an enhanced card has its base in the hand.
    bool Playable(const Game& g, int slot) const;

    // The decisions a better player takes differently.
    // The hand slot of the dice card to set when none is set; -1 for none.
    virtual int DiceCardSlot(const Game& g);
    // The hand slot of a card that adds dice to the coming roll, or -1.
    virtual int MoreDiceSlot(const Game& g);
    // Whether to roll again after a roll of `amount`.
    virtual bool WantsReroll(const Game& g, int amount);
    // The face to fix the dice at (1..6), and the face to seal (1..6).
    virtual int WishedFace(const Game& g);
    virtual int UnwantedFace(const Game& g);
    // Which of two rolls to take: 1 the first, 2 the second.
    virtual int TakeOfTwo(const Game& g, int first, int second);

  private:
    int TurnDistance = -1;
    bool DistanceKnown = false;
    bool DiceAdded = false;   // a card that sets the number of dice was played this turn
    std::int16_t Pending = 0; // the enhanced card being played, waiting for its base
};

// The simple player who looks one roll ahead: it knows that the goal takes
// the exact number and that the rest of a roll walks back from it, and that
// some squares hurt. Before it adds dice, sets a dice card near the goal,
// rolls again, fixes a face, takes one of two rolls or a way at a fork, it
// weighs where each amount of the coming roll (or the rest of the move) would
// leave the piece: the squares left to the goal as the piece walks, never
// turning back on its facing, and a bad square as a few squares more; it
// takes the choice that leaves it best on average.
class AheadPolicy : public SimplePolicy {
  public:
    std::string Name() const override { return "ahead"; }
    // At a fork: the way where the rest of the move ends best, the way
    // nearest the goal when none ends better.
    int Branch(const Game& g, const std::array<bool, 4>& allowed) override;

  protected:
    int DiceCardSlot(const Game& g) override;
    int MoreDiceSlot(const Game& g) override;
    bool WantsReroll(const Game& g, int amount) override;
    int WishedFace(const Game& g) override;
    int TakeOfTwo(const Game& g, int first, int second) override;
};

// The policy of that name ("random", "simple", "ahead"), or nullptr.
std::unique_ptr<Policy> MakePolicy(const std::string& name);
// The names MakePolicy knows.
std::vector<std::string> PolicyNames();

} // namespace kestrum::sim
