// Everything the game keeps program-wide: the fixed tables, the play state of
// the stage, the board, the player's record and settings, the random generator,
// the clock, the folders and the host. Nothing in the game is a C++ global; the
// rules are free functions that take the Game they work on.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "board/map_text.h"
#include "board/masu.h"
#include "board/shipped_map_checks.h"
#include "board/stages.h"
#include "cards/catalogue.h"
#include "cards/decks.h"
#include "play/play_state.h"
#include "playerdata/progress.h"
#include "shell/folders.h"
#include "shell/host.h"
#include "shell/random.h"
#include "shell/stage_log.h"

namespace kestrum {

inline constexpr const char* AppTitle = "Kestrum";

// Music choices of the player's settings: slot 0 the centre, 1..20 the stages.
struct MusicSettings {
    std::int16_t MusicMode = 0; // 0 off, 1 MIDI first, 2 CD first
    std::array<std::string, 21> MusicFile{};
    std::array<std::int16_t, 21> MusicTrack{};
    std::int16_t PlayingTrack = 0;
    std::int16_t PlayingSlot = -1; // the slot last started, -1 none
};

struct Game {
    explicit Game(Host& h) : host(h) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Host& host;
    Folders Dirs;
    RandomSource Rng;
    Clock Time;

    // Uniform in [0, 1).
    double Random() { return Rng.Next(); }
    // The generator of what only shows: the faces of a roll's turning frames.
    // Nothing it draws decides anything, so the game's own numbers do not
    // depend on whether a roll is watched.
    RandomSource Looks;

    // ---- the shell
    std::int16_t GameMode = 0; // 0 centre, 1 stage, 2 stage left, 3 stage lost, -1 quit
    bool DebugMode = false;
    bool SuperDice = false;
    std::int16_t WaitUnit = 5; // milliseconds per wait unit
    bool SoundOn = true;
    bool DragInfo = false; // describe the square under the mouse
    // The size the play field and the centre open at, in percent of their
    // designed size (100..300); 0 自動, about two thirds of the screen.
    std::int16_t WindowZoom = 0;
    MusicSettings Music;

    // ---- the stage being played
    PlayState Play;
    std::int16_t RamMode = 0; // 0 NORMAL, 1 RAM, 2 RAM 2nd
    std::array<std::int16_t, 21> StageDeckNo{};
    std::string PlayCaption;   // the play field's caption (SetPlayCaption)
    StageLog Log;              // what the stage showed so far
    bool StageResumed = false; // the stage of GameMode 1 comes from the resume file

    // ---- the player
    std::string PlayerName;
    // The current player's folder (player n of the roster, in Dirs.UserData).
    std::filesystem::path PlayerPath;
    ProgressRecord Prog;
    DeckStore Decks;
    // The player gave up saving the decks after a failed write: they are
    // kept in memory (not read again from the file) until they are saved.
    bool DecksUnsaved = false;
    // The day of the last play, as days since 30 December 1899 (ddata.dat).
    std::int32_t LastPlayDate = 0;
    // The plaza's trades of the day: [0][who] the card given, [1][who] the card
    // wanted; who 0 the boy, 1 the daughter.
    std::array<std::array<std::int16_t, 2>, 2> TradeOffer{};

    // ---- the cards
    std::array<CardRecord, 152> Cards{}; // the catalogue, index = card number (LoadCards)
    // Deck sizes of the size classes 0..2; entry 3 is the current size of the
    // growing tower deck (40 until its stage first sets it to 20).
    std::array<std::int16_t, 4> DeckSize{30, 40, 60, 40};

    // ---- the board
    BoardGrid Board;                           // Board[y][x], see board/masu.h
    std::array<std::string, 54> RParts;        // random-floor tables 1..53 (InitRParts)
    std::string BoardBackground;               // the picture under the board, "" for none
    std::array<std::int16_t, 2> KomaDrawnAt{}; // square (x, y) the piece was last painted on
    // Counts the changes of the squares: every rule that loads a map or
    // rewrites a square (its kind, value, picture, paths or warp) adds one, so
    // that what is worked out from the board is worked out again only when
    // this number moves.
    std::uint64_t BoardVersion = 0;
    // The check values of the shipped maps (built from data/map/); tests put in their own.
    std::span<const ShippedMapChecks> ShippedMaps = ShippedMapTable();

    StageTable Stages = InitStages(); // the fixed stage table, rows 0..20

    // ---- the centre
    ShopWindow Shop; // the shop window's contents while a shop is open (FillShop)

    // ---- the card pictures, each looked up once in the program folder they
    // were looked up in (CardPictureFile): the hand window shows six of them
    // at every turn's hand limit.
    struct PictureLookups {
        std::filesystem::path Folder;
        std::array<std::optional<std::string>, 152> Files;
    };
    mutable PictureLookups CardPictures;
    // ---- the pictures under the board, by name, each looked up once in the
    // program folder they were looked up in: a tower draws one at every floor.
    struct BackgroundLookups {
        std::string Folder;
        std::unordered_map<std::string, std::string> Files;
    };
    mutable BackgroundLookups StagePictures;

    // ---- the map files read in this game (LoadMap), and the boards built
    // from those that draw no random squares (for a tower floor, the board
    // before its squares are drawn), by path
    MapFileCache MapFiles;
    struct BuiltBoard {
        std::uint64_t Serial = 0; // the reading of the map it was built from
        bool UserStage = false;   // built for a stage of the player's own maps
        bool DrawnOn = false;     // a tower floor's, without its squares drawn
        BoardGrid Board;
    };
    std::unordered_map<std::string, BuiltBoard> BuiltBoards;
};

} // namespace kestrum
