/*
 * Runs a ReportingHost through message, prompt, branch, choice, pile and hand dialogs and checks
 * both the answers and the report file. No window needs a player: a call returns its fixed answer
 * and leaves one line in the report, and the lines are compared at the end in call order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/reporting_host.h"
#include "shell/common.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

// getline drops the line ends; a file that cannot be opened gives an empty list, which fails the
// comparison.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The program's own tests run without a player: every dialog is reported and
// gets the answer of the headless host, the cautious one, whatever button
// is the default.
TEST(ReportingHostTest, ReportsEveryDialogAndAnswersAsTheHeadlessHost) {
    test::TempFolder folder("kestrum_reporting_host");
    const std::filesystem::path report = folder / "report.txt";
    ReportingHost host(report.string());
    Game g(host);

    EXPECT_EQ(ShowMessage(g, "ゲームを中断しますか？", MsgQuestion | MsgYesNo, "出口"), ResultNo)
        << "a question is not agreed to because Yes is its default button";
    EXPECT_EQ(ShowMessage(g, "二行目\r\nまで", MsgOk), ResultOk);
    EXPECT_EQ(host.AskText("名前は？", "Kestrum", "たろう"), std::nullopt);
    // Directions 1 and 3 are open; the answer is the first open one, and the report draws them as
    // arrows.
    EXPECT_EQ(host.AskBranchDirection({false, true, false, true}, 0), 1);
    EXPECT_EQ(host.AskWhich("どっちを取る？", " 5", " 3"), 1);
    PileWindow pile;
    pile.Caption = "山札";
    pile.Prompt = "山札の中身です";
    EXPECT_EQ(host.ShowPileWindow(pile), -1);
    HandWindow hand;
    hand.Caption = "手札";
    hand.Prompt = "捨てるカードを選んでください";
    // Only this slot is filled, so the answer 2 is the slot's index and not the card number 7.
    hand.Slots[2].Card = 7;
    EXPECT_EQ(host.ShowHandWindow(hand), 2);

    // The host still exists here, so its lines must already have reached the file. The line break
    // inside the second message is written as a backslash and n, keeping one line per dialog.
    EXPECT_EQ(Lines(report), (std::vector<std::string>{
                                 "message: 出口: ゲームを中断しますか？",
                                 "message: Kestrum: 二行目\\nまで",
                                 "prompt: Kestrum: 名前は？",
                                 "branch: ↓ →",
                                 "which: どっちを取る？:  5 /  3",
                                 "pile window: 山札: 山札の中身です",
                                 "hand window: 手札: 捨てるカードを選んでください",
                             }));
}

} // namespace
} // namespace kestrum
