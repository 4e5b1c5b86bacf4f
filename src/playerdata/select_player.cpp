#include "playerdata/select_player.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cards/deck_storage.h"
#include "playerdata/day_record.h"
#include "playerdata/journal.h"
#include "playerdata/player_files.h"
#include "playerdata/progress_file.h"
#include "playerdata/roster.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/settings.h"

namespace kestrum {

namespace fs = std::filesystem;

namespace {

// A name of the data folder that nothing holds yet, from `base` up.
fs::path FreeName(const Game& g, const std::string& base) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path p = g.Dirs.UserData / (n == 1 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(p, ec)))
            return p;
    }
}

void TellFolderProblem(Game& g, const std::string& text) {
    ShowMessage(g, text, MsgError, "プレイヤーのフォルダ");
}

// A change of the players' folders stopped halfway and could not be undone:
// its record stays for the next start, and this run must not go on with the
// roster and the folders out of step. The game ends (GameMode -1).
void ChangeLeftHalfway(Game& g) {
    ShowMessage(g,
                "プレイヤーのデータの変更を最後まで行えず、元にも戻せませんでした。\r\n"
                "プレイヤーどうしのデータが混ざらないよう、ゲームを終了します。\r\n"
                "次に起動したときに、変更の続きを行います。",
                MsgError, "プレイヤーのフォルダ");
    g.GameMode = -1;
}

} // namespace

void LoadPlayer(Game& g, int k) {
    g.PlayerPath = PlayerFolder(g, k);
    LoadDecks(g);
    LoadProgress(g);
    LoadSettings(g);
}

bool RegisterPlayer(Game& g, int gender) {
    const Roster roster = ReadRoster(g, false);
    if (!roster.Readable) {
        TellFolderProblem(g,
                          "プレイヤーの名簿（meibo1.dat）を読めないので、新しいプレイヤーを登録できません。");
        return false;
    }
    std::vector<std::string> names = roster.Names;
    for (const std::string& name : names) {
        std::string stored;
        PlayerNameProblem(name, stored);
        if (name == g.PlayerName || stored == g.PlayerName) {
            ShowMessage(g, "その名前は既に登録されています", MsgError, "登録済");
            return false;
        }
    }
    const int n = static_cast<int>(names.size()) + 1;
    std::error_code ec;
    fs::create_directories(g.Dirs.UserData, ec);
    const std::string folderName = "player" + std::to_string(n);
    const fs::path folder = g.Dirs.UserData / folderName;
    // A folder left over under the new number (copied from elsewhere, or a
    // roster that lost names) is kept aside, never taken over; an empty one
    // holds nothing to keep.
    if (const fs::path leftover = PlayerFolder(g, n); fs::exists(fs::symlink_status(leftover, ec))) {
        if (!(fs::is_directory(fs::symlink_status(leftover, ec)) && fs::is_empty(leftover, ec) &&
              fs::remove(leftover, ec))) {
            fs::rename(leftover, FreeName(g, leftover.filename().string() + ".old"), ec);
            if (ec) {
                TellFolderProblem(g, "フォルダ「" + folderName + "」がすでにあり、名前を変えられないので、" +
                                         "新しいプレイヤーを登録できません。\r\n" +
                                         WriteProblemText(ec.value()));
                return false;
            }
        }
    }
    // The new player's files are made in a folder of its own first; the
    // folder gets its number and the roster the name in one change.
    const fs::path staging = FreeName(g, folderName + ".new");
    if (!fs::create_directory(staging, ec) || ec) {
        TellFolderProblem(g, "フォルダ「" + folderName +
                                 "」を作れないので、新しいプレイヤーを登録できません。\r\n" +
                                 WriteProblemText(ec.value()));
        return false;
    }
    g.PlayerPath = staging;

    g.Prog = InitialProgress(static_cast<std::int16_t>(gender));
    g.Play.StageNo = 1;
    g.Decks = DeckStore{};
    g.DecksUnsaved = false;
    g.StageDeckNo.fill(0);
    ShippedMusicSettings(g.Music);
    g.LastPlayDate = 0;
    // The first day of play is counted with the first files.
    CountNewDay(g);

    int error = 0;
    fs::path failed;
    auto write = [&](const char* name, const std::string& bytes) {
        if (error == 0 && !SavePlayerBytes(g, staging / name, bytes, &error))
            failed = folder / name;
    };
    auto writeText = [&](const char* name, const std::vector<std::string>& lines) {
        if (error == 0 && !SavePlayerText(g, staging / name, lines, &error))
            failed = folder / name;
    };
    write("pdata.dat", EncodeProgress(g.Prog));
    write("ddata.dat", EncodeDayRecord(g));
    writeText("deck.dat", EncodeDecks(g));
    writeText("config.dat", EncodeSettings(g));
    ChangeResult result;
    if (error == 0) {
        names.push_back(g.PlayerName);
        const fs::path root = g.Dirs.UserData;
        result = CommitChange(root, {ChangeStep::Rename(StepPath(root, staging), folderName),
                                     ChangeStep::Write(StepPath(root, RosterPath(g)), EncodeRoster(names))});
        error = result.Error;
        failed = result.FailedPath == JournalName || result.FailedStep == 1 ? RosterPath(g) : folder;
    }
    if (error == 0) {
        g.PlayerPath = folder;
        return true;
    }
    if (!result.RolledBack) {
        ChangeLeftHalfway(g);
        return false;
    }
    fs::remove_all(staging, ec);
    g.PlayerPath.clear();
    ReportUnwritableFile(g, failed, "新しいプレイヤーは登録されていません。", error);
    return false;
}

bool EnterNewPlayer(Game& g) {
    PlayerEntry shown;
    while (true) {
        const PlayerEntry answer = g.host.ShowPlayerEntry(shown);
        if (!answer.Ok) {
            g.PlayerName.clear();
            return false;
        }
        shown = answer;
        std::string stored;
        const std::string problem = PlayerNameProblem(answer.Name, stored);
        if (answer.Name.empty()) {
            ShowMessage(g, problem, MsgInformation, "プレイヤー登録");
            continue;
        }
        if (answer.Gender != 1 && answer.Gender != 2) {
            ShowMessage(g, "性別を決めてください", MsgInformation, "プレイヤー登録");
            continue;
        }
        if (!problem.empty()) {
            ShowMessage(g, problem, MsgInformation, "プレイヤー登録");
            continue;
        }
        g.PlayerName = stored;
        if (RegisterPlayer(g, answer.Gender))
            return true;
        if (g.GameMode == -1)
            return false; // the change stopped halfway: the game ends
    }
}

bool DeletePlayer(Game& g, int k) {
    const Roster roster = ReadRoster(g, false);
    std::vector<std::string> names = roster.Names;
    const int n = static_cast<int>(names.size());
    if (k < 1 || k > n || !roster.Readable)
        return false;
    const fs::path root = g.Dirs.UserData;
    std::error_code ec;
    // The player's folder goes out of the way, the folders after it move one
    // number down and the roster loses the name, in one change; the folder
    // is removed last.
    std::vector<ChangeStep> steps;
    const fs::path doomed = PlayerFolder(g, k);
    const fs::path away = FreeName(g, "player" + std::to_string(k) + ".deleting");
    if (fs::exists(fs::symlink_status(doomed, ec)))
        steps.push_back(ChangeStep::Rename(StepPath(root, doomed), StepPath(root, away)));
    for (int j = k; j < n; ++j) {
        const fs::path next = PlayerFolder(g, j + 1);
        if (fs::exists(fs::symlink_status(next, ec))) // a player without a folder: nothing to move
            steps.push_back(ChangeStep::Rename(StepPath(root, next), "player" + std::to_string(j)));
    }
    names.erase(names.begin() + (k - 1));
    const std::size_t rosterStep = steps.size();
    steps.push_back(ChangeStep::Write(StepPath(root, RosterPath(g)), EncodeRoster(names)));
    steps.push_back(ChangeStep::Remove(StepPath(root, away)));

    const ChangeResult result = CommitChange(root, steps);
    g.PlayerPath.clear();
    if (result.Error == 0) {
        if (fs::exists(fs::symlink_status(away, ec)))
            TellFolderProblem(g, "プレイヤーは名簿から削除しましたが、フォルダ「" + away.filename().string() +
                                     "」を消せませんでした。\r\n次に起動したときに、もう一度消してみます。");
        return true;
    }
    if (!result.RolledBack) {
        ChangeLeftHalfway(g);
        return false;
    }
    const bool atRoster =
        result.FailedPath == JournalName || result.FailedStep == static_cast<int>(rosterStep);
    TellFolderProblem(
        g, std::string(atRoster ? "プレイヤーの名簿（meibo1.dat）に書き込めなかったので、削除をやめました。"
                                : "プレイヤーのフォルダの名前を変えられなかったので、削除をやめました。") +
               "\r\n" + WriteProblemText(result.Error) + "\r\n何も変わっていません。");
    return false;
}

bool SelectPlayer(Game& g) {
    int selected = 0;
    bool first = true;
    g.PlayerName.clear();
    // What a killed run left half done is finished before any player is shown.
    if (!RecoverPlayerData(g))
        return false;
    while (true) {
        const Roster roster = ReadRoster(g, first);
        first = false;
        SelWindow w;
        w.Caption = "プレイヤー選択";
        w.Buttons = {"OK", "削除(&D)", "終了(&Q)", "引継ぎ(&C)"};
        w.Items = roster.Names;
        w.Items.push_back(NewPlayerEntry);
        w.Selected = std::min<int>(selected, static_cast<int>(w.Items.size()) - 1);
        const SelAnswer a = g.host.ShowSelWindow(w);
        const int names = static_cast<int>(roster.Names.size());
        const bool valid = a.Selected >= 0 && a.Selected < static_cast<int>(w.Items.size());
        selected = valid ? a.Selected : selected;
        switch (a.Button) {
        case SelCommand1:
            if (!valid)
                break;
            if (a.Selected == names) {
                if (!EnterNewPlayer(g)) {
                    if (g.GameMode == -1)
                        return false;
                    break;
                }
            } else {
                // By list position: names need not be unique to be chosen.
                g.PlayerName = roster.Names[static_cast<std::size_t>(a.Selected)];
                LoadPlayer(g, a.Selected + 1);
            }
            DailyCheck(g);
            return true;
        case SelCommand2:
            if (valid && a.Selected < names) {
                const std::string& name = roster.Names[static_cast<std::size_t>(a.Selected)];
                if (ShowMessage(g, "プレイヤー　" + name + "　を削除してよろしいですか？",
                                MsgQuestion | MsgYesNo | MsgDefaultButton2, "プレイヤー削除") == ResultYes &&
                    DeletePlayer(g, a.Selected + 1))
                    selected = 0;
                if (g.GameMode == -1)
                    return false;
            }
            break;
        case SelCommand3:
            return false;
        case SelCommand4:
            ShowMessage(g,
                        "ver1.32からプレイヤーデータを引継ぐには、\r\n"
                        "次のファイルをver2.00をインストールしたフォルダにコピーして下さい。\r\n"
                        "　・meibo1.dat\r\n"
                        "　・playerで始まるフォルダとその中身\r\n"
                        "（このゲームでは、コピー先のフォルダは " +
                            g.Dirs.UserData.string() + " です）",
                        MsgOk, "引継ぎ");
            break;
        default:
            break;
        }
    }
}

} // namespace kestrum
