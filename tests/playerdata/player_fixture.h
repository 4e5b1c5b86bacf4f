// A game with its players' data folder in a fresh temporary folder, the card
// catalogue loaded, a fixed day, and helpers to read and write the files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/catalogue.h"
#include "shell/game.h"
#include "shell/textfile.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace kestrum::test {

class PlayerFixture : public ::testing::Test {
  protected:
    PlayerFixture() {
        g.Dirs.UserData = Data.path();
        g.Time.SetToday({2026, 12, 21});
        g.Rng.Seed(7);
        LoadCards(g);
        g.PlayerPath = Data / "player1";
        std::filesystem::create_directories(g.PlayerPath);
    }

    static std::string Bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    static std::vector<std::string> Lines(const std::filesystem::path& p) {
        return ReadTextLines(p).value_or(std::vector<std::string>{});
    }
    // The names in a folder, sorted.
    static std::vector<std::string> Listing(const std::filesystem::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : host.Messages)
            all += m.Text + "\n";
        return all;
    }

    TempFolder Data{"kestrum_players"};
    ScriptedHost host;
    Game g{host};
};

} // namespace kestrum::test
