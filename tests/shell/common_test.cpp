/*
 * Tests the small helpers that the rest of the program leans on: reading and writing numbers, text
 * width, window placement, and the messages, prompts, waits, labels and help that go through the
 * host. The pure functions are called directly. The others run on a Game tied to a ScriptedHost,
 * which hands out prepared answers in order and records what it was asked to show. A dialog
 * without a prepared answer is an error of the test itself, and one test makes sure that it is
 * noticed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/common.h"
#include "shell/game.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

// One typed text and the number it must give. PrintTo lets a failing case show the typed text
// instead of raw bytes.
struct NumberCase {
    const char* Typed;
    std::int16_t Read;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.Typed << '"'; }
};

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsAsThePromptsDo) {
    EXPECT_EQ(ReadNumber(GetParam().Typed), GetParam().Read);
}

// Reading skips leading blanks and stops at the first character that does not fit, so "7 8" is 7
// and "12abc" is 12. Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4 and 1.5 gives
// 2. Results are held within 16 bits, so 40000 becomes 32767. A full-width digit does not count as
// a digit.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadNumberTest,
    ::testing::Values(NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"2.5", 2}, NumberCase{"3.5", 4},
                      NumberCase{"-2.5", -2}, NumberCase{"  42", 42}, NumberCase{"12abc", 12},
                      NumberCase{"7 8", 7}, NumberCase{"+9", 9}, NumberCase{".5", 0}, NumberCase{"1.5x", 2},
                      NumberCase{"-", 0}, NumberCase{"32767", 32767}, NumberCase{"40000", 32767},
                      NumberCase{"-99999", -32768}, NumberCase{"99999999999999999999999999", 32767},
                      NumberCase{"\t5", 5}, NumberCase{"５", 0}));

TEST(NumberText, SignedHasABlankUnlessNegative) {
    // The blank takes the place of the minus sign, so numbers of either sign with equally many
    // digits have the same length.
    EXPECT_EQ(SignedText(12), " 12");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-3), "-3");
    EXPECT_EQ(PlainText(12), "12");
    EXPECT_EQ(PlainText(-3), "-3");
}

TEST(Max3, EarlierArgumentWinsTies) {
    int a = 5, b = 5, c = 1;
    // Addresses are compared because equal values would hide which argument came back. This works
    // only while Max3 returns a reference to its argument.
    EXPECT_EQ(&Max3(a, b, c), &a);
    int d = 1, e = 5, f = 5;
    EXPECT_EQ(&Max3(d, e, f), &e);
    EXPECT_EQ(Max3(1, 2, 3), 3);
    EXPECT_EQ(Max3(3, 1, 2), 3);
}

TEST(Swap, ExchangesValues) {
    std::string a = "x", b = "y";
    Swap(a, b);
    EXPECT_EQ(a, "y");
    EXPECT_EQ(b, "x");
}

TEST(AnsiWidth, CountsCodePage932Bytes) {
    EXPECT_EQ(AnsiWidth("あA"), 3);
    EXPECT_EQ(AnsiWidth(""), 0);
    EXPECT_EQ(AnsiWidth("ｱ"), 1); // half-width katakana is one byte
    // Seven full-width characters of two bytes each.
    EXPECT_EQ(AnsiWidth("普通のサイコロ"), 14);
    // Three characters that are easily lost between UTF-8 and code page 932; each has to count as
    // two bytes.
    EXPECT_EQ(AnsiWidth("～－①"), 6);
}

TEST(FileExists, FolderAndMissingFileGiveFalse) {
    test::TempFolder folder("kestrum_fileexists");
    const auto& dir = folder.path();
    EXPECT_FALSE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists((dir / "missing.txt").string()));
    EXPECT_FALSE(FileExists(""));
    // An empty file is enough, since only its existence is asked for.
    std::FILE* f = std::fopen((dir / "here.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(FileExists((dir / "here.txt").string()));
}

TEST(CenteredPosition, HalvesTheFreeSpace) {
    // (1920 - 800) / 2 is 560 and (1080 - 600) / 2 is 240.
    EXPECT_EQ(CenteredPosition(1920, 1080, 800, 600), std::make_pair(560, 240));
    // One spare pixel halves to 0.
    EXPECT_EQ(CenteredPosition(801, 601, 800, 600), std::make_pair(0, 0));
    // A window larger than the screen gets a negative position; it is not held at 0.
    EXPECT_EQ(CenteredPosition(600, 400, 800, 600), std::make_pair(-100, -100));
}

class DialogServices : public ::testing::Test {
  protected:
    // The host has to be declared before the game, because members are built in that order and the
    // game is given the host.
    test::ScriptedHost host;
    Game g{host};
};

TEST_F(DialogServices, MessageCaptionDefaultsToTheTitle) {
    ShowMessage(g, "こんにちは");
    ShowMessage(g, "エラー", MsgError, "再生不能");
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Caption, "Kestrum");
    EXPECT_EQ(host.Messages[1].Caption, "再生不能");
    EXPECT_EQ(host.Messages[1].Style, MsgError);
}

TEST_F(DialogServices, YesNoBoxReturnsTheAnswer) {
    host.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_EQ(ShowMessage(g, "すごろくを放棄しますか？", MsgQuestion + MsgYesNo, "ギブアップ"), ResultNo);
    EXPECT_EQ(ShowMessage(g, "もう一度？", MsgDefaultButton2 + MsgQuestion + MsgYesNo), ResultYes);
}

TEST_F(DialogServices, UnansweredYesNoFailsLoudly) {
    ::testing::TestPartResultArray failures;
    bool threw = false;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        try {
            ShowMessage(g, "はい？", MsgYesNo);
        } catch (const test::UnscriptedDialog&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("no answer for"), std::string::npos);
}

TEST_F(DialogServices, AskTextCancelGivesEmptyAndNumbersRead) {
    // Used up in order: nullopt is a cancelled prompt, and "3.5" is read as 4 because halves go to
    // the even number.
    host.TextAnswers = {std::nullopt, std::string("3.5"), std::string("")};
    EXPECT_EQ(AskText(g, "名前は？"), "");
    EXPECT_EQ(AskNumber(g, "SPを何ポイントにしますか？", "禁断のＳＰ設定（ぉ", "12"), 4);
    EXPECT_EQ(AskNumber(g, "何階？"), 0);
    ASSERT_EQ(host.Prompts.size(), 3u);
    EXPECT_EQ(host.Prompts[0].Title, "Kestrum");
    EXPECT_EQ(host.Prompts[1].Title, "禁断のＳＰ設定（ぉ");
    // The default is only offered in the prompt; the typed answer counts, not the 12.
    EXPECT_EQ(host.Prompts[1].Default, "12");
}

TEST_F(DialogServices, WaitUsesTheWaitUnit) {
    Wait(g, 0);
    EXPECT_TRUE(host.Waits.empty());
    g.WaitUnit = 10;
    Wait(g, 50);
    ASSERT_EQ(host.Waits.size(), 1u);
    // 50 units of 10 milliseconds each.
    EXPECT_EQ(host.WaitedMs(), 500);
}

TEST_F(DialogServices, SetLabelKeepsColoursNotGiven) {
    SetLabel(g, {"LabelSP"}, " 3SP", Color{0, 0, 0}, Color{128, 128, 255});
    // This call gives no colours, so the background set by the call before has to remain.
    SetLabel(g, {"LabelSP"}, " 4SP");
    EXPECT_EQ(host.Label({"LabelSP"}), " 4SP");
    EXPECT_EQ(host.Labels["LabelSP"].Back, (Color{128, 128, 255}));
    SetLabel(g, {"LabelHand", 2}, "普通のサイコロ");
    EXPECT_EQ(host.Label({"LabelHand", 2}), "普通のサイコロ");
}

// The help opens when its file is there and the desktop shows it; otherwise
// the player is told why, with the file's path.
TEST_F(DialogServices, HelpThatCannotBeShownIsToldWithItsFile) {
    // AFolder puts a directory where the help file belongs: the path exists but cannot be read,
    // which has a message of its own.
    enum class File { Missing, AFolder, Readable };
    struct Case {
        File Help;
        bool Opens;
        const char* Told; // after the path; nullptr: nothing told
    };
    const Case cases[] = {
        {File::Missing, true, "）が見つかりません。"},
        {File::AFolder, true, "）を読めません。"},
        {File::Readable, false, "）を開けませんでした。"},
        {File::Readable, true, nullptr},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no file of the case before is found.
        test::TempFolder folder("kestrum_help");
        g.Dirs.Program = folder.path();
        const std::filesystem::path file = g.Dirs.Data("help") / "kestrumhelp.htm";
        if (c.Help == File::AFolder)
            std::filesystem::create_directories(file);
        if (c.Help == File::Readable) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "<html></html>";
        }
        host.DocumentOpens = c.Opens;
        host.Messages.clear();
        host.DocumentsOpened.clear();
        // The distance from the start of the array. It is valid only because the loop variable is
        // a reference to the element and not a copy.
        const int index = static_cast<int>(&c - cases);
        EXPECT_EQ(OpenHelp(g), c.Told == nullptr) << index;
        // The desktop is asked only when the file can be read. In the first two cases it would
        // have agreed to open the document and still must not be asked.
        EXPECT_EQ(host.DocumentsOpened.size(), c.Help == File::Readable ? 1u : 0u) << index;
        if (c.Told == nullptr) {
            EXPECT_TRUE(host.Messages.empty()) << index;
            continue;
        }
        ASSERT_EQ(host.Messages.size(), 1u) << index;
        EXPECT_EQ(host.Messages[0].Text, "ヘルプのファイル（" + file.string() + c.Told) << index;
        EXPECT_EQ(host.Messages[0].Caption, "Kestrumヘルプ") << index;
        EXPECT_EQ(host.Messages[0].Style, MsgWarning) << index;
    }
}

} // namespace
} // namespace kestrum
