#include "play/suspend.h"

#include <algorithm>
#include <filesystem>

#include "board/board_view.h"
#include "board/stages.h"
#include "cards/piles.h"
#include "play/dice.h"
#include "play/dice_slots.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/moving.h"
#include "play/resume_file.h"
#include "play/stage_setup.h"
#include "play/status.h"
#include "play/turn.h"
#include "playerdata/player_files.h"
#include "playerdata/progress_file.h"
#include "shell/common.h"
#include "shell/control_names.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/textfile.h"

namespace kestrum {

namespace {

constexpr const char* SuspendCaption = "中断";
constexpr const char* ResumeCaption = "中断したすごろく";

// The stage is given up: nothing is counted or paid, and the end of the
// tower takes the entrance back to stage 1.
void GiveUp(Game& g) {
    g.GameMode = 2;
    if (g.Play.StageNo == 20)
        g.Play.StageNo = 1;
}

// The map files the stage may still read (the floors of a map, the tower's
// floors) are where they were. The shipped stages read theirs from the
// game's own folder, wherever that is now; a map of the player's own must
// still be where the player chose it.
bool MapsStillThere(Game& g) {
    PlayState& p = g.Play;
    std::error_code ec;
    if (IsUserMapStage(p.StageNo))
        return std::filesystem::is_regular_file(p.MapBase + ".map", ec);
    if (IsTowerStage(p.StageNo))
        return std::filesystem::is_regular_file(g.Dirs.Data("map") / "16_11.map", ec);
    p.MapBase = StageMapBase(g, p.StageNo);
    return std::filesystem::is_regular_file(p.MapBase + ".map", ec);
}

} // namespace

bool SuspendStage(Game& g) {
    if (g.PlayerPath.empty())
        return false; // no player: nowhere to keep it
    // The progress first: a resume file never stands beside a progress file
    // older than the stage it holds.
    if (!SaveProgress(g))
        return false;
    if (!WriteResumeFile(g)) {
        ReportUnwritableFile(g, ResumeFilePath(g), "すごろくは中断されていません。このまま続けられます。");
        return false;
    }
    g.GameMode = -1;
    return true;
}

bool CloseStageByPlayer(Game& g) {
    const int choice = g.host.AskChoice("すごろくをどうしますか？", SuspendCaption,
                                        {"中断して後で続ける", "ギブアップ", "キャンセル"});
    switch (static_cast<StageClose>(choice)) {
    case StageClose::Suspend:
        return SuspendStage(g);
    case StageClose::GiveUp:
        GiveUp(g);
        return true;
    case StageClose::Cancel:
        break;
    }
    return false;
}

bool OfferResume(Game& g) {
    if (!HasResumeFile(g))
        return false;
    const std::filesystem::path path = ResumeFilePath(g);
    const auto bytes = ReadFileBytes(path, 4u << 20);
    const ResumeRead read = bytes ? DecodeResume(*bytes, g) : ResumeRead::Damaged;
    if (read != ResumeRead::Read) {
        ReportDamagedFile(
            g, path,
            read == ResumeRead::OtherVersion
                ? "別のバージョンで中断されたすごろくなので、続けられません。センターから始めます。"
                : "中断したすごろくは続けられません。センターから始めます。");
        return false;
    }
    if (!MapsStillThere(g)) {
        ReportDamagedFile(g, path,
                          "中断したすごろくのマップ（" + g.Play.MapBase +
                              ".map）が見つからないので、続けられません。センターから始めます。");
        return false;
    }
    // Giving up loses the stage, so it is asked once more; a No (or a box
    // closed) asks the first question again.
    bool goOn = false;
    for (;;) {
        goOn = g.host.AskChoice("中断したすごろくがあります。\r\n" + g.PlayCaption + "　" +
                                    TurnText(g.Play.TurnNo) + "\r\n続けますか？",
                                ResumeCaption, {"続きから", "ギブアップ"}) == 0;
        if (goOn || ShowMessage(g, "中断したすごろくをギブアップしますか？",
                                MsgQuestion | MsgYesNo | MsgDefaultButton2, "ギブアップ") == ResultYes)
            break;
    }
    // The file goes either way: a stage goes on once, and its prize is paid once.
    RemoveResumeFile(g);
    if (goOn) {
        g.GameMode = 1;
        g.StageResumed = true;
        return true;
    }
    GiveUp(g);
    CloseStageLog(g);
    g.GameMode = 0;
    return false;
}

void ShowResumedStage(Game& g) {
    PlayState& p = g.Play;
    g.StageResumed = false;
    SetPlayCaption(g, g.PlayCaption);
    g.host.SetBoardBackground(g.BoardBackground);
    DrawBoard(g);
    DrawKoma(g);
    ShowTurn(g);
    ShowSP(g);
    if (IsTowerStage(p.StageNo))
        g.host.SetButton({Control::CommandRein}, RecycleCaption(p.RecycleLeft), true, std::nullopt);
    else
        g.host.SetButton({Control::CommandRein}, std::nullopt, false, std::nullopt);
    ShowDiceStatus(g);
    ShowDiceSlots(g);
    ShowHand(g);
    ShowDeckCount(g);
    ShowTrashCount(g);
    ShowStatus(g);
    ShowFacing(g);
    SetLabel(g, {Control::LabelMsg}, p.MessageText);
    SetBoardPickMode(g, p.BoardPickMode);
    PlayMusicFor(g, g.Music.PlayingSlot);
}

void CloseStageLog(Game& g) {
    StageLog& log = g.Log;
    const PlayState& p = g.Play;
    if (log.Lines.empty())
        return; // no stage was played (its map was refused)
    const Masu& under = g.Board[static_cast<std::size_t>(std::clamp<int>(p.KomaY, 0, BoardRows - 1))]
                               [static_cast<std::size_t>(std::clamp<int>(p.KomaX, 0, BoardColumns - 1))];
    std::string end;
    if (g.GameMode == 3)
        end = "山札切れ（ゲームオーバー）";
    else if (under.Kind() == MasuKind::Goal)
        end = "あがり";
    else
        end = "ギブアップ";
    log.Add(LogKind::Result, p.TurnNo, "結果: " + end, Color{192, 0, 0});
    if (!g.PlayerPath.empty())
        AppendLogHistory(g, log);
}

} // namespace kestrum
