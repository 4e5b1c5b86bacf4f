/*
 * Runs the player list and carries out what is chosen there: loading, registering or deleting a
 * player. The roster and the numbered folders must agree, since entry k of the list owns folder
 * "player" + k. Registration therefore makes the folder and files before it writes the roster, and
 * deletion renumbers the folders before it writes the roster and erases files last. The current
 * player is shared through Game: PlayerName and PlayerPath say who is playing, and the loading and
 * saving functions work on the same Game.
 */
#include "playerdata/select_player.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cards/deck_storage.h"
#include "playerdata/day_record.h"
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
    // Tries the base name, then base-2, base-3 and so on. A link with a missing target also counts
    // as taken, because symlink_status looks at the link itself.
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

// The roster's names as they are in the file (no report: the list reported).
std::vector<std::string> RosterNames(Game& g) {
    return ReadRoster(g, false).Names;
}

} // namespace

// PlayerPath is set before the loads, which read from the player's folder. PlayerName is not
// touched here; SelectPlayer sets it beforehand.
void LoadPlayer(Game& g, int k) {
    g.PlayerPath = PlayerFolder(g, k);
    LoadDecks(g);
    LoadProgress(g);
    LoadSettings(g);
}

// Takes the name from g.PlayerName, so the caller must set it first. The new number is the count
// of names plus one: with three names in the roster the folder is player4.
bool RegisterPlayer(Game& g, int gender) {
    std::vector<std::string> names = RosterNames(g);
    for (const std::string& name : names) {
        std::string stored;
        // Called for `stored` alone; the returned problem is ignored. Comparing both forms finds a
        // duplicate even when a roster name changes on its way through code page 932.
        PlayerNameProblem(name, stored);
        if (name == g.PlayerName || stored == g.PlayerName) {
            ShowMessage(g, "その名前は既に登録されています", MsgError, "登録済");
            return false;
        }
    }
    const int n = static_cast<int>(names.size()) + 1;
    std::error_code ec;
    fs::create_directories(g.Dirs.UserData, ec);
    const fs::path folder = g.Dirs.UserData / ("player" + std::to_string(n));
    // A folder left over under the new number (from elsewhere, or a deletion
    // that could not finish) is kept aside, never taken over.
    if (const fs::path leftover = PlayerFolder(g, n); fs::exists(fs::symlink_status(leftover, ec))) {
        // A leftover player4 becomes player4.old, or player4.old-2 when that is taken too. The
        // search ignores letter case, so a leftover Player4 is moved as well.
        const fs::path aside = FreeName(g, leftover.filename().string() + ".old");
        fs::rename(leftover, aside, ec);
        if (ec) {
            TellFolderProblem(g, "フォルダ「" + folder.filename().string() +
                                     "」がすでにあり、名前を変えられないので、" +
                                     "新しいプレイヤーを登録できません。");
            return false;
        }
    }
    // create_directory also returns false when the folder already exists, and that counts as a
    // failure here, so the files below go into a folder this call has just made.
    if (!fs::create_directory(folder, ec) || ec) {
        TellFolderProblem(g, "フォルダ「" + folder.filename().string() +
                                 "」を作れないので、新しいプレイヤーを登録できません。");
        return false;
    }
    g.PlayerPath = folder;

    // Game may still hold another player's data, so the progress, decks, music settings and last
    // day of play are set to starting values before anything is saved.
    g.Prog = InitialProgress(static_cast<std::int16_t>(gender));
    g.Play.StageNo = 1;
    g.Decks = DeckStore{};
    g.StageDeckNo.fill(0);
    ShippedMusicSettings(g.Music);
    g.LastPlayDate = 0;

    // The first day of play is counted as the progress is saved.
    CountNewDay(g);
    // The chain stops at the first save that fails. The roster is written after all three have
    // succeeded, so a listed name has its files.
    bool ok = SaveProgress(g) && SaveDecks(g) && SaveSettings(g);
    if (ok) {
        names.push_back(g.PlayerName);
        ok = WriteRoster(g, names);
        if (!ok)
            ReportUnwritableFile(g, RosterPath(g), "新しいプレイヤーは登録されていません。");
    }
    if (!ok) {
        // The folder was made by this call, so removing it takes no older data. Clearing
        // PlayerPath keeps Game from pointing at a folder that is gone.
        fs::remove_all(folder, ec);
        g.PlayerPath.clear();
    }
    return ok;
}

bool EnterNewPlayer(Game& g) {
    PlayerEntry shown;
    while (true) {
        const PlayerEntry answer = g.host.ShowPlayerEntry(shown);
        if (!answer.Ok) {
            g.PlayerName.clear();
            return false;
        }
        // Keeps the typed name and gender, so the window opens again with them after a message.
        shown = answer;
        std::string stored;
        const std::string problem = PlayerNameProblem(answer.Name, stored);
        // One message is shown per round: a missing name first, then a missing gender, then other
        // faults of the name.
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
        // RegisterPlayer reads the name from Game, so it is stored first, in the form the roster
        // will give back. If registration fails, the loop returns to the window.
        g.PlayerName = stored;
        if (RegisterPlayer(g, answer.Gender))
            return true;
    }
}

bool DeletePlayer(Game& g, int k) {
    std::vector<std::string> names = RosterNames(g);
    const int n = static_cast<int>(names.size());
    if (k < 1 || k > n)
        return false;
    std::error_code ec;
    // Every move done so far, to be undone in reverse when a step fails.
    std::vector<std::pair<fs::path, fs::path>> moves;
    // Reverse order matters: a folder can go back to its old number only after the one that took
    // that number has moved out.
    auto undo = [&] {
        std::error_code undoEc;
        for (auto it = moves.rbegin(); it != moves.rend(); ++it)
            fs::rename(it->second, it->first, undoEc);
    };
    auto move = [&](const fs::path& from, const fs::path& to) {
        // A missing folder counts as success but is not recorded, so undo does not try to bring it
        // back.
        if (!fs::exists(fs::symlink_status(from, ec)))
            return true; // a player without a folder: nothing to move
        fs::rename(from, to, ec);
        if (ec)
            return false;
        moves.emplace_back(from, to);
        return true;
    };

    const fs::path doomed = PlayerFolder(g, k);
    const fs::path away = FreeName(g, doomed.filename().string() + ".deleting");
    bool ok = move(doomed, away);
    // Deleting player 2 of 4 moves player2 to player2.deleting, then player3 to player2, then
    // player4 to player3. Going upwards, each target number has just been vacated.
    for (int j = k; ok && j < n; ++j)
        ok = move(PlayerFolder(g, j + 1), g.Dirs.UserData / ("player" + std::to_string(j)));
    if (ok) {
        // Position k - 1 holds player k. Until the roster is written the moves can still be
        // undone, which is why the deleted player's files are erased after it.
        names.erase(names.begin() + (k - 1));
        ok = WriteRoster(g, names);
    }
    if (!ok) {
        undo();
        TellFolderProblem(g, "プレイヤーのフォルダの名前を変えられなかったので、削除をやめました。\r\n"
                             "何も変わっていません。");
        return false;
    }
    // The folders have been renumbered, so an earlier path could now belong to another player.
    g.PlayerPath.clear();
    fs::remove_all(away, ec);
    // The roster no longer lists the player at this point, so files that remain bring a message
    // but the deletion still counts as done.
    if (ec)
        TellFolderProblem(g, "プレイヤーは名簿から削除しましたが、フォルダ「" + away.filename().string() +
                                 "」を消せませんでした。\r\n不要なら手で消してください。");
    return true;
}

bool SelectPlayer(Game& g) {
    int selected = 0;
    bool first = true;
    g.PlayerName.clear();
    while (true) {
        // A roster that is not whole is reported on the first pass; later passes read it again
        // silently to pick up additions and deletions.
        const Roster roster = ReadRoster(g, first);
        first = false;
        SelWindow w;
        w.Caption = "プレイヤー選択";
        w.Buttons = {"OK", "削除(&D)", "終了(&Q)", "引継ぎ(&C)"};
        w.Items = roster.Names;
        w.Items.push_back(NewPlayerEntry);
        // Keeps the selection inside the list if the roster has become shorter: with two names
        // left, a selection of 3 becomes 2, the new-player entry.
        w.Selected = std::min<int>(selected, static_cast<int>(w.Items.size()) - 1);
        const SelAnswer a = g.host.ShowSelWindow(w);
        const int names = static_cast<int>(roster.Names.size());
        const bool valid = a.Selected >= 0 && a.Selected < static_cast<int>(w.Items.size());
        selected = valid ? a.Selected : selected;
        switch (a.Button) {
        case SelCommand1:
            if (!valid)
                break;
            // The new-player entry was added after the names, so its index equals their number.
            // Cancelling the registration leaves the switch and shows the list again.
            if (a.Selected == names) {
                if (!EnterNewPlayer(g))
                    break;
            } else {
                // By list position: names need not be unique to be chosen.
                g.PlayerName = roster.Names[static_cast<std::size_t>(a.Selected)];
                LoadPlayer(g, a.Selected + 1);
            }
            // Runs for a loaded and a newly registered player alike, once the player's data is in
            // Game.
            DailyCheck(g);
            return true;
        case SelCommand2:
            if (valid && a.Selected < names) {
                const std::string& name = roster.Names[static_cast<std::size_t>(a.Selected)];
                if (ShowMessage(g, "プレイヤー　" + name + "　を削除してよろしいですか？",
                                MsgQuestion | MsgYesNo, "プレイヤー削除") == ResultYes &&
                    DeletePlayer(g, a.Selected + 1))
                    selected = 0;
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
