// The plaza (みんなの広場): the people of the centre to talk to. More come as
// the story goes on; a boy and a daughter offer one card trade a day, a
// mysterious person sets a quiz in four levels, and five girls give a small
// quest and later hand out secret cards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrum {

struct Game;

// Whether the five girls may come to the centre: five copies of 出しーや奇数,
// 変なダイス「彩頃」 and カードオブファイヤー owned, a RAM machine, and stage 15
// cleared. (The bulletin board asks the same.)
bool GirlsMayCome(const Game& g);

// The five girls come to the plaza once the player is ready for them (the
// plaza and the bulletin board look when they open).
void StartGirlsQuestIfReady(Game& g);

// Whether the mysterious person has a quiz open today (levels 0..3).
bool QuizOpen(const Game& g);

// The people in the plaza now, in the order of the list.
std::vector<std::string> PlazaPeople(const Game& g);

// Place 4 of the centre: the girls arrive when they may, then the list of
// people is shown until the player leaves; each "話す(&T)" talks to the person
// selected. The list is not rebuilt while the plaza stays open.
void OpenPlaza(Game& g);

// Talking to one person of the list, by the name the list shows.
void TalkInPlaza(Game& g, const std::string& person);

// The trade of the boy (who 0) or the daughter (who 1).
void TalkTrade(Game& g, int who);

// The mysterious person's quiz of today's level.
void RunQuiz(Game& g);

} // namespace kestrum
