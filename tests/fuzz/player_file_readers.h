// The five readers of the player files, fed any bytes the way the game meets
// them (a file in the player's folder), and what must hold afterwards. Shared
// by the randomised test (tests/playerdata) and the libFuzzer target.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "cards/deck_storage.h"
#include "playerdata/day_record.h"
#include "playerdata/progress_file.h"
#include "playerdata/roster.h"
#include "shell/game.h"
#include "shell/settings.h"

namespace kestrum::fuzz {

inline constexpr std::array<const char*, 5> PlayerFileNames{"pdata.dat", "ddata.dat", "deck.dat",
                                                            "config.dat", "meibo1.dat"};

// Runs the reader of player file `which` (0..4, as PlayerFileNames).
inline void RunPlayerFileReader(Game& g, int which) {
    switch (which) {
    case 0:
        LoadProgress(g);
        break;
    case 1:
        g.Play.ShopSingles = {};
        g.TradeOffer = {};
        DailyCheck(g);
        break;
    case 2:
        LoadDecks(g);
        break;
    case 3:
        LoadSettings(g);
        break;
    default:
        ReadRoster(g);
        break;
    }
}

// Writes `bytes` as player file `which` (0..4) and runs its reader. The
// player's folder is g.PlayerPath; the roster lies in g.Dirs.UserData.
inline void ReadPlayerFile(Game& g, int which, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path path =
        (which == 4 ? g.Dirs.UserData : g.PlayerPath) / PlayerFileNames[static_cast<std::size_t>(which)];
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(path.parent_path(), ec))
        if (e.path().filename().string().starts_with(path.filename().string()))
            fs::remove(e.path(), ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    RunPlayerFileReader(g, which);
}

// What every reader leaves, whatever the bytes: "" when it holds, else what
// broke. After the day record (`which` 1) the cards wanted in the day's
// trades are cards.
inline std::string PlayerStateProblem(const Game& g, int which) {
    const ProgressRecord& r = g.Prog;
    if (r.Gender != 1 && r.Gender != 2)
        return "gender";
    if (r.KomaNo < 1 || r.KomaNo > 10)
        return "piece";
    if (r.KomaOwned[static_cast<std::size_t>(r.Gender)] != 1)
        return "the gender's piece";
    for (int cls = 0; cls < DeckClasses; ++cls)
        for (const SavedDeck& d : g.Decks.Classes[static_cast<std::size_t>(cls)])
            for (std::int16_t c : d.Cards)
                if (c < 0 || c > 151)
                    return "a deck card";
    for (int s = 1; s <= 20; ++s) {
        const int cls = g.Stages[static_cast<std::size_t>(s)].StageDeckClass;
        const int no = g.StageDeckNo[static_cast<std::size_t>(s)];
        if (cls < DeckClasses && no < 0)
            return "a stage's deck";
    }
    for (const auto& entry : g.Play.ShopSingles)
        if (entry[0] < 0 || entry[0] > 151)
            return "a shop card";
    // A card given is 0 once the day's trade is done; after the day record
    // the card wanted is always a card.
    for (std::size_t side = 0; side < 2; ++side)
        for (std::int16_t c : g.TradeOffer[side])
            if (c < (which == 1 && side == 1 ? 1 : 0) || c > 151)
                return "a trade card";
    if (g.WaitUnit < WaitUnitMin || g.WaitUnit > WaitUnitMax)
        return "the wait unit";
    if (g.Music.MusicMode < 0 || g.Music.MusicMode > 2)
        return "the music mode";
    for (std::int16_t t : g.Music.MusicTrack)
        if (t < 0 || t > LastCdTrack)
            return "a CD track";
    return "";
}

// A good file of each kind to start damaging from.
inline std::string GoodPlayerFile(int which) {
    switch (which) {
    case 0: {
        ProgressRecord r = InitialProgress(2);
        for (int c = 1; c <= 151; c += 3)
            r.HaveCount[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(c);
        r.KomaNo = 4;
        r.StageOpen[10] = true;
        return EncodeProgress(r);
    }
    case 1:
        return std::string(
            "\x10\xB5\x00\x00\x08\x00\x09\x00\x00\x00\x00\x00\x00\x00\x0A\x00\x0B\x00\x0C\x00\x0D\x00", 22);
    case 2: {
        std::string text = "1,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0\r\n1,2,0\r\nA\r\n";
        for (int i = 0; i < 30; ++i)
            text += i ? ",8" : "1";
        text += "\r\nB\r\n";
        for (int i = 0; i < 40; ++i)
            text += i ? ",6" : "1";
        text += "\r\nC\r\n";
        for (int i = 0; i < 40; ++i)
            text += i ? ",1" : "2";
        return text + "\r\n";
    }
    case 3: {
        std::string text = " 5 \r\n1\r\n0\r\n 1 \r\n";
        for (int s = 0; s <= 20; ++s)
            text += "bgm" + std::to_string(s) + ".mid, " + std::to_string(s) + " \r\n";
        return text;
    }
    default:
        return "3\r\nA\r\nB,C\r\n\x8E\x52\x93\x63\r\n";
    }
}

} // namespace kestrum::fuzz
