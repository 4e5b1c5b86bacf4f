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
    void Seed(std::uint64_t seed) { Engine.seed(seed); }
    void SeedFromClock() {
        Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    // Uniform in [0, 1).
    double Next() { return static_cast<double>(Engine() >> 11) * 0x1.0p-53; }
    // Int(Random() * n): uniform in 0..n-1 for n > 0.
    int Below(int n) { return static_cast<int>(Next() * n); }

    // The generator's whole state as text, and back: a generator given the
    // state of another draws what that one would have drawn next. SetState
    // refuses (false, the state unchanged) a text that is not such a state.
    std::string State() const {
        std::ostringstream out;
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
        return true;
    }

  private:
    std::mt19937_64 Engine{20061221};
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
