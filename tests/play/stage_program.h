// A program folder for the tests that play whole stages: map/ holds a fixture
// (line.map unless told) as the map of stage 1 and as the four first floors of
// the towers, and the game takes their check values as those of shipped maps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board/map_text.h"
#include "board/shipped_map_checks.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum::test {

inline const std::string LineMap = std::string(KESTRUM_SOURCE_DIR) + "/tests/play/fixtures/line.map";
// A road with a bypass below it, whose two ends are forks.
inline const std::string ForkMap = std::string(KESTRUM_SOURCE_DIR) + "/tests/play/fixtures/fork.map";

class StageProgram {
  public:
    // Names (without ".map") under which the fixture is put into map/.
    explicit StageProgram(Game& g,
                          std::vector<std::string> names = {"1", "12", "16_11", "16_12", "16_13", "16_14"},
                          const std::string& fixture = LineMap)
        : Names(std::move(names)) {
        std::filesystem::create_directories(Folder / "map");
        const MapText map = ReadMapFile(fixture);
        for (const std::string& name : Names) {
            std::filesystem::copy_file(fixture, Folder / "map" / (name + ".map"));
            Checks.push_back({nullptr, map.Checks[0], map.Checks[1]});
        }
        for (std::size_t i = 0; i < Names.size(); ++i)
            Checks[i].Name = Names[i].c_str();
        g.Dirs.Program = Folder.path();
        g.ShippedMaps = Checks;
    }

    std::filesystem::path Map(const std::string& name) const { return Folder / "map" / (name + ".map"); }

    TempFolder Folder{"kestrum_stage"};

  private:
    std::vector<std::string> Names;
    std::vector<ShippedMapChecks> Checks;
};

} // namespace kestrum::test
