#include "board/map_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

#include "board_fixture.h"
#include "shell/common.h"

namespace kestrum::test {
namespace {

using namespace MasuKind;

// A start at (1, 1) with a path to the right.
MapBuilder SmallMap() {
    // A cell is two characters wide, so the start lands on column 1 and the goal on column 4. The
    // other rows stay blank, and *END is the 17th line, at index 16, which the tests for damaged
    // files rely on.
    MapBuilder m;
    m.Row(1, "S [ [ G ");
    m.Line("*END");
    return m;
}

// ---- the value letters and the cells

struct CellCase {
    const char* Letters;
    std::int16_t Kind, Value, Picture;
};
// googletest finds this overload by the namespace of its argument, so it has to stay in the
// namespace of CellCase.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << "'" << c.Letters << "'_kind" << c.Kind << "_value" << c.Value;
}

// TEST_P needs both bases: the board fixture is already a googletest test class, so the parameter
// comes in through WithParamInterface, which adds no second test base.
class MapCellTest : public BoardTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(MapCellTest, ACellGivesItsSquare) {
    MapBuilder m = SmallMap();
    char letters[3] = {GetParam().Letters[0], GetParam().Letters[1], 0};
    // Rows counts from 0, so this overwrites the cell at (1, 2), below the start. The start itself
    // must stay, since a map without one is refused. The zero at the end of letters is needed
    // because replace takes a C string here.
    m.Rows[1].replace(0, 2, letters);
    g.Play.StageNo = 1;
    g.DebugMode = true; // shows the check values instead of comparing them
    host.YesNoAnswers.clear();
    ASSERT_EQ(LoadMap(g, Write("cell.map", m)), MapLoad::Loaded);
    EXPECT_EQ(At(1, 2).Kind(), GetParam().Kind);
    EXPECT_EQ(At(1, 2).Value(), GetParam().Value);
    EXPECT_EQ(At(1, 2).MasuPtn, GetParam().Picture);
}

// The second letter is the value: a digit counts as itself, capitals go on from A = 10 to Z = 35,
// '!' gives 100, '$' gives 999 and the small 'a' gives 0. ToStart holds 10 whatever its letter,
// and a blank kind still keeps its value. The picture can depend on the value too: a forward 3 has
// picture 6, but forward 0 and forward 100 have 10.
INSTANTIATE_TEST_SUITE_P(Letters, MapCellTest,
                         ::testing::Values(CellCase{"+!", Forward, 100, 10}, CellCase{"g$", Gate, 999, 38},
                                           CellCase{"+a", Forward, 0, 10}, CellCase{"+3", Forward, 3, 6},
                                           CellCase{"-Z", Back, 35, 17}, CellCase{"tA", TrashDeck, 10, 21},
                                           CellCase{"@1", ToStart, 10, 18}, CellCase{"@$", ToStart, 10, 18},
                                           CellCase{" 5", None, 5, 0}, CellCase{"..", None, 0, 0},
                                           CellCase{"W5", Warp, 5, 37}, CellCase{"|1", Secret, 1, 41},
                                           CellCase{"!1", RoomTreasure, 1, 42},
                                           CellCase{"U9", UnhappyMasu, 9, 50}, CellCase{"d0", SpMinus, 0, 24},
                                           CellCase{"s9", SpPlus, 9, 22}));

// The grid check of a map holding only a ToStart cell "@1" at (1, 1) and the
// start at (2, 1), worked out by hand: every empty cell adds (r + c) twice to
// the exclusive or and nothing to the sum, so only the two cells count.
// cs1 = (1+6+1) ^ (1+1+1) ^ (1+2+2) ^ (1+0+2) = 8 ^ 3 ^ 5 ^ 3 = 13
// cs2 = (1+1) * (6+1) + (1+2) * (2+0) = 20
TEST_F(BoardTest, ToStartIsTenOnTheBoardWhileTheCheckUsesTheValueAsRead) {
    MapBuilder m;
    m.Row(1, "@1S ");
    m.Line("*END");
    MapText text = ParseMapLines(m.Lines());
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text.Checks[0], (MapCheckPair{13, 20}));

    m.Row(1, "@7S ");
    // With a 7 the pair becomes cs1 = 8 ^ 9 ^ 5 ^ 3 = 7 and cs2 = 2 * (6 + 7) + 6 = 32. Were the
    // fixed 10 of the board used in the sum, both maps would give the same pair.
    EXPECT_NE(ParseMapLines(m.Lines()).Checks[0], text.Checks[0]);
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    EXPECT_EQ(At(1, 1).Kind(), ToStart);
    EXPECT_EQ(At(1, 1).Value(), 10);
}

// The section check, by hand: *WARP 3, 1, 2, 1 gives cs1 (3+2) ^ (1+1) = 7
// and cs2 (1+2) * (3+1) = 12; *VENDOR 2, 1, 9 adds 2+1+9 = 12 to the
// exclusive or (7 ^ 12 = 11) and (2+1) * 9 = 27 to the sum.
TEST_F(BoardTest, SectionChecksFollowTheEntriesAsRead) {
    MapBuilder m;
    m.Row(1, "S v1W1");
    // Items form one stream across lines, so the numbers of *VENDOR may stand on the line after
    // it.
    m.Line("*WARP,3,1,2,1").Line("*VENDOR").Line("2, 1, 9").Line("*TERMINAL,3,1").Line("*END");
    MapText text = ParseMapLines(m.Lines());
    ASSERT_TRUE(text.Ok());
    // 12 + 27 = 39 is used up by the warp and the vendor, so the *TERMINAL entry is kept in
    // Entries but adds nothing to either number.
    EXPECT_EQ(text.Checks[1], (MapCheckPair{11, 39}));
    ASSERT_EQ(text.Entries.size(), 3u);
    EXPECT_EQ(text.Entries[2].Section, MapSection::Terminal);
}

// The grid is read from the top row down, so (3, 5) overwrites (1, 2) as the start and takes the
// piece with it. Two start squares are no reason to refuse a map.
TEST_F(BoardTest, TheLaterOfTwoStartSquaresIsTheStart) {
    MapBuilder m;
    m.Row(2, "S [ [ ");
    m.Row(5, "[ [ S ");
    m.Line("*END");
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    EXPECT_EQ(g.Play.StartX, 3);
    EXPECT_EQ(g.Play.StartY, 5);
    EXPECT_EQ(g.Play.KomaX, 3);
    EXPECT_EQ(g.Play.KomaY, 5);
    EXPECT_EQ(At(1, 2).Kind(), Start); // still a start square, just not the start
}

TEST_F(BoardTest, ABranchSquareKeepsItsCodesAndItsNeighboursMirrorThem) {
    //   column 2 3 4, rows 1..3: a cross around (3, 2)
    MapBuilder m;
    m.Row(1, "    [ ");
    m.Row(2, "S [ [ [ ");
    m.Row(3, "    G ");
    // After the position come the codes in the order up, down, left, right. The neighbours get
    // them as seen from the other side: 1 and 2 change places, while 0 and 3 stay the same.
    m.Line("*BRANCH").Line("3,2, 3,0,1,2").Line("*END");
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    const Masu& b = At(3, 2);
    EXPECT_TRUE(b.Branch);
    EXPECT_EQ(b.MasuPath(DirUp), 3);
    EXPECT_EQ(b.MasuPath(DirDown), 0);
    EXPECT_EQ(b.MasuPath(DirLeft), 1);
    EXPECT_EQ(b.MasuPath(DirRight), 2);
    EXPECT_EQ(At(2, 2).MasuPath(DirRight), 2); // faces the 1 of the branch
    EXPECT_EQ(At(4, 2).MasuPath(DirLeft), 1);  // faces the 2
    EXPECT_EQ(At(3, 3).MasuPath(DirUp), 0);    // the goal below is cut off
    EXPECT_EQ(At(3, 1).MasuPath(DirDown), 3);
    EXPECT_FALSE(At(2, 2).Branch);
}

TEST_F(BoardTest, ATerminalComputesTheSquaresOnlyAWarpReaches) {
    MapBuilder m;
    // Six blanks are three empty cells, so this row begins at column 4, the target of the warp. No
    // square joins it to the start, so only the *TERMINAL entry gives the path computation a place
    // to begin here.
    m.Row(1, "S W1");
    m.Row(8, "      [ [ G ");
    m.Line("*WARP, 2, 1, 4, 8").Line("*TERMINAL, 4, 8").Line("*END");
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).WarpM, 0);
    EXPECT_EQ(At(2, 1).WarpX, 4);
    EXPECT_EQ(At(2, 1).WarpY, 8);
    EXPECT_EQ(At(5, 8).MasuPath(DirRight), PathBoth);
    EXPECT_EQ(At(6, 8).MasuPath(DirLeft), PathBoth);
}

TEST_F(BoardTest, TransportAndVendorEntries) {
    MapBuilder m;
    m.Row(1, "S W5v1");
    // The target (0, 0) of the transport is off the board and still accepted, as it is not a
    // position on this board. The 9 of the vendor entry replaces the 1 read from "v1".
    m.Line("*TRANSPORT, 2, 1, -1, 0, 0").Line("*VENDOR, 3, 1, 9").Line("*END");
    g.Play.StageNo = 3; // a stage whose map keeps its shops
    g.DebugMode = true;
    ASSERT_EQ(LoadMap(g, Write("3.map", m)), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).WarpM, -1);
    EXPECT_EQ(At(3, 1).Kind(), Shop);
    EXPECT_EQ(At(3, 1).Value(), 9);
}

TEST_F(BoardTest, ListInputTakesQuotedItemsAndSkipsStrayOnes) {
    MapBuilder m = SmallMap();
    // Drops the *END of SmallMap; otherwise the lines added below would come after the end and not
    // be read.
    m.Tail.clear();
    // Items before a known section are skipped, and so is an unknown section with its numbers. A
    // comma inside quotes belongs to the name, while the 7 behind the closing quote is dropped.
    m.Line("5, stray, *NOSUCH, 1, 2")
        .Line("*NAME,\"北の島, 二日目\"  , 7")
        .Line("  *BG , img\\none.bmp")
        .Line("*END");
    MapText text = ParseMapLines(m.Lines());
    ASSERT_TRUE(text.Ok()) << DescribeMapProblems("x", text.Problems);
    EXPECT_TRUE(text.Entries.empty());
    EXPECT_EQ(text.Name, "北の島, 二日目");
    EXPECT_EQ(text.Bg, "img\\none.bmp");
}

TEST_F(BoardTest, AnythingAfterTheEndIsNotRead) {
    MapBuilder m = SmallMap();
    // SmallMap already ends in *END, so both lines stand behind it. Read as an entry, the warp
    // would be a problem twice over: it has three numbers of four, and they lie off the board.
    m.Line("*WARP, 99, 99, 99").Line("\"unclosed");
    MapText text = ParseMapLines(m.Lines());
    EXPECT_TRUE(text.Ok());
    EXPECT_TRUE(text.Entries.empty());
}

TEST_F(BoardTest, CommentsAfterTheGridAreIgnored) {
    MapBuilder m = SmallMap();
    // The text goes behind the 24 cells, that is behind character 48 of the row. It holds an S and
    // a G to show that these letters make no squares there.
    m.Rows[0] += "  ここはコメント: S G +3";
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    EXPECT_EQ(At(4, 1).Kind(), Goal);
    EXPECT_EQ(At(24, 1).MasuPtn, 0);
}

// A map saved with LF line ends by an editor that wrote one comment in UTF-8:
// the last byte of its "あ" is a lead byte before the line end, which must
// stay a line end, on every kind of line end.
TEST_F(BoardTest, AStrayByteInACommentKeepsTheLinesOfTheMap) {
    MapBuilder m = SmallMap();
    m.Rows[0] += "  ここはあ"; // the bytes of UTF-8, not of CP932
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(eol)));
        std::string bytes;
        for (const std::string& line : m.Lines())
            bytes += line + eol;
        ASSERT_TRUE(WriteFileBytes(Dir / "map" / "utf8.map", bytes));
        // Stage 17 loads this map without DebugMode and without check values for it, whereas
        // SmallMap under stage 1 ends in Fatal.
        g.Play.StageNo = 17;
        host.Messages.clear();
        // If a line end were swallowed, row 2 would join the comment of row 1 and *END would be
        // taken for the sixteenth row, which is too short. The load would then be refused.
        ASSERT_EQ(LoadMap(g, (Dir / "map" / "utf8.map").string()), MapLoad::Loaded)
            << (host.Messages.empty() ? "" : host.Messages[0].Text);
        EXPECT_EQ(At(4, 1).Kind(), Goal);
        EXPECT_EQ(At(1, 2).Kind(), None);
    }
}

TEST_F(BoardTest, ANamedMapSetsTheCaptionAndOneWithoutLeavesIt) {
    host.PlayCaption = "ステージ17";
    ASSERT_EQ(LoadUserMap(SmallMap()), MapLoad::Loaded);
    EXPECT_EQ(host.PlayCaption, "ステージ17");
    MapBuilder named = SmallMap();
    // The name has to go in front of *END, since nothing behind it is read.
    named.Tail.insert(named.Tail.begin(), "*NAME, わたしのマップ");
    ASSERT_EQ(LoadUserMap(named), MapLoad::Loaded);
    EXPECT_EQ(host.PlayCaption, "わたしのマップ");
}

TEST_F(BoardTest, UserMapsLoseTheirRewardSquares) {
    MapBuilder m;
    m.Row(1, "S i1c1v4I1?1!1N1r1");
    m.Line("*END");
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    // Columns 2 to 8 hold i, c, v, I, ?, ! and N, which all turn plain with picture 1. The r in
    // column 9 is no reward in this sense and stays Lucky.
    for (int x = 2; x <= 8; ++x) {
        EXPECT_EQ(At(x, 1).Kind(), Plain) << "column " << x;
        EXPECT_EQ(At(x, 1).MasuPtn, 1);
    }
    EXPECT_EQ(At(2, 1).Value(), 1); // the value stays
    EXPECT_EQ(At(9, 1).Kind(), Lucky);

    // The same text under stage 2 keeps its squares, so the stage decides, not the letters.
    // DebugMode is on because the check values of this map would not match.
    g.Play.StageNo = 2;
    g.DebugMode = true;
    ASSERT_EQ(LoadMap(g, Write("2.map", m)), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).Kind(), Treasure);
    EXPECT_EQ(At(3, 1).Kind(), CardGet);
}

// A map is parsed once and its board built once, but a file saved again
// under the same name (an editor writes a new file of the same size) is read
// again at the next load.
TEST_F(BoardTest, AMapSavedAgainIsReadAgain) {
    MapBuilder m = SmallMap();
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    const std::int16_t before = At(2, 1).Kind();
    ASSERT_NE(before, Mine);
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).Kind(), before);
    m.Cell(2, 1, "J ");
    const std::filesystem::path path = Dir / "map" / "user.map";
    const auto size = std::filesystem::file_size(path);
    Write("saved.map", m);
    std::filesystem::rename(Dir / "map" / "saved.map", path);
    ASSERT_EQ(std::filesystem::file_size(path), size);
    g.Play.StageNo = 17;
    ASSERT_EQ(LoadMap(g, path.string()), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).Kind(), Mine);
}

// A map of the game's own stages is read once in a game, and so is the
// picture under it: later loads look at no file.
TEST_F(BoardTest, AShippedStageReadsItsMapAndPictureOnce) {
    g.Play.StageNo = 2;
    g.DebugMode = true; // test maps have no built-in check values
    MapBuilder m = SmallMap();
    const std::string path = Write("2.map", m);
    ASSERT_TRUE(WriteTextLines(Dir / "img" / "map2bg.bmp", {"BM"}));
    ASSERT_EQ(LoadMap(g, path), MapLoad::Loaded);
    const std::string picture = g.BoardBackground;
    EXPECT_EQ(picture, (Dir / "img" / "map2bg.bmp").string());
    m.Cell(2, 1, "J ");
    Write("2.map", m);
    std::filesystem::remove(Dir / "img" / "map2bg.bmp");
    ASSERT_EQ(LoadMap(g, path), MapLoad::Loaded);
    EXPECT_NE(At(2, 1).Kind(), Mine);
    EXPECT_EQ(g.BoardBackground, picture);
}

// A tower floor drawn on the board kept from the map's first load is the
// floor a first load builds from the same draws, with a vendor's price on a
// square drawn.
TEST_F(BoardTest, ATowerFloorDrawnOnItsKeptBoardIsTheFloorBuiltAfresh) {
    MapBuilder m;
    m.Row(1, "S [ [ [ [ [ [ G ");
    m.Line("*VENDOR, 3, 1, 9").Line("*END");
    const std::string path = Write("16_11.map", m);
    std::array<std::int16_t, RPartsLetters> forwards{};
    forwards['A' - '@'] = 100;
    const auto load = [&](Game& game, std::uint64_t seed) {
        game.DebugMode = true; // test maps have no built-in check values
        game.Play = PlayState{};
        game.Play.StageNo = 16;
        game.Play.Floor = 2;
        game.Rng.Seed(seed);
        ASSERT_EQ(LoadMap(game, path), MapLoad::Loaded);
    };
    ASSERT_TRUE(SetRParts(g, 2, forwards));
    load(g, 1);
    for (std::uint64_t seed = 2; seed <= 5; ++seed) {
        ScriptedHost otherHost;
        Game fresh{otherHost};
        fresh.Dirs.Program = Dir;
        ASSERT_TRUE(InitRParts(fresh));
        ASSERT_TRUE(SetRParts(fresh, 2, forwards));
        load(g, seed);
        load(fresh, seed);
        for (int x = 0; x < BoardColumns; ++x)
            for (int y = 0; y < BoardRows; ++y) {
                const Masu &a = g.Board[y][x], &b = fresh.Board[y][x];
                EXPECT_TRUE(a.Kind() == b.Kind() && a.Value() == b.Value() && a.MasuPtn == b.MasuPtn &&
                            a.MasuPath(DirLeft) == b.MasuPath(DirLeft) &&
                            a.MasuPath(DirRight) == b.MasuPath(DirRight) && a.Visited == b.Visited)
                    << x << ", " << y << " seed " << seed;
            }
        EXPECT_EQ(At(3, 1).Kind(), Forward);
        EXPECT_EQ(At(3, 1).Value(), 9) << "the vendor's price";
        EXPECT_EQ(g.Rng.State(), fresh.Rng.State());
    }
}

TEST_F(BoardTest, ALoadResetsTheBoardAndThePiece) {
    MapBuilder m = SmallMap();
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    // Board is indexed row first, At takes the column first: Board[1][2] is At(2, 1). The changes
    // from here on imitate a game in progress, so that the second load has something to undo.
    g.Board[1][2].Inst = 5;
    g.Board[1][3].SetMasu(Mine, 0);
    g.Play.KomaX = 3;
    g.Play.StepDX = 1;
    g.Play.Backward = true;
    ASSERT_EQ(LoadUserMap(m), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).Inst, 0);
    EXPECT_EQ(At(3, 1).Kind(), Plain);
    EXPECT_EQ(g.Play.KomaX, 1);
    EXPECT_EQ(g.Play.StepDX, 0);
    EXPECT_FALSE(g.Play.Backward);
    EXPECT_EQ(At(0, 0).X, 0);
    EXPECT_EQ(At(24, 16).Y, 16);
    EXPECT_EQ(At(25, 3).X, -1); // column 25 and row 17 keep -1
    EXPECT_EQ(At(3, 17).Y, -1);
    ASSERT_FALSE(host.Waits.empty());
    EXPECT_EQ(host.Waits.back().Units, 50);
}

// ---- damaged files are refused, never read past

struct BrokenCase {
    const char* Name;
    std::vector<std::string> Lines; // empty: no file at all
    std::string Says;               // part of the message
};
// Prints the name alone, which keeps the two million characters of the "huge" case out of the test
// output.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.Name;
}

std::vector<std::string> GoodLines() {
    return SmallMap().Lines();
}
std::vector<std::string> With(std::vector<std::string> lines, std::size_t at, std::string line) {
    lines[at] = std::move(line);
    return lines;
}
// Keeps the first n of the 17 lines: 15 leaves a row missing, 16 leaves the grid whole but without
// *END.
std::vector<std::string> Upto(std::size_t n) {
    auto lines = GoodLines();
    lines.resize(n);
    return lines;
}

class BrokenMapTest : public BoardTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMapTest, IsRefusedWithAMessageNamingFileAndProblem) {
    // A board from before, which a refused file must leave alone.
    ASSERT_EQ(LoadUserMap(SmallMap(), "before.map"), MapLoad::Loaded);
    // The count of one message below must cover the broken file alone.
    host.Messages.clear();

    std::string path = (Dir / "map" / "broken.map").string();
    // For the "missing" case nothing is written, so path names no file. The "empty" case has one
    // empty line and is therefore written.
    if (!GetParam().Lines.empty())
        Write("broken.map", GetParam().Lines);
    EXPECT_EQ(LoadMap(g, path), MapLoad::Refused);
    ASSERT_EQ(host.Messages.size(), 1u);
    const MessageSeen& msg = host.Messages[0];
    EXPECT_EQ(msg.Caption, "マップデータエラー");
    EXPECT_NE(msg.Text.find(path), std::string::npos) << msg.Text;
    EXPECT_NE(msg.Text.find(GetParam().Says), std::string::npos) << msg.Text;
    EXPECT_EQ(At(4, 1).Kind(), Goal);
    // Refused leaves the game running; only Fatal sets GameMode to -1.
    EXPECT_NE(g.GameMode, -1);
}

// Index 16 is the *END line, so a case that replaces it brings its own *END along. Otherwise the
// missing end would be reported besides the fault the case is about, as "end_cut" does on purpose.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMapTest,
    ::testing::Values(
        BrokenCase{"missing", {}, "見つかりません"}, BrokenCase{"empty", {""}, "16 行必要"},
        BrokenCase{"fifteen_rows", Upto(15), "16 行必要"},
        BrokenCase{"short_row", With(GoodLines(), 6, "S [ [ G"), "7 行目：行が短すぎます"},
        BrokenCase{"no_start", With(GoodLines(), 0, std::string(48, '[')), "ふりだし"},
        BrokenCase{"no_end", Upto(16), "*END がありません"},
        BrokenCase{"end_cut", With(GoodLines(), 16, "*BG"), "*END がありません"},
        BrokenCase{"outside", With(GoodLines(), 16, "*TERMINAL, 25, 1, *END"), "(25, 1) が盤の外"},
        BrokenCase{"row_zero", With(GoodLines(), 16, "*BRANCH, 1, 0, 3, 3, 3, 3, *END"), "(1, 0) が盤の外"},
        BrokenCase{"warp_nowhere", With(GoodLines(), 16, "*WARP, 2, 1, 0, 17, *END"), "行き先 (0, 17)"},
        BrokenCase{"entry_cut", With(GoodLines(), 16, "*WARP, 2, 1, 3, *END"), "4 個で 1 組ですが、3 個"},
        BrokenCase{"too_big", With(GoodLines(), 16, "*VENDOR, 2, 1, 40000, *END"), "大きすぎます"},
        BrokenCase{"not_a_number", With(GoodLines(), 16, "*VENDOR, 2, 1, abc, *END"),
                   "「abc」は数ではありません"},
        // A long item is quoted by its beginning only.
        BrokenCase{"long_item", With(GoodLines(), 16, "*VENDOR, 2, 1, " + std::string(5000, '9') + ", *END"),
                   "「" + std::string(20, '9') + "…」は大きすぎます"},
        // Far more than any map: refused as such, not read in part.
        BrokenCase{"huge", With(GoodLines(), 16, "*NAME, " + std::string(2 << 20, 'A') + ", *END"),
                   "ファイルが大きすぎます"}));

// A field that is no number or too large is blamed once: the 0 it is read as
// must not be blamed again as a position off the board. Positions made of good
// fields are still checked.
TEST_F(BoardTest, AFaultyFieldIsOneProblem) {
    struct Case {
        std::string Line;
        std::vector<std::string> Problems;
    };
    // In the third case the row of the warp is too large, so its own position is not judged. Its
    // target (30, 1) is made of good fields and gets a second message.
    const Case cases[] = {
        {"*TERMINAL, 99999, 1", {"*TERMINAL の「99999」は大きすぎます（-32768〜32767）。"}},
        {"*WARP, 2, 1, abc, 3", {"*WARP の「abc」は数ではありません。"}},
        {"*WARP, 2, 99999, 30, 1",
         {"*WARP の「99999」は大きすぎます（-32768〜32767）。",
          "*WARP の行き先 (30, 1) が盤の外です（横 1〜24、縦 1〜16）。"}},
        {"*TRANSPORT, 2, 1, x, 0, 0", {"*TRANSPORT の「x」は数ではありません。"}},
        {"*TRANSPORT, 2, 1, 2, 40000, 1", {"*TRANSPORT の「40000」は大きすぎます（-32768〜32767）。"}},
        {"*BRANCH, 30, 1, 3, 3, 3, 3", {"*BRANCH のマス (30, 1) が盤の外です（横 1〜24、縦 1〜16）。"}},
    };
    for (const Case& c : cases) {
        MapText text = ParseMapLines(With(GoodLines(), 16, c.Line + ", *END"));
        std::vector<std::string> got;
        for (const MapProblem& p : text.Problems)
            got.push_back(p.Text);
        // Comparing the whole lists also catches an extra problem or a changed order.
        EXPECT_EQ(got, c.Problems) << c.Line;
    }
}

TEST_F(BoardTest, ASpecialFileIsNoMap) {
    // A named pipe would block a reader until something writes into it.
    const std::filesystem::path pipe = Dir / "map" / "pipe.map";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(LoadMap(g, pipe.string()), MapLoad::Refused);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("ふつうのファイルではありません"), std::string::npos)
        << host.Messages[0].Text;
}

// A warp of a player's map that leads to no square would put the piece where
// it can never move again: such a map is refused like a damaged one.
TEST_F(BoardTest, AUserMapsWarpMustLeadToASquare) {
    MapBuilder noEntry;
    noEntry.Row(1, "S W1W2G ");
    noEntry.Line("*END");
    EXPECT_EQ(LoadUserMap(noEntry), MapLoad::Refused);
    // Both warps lack a target, yet the refusal still shows a single message.
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("ワープ (2, 1) に行き先がありません"), std::string::npos)
        << host.Messages[0].Text;

    host.Messages.clear();
    MapBuilder toNothing = noEntry;
    // Tail is replaced as a whole, so *END has to be given again.
    toNothing.Tail = {"*WARP, 2, 1, 9, 9", "*END"};
    EXPECT_EQ(LoadUserMap(toNothing), MapLoad::Refused);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("ワープ (2, 1) の行き先 (9, 9) にマスがありません"),
              std::string::npos)
        << host.Messages[0].Text;

    MapBuilder good = noEntry;
    // Nothing stands on (9, 9) of this board either, but for a transport that does not matter; the
    // warp leads to the goal at (4, 1).
    good.Tail = {"*WARP, 2, 1, 4, 1", "*TRANSPORT, 3, 1, 2, 9, 9", "*END"}; // another floor: not this board
    EXPECT_EQ(LoadUserMap(good), MapLoad::Loaded);
}

TEST_F(BoardTest, AFolderIsNoMap) {
    std::filesystem::create_directories(Dir / "map" / "folder.map");
    EXPECT_EQ(LoadMap(g, (Dir / "map" / "folder.map").string()), MapLoad::Refused);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("フォルダ"), std::string::npos);
}

TEST_F(BoardTest, EveryProblemIsListed) {
    auto lines = With(With(GoodLines(), 3, "[ "), 9, "S");
    lines.resize(16);
    MapText text = ParseMapLines(lines);
    ASSERT_EQ(text.Problems.size(), 3u);
    EXPECT_EQ(text.Problems[0].Line, 4);
    EXPECT_EQ(text.Problems[1].Line, 10);
    EXPECT_EQ(text.Problems[2].Line, 0);
}

// ---- the check values of shipped maps

TEST_F(BoardTest, AnAlteredShippedMapEndsTheGame) {
    g.Play.StageNo = 1;
    // The text is well formed, but its check pairs are not those expected for "1". That is Fatal
    // and stops the game, where a damaged file is merely Refused.
    EXPECT_EQ(LoadMap(g, Write("1.map", SmallMap())), MapLoad::Fatal);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, (Dir / "map" / "1.map").string() + "のマップデータが不正です。");
    EXPECT_EQ(host.Messages[0].Caption, "マップデータエラー");
    EXPECT_EQ(host.Messages[0].Style, MsgError);
    EXPECT_EQ(g.GameMode, -1);
}

TEST_F(BoardTest, DeveloperModeShowsTheCheckValuesInsteadOfComparing) {
    MapBuilder m;
    m.Row(1, "@1S ");
    m.Line("*WARP,3,1,2,1").Line("*VENDOR, 2, 1, 9").Line("*END");
    m.Row(1, "@1S W1");
    MapText text = ParseMapLines(m.Lines());
    g.Play.StageNo = 1;
    g.DebugMode = true;
    std::string path = Write("1.map", m);
    ASSERT_EQ(LoadMap(g, path), MapLoad::Loaded);
    // One message for each check pair, the grid first and the sections second. The load goes on
    // afterwards.
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Caption, "MapCheck1");
    EXPECT_EQ(host.Messages[0].Text,
              path + "  CS1=" + SignedText(text.Checks[0].Cs1) + "   CS2=" + SignedText(text.Checks[0].Cs2));
    EXPECT_EQ(host.Messages[1].Caption, "MapCheck2");
    EXPECT_EQ(host.Messages[1].Text, path + "  CS1= 11   CS2= 39");
}

TEST_F(BoardTest, DeveloperModeEndsTheGameOnAWarpToNoSquare) {
    MapBuilder m;
    m.Row(1, "S W2");
    m.Line("*WARP, 2, 1, 9, 9").Line("*END");
    g.Play.StageNo = 1;
    g.DebugMode = true;
    EXPECT_EQ(LoadMap(g, Write("1.map", m)), MapLoad::Fatal);
    // MapCheck2 does not appear, so the warp is judged before the section values would be shown.
    // In a player's map the same fault only refuses the map.
    ASSERT_EQ(host.Messages.size(), 2u); // MapCheck1, then the warp
    EXPECT_EQ(host.Messages[1].Text, "ワープの指定が不正です。");
    EXPECT_EQ(g.GameMode, -1);
}

TEST_F(BoardTest, UnknownMapsExpectZeroChecks) {
    EXPECT_EQ(ShippedMapCheck(g, "no such map", 1), (MapCheckPair{0, 0}));
    EXPECT_EQ(ShippedMapCheck(g, "", 2), (MapCheckPair{0, 0}));
}

// The fixture small.map with its check values worked out by hand (see
// small.expected.json), as the build would compile them in were it shipped.
class ShippedMapTest : public BoardTest {
  protected:
    // Each row holds the file name without ".map", the pair of the grid and the pair of the
    // sections. The row "9" has different numbers on purpose: the same file saved as 9.map is
    // compared with them and fails.
    static constexpr ShippedMapChecks Table[] = {{"9", {1, 2}, {3, 4}}, {"small", {158, 7004}, {4, 150}}};
    std::vector<std::string> Lines;
    void SetUp() override {
        // The base must run first, as this override replaces its SetUp and the lines below change
        // the game it prepares. DebugMode stays off, so the values are really compared.
        BoardTest::SetUp();
        g.ShippedMaps = Table;
        g.Play.StageNo = 4;
        auto lines = ReadTextLines(std::string(KESTRUM_SOURCE_DIR) + "/tests/board/maps/small.map");
        // Stops here if the fixture file cannot be read, before the empty result would be
        // dereferenced; googletest then skips the test body.
        ASSERT_TRUE(lines);
        Lines = *lines;
    }
};

TEST_F(ShippedMapTest, AnUntouchedShippedMapLoads) {
    EXPECT_EQ(LoadMap(g, Write("small.map", Lines)), MapLoad::Loaded);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_NE(g.GameMode, -1);
}

TEST_F(ShippedMapTest, AnEditedGridOrSectionIsCaught) {
    auto grid = Lines;
    // Offset 4 of index 2 is the cell (3, 3). Its part of the sum falls by (3 + 3) * (100 - 2) =
    // 588, so the grid pair no longer fits.
    grid[2].replace(4, 2, "+2"); // the forward 100 becomes a forward 2
    EXPECT_EQ(LoadMap(g, Write("small.map", grid)), MapLoad::Fatal);
    EXPECT_EQ(g.GameMode, -1);
    ASSERT_EQ(host.Messages.size(), 1u);

    // Without this reset the -1 of the first load would satisfy the check after the second.
    g.GameMode = 0;
    host.Messages.clear();
    // Starts again from the untouched lines, so only the section pair differs. The share of the
    // warp in the exclusive or goes from (4+6) ^ (1+1) = 8 to (4+2) ^ (1+3) = 2. The line is
    // matched letter for letter, so it must follow any change to small.map.
    auto sections = Lines;
    for (auto& line : sections)
        if (line == "*WARP,4,1,6,1")
            line = "*WARP,4,1,2,3"; // the warp now leads to the goal
    EXPECT_EQ(LoadMap(g, Write("small.map", sections)), MapLoad::Fatal);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(g.GameMode, -1);
}

TEST_F(ShippedMapTest, TheSameMapUnderAnotherNameIsNotTheShippedOne) {
    EXPECT_EQ(LoadMap(g, Write("9.map", Lines)), MapLoad::Fatal);
}

// ---- substitutions

TEST_F(BoardTest, RamModeRedrawsEverySquareButStartGoalAndWarps) {
    MapBuilder m;
    m.Row(1, "S W5G ");
    for (int y = 2; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            m.Cell(x, y, "+3");
    m.Line("*END");
    g.Play.StageNo = 4;
    g.DebugMode = true;
    g.RamMode = 2;
    ASSERT_EQ(LoadMap(g, Write("4.map", m)), MapLoad::Loaded);
    EXPECT_EQ(At(1, 1).Kind(), Start);
    EXPECT_EQ(At(2, 1).Kind(), Warp);
    EXPECT_EQ(At(3, 1).Kind(), Goal);
    int forward = 0;
    for (int y = 2; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            forward += At(x, y).Kind() == Forward;
    // Table 23 gives 3 forward squares in 100: of 360 squares, far from all.
    EXPECT_LT(forward, 40);
    // About 11 are expected. With independent draws, none at all would come up roughly once in
    // 58000 runs.
    EXPECT_GT(forward, 0);
}

TEST_F(BoardTest, TowerFloorsRedrawOnlyPlainCells) {
    MapBuilder m;
    m.Row(1, "S -2G ");
    for (int y = 2; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            m.Cell(x, y, "[ ");
    m.Line("*END");
    g.Play.StageNo = 16;
    g.Play.Floor = 1;
    g.DebugMode = true;
    ASSERT_EQ(LoadMap(g, Write("16_11.map", m)), MapLoad::Loaded);
    EXPECT_EQ(At(2, 1).Kind(), Back);
    EXPECT_EQ(At(2, 1).Value(), 2);
    int plain = 0;
    for (int y = 2; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            plain += At(x, y).Kind() == Plain;
    // About 180 of the 360 squares stay plain, with a standard deviation near 9.5, so both limits
    // lie more than five deviations away.
    EXPECT_GT(plain, 130); // half of them on floor 1
    EXPECT_LT(plain, 230);
}

// ---- backgrounds

class BackgroundTest : public BoardTest {
  protected:
    // Two bytes are enough, because these tests only ask which path is chosen. The folders above
    // the file are made as needed, and rel may climb out of Dir with "..".
    std::string Picture(const std::filesystem::path& rel) {
        std::filesystem::path p = Dir / rel;
        std::filesystem::create_directories(p.parent_path());
        WriteFileBytes(p, "BM");
        return p.string();
    }
    std::string Chosen(const std::string& bgItem, std::int16_t stage = 17, std::int16_t floor = 1) {
        MapBuilder m = SmallMap();
        if (!bgItem.empty())
            m.Tail.insert(m.Tail.begin(), "*BG, \"" + bgItem + "\"");
        g.Play.StageNo = stage;
        g.Play.Floor = floor;
        g.DebugMode = true;
        host.Messages.clear();
        // An ASSERT cannot be used here, since it returns without a value and this function has to
        // return a string.
        EXPECT_EQ(LoadMap(g, Write("user.map", m)), MapLoad::Loaded);
        EXPECT_EQ(host.BoardBackgrounds.back(), g.BoardBackground);
        return g.BoardBackground;
    }
};

TEST_F(BackgroundTest, TheStagePictureByStageAndFloor) {
    std::string one = Picture("img/map17bg.bmp");
    std::string floor2 = Picture("img/map3_2bg.bmp");
    std::string three = Picture("img/Map3BG.bmp");
    EXPECT_EQ(Chosen(""), one);
    // Both pictures of stage 3 exist now: the one for the floor comes first, and the one for the
    // whole stage serves floors without their own.
    EXPECT_EQ(Chosen("", 3, 2), floor2);
    EXPECT_EQ(Chosen("", 3, 1), three); // letter case does not matter
    EXPECT_EQ(Chosen("", 5, 1), "");    // no picture: the grey box
}

TEST_F(BackgroundTest, TheTowersDrawTheirPictures) {
    std::string top = Picture("img/map20bg.bmp");
    EXPECT_EQ(Chosen("", 20, 20), top);
    std::string any = Picture("img/map13bg.bmp");
    bool seen = false;
    // This floor draws its picture at random and may draw one that was not created here, so the
    // load is repeated until map13bg comes up, at most 60 times.
    for (int i = 0; i < 60 && !seen; ++i)
        seen = Chosen("", 16, 4) == any;
    EXPECT_TRUE(seen);
}

TEST_F(BackgroundTest, AMapMayNameAPictureOfTheGameOrBesideItself) {
    std::string game = Picture("img/sea.bmp");
    // user.map is written into the map folder, so a bare file name is looked up there.
    std::string own = Picture("map/mine.bmp");
    std::string fallback = Picture("img/map17bg.bmp");
    EXPECT_EQ(Chosen("img\\sea.bmp"), game);
    EXPECT_EQ(Chosen("IMG\\Sea.BMP"), game); // letter case does not matter
    EXPECT_EQ(Chosen("mine.bmp"), own);
    EXPECT_EQ(Chosen("img/nothing.bmp"), fallback);
    // A link that stays inside the game's pictures is fine.
    std::filesystem::create_symlink(Dir / "img" / "sea.bmp", Dir / "img" / "inner.bmp");
    // The path of the link comes back, not that of the picture it points to.
    EXPECT_EQ(Chosen("img\\inner.bmp"), (Dir / "img" / "inner.bmp").string());
    // In the program folder only the data folders are open to a map.
    Picture("secret.bmp");
    EXPECT_EQ(Chosen("secret.bmp"), fallback);
}

TEST_F(BackgroundTest, PicturesOutsideTheGameAreIgnored) {
    std::string fallback = Picture("img/map17bg.bmp");
    // The file really exists beside Dir, so a fallback below means it was turned down, not that it
    // was missing. The test name keeps it apart from files of other tests in the same parent
    // folder.
    std::string outside =
        Picture("../outside_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".bmp");
    std::filesystem::path outsidePath(outside);
    EXPECT_EQ(Chosen(outsidePath.string()), fallback);                     // absolute
    EXPECT_EQ(Chosen("..\\" + outsidePath.filename().string()), fallback); // up and out
    EXPECT_EQ(Chosen("img/../../" + outsidePath.filename().string()), fallback);
    std::filesystem::create_symlink(outsidePath, Dir / "img" / "link.bmp");
    EXPECT_EQ(Chosen("img\\link.bmp"), fallback); // a link that leads out
    EXPECT_EQ(Chosen("img"), fallback);           // a folder
    // Lying outside Dir, the file would survive the removal of that folder.
    std::filesystem::remove(outsidePath);
}

} // namespace
} // namespace kestrum::test
