#include "map_tool.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "board/map_file.h"
#include "board/masu.h"
#include "board/random_floors.h"

namespace kestrum::maptool {

namespace fs = std::filesystem;

std::unique_ptr<LoadedMap> LoadForTool(const std::string& path, const LoadOptions& options,
                                       const std::string& programDir) {
    auto map = std::make_unique<LoadedMap>();
    map->G = std::make_unique<Game>(map->Host);
    Game& g = *map->G;
    g.Dirs.Program = programDir;
    g.WaitUnit = 0;
    g.Rng.Seed(options.Seed);
    g.Play.StageNo = options.Stage;
    g.Play.Floor = options.Floor;
    g.RamMode = options.Ram;
    g.Play.MapBase = path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
    map->Text = ReadMapFile(path);
    if (!map->Ok())
        return map;
    if (!InitRParts(g)) {
        map->Text.Problems.push_back({0, "乱数表が壊れています。"});
        return map;
    }
    PutMapOnBoard(g, map->Text, path, false);
    return map;
}

namespace {

std::string Pos(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

const Masu& At(const Game& g, int x, int y) {
    return g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

bool IsSquare(const Game& g, int x, int y) {
    return InPlayingArea(x, y) && At(g, x, y).Exists();
}

// What the reading of a map's text puts for a byte that is not CP932.
constexpr const char* Replacement = "\xEF\xBF\xBD";

// Pictures bigger than this are no background of a board of 609 x 417 dots.
constexpr std::uintmax_t LargestPicture = 16u << 20;

// Why the file is no picture the board can show, ending in "。"; "" when it
// begins as a BMP, PNG, JPEG or GIF picture does and is not too big.
std::string PictureProblem(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec)
        return "読めません。";
    if (size > LargestPicture)
        return "大きすぎます（" + std::to_string(size >> 20) + " MB。背景の絵は " +
               std::to_string(LargestPicture >> 20) + " MB までです）。";
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
    for (std::string_view magic :
         {std::string_view("BM"), std::string_view("\x89PNG\r\n\x1a\n", 8), std::string_view("\xFF\xD8\xFF"),
          std::string_view("GIF87a"), std::string_view("GIF89a")})
        if (start.starts_with(magic))
            return "";
    return "絵のファイルではありません（BMP、PNG、JPEG、GIF のどれでもありません）。";
}

// The file of floor n of the maps whose first floor is `base` + ".map".
std::string FloorFile(const std::string& base, int floor) {
    return floor == 1 ? base + ".map" : base + "_" + std::to_string(floor) + ".map";
}

std::string WithoutExtension(const std::string& path) {
    return path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
}

bool IsTower(std::int16_t stage) {
    return stage == 16 || stage == 20;
}

bool IsOwnMap(std::int16_t stage) {
    return stage >= 17 && stage <= 19;
}

// Where a map file sits among the floors of its stage: the first floor's
// name without ".map", and the floor the file is. A player's own map is the
// first floor of its own name; a shipped stage's floors are "N.map" and
// "N_k.map" beside each other. Floor 0 when the name is not one of them.
struct FloorPlace {
    std::string Base;
    int Floor = 1;
};

FloorPlace PlaceOf(const std::string& path, std::int16_t stage) {
    if (IsOwnMap(stage) || IsTower(stage))
        return {WithoutExtension(path), 1};
    const fs::path file(path);
    const std::string number = std::to_string(stage);
    const std::string base = (file.parent_path() / number).string();
    const std::string stem = file.stem().string();
    if (file.extension() != ".map")
        return {base, 0};
    if (stem == number)
        return {base, 1};
    const std::string floorPrefix = number + "_";
    if (!stem.starts_with(floorPrefix))
        return {base, 0};
    const std::string digits = stem.substr(floorPrefix.size());
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return {base, 0};
    const int floor = std::stoi(digits);
    return {base, floor >= 2 ? floor : 0};
}

// What the way from the start found: whether it reaches a goal (on a tower
// floor, a goal or the stairs up), and the floors it passed through.
struct Walk {
    bool Reaches = false;
    std::set<int> Floors;
};

// The squares reached from the start of floor 1: forwards along the paths,
// through the warps of each board and the transports to other floors, every
// floor loaded as the game would load it on `stage`. A tower floor is left by
// its stairs (a warp to the next floor), which counts as reaching its end.
// The whole way is walked, so that the floors it passes are all known.
Walk WalkFromStart(const Game& first, const std::string& base, std::int16_t stage,
                   const std::string& programDir) {
    const bool tower = IsTower(stage);
    std::map<int, std::unique_ptr<LoadedMap>> others;
    auto floorGame = [&](int floor) -> const Game* {
        if (floor == 1)
            return &first;
        auto it = others.find(floor);
        if (it == others.end()) {
            LoadOptions options;
            options.Stage = stage;
            options.Floor = static_cast<std::int16_t>(floor);
            it = others.emplace(floor, LoadForTool(FloorFile(base, floor), options, programDir)).first;
        }
        return it->second->Ok() ? it->second->G.get() : nullptr;
    };
    Walk walk;
    std::set<std::tuple<int, int, int>> seen;
    std::deque<std::tuple<int, int, int>> queue;
    auto visit = [&](int floor, int x, int y) {
        const Game* g = floorGame(floor);
        if (g && IsSquare(*g, x, y) && seen.emplace(floor, x, y).second)
            queue.emplace_back(floor, x, y);
    };
    visit(1, first.Play.StartX, first.Play.StartY);
    while (!queue.empty()) {
        auto [floor, x, y] = queue.front();
        queue.pop_front();
        walk.Floors.insert(floor);
        const Game& g = *floorGame(floor);
        const Masu& m = At(g, x, y);
        if (m.Kind() == MasuKind::Goal || (tower && m.Kind() == MasuKind::Warp && m.WarpM != 0))
            walk.Reaches = true;
        if (m.Kind() == MasuKind::Warp) {
            if (m.WarpM == 0)
                visit(floor, m.WarpX, m.WarpY);
            else if (m.WarpM >= 1)
                visit(m.WarpM, m.WarpX, m.WarpY);
        }
        for (int d = 0; d < 4; ++d) {
            std::int16_t code = m.MasuPath(d);
            if (code == PathForward || code == PathBoth)
                visit(floor, x + DirX[d], y + DirY[d]);
        }
    }
    return walk;
}

} // namespace

MapReport CheckMap(const std::string& path, const std::string& programDir, std::int16_t stage) {
    MapReport report;
    const FloorPlace place = PlaceOf(path, stage);
    if (place.Floor == 0) {
        report.Problems.push_back({0, "すごろく場 " + std::to_string(stage) + " のマップの名前は " +
                                          std::to_string(stage) + ".map か " + std::to_string(stage) +
                                          "_階.map（階は 2 から）です。"});
        return report;
    }
    LoadOptions options;
    options.Stage = stage;
    options.Floor = static_cast<std::int16_t>(place.Floor);
    auto map = LoadForTool(path, options, programDir);
    if (!map->Ok()) {
        report.Problems = map->Text.Problems;
        return report;
    }
    const Game& g = *map->G;
    const bool tower = IsTower(stage);
    if (map->Text.Bg && MapOwnPicture(g, *map->Text.Bg, path).empty())
        report.Warnings.push_back(
            {map->Text.BgLine,
             "*BG の絵「" + *map->Text.Bg +
                 "」がないか、マップから使えない場所にあります（使えるのはマップと同じフォルダか、"
                 "ゲームの img フォルダの中の絵です）。ゲームではステージの背景になります。"});
    if (map->Text.Bg) {
        const std::string picture = MapOwnPicture(g, *map->Text.Bg, path);
        const std::string what = picture.empty() ? "" : PictureProblem(picture);
        if (!what.empty())
            report.Warnings.push_back({map->Text.BgLine, "*BG の絵「" + *map->Text.Bg + "」は" + what +
                                                             "ゲームでは盤の背景が灰色になります。"});
    }
    if (map->Text.Name) {
        const std::string& name = *map->Text.Name;
        if (name.find('\0') != std::string::npos)
            report.Warnings.push_back(
                {0, "*NAME に NUL 文字（0 のバイト）があります。ウィンドウの題には使えない文字です。"});
        if (name.find(Replacement) != std::string::npos)
            report.Warnings.push_back(
                {0, "*NAME に Shift_JIS（CP932）の文字でないバイトがあります。ウィンドウの題では「" +
                        std::string(Replacement) + "」になります。"});
    }
    // Warps on this board, as the game refuses them; then the other kinds.
    std::vector<MapProblem>& problems = report.Problems;
    problems = WarpProblems(map->Text);
    bool floorWarp = false;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& m = At(g, x, y);
            if (m.Kind() != MasuKind::Warp || m.WarpM == 0)
                continue;
            floorWarp = true;
            if (tower)
                continue; // every floor change of a tower climbs to a floor drawn at random
            if (m.WarpM == -1) {
                problems.push_back({0, "ワープ " + Pos(x, y) + " は「次の階」（-1）を指していますが、" +
                                           (IsOwnMap(stage) ? std::string("自作マップ")
                                                            : "すごろく場 " + std::to_string(stage)) +
                                           "には次の階がありません。"});
                continue;
            }
            std::string other = FloorFile(place.Base, m.WarpM);
            MapText floor = ReadMapFile(other);
            if (!floor.Ok())
                problems.push_back({0, "ワープ " + Pos(x, y) + " の行き先の階 " + std::to_string(m.WarpM) +
                                           " のマップ " + other + " を読み込めません。"});
            else if (floor.Cells[static_cast<std::size_t>(m.WarpY - 1)][static_cast<std::size_t>(m.WarpX - 1)]
                         .Kind == MasuKind::None)
                problems.push_back({0, "ワープ " + Pos(x, y) + " の行き先 " + Pos(m.WarpX, m.WarpY) + " は " +
                                           other + " ではマスがありません。"});
        }

    // Passages given by *BRANCH that lead to no square: the game takes them
    // for no way at all, which is seldom what the author meant.
    static constexpr const char* Ways[4] = {"上", "下", "左", "右"};
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& m = At(g, x, y);
            if (!m.Exists() || !m.Branch)
                continue;
            for (int d = 0; d < 4; ++d) {
                const std::int16_t code = m.MasuPath(d);
                if ((code == PathBack || code == PathForward || code == PathBoth) &&
                    !IsSquare(g, x + DirX[d], y + DirY[d]))
                    problems.push_back({0, Pos(x, y) + " の" + Ways[d] + "への道の先にマスがありません。"});
            }
        }

    // A goal: on this board, or on a floor that a way from the start leads
    // to. A later floor of a stage is walked from the start of its first
    // floor; a tower floor ends at its stairs as well as at a goal.
    bool anyGoal = false;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            anyGoal |= At(g, x, y).Kind() == MasuKind::Goal;
    if (!anyGoal && !floorWarp) {
        problems.push_back({0, tower ? "あがりのマス（G）も上の階へのワープもありません。"
                                     : "あがりのマス（G）がありません。"});
        return report;
    }
    if (place.Floor == 1) {
        if (!WalkFromStart(g, place.Base, stage, programDir).Reaches)
            problems.push_back(
                {0, "ふりだし " + Pos(g.Play.StartX, g.Play.StartY) + " から道とワープをたどっても、" +
                        (tower ? "あがりにも上の階にも着きません。" : "あがりに着きません。")});
        return report;
    }
    LoadOptions firstOptions;
    firstOptions.Stage = stage;
    auto first = LoadForTool(FloorFile(place.Base, 1), firstOptions, programDir);
    if (!first->Ok()) {
        problems.push_back({0, "1 階のマップ " + FloorFile(place.Base, 1) + " を読み込めません。"});
        return report;
    }
    const Walk walk = WalkFromStart(*first->G, place.Base, stage, programDir);
    if (!walk.Floors.contains(place.Floor))
        report.Warnings.push_back({0, "1 階のふりだしから道とワープをたどっても、この階 (" +
                                          std::to_string(place.Floor) + " 階) には着きません。"});
    if (!walk.Reaches)
        problems.push_back({0, "1 階のふりだしから道とワープをたどっても、あがりに着きません。"});
    return report;
}

std::string RefusedOutput(const std::string& out, const std::string& input) {
    std::error_code ec;
    const fs::file_status status = fs::status(out, ec);
    if (!fs::exists(status))
        return "";
    if (!fs::is_regular_file(status))
        return "出力先 " + out + " はふつうのファイルではありません。";
    if (fs::equivalent(out, input, ec))
        return "出力先 " + out + " は読み込むマップと同じファイルです。";
    return "";
}

nlohmann::ordered_json DumpBoard(const LoadedMap& map) {
    using nlohmann::ordered_json;
    const Game& g = *map.G;
    ordered_json out;
    out["start"] = {g.Play.StartX, g.Play.StartY};
    out["name"] = map.Text.Name ? ordered_json(*map.Text.Name) : ordered_json(nullptr);
    out["bg"] = map.Text.Bg ? ordered_json(*map.Text.Bg) : ordered_json(nullptr);
    out["checks"] = {{map.Text.Checks[0].Cs1, map.Text.Checks[0].Cs2},
                     {map.Text.Checks[1].Cs1, map.Text.Checks[1].Cs2}};
    ordered_json cells = ordered_json::array();
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& m = At(g, x, y);
            if (!m.Exists())
                continue;
            ordered_json cell;
            cell["x"] = x;
            cell["y"] = y;
            cell["kind"] = m.Kind();
            cell["value"] = m.Value();
            cell["ptn"] = m.MasuPtn;
            cell["path"] = {m.MasuPath(0), m.MasuPath(1), m.MasuPath(2), m.MasuPath(3)};
            cell["warp"] = {m.WarpM, m.WarpX, m.WarpY};
            cells.push_back(std::move(cell));
        }
    out["cells"] = std::move(cells);
    return out;
}

} // namespace kestrum::maptool
