/*
 * Tests the layer between UTF-8 strings in memory and CP932 text with CR LF on disk. Reading is
 * lenient, as it takes all three kinds of line end and turns broken bytes into replacement
 * characters, while writing refuses text that CP932 lacks. A write goes through a file with ".tmp"
 * added to its name, so a failure leaves the old file as it was. Tests of the encoding look at raw
 * bytes with ReadFileBytes or set them with WriteFileBytes; the others go through the line
 * functions.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "shell/textfile.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    test::TempFolder Folder{"kestrum_text"};
    // Refers to the path inside Folder, so it has to be declared after it.
    const fs::path& Dir = Folder.path();
};

TEST_F(TextFileTest, WritesCp932WithCrLf) {
    fs::path f = Dir / "a.txt";
    ASSERT_TRUE(WriteTextLines(f, {"あ", "A\\B"}));
    auto bytes = ReadFileBytes(f);
    ASSERT_TRUE(bytes);
    // "あ" takes the two bytes 82 A0 and the backslash stays a single byte. The last line gets its
    // CR LF too.
    EXPECT_EQ(*bytes, std::string("\x82\xA0\r\nA\\B\r\n"));
    EXPECT_FALSE(fs::exists(Dir / "a.txt.tmp"));
}

TEST_F(TextFileTest, RoundTripsTheGamesOwnSigns) {
    fs::path f = Dir / "b.txt";
    // The wide tilde, the wide minus and the circled digit are signs on which CP932 and plain
    // Shift_JIS tables differ. The empty line must come back as a line of its own.
    std::vector<std::string> lines = {"ぶらっくろ～たす", "－①", "ｱｲｳ", "", "Ver. 2.06"};
    ASSERT_TRUE(WriteTextLines(f, lines));
    auto back = ReadTextLines(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, lines);
}

TEST_F(TextFileTest, ReadsEveryLineEndAndALastLineWithoutOne) {
    fs::path f = Dir / "c.txt";
    // CR LF has to count as one line end; taken as two, it would put an empty line after "one".
    ASSERT_TRUE(WriteFileBytes(f, "one\r\ntwo\nthree\rfour"));
    auto lines = ReadTextLines(f);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST_F(TextFileTest, BrokenBytesBecomeReplacementCharacters) {
    // The literal is split because the b would otherwise be read as a further hex digit of \xFE.
    // The count of 9 takes in the literal's closing zero.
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

// A lead byte followed by a byte that cannot trail it is one bad character:
// the byte after it, a line end above all, keeps its meaning.
TEST_F(TextFileTest, AStrayLeadByteNeverSwallowsWhatFollowsIt) {
    std::string bad = "\xEF\xBF\xBD";
    std::string kanji; // the first two bytes of a UTF-8 "あ" read as CP932
    ASSERT_TRUE(Cp932ToUtf8("\xE3\x81", kanji));
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        fs::path f = Dir / "stray.txt";
        std::string eol = end;
        // E3 81 is a valid pair, so only the 82 after it is left over and meets the line end. In
        // the last two lines the lead byte meets a blank and a comma, which both have to survive
        // behind the replacement character.
        ASSERT_TRUE(WriteFileBytes(f, "a\x81" + eol + "b\x82" + eol + "\xE3\x81\x82" + eol + "\x81 c\x9F" +
                                          eol + "\xFC," + eol));
        auto lines = ReadTextLines(f);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines,
                  (std::vector<std::string>{"a" + bad, "b" + bad, kanji + bad, bad + " c" + bad, bad + ","}));
    }
}

TEST_F(TextFileTest, MissingFileAndFolderGiveNothing) {
    EXPECT_FALSE(ReadTextLines(Dir / "none.txt"));
    EXPECT_FALSE(ReadTextLines(Dir));
    // An empty file gives a result without lines, which a caller can tell from the missing result
    // of a file that cannot be read.
    ASSERT_TRUE(WriteFileBytes(Dir / "empty.txt", ""));
    auto empty = ReadTextLines(Dir / "empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(TextFileTest, TextThatCp932CannotHoldIsNotWritten) {
    fs::path f = Dir / "names.txt";
    ASSERT_TRUE(WriteTextLines(f, {"old"}));
    std::string unwritable;
    // The second and third lines both fail. The first of them is reported, as the whole line and
    // not just the character.
    EXPECT_FALSE(WriteTextLines(f, {"はなこ", "絵😀文字", "한"}, &unwritable));
    EXPECT_EQ(unwritable, "絵😀文字");
    EXPECT_EQ(ReadFileBytes(f), std::string("old\r\n"));
    EXPECT_FALSE(fs::exists(Dir / "names.txt.tmp"));
    EXPECT_FALSE(WriteTextLines(Dir / "new.txt", {"한"}));
    EXPECT_FALSE(fs::exists(Dir / "new.txt"));
}

// The result is empty when all the text can be written. For bytes that are no UTF-8 it is the
// offending byte itself.
TEST_F(TextFileTest, FirstUnwritableNamesTheCharacter) {
    struct Case {
        std::string Text;
        std::optional<std::string> First;
    };
    const Case cases[] = {
        {"ぶらっくろ～たす－①ｱ\\", std::nullopt},
        {"〜", std::nullopt}, // folds to ～ on the way, but is written
        {"", std::nullopt},
        {"名前😀x한", "😀"},
        {"한글", "한"},
        {"ok\xFFok", "\xFF"}, // no UTF-8 at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstUnwritable(c.Text), c.First) << c.Text;
}

// A write cut short (the file size limit stands in for a full disk) fails and
// leaves the old file whole; whatever lies under the temporary name, a named
// pipe even, is replaced rather than written into.
TEST_F(TextFileTest, AWriteIsWholeOrNothing) {
    fs::path f = Dir / "settings.txt";
    ASSERT_TRUE(WriteFileBytes(f, "old"));
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Going over the limit raises SIGXFSZ, which would end the test program; when it is ignored,
    // the write just returns an error.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = limit;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteFileBytes(f, "much more than eight bytes");
    // Limit and signal handler hold for the whole process, so both are put back before the first
    // check can fail or print.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(f), "old");
    EXPECT_FALSE(fs::exists(Dir / "settings.txt.tmp"));

    // Opening a pipe for writing blocks until someone reads from it, so a write into it would hang
    // the test here.
    ASSERT_EQ(mkfifo((Dir / "settings.txt.tmp").c_str(), 0600), 0);
    EXPECT_TRUE(WriteTextLines(f, {"new"}));
    EXPECT_EQ(ReadFileBytes(f), "new\r\n");
    EXPECT_FALSE(fs::exists(Dir / "settings.txt.tmp"));
}

TEST_F(TextFileTest, WriteIntoAMissingFolderFails) {
    // The missing parent folders are not created on the way.
    EXPECT_FALSE(WriteTextLines(Dir / "no" / "such" / "x.txt", {"a"}));
}

} // namespace
} // namespace kestrum
