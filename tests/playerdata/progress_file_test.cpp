/*
 * Checks the byte layout of the saved player progress and what happens when a file is short, odd
 * or cannot be written. A record filled by Distinct goes through EncodeProgress, single bytes are
 * picked out at fixed offsets, and DecodeProgress brings them back. DecodeProgress writes into a
 * record that already holds values, so several tests preset some of them to see which are replaced
 * and which are kept. The later tests run SaveProgress and LoadProgress on a real folder and read
 * the messages that the fixture's host collects.
 */
#include "playerdata/progress_file.h"

#include <gtest/gtest.h>

#include "player_fixture.h"
#include "playerdata/day_record.h"
#include "playerdata/progress_slots.h"

namespace kestrum::test {
namespace {

// A record with a different value in every field the file holds.
ProgressRecord Distinct() {
    ProgressRecord r;
    // Entry 1 is -197 and entry 151 is 253, with -1 at each seventh one, so both signs pass
    // through the 16-bit fields.
    for (int c = 1; c <= 151; ++c)
        r.HaveCount[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(c % 7 == 0 ? -1 : c * 3 - 200);
    r.Money = 123456789;
    r.Gender = 2;
    r.FukuTickets = 77;
    r.Points = 4321;
    r.RamMachine = 2;
    r.PlayDays = 300;
    r.PlayCount = -2;
    r.KomaNo = 9;
    // Pieces 2 and 3 fall into the first piece byte, 6 and 10 into the second.
    for (int k : {2, 3, 6, 10})
        r.KomaOwned[static_cast<std::size_t>(k)] = 1;
    // Odd stages are open and multiples of three are cleared: stage 3 is both, stage 2 neither,
    // stage 6 cleared but closed. Two flag arrays swapped by mistake would therefore not compare
    // equal.
    for (int s = 1; s <= 16; ++s) {
        r.StageOpen[static_cast<std::size_t>(s)] = s % 2 == 1;
        r.StageCleared[static_cast<std::size_t>(s)] = s % 3 == 0;
    }
    // Decoding opens 11 and 12 along with 10, and 17 to 19 whatever the file says. The record has
    // them open from the start, or it would not equal its own copy after the round trip.
    r.StageOpen[10] = true;
    r.StageOpen[11] = true;
    r.StageOpen[12] = true;
    r.StageOpen[17] = r.StageOpen[18] = r.StageOpen[19] = true;
    r.StageCleared[20] = true;
    for (int i = 0; i <= 16; ++i)
        r.Progress[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 11 + 1);
    for (int i = 1; i <= 50; ++i)
        r.SecretFound[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 5);
    for (int i = 1; i <= 17; ++i)
        r.SpecialCardGot[static_cast<std::size_t>(i)] = i % 2 == 0;
    r.ShopItemOwned[1] = 1;
    return r;
}

// Low byte first. Each char goes through uint8_t before it is widened, because a negative char
// would otherwise fill the higher bytes with ones.
std::int32_t Int32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return static_cast<std::int32_t>(v);
}
// The sign comes back in the last cast: the bytes 0xFE 0xFF join to 0xFFFE, which is -2 as a
// 16-bit number.
std::int16_t Int16At(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1])
                                                                            << 8);
}
int ByteAt(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]);
}

TEST(ProgressFile, EveryFieldSitsAtItsOffsetAndReadsBack) {
    const ProgressRecord r = Distinct();
    const std::string b = EncodeProgress(r);
    ASSERT_EQ(b.size(), ProgressFileSize);
    // The counts lie in two blocks. Entries 1 to 128 take bytes 0 to 255, two bytes each, and
    // entries 129 to 151 start at 416, which puts entry 151 at 416 + 22 * 2 = 460.
    EXPECT_EQ(Int16At(b, 0), r.HaveCount[1]);
    EXPECT_EQ(Int16At(b, 254), r.HaveCount[128]);
    EXPECT_EQ(Int32At(b, 256), 123456789);
    EXPECT_EQ(ByteAt(b, 260), 2);
    EXPECT_EQ(ByteAt(b, 261), 77);
    EXPECT_EQ(Int16At(b, 262), 4321);
    EXPECT_EQ(ByteAt(b, 264), 2);
    EXPECT_EQ(Int16At(b, 265), 300);
    EXPECT_EQ(Int16At(b, 267), -2);
    EXPECT_EQ(ByteAt(b, 269), 9);
    // Piece k is bit k - 1 of the first byte, or bit k - 6 of the second for pieces 6 to 10.
    // Pieces 2 and 3 give 0b00110, pieces 6 and 10 give 0b10001.
    EXPECT_EQ(ByteAt(b, 270), 0b00110);
    EXPECT_EQ(ByteAt(b, 271), 0b10001);
    EXPECT_EQ(ByteAt(b, 272), 1);     // stage 1 open
    EXPECT_EQ(ByteAt(b, 273), 0);     // stage 2 closed
    EXPECT_EQ(ByteAt(b, 288 + 2), 1); // stage 3 cleared
    // Progress is stored from index 0, while the stage and secret blocks begin with number 1.
    // Index 16 lands on 304 + 16 = 320 and holds 16 * 11 + 1 = 177.
    EXPECT_EQ(ByteAt(b, 304), 1);
    EXPECT_EQ(ByteAt(b, 320), 177);
    EXPECT_EQ(ByteAt(b, 336 + 3), 4); // secret text 4
    // The special cards are split as well: number 2 is at 391 + 1, number 10 begins a second run
    // at 480, and so number 17 is at 487.
    EXPECT_EQ(ByteAt(b, 391 + 1), 1); // special card 2
    EXPECT_EQ(ByteAt(b, 400), 1);
    EXPECT_EQ(Int16At(b, 416), r.HaveCount[129]);
    EXPECT_EQ(Int16At(b, 460), r.HaveCount[151]);
    EXPECT_EQ(ByteAt(b, 480), 1); // special card 10
    EXPECT_EQ(ByteAt(b, 487), 0); // special card 17
    EXPECT_EQ(ByteAt(b, 488), 1);
    // Bytes that belong to no field are written as zero. The samples sit mostly at the edges of
    // the gaps, such as 321 and 335 between Progress and the secrets.
    for (std::size_t reserved : {321u, 335u, 386u, 401u, 415u, 462u, 479u, 489u, 495u})
        EXPECT_EQ(ByteAt(b, reserved), 0) << reserved;

    ProgressRecord back;
    // These flags start as the opposite of what decoding has to give, so a decoder that left them
    // alone would fail here.
    back.StageOpen[17] = back.StageOpen[18] = false;
    back.StageCleared[18] = true;
    EXPECT_EQ(DecodeProgress(b, back), ProgressRead::Whole);
    // 17..19 open and never cleared whatever was in memory; 20 is not in the file.
    EXPECT_TRUE(back.StageOpen[17] && back.StageOpen[18] && back.StageOpen[19]);
    EXPECT_FALSE(back.StageCleared[18]);
    EXPECT_FALSE(back.StageOpen[20]);
    // Equal bytes alone would not reveal a flag that the file has no room for, so the arrays are
    // compared one by one as well.
    EXPECT_EQ(EncodeProgress(back), b);
    ProgressRecord expected = r;
    expected.StageCleared[18] = false;
    EXPECT_EQ(back.HaveCount, expected.HaveCount);
    EXPECT_EQ(back.KomaOwned, expected.KomaOwned);
    EXPECT_EQ(back.StageOpen, expected.StageOpen);
    EXPECT_EQ(back.StageCleared, expected.StageCleared);
    EXPECT_EQ(back.Progress, expected.Progress);
    EXPECT_EQ(back.SecretFound, expected.SecretFound);
    EXPECT_EQ(back.SpecialCardGot, expected.SpecialCardGot);
}

TEST(ProgressFile, FieldsTooWideForTheirBytesAreHeldAtTheEdges) {
    ProgressRecord r = Distinct();
    // Plain truncation to a byte would turn 300 into 44 and -4 into 252. The encoder holds such
    // values at 255 and 0 instead.
    r.FukuTickets = 300;
    r.Progress[ProgressSlot::DaughterTrades] = 300;
    r.SecretFound[1] = -4;
    const std::string b = EncodeProgress(r);
    EXPECT_EQ(ByteAt(b, 261), 255);
    EXPECT_EQ(ByteAt(b, 304 + ProgressSlot::DaughterTrades), 255);
    EXPECT_EQ(ByteAt(b, 336), 0);
}

TEST(ProgressFile, AStageByteOpensOrClearsOnlyWhenItIsOne) {
    for (const int byte : {0, 1, 2, 0x80, 0xFF}) {
        // In this record stage 3 is open and stage 5 is not cleared, so one byte starts set and
        // the other clear. A test for non-zero would accept 2, 0x80 and 0xFF, which must read as
        // false.
        std::string b = EncodeProgress(Distinct());
        b[272 + 2] = static_cast<char>(byte); // StageOpen(3)
        b[288 + 4] = static_cast<char>(byte); // StageCleared(5)
        ProgressRecord r;
        DecodeProgress(b, r);
        EXPECT_EQ(r.StageOpen[3], byte == 1) << byte;
        EXPECT_EQ(r.StageCleared[5], byte == 1) << byte;
    }
}

// Files that end early: the lengths earlier versions wrote are upgraded; any
// other length is damage, read as far as it goes without the upgrade, and a
// field cut in two keeps its old value.
TEST(ProgressFile, ShortFilesByLength) {
    const std::string whole = EncodeProgress(Distinct());
    struct Case {
        std::size_t Length;
        ProgressRead Kind;
        bool Upgraded;
    };
    // 400, 401 and 416 are the old lengths. 440 stops inside the second block of counts and 263
    // halfway through Points. 600 is a full record with bytes after it, which are ignored.
    for (const Case& c : {Case{401, ProgressRead::Old, true}, Case{400, ProgressRead::Old, true},
                          Case{416, ProgressRead::Old, true}, Case{440, ProgressRead::Damaged, false},
                          Case{263, ProgressRead::Damaged, false}, Case{0, ProgressRead::Damaged, false},
                          Case{600, ProgressRead::Whole, false}}) {
        std::string bytes = whole.substr(0, c.Length);
        // substr stops at the end of the string, so the file that is too long has to be padded
        // here.
        if (c.Length > whole.size())
            bytes = whole + std::string(c.Length - whole.size(), '\x07');
        ProgressRecord r;
        // Preset so that a field the decoder skips can be told from one it has written.
        r.Points = 55;
        r.StageOpen[20] = true;
        EXPECT_EQ(DecodeProgress(bytes, r), c.Kind) << c.Length;
        // Entry 101 occupies bytes 200 and 201 and so needs 202 bytes. The upgrade leaves it alone
        // but puts entry 110 back to -1.
        EXPECT_EQ(r.HaveCount[101], c.Length >= 202 ? Distinct().HaveCount[101] : 0) << c.Length;
        EXPECT_EQ(r.HaveCount[110], c.Upgraded        ? -1
                                    : c.Length >= 220 ? Distinct().HaveCount[110]
                                                      : 0)
            << c.Length;
        EXPECT_EQ(r.HaveCount[140], c.Length >= 440 ? Distinct().HaveCount[140] : -1) << c.Length;
        // Distinct has no zero in Progress, so a zero here means that the byte was not reached or
        // that the upgrade cleared the slot.
        EXPECT_EQ(r.Progress[ProgressSlot::Stamps1To8] == 0, c.Upgraded || c.Length < 319) << c.Length;
        // The file has no open flag for stage 20. The preset value survives unless the upgrade
        // closes the stage.
        EXPECT_EQ(r.StageOpen[20], !c.Upgraded) << c.Length;
        // Stage 10 open opens 11 and 12 again after the upgrade.
        EXPECT_EQ(r.StageOpen[11], c.Length > 282) << c.Length;
        // The cleared byte of stage 12 is at 288 + 11 = 299. A file of 416 bytes contains it, yet
        // the upgrade clears the flag.
        EXPECT_EQ(r.StageCleared[12], !c.Upgraded && c.Length > 299) << c.Length;
        // The item is byte 400, so 401 is the shortest length tried that carries it, and the
        // upgrade keeps it.
        EXPECT_EQ(r.ShopItemOwned[1], c.Length > 400 ? 1 : 0) << c.Length;
        // 263 ends inside Points: the half field is not taken.
        EXPECT_EQ(r.Points, c.Length >= 264 ? 4321 : 55) << c.Length;
        EXPECT_TRUE(r.StageOpen[17] && r.StageOpen[18] && r.StageOpen[19]);
    }
}

TEST(ProgressFile, GenderAndPiecesAlwaysIndexAPiece) {
    // In these cases a gender other than 1 or 2 becomes 1 and makes the file damaged. A piece
    // number outside 1 to 10 falls back to the piece of the gender, and that alone leaves the file
    // whole.
    struct Case {
        int Gender, Koma, Pieces;
        ProgressRead Kind;
        std::int16_t WantGender, WantKoma;
        int Owned;
    };
    // The piece byte goes into both piece bytes: 0b00101 is pieces 1, 3, 6 and 8.
    for (const Case& c :
         {Case{2, 0, 255, ProgressRead::Whole, 2, 2, 1}, Case{1, 11, 0, ProgressRead::Whole, 1, 1, 1},
          Case{2, 4, 0b00101, ProgressRead::Whole, 2, 4, 5}, Case{0, 5, 0, ProgressRead::Damaged, 1, 5, 1},
          Case{11, 200, 0, ProgressRead::Damaged, 1, 1, 1},
          Case{255, 3, 255, ProgressRead::Damaged, 1, 3, 1}}) {
        std::string b = EncodeProgress(Distinct());
        b[260] = static_cast<char>(c.Gender);
        b[269] = static_cast<char>(c.Koma);
        b[270] = b[271] = static_cast<char>(c.Pieces);
        ProgressRecord r;
        EXPECT_EQ(DecodeProgress(b, r), c.Kind) << c.Gender;
        EXPECT_EQ(r.Gender, c.WantGender) << c.Gender;
        EXPECT_EQ(r.KomaNo, c.WantKoma) << c.Gender;
        // In the third case pieces 1, 3, 6 and 8 come from the bits and piece 2 from the gender,
        // which makes 5. KomaNo stays 4 there although piece 4 is not owned.
        int owned = 0;
        for (int k = 1; k <= 10; ++k)
            owned += r.KomaOwned[static_cast<std::size_t>(k)];
        // A byte of 255 counts as no pieces: only the gender's own is left.
        EXPECT_EQ(owned, c.Owned) << c.Gender << " " << c.Pieces;
        EXPECT_EQ(r.KomaOwned[static_cast<std::size_t>(r.Gender)], 1);
    }
}

class ProgressFileOnDisk : public PlayerFixture {};

TEST_F(ProgressFileOnDisk, SavedAndLoadedBackByteForByte) {
    g.Prog = Distinct();
    g.LastPlayDate = DaySerial(g.Time.Today());
    // The stage number is not part of the record; loading puts it back to 1.
    g.Play.StageNo = 7;
    ASSERT_TRUE(SaveProgress(g));
    const std::string saved = Bytes(g.PlayerPath / "pdata.dat");
    EXPECT_EQ(saved, EncodeProgress(Distinct()));
    // Emptied so that the bytes compared below have to come from the file.
    g.Prog = ProgressRecord{};
    EXPECT_EQ(LoadProgress(g), ProgressRead::Whole);
    EXPECT_EQ(EncodeProgress(g.Prog), saved);
    EXPECT_EQ(g.Play.StageNo, 1);
    // Progress(8) of the record is 89: the secret cards unlocked, not the rally.
    EXPECT_TRUE(host.SecretMenuShown);
    EXPECT_FALSE(host.RallyMenuShown);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
    // No temporary file and no copy set aside may remain after a normal save and load.
    EXPECT_EQ(Listing(g.PlayerPath), (std::vector<std::string>{"ddata.dat", "pdata.dat"}));
}

TEST_F(ProgressFileOnDisk, TicketsBeyondTheCapAreCutToItInMemoryAsInTheFile) {
    // Cut to a byte, 256 would be 0 and 300 would be 44. SaveProgress lowers the record itself
    // too, or the player would see a different number of tickets after the next load.
    for (const std::int16_t tickets : {std::int16_t{256}, std::int16_t{300}}) {
        g.Prog = Distinct();
        g.LastPlayDate = DaySerial(g.Time.Today());
        g.Prog.FukuTickets = tickets;
        ASSERT_TRUE(SaveProgress(g));
        EXPECT_EQ(g.Prog.FukuTickets, 255) << tickets;
        EXPECT_EQ(ByteAt(Bytes(g.PlayerPath / "pdata.dat"), 261), 255) << tickets;
    }
}

TEST_F(ProgressFileOnDisk, AMissingFileIsToldAndStartsAsANewPlayer) {
    EXPECT_EQ(LoadProgress(g), ProgressRead::Missing);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("pdata.dat"), std::string::npos);
    // The game can go on without the file: the record holds a new player's money, count and first
    // piece.
    EXPECT_EQ(g.Prog.Money, 1000);
    EXPECT_EQ(g.Prog.HaveCount[1], -1);
    EXPECT_EQ(g.Prog.KomaOwned[1], 1);
}

TEST_F(ProgressFileOnDisk, ADamagedFileIsKeptAsideUnderTheDateAndNeverOverwritten) {
    // 430 is not one of the old lengths. Entry 120 lies at bytes 238 and 239, well before the cut.
    const std::string torn = EncodeProgress(Distinct()).substr(0, 430);
    Put(g.PlayerPath / "pdata.dat", torn);
    EXPECT_EQ(LoadProgress(g), ProgressRead::Damaged);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("pdata.dat.2026-12-21"), std::string::npos) << Messages();
    EXPECT_EQ(g.Prog.HaveCount[120], Distinct().HaveCount[120]); // what was read stays
    g.LastPlayDate = DaySerial(g.Time.Today());
    ASSERT_TRUE(SaveProgress(g));
    EXPECT_EQ(Bytes(g.PlayerPath / "pdata.dat.2026-12-21"), torn);
    EXPECT_EQ(Bytes(g.PlayerPath / "pdata.dat").size(), ProgressFileSize);
    // A second damaged file the same day gets a name of its own.
    Put(g.PlayerPath / "pdata.dat", "x");
    // No save happens in between, so it is the load that sets the file aside. The dated name is
    // already taken, hence the number at its end.
    LoadProgress(g);
    EXPECT_EQ(Bytes(g.PlayerPath / "pdata.dat.2026-12-21-2"), "x");
    EXPECT_EQ(Bytes(g.PlayerPath / "pdata.dat.2026-12-21"), torn);
}

TEST_F(ProgressFileOnDisk, AFailedSaveIsToldAndReportedAsAFailure) {
    std::filesystem::create_directory(g.PlayerPath / "pdata.dat.tmp"); // the temporary file cannot be made
    g.LastPlayDate = DaySerial(g.Time.Today());
    EXPECT_FALSE(SaveProgress(g));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("pdata.dat"), std::string::npos);
    // Masked, so that other bits in the style do not matter.
    EXPECT_EQ(host.Messages[0].Style & MsgError, MsgError);
}

} // namespace
} // namespace kestrum::test
