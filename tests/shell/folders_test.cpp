/*
 * Checks where DataFolderFor looks for the game data, using real folders below a temporary root.
 * Each case creates some of the possible folders, and the answer has to be the program's own
 * folder or the installed one.
 */
#include "shell/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// One arrangement of folders; Name becomes part of the test's name.
struct DataCase {
    const char* Name;
    bool MapBeside;       // bin/map exists
    bool InstalledData;   // share/games/kestrum exists
    bool InstalledMap;    // share/games/kestrum/map exists
    const char* Expected; // below the root
};

class DataFolderTest : public ::testing::TestWithParam<DataCase> {};

// The program in root/bin; an installed data folder at root/share/games/kestrum.
TEST_P(DataFolderTest, FindsTheDataBesideTheProgramThenInstalled) {
    const DataCase& c = GetParam();
    test::TempFolder root("kestrum_data_folder");
    const fs::path bin = root / "bin", share = root.path() / "share" / "games" / "kestrum";
    fs::create_directories(bin);
    if (c.MapBeside)
        fs::create_directories(bin / "map");
    if (c.InstalledData)
        fs::create_directories(share);
    if (c.InstalledMap)
        fs::create_directories(share / "map");
    // Paths compare by their parts, so the answer must come without the ".." that the relative
    // path brings in.
    EXPECT_EQ(DataFolderFor(bin, "../share/games/kestrum"), root / c.Expected);
}

// The map folder decides, not the data folder around it. A map beside the program wins even over a
// full installation, and an installed folder without a map is passed over for bin.
INSTANTIATE_TEST_SUITE_P(Layouts, DataFolderTest,
                         ::testing::Values(DataCase{"BuildTree", true, false, false, "bin"},
                                           DataCase{"BesideWins", true, true, true, "bin"},
                                           DataCase{"Installed", false, true, true, "share/games/kestrum"},
                                           DataCase{"InstalledWithoutMaps", false, true, false, "bin"},
                                           DataCase{"Nothing", false, false, false, "bin"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DataFolder, WithoutAnInstalledLayoutIsTheProgramFolder) {
    test::TempFolder root("kestrum_data_folder");
    // The program folder is the answer even though it holds no map.
    EXPECT_EQ(DataFolderFor(root.path(), ""), root.path());
}

} // namespace
} // namespace kestrum
