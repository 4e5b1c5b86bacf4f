/*
 * Turns a pointer position on the centre's map into a place and runs that place on a left click.
 * The table Places gives each number its name and rectangle, and PlaceAt searches it in the fixed
 * TestOrder. The guide line and the click both go through PlaceAt, so the name shown and the place
 * run agree. ClickCentre then refreshes the labels and reads GameMode to tell whether the window
 * must be hidden.
 */
#include "centre/centre.h"

#include <array>

#include "board/stage_entry.h"
#include "centre/buy_back.h"
#include "centre/card_list.h"
#include "centre/desk.h"
#include "centre/lottery.h"
#include "centre/plaza.h"
#include "centre/point_exchange.h"
#include "centre/shop.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace kestrum {

namespace {

struct PlaceRow {
    const char* Name;
    PlaceRect Rect;
};

// Rows are indexed by the Place constants, so their order must follow those numbers. Each
// rectangle is X1, X2, Y1, Y2, not corner pairs.
constexpr std::array<PlaceRow, PlaceCount> Places = {{
    {"", {0, -1, 0, -1}},
    {"福引所", {8, 63, 8, 47}},
    {"ポイント交換所", {8, 63, 56, 95}},
    {"ショップ", {8, 63, 150, 247}},
    {"みんなの広場", {96, 223, 8, 143}},
    {"すごろく場入口", {96, 223, 152, 215}},
    {"インフォメーション", {128, 191, 200, 223}},
    {"掲示板", {176, 223, 232, 251}},
    {"トイレ", {256, 311, 8, 63}},
    {"？", {256, 311, 80, 143}},
    {"パソコンルーム", {256, 311, 152, 247}},
    {"出口（ゲーム中断）", {100, 175, 226, 251}},
    {"買取カウンター", {8, 63, 104, 145}},
}};

// The order of the hit test: the information desk before the stage entrance.
constexpr std::array<int, 12> TestOrder = {1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12};

bool Inside(const PlaceRect& r, float x, float y) {
    return static_cast<float>(r.X1) <= x && x <= static_cast<float>(r.X2) && static_cast<float>(r.Y1) <= y &&
           y <= static_cast<float>(r.Y2);
}

void StageEntrance(Game& g) {
    if (g.Prog.Progress[ProgressSlot::StoryLevel] == 0) {
        ShowMessage(g, "デッキを持っていないとすごろく場に入ってもすごろくできません", MsgInformation,
                    "カードを買いに行きましょうね^_^;");
        return;
    }
    // The save follows EnterStage whatever came of it.
    EnterStage(g);
    SaveProgress(g);
}

} // namespace

// A number outside the table falls back to row 0, whose ends lie before its starts, so the
// rectangle contains no point.
PlaceRect PlaceRectOf(int place) {
    return Places[static_cast<std::size_t>(place >= 0 && place < PlaceCount ? place : 0)].Rect;
}

std::string PlaceName(int place) {
    return Places[static_cast<std::size_t>(place >= 0 && place < PlaceCount ? place : 0)].Name;
}

// The first hit in TestOrder wins. At (150, 210) both the stage entrance and the information desk
// match, and the desk is returned.
std::int16_t PlaceAt(float x, float y) {
    for (int place : TestOrder)
        if (Inside(Places[static_cast<std::size_t>(place)].Rect, x, y))
            return static_cast<std::int16_t>(place);
    return Place::None;
}

void MoveOverCentre(Game& g, float x, float y) {
    SetLabel(g, {Control::LabelGuide}, PlaceName(PlaceAt(x, y)));
}

void UpdateCentreLabels(Game& g) {
    SetLabel(g, {Control::LabelYen}, SignedText(g.Prog.Money));
    SetLabel(g, {Control::LabelPoint}, SignedText(g.Prog.Points));
    SetLabel(g, {Control::LabelFuku}, SignedText(g.Prog.FukuTickets));
}

bool ClickCentre(Game& g, float x, float y, MouseButton button) {
    if (button != MouseButton::Left)
        return false;
    g.Play.Floor = 0;
    switch (PlaceAt(x, y)) {
    case Place::Shop:
        OpenCentreShop(g);
        SaveProgress(g);
        break;
    case Place::StageEntrance:
        StageEntrance(g);
        break;
    case Place::Exit:
        ConfirmQuit(g);
        break;
    case Place::Lottery:
        RunLottery(g);
        break;
    case Place::PointExchange:
        OpenPointExchange(g);
        break;
    // The list is modal and can sell many times before it closes, so saving sits in the callback
    // and runs for a sale that SellCard confirms.
    case Place::BuyBack:
        // Once open, the counter is the card list in sell mode.
        if (OpenBuyBackCounter(g))
            ShowCardList(g, CardListMode::Sell, [](Game& game, std::int16_t index) {
                // Each sale is saved as it is made.
                if (SellCard(game, index, CardListSell))
                    SaveProgress(game);
            });
        break;
    case Place::Information:
        OpenInfoDesk(g);
        SaveProgress(g);
        break;
    case Place::Board:
        OpenBulletinBoard(g);
        break;
    case Place::Toilet:
        if (VisitToilet(g))
            SaveProgress(g);
        break;
    case Place::Question:
        VisitHole(g);
        break;
    case Place::PcRoom:
        OpenPcRoom(g);
        SaveProgress(g);
        break;
    case Place::Plaza:
        OpenPlaza(g);
        SaveProgress(g);
        break;
    default:
        break;
    }
    UpdateCentreLabels(g);
    // The answer comes from GameMode, not from what the place's function returned.
    return g.GameMode != 0;
}

} // namespace kestrum
