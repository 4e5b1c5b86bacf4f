/*
 * Converts the progress record to and from the fixed byte layout of pdata.dat, and loads and saves
 * it for the current player. Writer and Reader handle the little-endian fields; EncodeProgress and
 * DecodeProgress must walk them in the same order, since nothing in the file marks where a field
 * starts. DecodeProgress also accepts shorter files and fills in what they lack. LoadProgress puts
 * the result into g.Prog, and SaveProgress counts a new day if one is due, then writes the
 * progress and after it the day record.
 */
#include "playerdata/progress_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>

#include "playerdata/day_record.h"
#include "playerdata/player_files.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace {

// Lengths the earlier versions wrote: up to the first special cards, up to the
// deck book, and with the reserved bytes after it.
constexpr std::array<std::size_t, 3> OldFileSizes{400, 401, 416};

// Out-of-range values stick at the nearest end instead of wrapping: -1 is stored as 0 and 300 as
// 255.
std::uint8_t ByteOf(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

class Writer {
  public:
    void Byte(int v) { Bytes.push_back(static_cast<char>(ByteOf(v))); }
    void Bool(bool b) { Byte(b ? 1 : 0); }
    // Low byte first: 1000 (0x03E8) becomes E8 03. A card count of -1 becomes FF FF, which
    // Reader::Int16 turns back into -1.
    void Int16(std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        Byte(u & 0xFF);
        Byte(u >> 8);
    }
    void Int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<int>(u >> (8 * i) & 0xFF));
    }
    void Zeros(std::size_t n) { Bytes.append(n, '\0'); }
    std::string Bytes;
};

// Reads fields in order; once a read is cut short by the end, the file has
// ended and nothing more is read (a field cut in two is not taken).
class Reader {
  public:
    explicit Reader(std::string_view b) : Bytes(b) {}
    bool Ended = false;

    bool Take(std::size_t n, std::uint32_t& value) {
        // Pos never passes the size, so the subtraction cannot wrap. Ended stays set after a short
        // read; otherwise a two-byte read failing on the last byte could be followed by a one-byte
        // read that takes that byte for another field.
        if (Ended || Bytes.size() - Pos < n) {
            Ended = true;
            return false;
        }
        value = 0;
        for (std::size_t i = 0; i < n; ++i)
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(Bytes[Pos + i])) << (8 * i);
        Pos += n;
        return true;
    }
    template <typename T> void Byte(T& field) {
        std::uint32_t v;
        if (Take(1, v))
            field = static_cast<T>(v);
    }
    void Int16(std::int16_t& field) {
        std::uint32_t v;
        if (Take(2, v))
            field = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    }
    void Int32(std::int32_t& field) {
        std::uint32_t v;
        if (Take(4, v))
            field = static_cast<std::int32_t>(v);
    }
    void Bool(bool& field) {
        std::uint32_t v;
        if (Take(1, v))
            field = v != 0;
    }
    // A stage byte is set only when it is exactly 1.
    void StageFlag(bool& field) {
        std::uint32_t v;
        if (Take(1, v))
            field = v == 1;
    }
    void Skip(std::size_t n) {
        std::uint32_t v;
        for (std::size_t i = 0; i < n; ++i)
            Take(1, v);
    }

  private:
    std::string_view Bytes;
    std::size_t Pos = 0;
};

} // namespace

// The result is 496 bytes long. Cards 129..151, special cards 10..17 and the cleared flag of stage
// 20 sit behind the older fields, so the offsets of those fields do not move. Each run of zeros
// has a matching Skip in DecodeProgress.
std::string EncodeProgress(const ProgressRecord& r) {
    Writer w;
    for (int c = 1; c <= 128; ++c)
        w.Int16(r.HaveCount[static_cast<std::size_t>(c)]);
    w.Int32(r.Money);
    w.Byte(r.Gender);
    w.Byte(std::min<int>(r.FukuTickets, TicketsCap));
    w.Int16(r.Points);
    w.Byte(r.RamMachine);
    w.Int16(r.PlayDays);
    w.Int16(r.PlayCount);
    w.Byte(r.KomaNo);
    // One byte for pieces 1..5 and one for 6..10, lowest piece in bit 0: owning pieces 1 and 3
    // gives 1 + 4 = 5.
    for (int first : {1, 6}) {
        int bits = 0;
        for (int i = 0; i < 5; ++i)
            bits |= (r.KomaOwned[static_cast<std::size_t>(first + i)] != 0 ? 1 : 0) << i;
        w.Byte(bits);
    }
    for (int s = 1; s <= 16; ++s)
        w.Bool(r.StageOpen[static_cast<std::size_t>(s)]);
    for (int s = 1; s <= 16; ++s)
        w.Bool(r.StageCleared[static_cast<std::size_t>(s)]);
    for (int i = 0; i <= 16; ++i)
        w.Byte(r.Progress[static_cast<std::size_t>(i)]);
    w.Zeros(15);
    for (int i = 1; i <= 50; ++i)
        w.Byte(r.SecretFound[static_cast<std::size_t>(i)]);
    w.Zeros(5);
    for (int i = 1; i <= 9; ++i)
        w.Bool(r.SpecialCardGot[static_cast<std::size_t>(i)]);
    w.Byte(r.ShopItemOwned[1]);
    w.Zeros(15);
    for (int c = 129; c <= 151; ++c)
        w.Int16(r.HaveCount[static_cast<std::size_t>(c)]);
    w.Zeros(18);
    for (int i = 10; i <= 17; ++i)
        w.Bool(r.SpecialCardGot[static_cast<std::size_t>(i)]);
    w.Bool(r.StageCleared[20]);
    w.Zeros(7);
    return w.Bytes;
}

ProgressRead DecodeProgress(std::string_view bytes, ProgressRecord& r) {
    ProgressRead kind = ProgressRead::Whole;
    // A longer file still counts as whole, and its extra bytes are ignored. A shorter one is old
    // only at exactly one of the known lengths.
    if (bytes.size() < ProgressFileSize)
        kind = std::find(OldFileSizes.begin(), OldFileSizes.end(), bytes.size()) != OldFileSizes.end()
                   ? ProgressRead::Old
                   : ProgressRead::Damaged;
    // Taken before the gender check, which may change kind to Damaged: an old file with a bad
    // gender still gets the old-file defaults below.
    const bool oldFile = kind == ProgressRead::Old;
    Reader in(bytes);
    for (int c = 1; c <= 128; ++c)
        in.Int16(r.HaveCount[static_cast<std::size_t>(c)]);
    in.Int32(r.Money);
    in.Byte(r.Gender);
    in.Byte(r.FukuTickets);
    in.Int16(r.Points);
    in.Byte(r.RamMachine);
    in.Int16(r.PlayDays);
    in.Int16(r.PlayCount);

    // Every piece number must index a piece: a gender no version wrote is
    // repaired before it is used.
    if (r.Gender != 1 && r.Gender != 2) {
        r.Gender = 1;
        kind = ProgressRead::Damaged;
    }
    // Stays 0 when the file ends before this byte, so the piece falls back to the one numbered
    // like the gender, which is marked as owned further down.
    std::int16_t koma = 0;
    in.Byte(koma);
    r.KomaNo = koma >= 1 && koma <= 10 ? koma : r.Gender;

    for (int first : {1, 6}) {
        std::int16_t bits = -1;
        in.Byte(bits);
        if (bits < 0)
            continue; // not in the file: the pieces stay as they were
        // Five pieces give at most 31, so 255 is no valid set and is read as no pieces.
        if (bits == 255)
            bits = 0;
        for (int i = 0; i < 5; ++i)
            r.KomaOwned[static_cast<std::size_t>(first + i)] = static_cast<std::int16_t>(bits >> i & 1);
    }
    r.KomaOwned[static_cast<std::size_t>(r.Gender)] = 1;

    for (int s = 1; s <= 16; ++s)
        in.StageFlag(r.StageOpen[static_cast<std::size_t>(s)]);
    for (int s = 1; s <= 16; ++s)
        in.StageFlag(r.StageCleared[static_cast<std::size_t>(s)]);
    for (int s = 17; s <= 19; ++s) {
        r.StageOpen[static_cast<std::size_t>(s)] = true;
        r.StageCleared[static_cast<std::size_t>(s)] = false;
    }

    for (int i = 0; i <= 16; ++i)
        in.Byte(r.Progress[static_cast<std::size_t>(i)]);
    in.Skip(15);
    for (int i = 1; i <= 50; ++i)
        in.Byte(r.SecretFound[static_cast<std::size_t>(i)]);
    in.Skip(5);
    for (int i = 1; i <= 9; ++i)
        in.Bool(r.SpecialCardGot[static_cast<std::size_t>(i)]);

    // A 400-byte file gets here with Ended still false, because its last field was read in full.
    // The shop byte is then the first read to fail, and the field keeps the value it had in r.
    if (in.Ended) {
        r.ShopItemOwned[1] = 0;
    } else {
        in.Byte(r.ShopItemOwned[1]);
        in.Skip(15);
    }

    // Set before reading, so that cards the file does not reach count as never seen and not as
    // seen with 0 copies.
    for (int c = 129; c <= 151; ++c)
        r.HaveCount[static_cast<std::size_t>(c)] = -1;
    for (int c = 129; c <= 151 && !in.Ended; ++c)
        in.Int16(r.HaveCount[static_cast<std::size_t>(c)]);
    if (in.Ended && oldFile) {
        // The cards, stamps and stages this version added.
        for (int c = 102; c <= 151; ++c)
            r.HaveCount[static_cast<std::size_t>(c)] = -1;
        for (int i = ProgressSlot::Stamps1To8; i <= ProgressSlot::Stamps17To20; ++i)
            r.Progress[static_cast<std::size_t>(i)] = 0;
        for (int s : {11, 12, 20}) {
            r.StageOpen[static_cast<std::size_t>(s)] = false;
            r.StageCleared[static_cast<std::size_t>(s)] = false;
        }
    }
    if (!in.Ended) {
        in.Skip(18);
        for (int i = 10; i <= 17; ++i)
            in.Bool(r.SpecialCardGot[static_cast<std::size_t>(i)]);
        in.Bool(r.StageCleared[20]);
        in.Skip(7);
    }
    // Has to come after the old-file defaults, which close stages 11 and 12: an old file with
    // stage 10 open ends up with both open.
    if (r.StageOpen[10]) {
        r.StageOpen[11] = true;
        r.StageOpen[12] = true;
    }
    return kind;
}

ProgressRecord InitialProgress(std::int16_t gender) {
    ProgressRecord r;
    for (int c = 1; c <= 151; ++c)
        r.HaveCount[static_cast<std::size_t>(c)] = -1;
    r.Money = 1000;
    // Anything but 2 becomes 1, so the value can index a piece in the next two lines.
    r.Gender = gender == 2 ? 2 : 1;
    r.KomaNo = r.Gender;
    r.KomaOwned[static_cast<std::size_t>(r.Gender)] = 1;
    for (int s = 17; s <= 19; ++s)
        r.StageOpen[static_cast<std::size_t>(s)] = true;
    return r;
}

ProgressRead LoadProgress(Game& g) {
    const auto path = PlayerFile(g, "pdata.dat");
    g.Play.StageNo = 1;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        g.Prog = InitialProgress(1);
        ShowMessage(g,
                    "このプレイヤーの進み具合のファイル（pdata.dat）が見つかりません。\r\n"
                    "所持金 1000円、カードなしの最初の状態から始めます。",
                    MsgWarning, "ファイルの読み込み");
        return ProgressRead::Missing;
    }
    // Decoding fills a fresh record, so fields that a short file lacks take their defaults and not
    // the values of whatever g.Prog held before.
    ProgressRecord r;
    const auto bytes = ReadFileBytes(path, 1u << 16);
    ProgressRead kind = bytes ? DecodeProgress(*bytes, r) : ProgressRead::Damaged;
    if (!bytes)
        r = InitialProgress(1);
    g.Prog = r;
    const int unlocks = r.Progress[ProgressSlot::Unlocks];
    g.host.ShowUnlockedMenus((unlocks & ProgressSlot::UnlockSecretCards) != 0,
                             (unlocks & ProgressSlot::UnlockRallyCard) != 0);
    // The bytes are already decoded here, so renaming the file loses nothing that could be read.
    if (kind == ProgressRead::Damaged)
        ReportDamagedFile(g, path,
                          bytes ? "読めたところまでの進み具合で続けます。" : "最初の状態から始めます。");
    return kind;
}

bool SaveProgress(Game& g) {
    g.Prog.FukuTickets = std::min(g.Prog.FukuTickets, TicketsCap); // the file holds one byte of them
    // Runs before encoding, so that what the new day changes in g.Prog goes into this same save.
    if (g.LastPlayDate < DaySerial(g.Time.Today()))
        CountNewDay(g);
    const auto path = PlayerFile(g, "pdata.dat");
    // A failure ends the save before WriteRecord, so the day record on disk does not get ahead of
    // the progress it belongs to.
    if (!SavePlayerBytes(g, path, EncodeProgress(g.Prog))) {
        ReportUnwritableFile(g, path, "今の進み具合は保存されていません。");
        return false;
    }
    return WriteRecord(g);
}

} // namespace kestrum
