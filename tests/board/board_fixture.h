// Small maps written on the spot, and a game with a scripted host whose
// program folder is a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "board/map_file.h"
#include "board/random_floors.h"
#include "shell/game.h"
#include "shell/textfile.h"
#include "support/scripted_host.h"

namespace kestrum::test {

// A map file: 16 rows of 24 blank cells, filled cell by cell, then section lines.
struct MapBuilder {
    std::array<std::string, 16> Rows;
    std::vector<std::string> Tail;

    MapBuilder() { Rows.fill(std::string(48, ' ')); }
    // The two letters of the cell at column x, row y (1-based).
    MapBuilder& Cell(int x, int y, const char (&letters)[3]) {
        Rows[static_cast<std::size_t>(y - 1)].replace(static_cast<std::size_t>(2 * (x - 1)), 2, letters);
        return *this;
    }
    // A row of cells from column 1 (up to 48 characters).
    MapBuilder& Row(int y, const std::string& cells) {
        Rows[static_cast<std::size_t>(y - 1)].replace(0, cells.size(), cells);
        return *this;
    }
    MapBuilder& Line(const std::string& line) {
        Tail.push_back(line);
        return *this;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines(Rows.begin(), Rows.end());
        lines.insert(lines.end(), Tail.begin(), Tail.end());
        return lines;
    }
};

class BoardTest : public ::testing::Test {
  protected:
    ScriptedHost host;
    Game g{host};
    std::filesystem::path Dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        Dir = std::filesystem::path(::testing::TempDir()) / ("kestrum_board_" + name);
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir / "map");
        std::filesystem::create_directories(Dir / "img");
        g.Dirs.Program = Dir;
        ASSERT_TRUE(InitRParts(g));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }

    // Writes a map (CP932, CR LF) into the map folder and returns its path.
    std::string Write(const std::string& name, const MapBuilder& map) { return Write(name, map.Lines()); }
    std::string Write(const std::string& name, const std::vector<std::string>& lines) {
        std::filesystem::path path = Dir / "map" / name;
        EXPECT_TRUE(WriteTextLines(path, lines));
        return path.string();
    }
    // Loads a map as the player's own (stage 17), where no check values apply.
    MapLoad LoadUserMap(const MapBuilder& map, const std::string& name = "user.map") {
        g.Play.StageNo = 17;
        return LoadMap(g, Write(name, map));
    }
    const Masu& At(int x, int y) const {
        return g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
};

} // namespace kestrum::test
