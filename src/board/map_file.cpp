#include "board/map_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>

#include "board/masu.h"
#include "board/random_floors.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace fs = std::filesystem;

namespace {

constexpr const char* MapErrorCaption = "マップデータエラー";

// The kinds that PutMapOnBoard turns into Plain on the user-map stages, so a player's own map
// cannot hand out these rewards.
bool IsRewardKind(std::int16_t kind) {
    using namespace MasuKind;
    return kind == Treasure || kind == Shop || kind == BigTreasure || kind == Mystery ||
           kind == RoomTreasure || kind == CardGet || kind == NiceCardGet;
}

// True when `path` lies inside `root` (both made absolute, links resolved).
bool IsInside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    // canonical needs an existing path; if either one cannot be resolved the answer is no.
    fs::path p = fs::canonical(path, ec);
    if (ec)
        return false;
    fs::path r = fs::canonical(root, ec);
    if (ec)
        return false;
    // Compares whole path parts, not characters: with root /a/img, the path /a/img2/x.bmp differs
    // at the second part and is outside, though its text begins the same.
    auto [ri, pi] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    return ri == r.end();
}

std::string StagePicture(const Game& g, const std::string& name) {
    Game::BackgroundLookups& found = g.StagePictures;
    if (found.Folder != g.Dirs.Program.native()) {
        found.Folder = g.Dirs.Program.native();
        found.Files.clear();
    }
    const auto known = found.Files.find(name);
    if (known != found.Files.end())
        return known->second;
    return found.Files[name] = FindFileNoCase(g.Dirs.Data("img"), "map" + name + "bg.bmp").string();
}

} // namespace

bool IsUserMapStage(std::int16_t stageNo) {
    return stageNo >= 17 && stageNo <= 19;
}

// Looked for beside the program's data (as the shipped maps write it,
// "img\map5bg.bmp") and beside the map itself. The item comes from a file the
// player may have chosen, so it may only lead to a file inside the game's data
// folders or the map's own folder: absolute paths, "..", and links that point
// elsewhere give "".
std::string MapOwnPicture(const Game& g, const std::string& item, const std::string& mapPath) {
    std::string rel = item;
    // Maps write backslashes, which are ordinary characters in a path outside Windows.
    std::replace(rel.begin(), rel.end(), '\\', '/');
    // The colon test rules out drive letters such as "C:", which do not begin with a slash.
    if (rel.empty() || rel.front() == '/' || rel.find(':') != std::string::npos)
        return "";
    fs::path relPath(rel);
    for (const auto& part : relPath)
        if (part == "..")
            return "";
    // An item such as "img/" names a folder only.
    if (!relPath.has_filename())
        return "";

    fs::path mapDir = fs::path(mapPath).parent_path();
    // A map given by bare file name has no parent path, and the loop below skips an empty base.
    if (mapDir.empty())
        mapDir = ".";
    // In the program folder only the data folders are open to a map; their
    // names may come in any letter case ("IMG\\map1bg.bmp").
    fs::path inProgram;
    std::string top = relPath.begin()->string();
    std::transform(top.begin(), top.end(), top.begin(), [](unsigned char c) { return std::tolower(c); });
    // With any other first folder, or none, inProgram stays empty and only the map's own folder is
    // searched.
    if (relPath.has_parent_path() && (top == "img" || top == "map")) {
        inProgram = top;
        // Only the first part is put in lower case: "IMG/map1bg.bmp" becomes "img/map1bg.bmp", and
        // deeper folders keep their spelling.
        for (auto it = std::next(relPath.begin()); it != relPath.end(); ++it)
            inProgram /= *it;
    }
    // The program folder comes first, so its picture wins over one of the same name beside the
    // map.
    const std::pair<fs::path, fs::path> places[] = {{g.Dirs.Program, inProgram}, {mapDir, relPath}};
    for (const auto& [base, rel] : places) {
        if (base.empty() || rel.empty())
            continue;
        fs::path found = FindFileNoCase(base / rel.parent_path(), rel.filename().string());
        if (found.empty())
            continue;
        // Without a link on the way down from the base folder the file lies
        // inside it; a link must lead into one of the folders open to a map.
        bool linked = false;
        // Tests each step below the base, for example img and then img/map1bg.bmp; the base itself
        // may be a link.
        fs::path step = base;
        std::error_code ec;
        for (const auto& part : rel.parent_path() / found.filename()) {
            step /= part;
            linked = linked || fs::is_symlink(step, ec);
        }
        if (!linked)
            return found.string();
        // For a linked file the resolved target decides. If it lies in none of these folders, the
        // search goes on to the next place.
        for (const fs::path& root : {g.Dirs.Data("img"), g.Dirs.Data("map"), mapDir})
            if (IsInside(found, root))
                return found.string();
    }
    return "";
}

MapCheckPair ShippedMapCheck(const Game& g, const std::string& baseName, int phase) {
    for (const ShippedMapChecks& m : g.ShippedMaps)
        if (baseName == m.Name)
            return phase == 1 ? m.Grid : m.Sections;
    return {};
}

bool MapCheck(Game& g, int phase, const std::string& path, std::uint8_t cs1, std::int32_t cs2) {
    if (IsUserMapStage(g.Play.StageNo))
        return true;
    if (g.DebugMode) {
        ShowMessage(g, path + "  CS1=" + SignedText(cs1) + "   CS2=" + SignedText(cs2), MsgOk,
                    "MapCheck" + std::to_string(phase));
        return true;
    }
    // The file's name without its folder (after the last '/') and its
    // ending (".map").
    const std::size_t slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string base(name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string_view());
    MapCheckPair expected = ShippedMapCheck(g, base, phase);
    if (expected.Cs1 == cs1 && expected.Cs2 == cs2)
        return true;
    ShowMessage(g, path + "のマップデータが不正です。", MsgError, MapErrorCaption);
    g.GameMode = -1;
    return false;
}

std::string ChooseBackground(Game& g, const MapText& map, const std::string& path) {
    // An item that yields no usable file is not an error; the stage's picture is used instead.
    if (map.Bg) {
        std::string own = MapOwnPicture(g, *map.Bg, path);
        if (!own.empty())
            return own;
    }
    static constexpr std::array<const char*, 16> Stage20Pictures{
        "1", "2", "3", "4", "5", "5_2", "6", "6_2", "7", "8", "8_2", "8_3", "9", "11", "12", "13"};
    static constexpr std::array<const char*, 14> Stage16Pictures{"1",   "2", "3", "4",   "5",   "5_2", "6",
                                                                 "6_2", "7", "8", "8_2", "8_3", "9",   "13"};
    const PlayState& p = g.Play;
    if (p.StageNo == 20) {
        // The last picture is fixed, so this floor draws no random number.
        if (p.Floor == 20)
            return StagePicture(g, "20");
        // The bound passed to Below must equal the length of the list, here 16 and for stage 16
        // below 14; change both together.
        return StagePicture(g, Stage20Pictures[static_cast<std::size_t>(g.Rng.Below(16))]);
    }
    if (p.StageNo == 16)
        return StagePicture(g, Stage16Pictures[static_cast<std::size_t>(g.Rng.Below(14))]);
    // Stage 5 gives "5" on floor 1 and "5_2" on floor 2. User-map stages have one picture whatever
    // the floor.
    if (p.Floor <= 1 || IsUserMapStage(p.StageNo))
        return StagePicture(g, std::to_string(p.StageNo));
    return StagePicture(g, std::to_string(p.StageNo) + "_" + std::to_string(p.Floor));
}

namespace {

using MapGrid = decltype(MapText::Cells);

// The cells where a tower drew a square, as row * PlayColumns + column (from 0).
struct DrawnCells {
    std::array<std::int16_t, PlayRows * PlayColumns> At;
    std::size_t Count = 0;
};

// A tower draws its plain squares afresh at every load.
bool DrawsOnPlain(const Game& g) {
    return g.Play.StageNo == 16 || g.Play.StageNo == 20;
}

// The kind and value of every cell as the stage lays them: the random
// squares of the towers and the RAM modes drawn (in reading order), the
// rewards of a player's map taken away. `draw` false gives the cells as the
// map writes them.
MapGrid SquaresToLay(Game& g, const MapText& map, bool draw, DrawnCells& drawn) {
    using namespace MasuKind;
    const PlayState& p = g.Play;
    MapGrid cells = map.Cells;
    drawn.Count = 0;
    for (std::size_t at = 0; at < PlayRows * PlayColumns; ++at) {
        MapCell& cell = cells[at / PlayColumns][at % PlayColumns];
        std::int16_t k = cell.Kind, v = cell.Value;
        if (k == ToStart)
            v = 10;
        if (draw) {
            if (DrawsOnPlain(g) && k == Plain) {
                RandomizeMasu(g, p.StageNo == 16 ? p.Floor : p.Floor + 30, k, v);
                drawn.At[drawn.Count++] = static_cast<std::int16_t>(at);
            } else if (IsUserMapStage(p.StageNo)) {
                if (IsRewardKind(k))
                    k = Plain;
            } else if (g.RamMode != 0) {
                RandomizeMasu(g, g.RamMode + 21, k, v);
            }
        }
        cell = {k, v};
    }
    return cells;
}

// The grid of those squares, without paths.
void LaySquares(BoardGrid& board, const MapGrid& cells) {
    ClearBoard(board);
    for (int y = 0; y <= PlayRows; ++y)
        for (int x = 0; x <= PlayColumns; ++x) {
            board[y][x].X = static_cast<std::int16_t>(x);
            board[y][x].Y = static_cast<std::int16_t>(y);
        }
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayColumns; ++c) {
            const MapCell& cell = cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
            board[r][c].SetMasu(cell.Kind, cell.Value);
        }
}

// The sections in file order (a terminal computes its paths at once).
void PutSections(BoardGrid& board, const MapText& map, bool vendorsOnly = false) {
    for (const MapEntry& e : map.Entries) {
        const auto& f = e.Field;
        Masu& m = board[static_cast<std::size_t>(f[1])][static_cast<std::size_t>(f[0])];
        if (vendorsOnly && e.Section != MapSection::Vendor)
            continue;
        switch (e.Section) {
        case MapSection::Branch:
            m.SetMasuPathDirect(f[2], f[3], f[4], f[5]);
            break;
        case MapSection::Warp:
            m.WarpM = 0;
            m.WarpX = f[2];
            m.WarpY = f[3];
            break;
        case MapSection::Transport:
            m.WarpM = f[2];
            m.WarpX = f[3];
            m.WarpY = f[4];
            break;
        case MapSection::Terminal:
            SetMasuPath(board, f[0], f[1]);
            break;
        case MapSection::Vendor:
            m.pValue = f[2];
            break;
        }
    }
}

// The paths from the start, and no instruction run yet.
void FinishBoard(BoardGrid& board, int startX, int startY) {
    SetMasuPath(board, startX, startY);
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            board[y][x].Inst = 0;
}

// A whole board as the map lays it without drawing.
BoardGrid PlainBoard(Game& g, const MapText& map) {
    BoardGrid board;
    DrawnCells none;
    LaySquares(board, SquaresToLay(g, map, false, none));
    PutSections(board, map);
    FinishBoard(board, map.StartX, map.StartY);
    return board;
}

// A tower floor from the board its map lays without drawing: the squares
// drawn put on its plain squares (a drawn square is a square as a plain one
// is, so the paths stay those of the plain board), and the vendors' prices
// again. False, the board untouched, when a square drawn would show no
// picture: that board is built afresh.
bool DrawOnPlainBoard(BoardGrid& board, const BoardGrid& plain, const MapText& map, const MapGrid& squares,
                      const DrawnCells& drawn) {
    const auto square = [&](std::size_t i) -> const MapCell& {
        const auto at = static_cast<std::size_t>(drawn.At[i]);
        return squares[at / PlayColumns][at % PlayColumns];
    };
    for (std::size_t i = 0; i < drawn.Count; ++i)
        if (MasuPicture(square(i).Kind, square(i).Value) <= 0)
            return false;
    board = plain;
    for (std::size_t i = 0; i < drawn.Count; ++i) {
        const auto at = static_cast<std::size_t>(drawn.At[i]);
        board[at / PlayColumns + 1][at % PlayColumns + 1].SetMasu(square(i).Kind, square(i).Value);
    }
    PutSections(board, map, true);
    return true;
}

} // namespace

MapLoad PutMapOnBoard(Game& g, const MapText& map, const std::string& path, bool runChecks,
                      std::uint64_t serial) {
    using namespace MasuKind;
    PlayState& p = g.Play;
    BoardGrid& board = g.Board;
    if (!map.Ok())
        return MapLoad::Refused; // its coordinates may lie off the board

    // A kept map builds the same board at every load when it draws no random
    // squares: the one built the first time is copied. A tower floor keeps
    // the board its map lays without drawing, and draws on its copy.
    const bool userStage = IsUserMapStage(p.StageNo);
    const bool drawsOnPlain = serial != 0 && DrawsOnPlain(g);
    const bool keepable = serial != 0 && !DrawsOnPlain(g) && g.RamMode == 0;
    Game::BuiltBoard* built = nullptr;
    if (keepable || drawsOnPlain) {
        const auto found = g.BuiltBoards.find(path);
        if (found != g.BuiltBoards.end() && found->second.Serial == serial &&
            found->second.UserStage == userStage && found->second.DrawnOn == drawsOnPlain)
            built = &found->second;
    }
    if (built && !drawsOnPlain) {
        board = built->Board;
    } else {
        DrawnCells drawn;
        const MapGrid squares = SquaresToLay(g, map, true, drawn);
        if (built && !DrawOnPlainBoard(board, built->Board, map, squares, drawn))
            built = nullptr;
        if (!built)
            LaySquares(board, squares);
    }
    ++g.BoardVersion;
    p.StartX = map.StartX;
    p.StartY = map.StartY;
    if (runChecks && !MapCheck(g, 1, path, map.Checks[0].Cs1, map.Checks[0].Cs2))
        return MapLoad::Fatal;
    if (!built)
        PutSections(board, map);
    if (map.Name)
        SetPlayCaption(g, *map.Name);

    g.BoardBackground = ChooseBackground(g, map, path);
    g.host.SetBoardBackground(g.BoardBackground);
    p.KomaX = p.StartX;
    p.KomaY = p.StartY;
    p.StepDX = 0;
    p.StepDY = 0;
    p.Backward = false;
    if (!built) {
        FinishBoard(board, p.StartX, p.StartY);
        if (keepable)
            g.BuiltBoards[path] = Game::BuiltBoard{serial, userStage, false, board};
        else if (drawsOnPlain)
            g.BuiltBoards[path] = Game::BuiltBoard{serial, userStage, true, PlainBoard(g, map)};
    }

    if (runChecks && g.DebugMode) {
        for (int y = 1; y <= PlayRows; ++y)
            for (int x = 1; x <= PlayColumns; ++x) {
                const Masu& m = board[y][x];
                if (m.Kind() != Warp || m.Value() >= 4)
                    continue;
                bool invalid = (m.WarpX == 0 && m.WarpY == 0) || !InPlayingArea(m.WarpX, m.WarpY) ||
                               board[m.WarpY][m.WarpX].Kind() == None;
                if (invalid) {
                    ShowMessage(g, "ワープの指定が不正です。", MsgError, MapErrorCaption);
                    g.GameMode = -1;
                    return MapLoad::Fatal;
                }
            }
    }
    if (runChecks && !MapCheck(g, 2, path, map.Checks[1].Cs1, map.Checks[1].Cs2))
        return MapLoad::Fatal;
    Wait(g, 50);
    return MapLoad::Loaded;
}

MapLoad LoadMap(Game& g, const std::string& path) {
    const MapFileCache::Kept& kept = g.MapFiles.Read(path, IsUserMapStage(g.Play.StageNo));
    const MapText& read = kept.Text;
    // A player's map is played unchecked, so a warp of it that leads nowhere
    // would leave the piece stuck off the squares.
    std::optional<MapText> refused;
    if (read.Ok() && IsUserMapStage(g.Play.StageNo)) {
        std::vector<MapProblem> problems = WarpProblems(read);
        if (!problems.empty()) {
            refused = read;
            refused->Problems = std::move(problems);
        }
    }
    const MapText& map = refused ? *refused : read;
    if (!map.Ok()) {
        ShowMessage(g, DescribeMapProblems(path, map.Problems), MsgError, MapErrorCaption);
        return MapLoad::Refused;
    }
    return PutMapOnBoard(g, map, path, true, kept.Serial);
}

} // namespace kestrum
