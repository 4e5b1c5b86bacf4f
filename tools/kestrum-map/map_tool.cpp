#include "map_tool.h"

#include <deque>
#include <filesystem>
#include <map>
#include <set>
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

// The file of floor n of a map whose first floor is `path`.
std::string FloorFile(const std::string& path, int floor) {
    std::string base = path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
    return floor == 1 ? base + ".map" : base + "_" + std::to_string(floor) + ".map";
}

} // namespace

namespace {

// The squares reached from the start: forwards along the paths, through the
// warps of each board and the transports to other floors, every floor loaded
// as the game would load it. True when one of them is a goal.
bool ReachesAGoal(const Game& first, const std::string& path, const std::string& programDir) {
    std::map<int, std::unique_ptr<LoadedMap>> others;
    auto floorGame = [&](int floor) -> const Game* {
        if (floor == 1)
            return &first;
        auto it = others.find(floor);
        if (it == others.end()) {
            LoadOptions user;
            user.Stage = 17;
            user.Floor = static_cast<std::int16_t>(floor);
            it = others.emplace(floor, LoadForTool(FloorFile(path, floor), user, programDir)).first;
        }
        return it->second->Ok() ? it->second->G.get() : nullptr;
    };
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
        const Game& g = *floorGame(floor);
        const Masu& m = At(g, x, y);
        if (m.Kind() == MasuKind::Goal)
            return true;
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
    return false;
}

} // namespace

MapReport CheckMap(const std::string& path, const std::string& programDir) {
    LoadOptions user;
    user.Stage = 17;
    auto map = LoadForTool(path, user, programDir);
    MapReport report;
    if (!map->Ok()) {
        report.Problems = map->Text.Problems;
        return report;
    }
    const Game& g = *map->G;
    if (map->Text.Bg && MapOwnPicture(g, *map->Text.Bg, path).empty())
        report.Warnings.push_back(
            {map->Text.BgLine,
             "*BG の絵「" + *map->Text.Bg +
                 "」がないか、マップから使えない場所にあります（使えるのはマップと同じフォルダか、"
                 "ゲームの img フォルダの中の絵です）。ゲームではステージの背景になります。"});
    // Warps on this board, as the game refuses them; then the other kinds.
    std::vector<MapProblem>& problems = report.Problems;
    problems = WarpProblems(map->Text);
    bool floorWarp = false;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& m = At(g, x, y);
            if (m.Kind() != MasuKind::Warp || m.WarpM == 0)
                continue;
            if (m.WarpM == -1) {
                problems.push_back(
                    {0, "ワープ " + Pos(x, y) +
                            " は「次の階」（-1）を指していますが、自作マップには次の階がありません。"});
            } else {
                floorWarp = true;
                std::string other = FloorFile(path, m.WarpM);
                MapText floor = ReadMapFile(other);
                if (!floor.Ok())
                    problems.push_back({0, "ワープ " + Pos(x, y) + " の行き先の階 " +
                                               std::to_string(m.WarpM) + " のマップ " + other +
                                               " を読み込めません。"});
                else if (floor
                             .Cells[static_cast<std::size_t>(m.WarpY - 1)]
                                   [static_cast<std::size_t>(m.WarpX - 1)]
                             .Kind == MasuKind::None)
                    problems.push_back({0, "ワープ " + Pos(x, y) + " の行き先 " + Pos(m.WarpX, m.WarpY) +
                                               " は " + other + " ではマスがありません。"});
            }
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

    // A goal: on this board, or on a floor that a way from the start leads to.
    bool anyGoal = false;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x)
            anyGoal |= At(g, x, y).Kind() == MasuKind::Goal;
    if (!anyGoal && !floorWarp)
        problems.push_back({0, "あがりのマス（G）がありません。"});
    else if (!ReachesAGoal(g, path, programDir))
        problems.push_back({0, "ふりだし " + Pos(g.Play.StartX, g.Play.StartY) +
                                   " から道とワープをたどっても、あがりに着きません。"});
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
