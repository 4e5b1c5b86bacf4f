/*
 * Decides at a start whether a new play day has begun and, if so, moves on everything that changes
 * by the day. DailyCheck compares the date in the stored record with today; an earlier date, or no
 * usable record, leads to CountNewDay, which counts the day, advances the pack release, and draws
 * the shop cards and trades that depend on it. Otherwise the shop cards and trades decoded from
 * the record stay in use. Dates are handled as day numbers, so comparing them is plain integer
 * arithmetic.
 */
#include "playerdata/day_record.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "playerdata/player_files.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace {

// Days from 1 January 1970 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula free of leap-year cases.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March as 0. The 153 is the length of five months from March
    // on, so 1 April gives (153 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Moves day 0 from 1 March of year 0 to 1 January 1970. For that date era is 4 and doe 135080,
    // so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t Serial1970 = 25569; // 1 January 1970 as a day number

// A day ahead of today by more than this is not a clock that runs a little fast.
constexpr std::int32_t FarAheadDays = 30;

std::int16_t Saturated(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767));
}

// A rare card (rarity class 2) of a set, from a random slot of its pool.
std::int16_t RareCard(Game& g, int set) {
    const int slot = g.Rng.Below(CardPoolSlots);
    return CardPool(slot, 2, set);
}

// The special cards the centre shop may offer, with the entry of
// SpecialCardGot that says the player once got it (0: no entry).
struct ShopSpecial {
    std::int16_t Card;
    int GotEntry;
};
// FillShopOfTheDay picks an index with Below(8), so that number has to change together with the
// size of this table.
constexpr std::array<ShopSpecial, 8> ShopSpecials{{{Card::Joker, 1},
                                                   {Card::Linear, 2},
                                                   {Card::Nozomi, 3},
                                                   {Card::Rapids, 0},
                                                   {Card::DicePlusThree, 4},
                                                   {Card::DreamDice, 5},
                                                   {Card::BlackLotus, 6},
                                                   {Card::DicePanic, 7}}};

void FillShopOfTheDay(Game& g) {
    auto& shop = g.Play.ShopSingles;
    // Only column 0 belongs to the centre shop; the other columns hold the stage shops and are
    // left alone.
    for (auto& entry : shop)
        entry[0] = 0;
    const int release = g.Prog.Progress[ProgressSlot::PackRelease];
    // With last at -1 the loop below does not run, so releases 0 and 1 leave the shop empty.
    int last = -1, sets = 0;
    if (release == 2 || release == 3) {
        last = 2;
        sets = 2;
    } else if (release == 4 || release == 5) {
        // The last filled index is 3 to 5, which makes four to six cards, drawn from sets 0 to 2.
        last = g.Rng.Below(3) + 3;
        sets = 3;
    } else if (release == 6) {
        last = g.Rng.Below(4) + 4;
        sets = 3;
    }
    for (int e = 0; e <= last; ++e) {
        auto& cell = shop[static_cast<std::size_t>(e)][0];
        if (release == 6 && g.Random() < 0.02) {
            const ShopSpecial& s = ShopSpecials[static_cast<std::size_t>(g.Rng.Below(8))];
            // A special card the player does not qualify for leaves the cell empty; no rare card
            // takes its place. Rapids needs nothing, and Joker is also placed from play day 30 on,
            // even if never obtained.
            const bool placed =
                s.Card == Card::Rapids || (s.Card == Card::Joker && g.Prog.PlayDays > 29) ||
                (s.GotEntry > 0 && g.Prog.SpecialCardGot[static_cast<std::size_t>(s.GotEntry)]);
            cell = placed ? s.Card : 0;
        } else {
            cell = RareCard(g, g.Rng.Below(sets));
        }
    }
}

// Moves the release on by at most one step per new day. CountNewDay lowers the wait before calling
// this, so release 1 with a wait of 2 sees 1 on the next new day and becomes release 2 on the one
// after. Play days, stages played or the collection can hold a step back even when the wait is
// over.
void AdvancePackRelease(Game& g) {
    auto& p = g.Prog.Progress;
    auto& release = p[ProgressSlot::PackRelease];
    auto& wait = p[ProgressSlot::PackReleaseWait];
    std::int32_t copies = 0;
    int kinds = 0;
    // Only cards 1 to 101 count towards the collection, both as copies and as different kinds.
    for (int c = 1; c <= 101; ++c) {
        const std::int16_t n = g.Prog.HaveCount[static_cast<std::size_t>(c)];
        if (n > 0) {
            copies += n;
            ++kinds;
        }
    }
    switch (release) {
    case 0:
        if (g.Prog.PlayDays > 2 && g.Prog.PlayCount > 9) {
            release = 1;
            wait = 2;
        }
        break;
    case 1:
        if (wait == 0) {
            release = 2;
            wait = 3;
        }
        break;
    case 2:
        if (wait == 0 && g.Prog.PlayCount > 24) {
            release = 3;
            wait = 2;
        }
        break;
    case 3:
        if (wait == 0) {
            release = 4;
            wait = 5;
        }
        break;
    case 4:
        if (wait == 0 && copies > 149) {
            release = 5;
            wait = 5;
        }
        break;
    case 5:
        if (wait == 0 && kinds > 69)
            release = 6;
        break;
    default:
        break;
    }
}

void DrawTrades(Game& g) {
    const int release = g.Prog.Progress[ProgressSlot::PackRelease];
    // The number of sets the trades draw from grows with the release: one at 0, two at 1 and 2,
    // three from 3 on.
    const int range = release == 0 ? 1 : release <= 2 ? 2 : 3;
    for (std::size_t who = 0; who < 2; ++who) {
        const std::int16_t given = RareCard(g, g.Rng.Below(range));
        g.TradeOffer[0][who] = given;
        std::int16_t wanted = given;
        // Drawn again until it differs; a pool holds ten different cards, so
        // this ends at once in practice, but never relies on chance to end.
        for (int tries = 0; tries < 100 && wanted == given; ++tries)
            wanted = RareCard(g, g.Rng.Below(range));
        for (int slot = 0; slot < CardPoolSlots && wanted == given; ++slot)
            wanted = CardPool(slot, 2, 0);
        g.TradeOffer[1][who] = wanted;
    }
}

void StepDayEvents(Game& g) {
    auto& p = g.Prog.Progress;
    auto& daughter = p[ProgressSlot::DaughterTrades];
    // An odd value moves up to the even one and an even value drops to 0 on the next new day: 3
    // becomes 4, then 0. The cap keeps 255 at 255.
    daughter = daughter % 2 != 0 ? static_cast<std::int16_t>(std::min(daughter + 1, 255)) : std::int16_t{0};

    auto& quest = p[ProgressSlot::GirlsQuest];
    if (quest == 7 && g.Random() < 0.5)
        quest = 6;

    auto& quiz = p[ProgressSlot::QuizState];
    const int days = g.Prog.PlayDays;
    bool allSecrets = true;
    for (int i = 1; i <= 50; ++i)
        allSecrets = allSecrets && g.Prog.SecretFound[static_cast<std::size_t>(i)] != 0;
    // States 0, 3, 6 and 9 wait for a number of play days, and 9 also for all 50 secrets. States
    // 2, 5, 8 and 11 last until the next new day and then drop back by one. The others are left as
    // they are, and one call makes at most one step.
    switch (quiz) {
    case 0:
        if (days >= 2)
            quiz = 1;
        break;
    case 2:
        quiz = 1;
        break;
    case 3:
        if (days >= 5)
            quiz = 4;
        break;
    case 5:
        quiz = 4;
        break;
    case 6:
        if (days >= 10)
            quiz = 7;
        break;
    case 8:
        quiz = 7;
        break;
    case 9:
        if (days >= 25 && allSecrets)
            quiz = 10;
        break;
    case 11:
        quiz = 10;
        break;
    default:
        break;
    }
}

} // namespace

std::int32_t DaySerial(const Date& d) {
    return static_cast<std::int32_t>(DaysFromCivil(d.Year, d.Month, d.Day) + Serial1970);
}

// The inverse of DaySerial: it undoes the steps of DaysFromCivil in reverse order, so the
// constants of both must stay in step.
Date DateOfSerial(std::int32_t serial) {
    std::int64_t z = static_cast<std::int64_t>(serial) - Serial1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing, so that the last day of a leap year does not spill
    // into the next year. For doe 135080 this is (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2);
    return Date{static_cast<int>(year), month, day};
}

std::string EncodeDayRecord(const Game& g) {
    std::string bytes;
    // Writes the low byte first whatever the machine's own byte order. The record is 4 bytes of
    // date, 10 of shop cards and 8 of trades, 22 in all, at the offsets DecodeDayRecord reads.
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    put(static_cast<std::uint32_t>(g.LastPlayDate), 4);
    for (std::size_t e = 0; e < 5; ++e)
        put(static_cast<std::uint16_t>(g.Play.ShopSingles[e][0]), 2);
    put(static_cast<std::uint16_t>(g.TradeOffer[0][0]), 2);
    put(static_cast<std::uint16_t>(g.TradeOffer[1][0]), 2);
    put(static_cast<std::uint16_t>(g.TradeOffer[0][1]), 2);
    put(static_cast<std::uint16_t>(g.TradeOffer[1][1]), 2);
    return bytes;
}

std::optional<std::int32_t> DecodeDayRecord(std::string_view bytes, Game& g) {
    if (bytes.size() != DayRecordSize)
        return std::nullopt;
    auto at = [&bytes](std::size_t pos, int n) {
        std::uint32_t v = 0;
        // Each byte goes through uint8_t because a plain char may be signed, and a value from 0x80
        // up would otherwise set all the higher bits.
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(
                     static_cast<std::uint8_t>(bytes[pos + static_cast<std::size_t>(i)]))
                 << (8 * i);
        return v;
    };
    auto int16At = [&at](std::size_t pos) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(at(pos, 2)));
    };
    // Everything is checked in local arrays first, so a refused record leaves the shop and the
    // trades in g untouched.
    std::array<std::int16_t, 5> shop{};
    for (std::size_t e = 0; e < 5; ++e) {
        shop[e] = int16At(4 + 2 * e);
        if (shop[e] < 0 || shop[e] > 151)
            return std::nullopt;
    }
    // TradeOffer (0, 0), (1, 0), (0, 1), (1, 1) in file order. A card given
    // is 0 once the day's trade is done; a card wanted is always a card.
    std::array<std::int16_t, 4> trades{};
    for (std::size_t i = 0; i < 4; ++i) {
        trades[i] = int16At(14 + 2 * i);
        const std::int16_t lowest = i % 2 == 0 ? 0 : 1;
        if (trades[i] < lowest || trades[i] > 151)
            return std::nullopt;
    }
    for (std::size_t e = 0; e < 5; ++e)
        g.Play.ShopSingles[e][0] = shop[e];
    g.TradeOffer[0][0] = trades[0];
    g.TradeOffer[1][0] = trades[1];
    g.TradeOffer[0][1] = trades[2];
    g.TradeOffer[1][1] = trades[3];
    // The date is handed back unchecked and LastPlayDate is not set here; DailyCheck does that.
    return static_cast<std::int32_t>(at(0, 4));
}

// An unreadable file and refused contents both come back as no date, which DailyCheck takes as the
// start of a new day.
std::optional<std::int32_t> ReadRecord(Game& g) {
    const auto path = PlayerFile(g, "ddata.dat");
    const std::string what = "今日を新しいプレイ日として数えます。";
    bool missing = false;
    const auto bytes = ReadPlayerBytes(g, path, 4096, what, missing);
    if (!bytes)
        return std::nullopt;
    const std::optional<std::int32_t> date = DecodeDayRecord(*bytes, g);
    if (!date)
        ReportDamagedFile(g, path, what);
    return date;
}

bool WriteRecord(Game& g) {
    return SavePlayerFiles(g, {{"ddata.dat", EncodeDayRecord(g)}},
                           "今日のお店の品ぞろえと交換は、次に起動したときに変わることがあります。");
}

// The order matters: the release step reads the raised PlayDays and the lowered wait, and the shop
// and the trades then draw by the release just reached. A gap of several days still counts as one.
void CountNewDay(Game& g) {
    auto& p = g.Prog.Progress;
    g.Prog.PlayDays = Saturated(g.Prog.PlayDays + 1);
    g.LastPlayDate = DaySerial(g.Time.Today());
    if (p[ProgressSlot::PackReleaseWait] > 0)
        --p[ProgressSlot::PackReleaseWait];
    AdvancePackRelease(g);
    FillShopOfTheDay(g);
    DrawTrades(g);
    StepDayEvents(g);
}

bool DailyCheck(Game& g) {
    const std::int32_t today = DaySerial(g.Time.Today());
    if (const auto stored = ReadRecord(g)) {
        g.LastPlayDate = *stored;
        // A stored date of today or later counts nothing, so setting the clock back gains no extra
        // day. The player is told only when the date is more than 30 days ahead: 30 passes
        // silently, 31 brings the message.
        if (*stored >= today) {
            if (*stored > today + FarAheadDays) {
                const Date d = DateOfSerial(*stored);
                char when[32];
                std::snprintf(when, sizeof when, "%d年%d月%d日", d.Year, d.Month, d.Day);
                ShowMessage(g,
                            std::string("最後に遊んだ日が ") + when +
                                " と記録されていて、今日より先の日付です。\r\n"
                                "その日が過ぎるまで、プレイ日数は増えず、お店の品ぞろえも変わりません。\r\n"
                                "パソコンの日付が正しいか確かめてください。",
                            MsgInformation, "プレイ日数");
            }
            return false;
        }
    }
    CountNewDay(g);
    SaveProgress(g);
    return true;
}

} // namespace kestrum
