#include "board/masu.h"

#include "shell/common.h"

namespace kestrum {

namespace {

// Pictures and texts of the kinds whose picture and text do not depend on the
// value. A picture of -1 marks the kinds worked out in MasuPicture.
struct KindEntry {
    std::int16_t Picture;
    const char* Text;
};

constexpr std::array<KindEntry, MasuKind::Last + 1> KindTable{{
    {0, ""},                                                          // None
    {1, ""},                                                          // Plain
    {2, "ふりだし"},                                                  // Start
    {3, "あがり"},                                                    // Goal
    {-1, "進む"},                                                     // Forward
    {-1, "戻る"},                                                     // Back
    {18, "ふりだしに戻る"},                                           // ToStart
    {19, "ラッキー（トラッシュから２枚選んで山札に戻す）"},           // Lucky
    {-1, ""},                                                         // TrashDeck
    {22, "SPプラス2"},                                                // SpPlus
    {-1, ""},                                                         // SpMinus
    {25, "封印（次のターン、魔法カードと強化魔法カードが使えない）"}, // Seal
    {26, "地雷（爆発して山札を２枚トラッシュ）"},                     // Mine
    {27, "落とし穴"},                                                 // Pitfall
    {28, "ターンテーブル（混乱する）"},                               // Turntable
    {29, "回れ右（次のターンは移動量の分戻る）"},                     // AboutFace
    {30, "まきびし（次のターン、移動量が半分になる）"},               // Caltrops
    {31, "宝箱"},                                                     // Treasure
    {32, "ショップ"},                                                 // Shop
    {-1, "ワープ"},                                                   // Warp
    {38, ""},                                                         // Gate
    {39, "宝箱"},                                                     // BigTreasure
    {40, "？？？"},                                                   // Mystery
    {41, "."},                                                        // Secret
    {42, "宝箱"},                                                     // RoomTreasure
    {43, "ワンモア（今進んだ分だけもう一度進む）"},                   // OneMore
    {44, "リターン（今進んだ分だけ戻る）"},                           // Return
    {45, "ダッシュボード（次の移動のサイコロが２個になる）"},         // DashBoard
    {46, "パラノイア（次の移動のサイコロが２個になる＆混乱）"},       // ParanoiaMasu
    {47, "カードゲット（拾ったカードをデッキに追加）"},               // CardGet
    {48, "ナイスカードゲット（拾ったカードをデッキに追加）"},         // NiceCardGet
    {49, "しあわせのマス（３進むごとに１ＳＰ増える）"},               // HappyMasu
    {50, "不幸のマス（１進むごとに１ＳＰ減る）"},                     // UnhappyMasu
}};

} // namespace

std::int16_t MasuPicture(std::int16_t kind, std::int16_t value) {
    using namespace MasuKind;
    if (kind < None || kind > Last)
        return -1;
    switch (kind) {
    case Forward:
        return value >= 1 && value <= 6 ? static_cast<std::int16_t>(value + 3) : 10;
    case Back:
        return value >= 1 && value <= 6 ? static_cast<std::int16_t>(value + 10) : 17;
    case TrashDeck:
        return value < 2 ? 20 : 21;
    case SpMinus:
        return value != 0 ? 23 : 24;
    // The maps use warp pictures 1..5; anything else shows the nearest of them.
    case Warp:
        return static_cast<std::int16_t>(32 + (value < 1 ? 1 : value > 5 ? 5 : value));
    default:
        return KindTable[static_cast<std::size_t>(kind)].Picture;
    }
}

std::string MasuDescription(std::int16_t kind, std::int16_t value) {
    using namespace MasuKind;
    if (kind < None || kind > Last)
        return "";
    switch (kind) {
    case Forward:
        return PlainText(value) + "進む";
    case Back:
        return PlainText(value) + "戻る";
    case TrashDeck:
        return "山札を" + PlainText(value) + "枚トラッシュ";
    case SpMinus:
        return value != 0 ? "SPマイナス2" : "SPが0になる";
    case Gate:
        return "関所(通過時にSPを" + PlainText(value) + "支払う)";
    default:
        return KindTable[static_cast<std::size_t>(kind)].Text;
    }
}

bool CanRewriteMasu(std::int16_t kind) {
    using namespace MasuKind;
    return kind != None && kind != Start && kind != Goal && kind != Warp && kind != Secret &&
           kind != RoomTreasure;
}

bool MayRewrite(const Masu& s) {
    return s.Exists() && CanRewriteMasu(s.Kind());
}

void Masu::Clear() {
    X = -1;
    Y = -1;
    MKind = MasuKind::Plain;
    pValue = 0;
    Path = {PathUnset, PathUnset, PathUnset, PathUnset};
    MasuPtn = 0;
    Branch = false;
    WarpM = 0;
    WarpX = 0;
    WarpY = 0;
    Visited = false;
    Inst = 0;
}

void Masu::SetMasu(std::int16_t kind, std::int16_t value) {
    MKind = kind;
    pValue = value;
    std::int16_t picture = MasuPicture(kind, value);
    if (picture >= 0)
        MasuPtn = picture;
}

void Masu::SetMasuPathDirect(std::int16_t dirU, std::int16_t dirD, std::int16_t dirL, std::int16_t dirR) {
    Path = {dirU, dirD, dirL, dirR};
    Branch = true;
}

void SetMasuPath(BoardGrid& board, int x, int y) {
    if (!InPlayingArea(x, y))
        return;
    // One square of the walk: its codes unless they were given, then on to
    // each neighbour not reached yet, in the order up, down, left, right. The
    // walk goes no deeper than the 384 squares of the playing area, and the
    // neighbours of a square in the playing area are at most the ring, which
    // holds no square.
    auto walk = [&board](auto& self, int sx, int sy) -> void {
        Masu& s = board[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)];
        s.Visited = true;
        if (s.Path[DirUp] == PathUnset) {
            for (int d = 0; d < 4; ++d) {
                const Masu& n =
                    board[static_cast<std::size_t>(sy + DirY[d])][static_cast<std::size_t>(sx + DirX[d])];
                std::int16_t facing = n.MasuPath(OppositeDir(d));
                s.Path[static_cast<std::size_t>(d)] = !n.Exists()           ? PathNone
                                                      : facing == PathUnset ? PathBoth
                                                                            : MirrorPath(facing);
            }
        }
        for (int d = 0; d < 4; ++d) {
            int nx = sx + DirX[d], ny = sy + DirY[d];
            const Masu& n = board[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
            if (n.Exists() && !n.Visited && InPlayingArea(nx, ny))
                self(self, nx, ny);
        }
    };
    walk(walk, x, y);
}

void ClearBoard(BoardGrid& board) {
    for (auto& row : board)
        for (auto& m : row)
            m.Clear();
}

} // namespace kestrum
