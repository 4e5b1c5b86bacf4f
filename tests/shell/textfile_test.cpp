#include <gtest/gtest.h>

#include <filesystem>

#include "shell/textfile.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    test::TempFolder Folder{"kestrum_text"};
    const fs::path& Dir = Folder.path();
};

TEST_F(TextFileTest, WritesCp932WithCrLf) {
    fs::path f = Dir / "a.txt";
    ASSERT_TRUE(WriteTextLines(f, {"あ", "A\\B"}));
    auto bytes = ReadFileBytes(f);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string("\x82\xA0\r\nA\\B\r\n"));
    EXPECT_FALSE(fs::exists(Dir / "a.txt.tmp"));
}

TEST_F(TextFileTest, RoundTripsTheGamesOwnSigns) {
    fs::path f = Dir / "b.txt";
    std::vector<std::string> lines = {"ぶらっくろ～たす", "－①", "ｱｲｳ", "", "Ver. 2.06"};
    ASSERT_TRUE(WriteTextLines(f, lines));
    auto back = ReadTextLines(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, lines);
}

TEST_F(TextFileTest, ReadsEveryLineEndAndALastLineWithoutOne) {
    fs::path f = Dir / "c.txt";
    ASSERT_TRUE(WriteFileBytes(f, "one\r\ntwo\nthree\rfour"));
    auto lines = ReadTextLines(f);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST_F(TextFileTest, BrokenBytesBecomeReplacementCharacters) {
    fs::path f = Dir / "d.txt";
    ASSERT_TRUE(WriteFileBytes(f, std::string("a\x82\r\n\xFF\xFE"
                                              "b\x82",
                                              9)));
    auto lines = ReadTextLines(f);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].substr(0, 1), "a");
    EXPECT_NE((*lines)[1].find('b'), std::string::npos);
}

TEST_F(TextFileTest, MissingFileAndFolderGiveNothing) {
    EXPECT_FALSE(ReadTextLines(Dir / "none.txt"));
    EXPECT_FALSE(ReadTextLines(Dir));
    ASSERT_TRUE(WriteFileBytes(Dir / "empty.txt", ""));
    auto empty = ReadTextLines(Dir / "empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(TextFileTest, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteTextLines(Dir / "no" / "such" / "x.txt", {"a"}));
}

} // namespace
} // namespace kestrum
