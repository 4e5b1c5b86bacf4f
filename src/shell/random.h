// The game's one random generator and its clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace kestrum {

class RandomSource {
  public:
    // The generator starts from `seed` at its first draw: a generator seeded
    // and never drawn from (a player that decides without chance) costs
    // nothing.
    void Seed(std::uint64_t seed) {
        PendingSeed = seed;
        Pending = true;
    }
    void SeedFromClock() {
        Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    // Uniform in [0, 1).
    double Next() {
        if (Pending)
            Start();
        return static_cast<double>(Engine() >> 11) * 0x1.0p-53;
    }
    // Int(Random() * n): uniform in 0..n-1 for n > 0.
    int Below(int n) { return static_cast<int>(Next() * n); }

    // The generator's whole state as text, and back: a generator given the
    // state of another draws what that one would have drawn next. SetState
    // refuses (false, the state unchanged) a text that is not such a state.
    std::string State() const {
        std::ostringstream out;
        if (Pending)
            out << std::mt19937_64(PendingSeed);
        else
            out << Engine;
        return out.str();
    }
    bool SetState(const std::string& text) {
        std::istringstream in(text);
        std::mt19937_64 e;
        in >> e;
        if (in.fail() || !(in >> std::ws).eof())
            return false;
        Engine = e;
        Pending = false;
        return true;
    }

  private:
    void Start() {
        Engine.seed(PendingSeed);
        Pending = false;
    }
    std::mt19937_64 Engine{20061221};
    std::uint64_t PendingSeed = 0;
    bool Pending = false;
};

struct Date {
    int Year = 2000, Month = 1, Day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// "Today", which tests can set.
class Clock {
  public:
    Date Today() const;
    void SetToday(Date d) {
        Fixed = d;
        HasFixed = true;
    }

  private:
    Date Fixed;
    bool HasFixed = false;
};

} // namespace kestrum
