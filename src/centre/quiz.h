// The quiz of the plaza's mysterious person: four levels of five questions,
// each with four answers and the one that is right.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrum {

inline constexpr int QuizLevels = 4;    // 初級, 中級, 上級, マニアック
inline constexpr int QuizQuestions = 5; // per level

// QuizQuestion(no, level), QuizChoice(choice, no, level) and QuizAnswer(no,
// level) (the index 0..3 of the right choice), for no 0..4 and level 0..3.
// Any other number gives "" (and answer -1).
std::string QuizQuestion(int no, int level);
std::string QuizChoice(int choice, int no, int level);
std::int16_t QuizAnswer(int no, int level);

// The points for passing a level: 30, 100, 300, 500.
std::int16_t QuizPrize(int level);

} // namespace kestrum
