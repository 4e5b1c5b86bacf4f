/*
 * Moves a player's settings between the game state, the lines of config.dat and the settings
 * window. EncodeSettings and DecodeSettings share one layout: four single-value lines, then one
 * "file,track" line per music slot. LoadSettings falls back to the defaults only when the file
 * does not exist; a damaged file keeps whatever could be read. ShowSettings fills a window from
 * the game, copies an accepted result back through the same range limits as decoding, and saves
 * it.
 */
#include "shell/settings.h"

#include <algorithm>
#include <optional>

#include "board/stages.h"
#include "playerdata/player_files.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/textfile.h"

namespace kestrum {

namespace {

constexpr std::size_t FirstMusicLine = 4;
// 4 + 17 = 21 lines are enough for a whole file, so one that ends after slot 16 is not reported as
// damaged.
constexpr std::size_t LinesOfEveryVersion = FirstMusicLine + 17; // slots 0..16

// Used for both the file and the window's text, so an out-of-range number from either is pulled to
// the nearest limit.
std::int16_t WaitUnitOf(std::string_view text) {
    return static_cast<std::int16_t>(std::clamp<int>(ReadNumber(text), WaitUnitMin, WaitUnitMax));
}

std::int16_t TrackOf(std::string_view text) {
    return static_cast<std::int16_t>(std::clamp<int>(ReadNumber(text), 0, LastCdTrack));
}

// A text field starts after its leading blanks.
std::string Field(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

} // namespace

std::vector<std::string> EncodeSettings(const Game& g) {
    std::vector<std::string> lines;
    lines.push_back(SignedText(g.WaitUnit) + " ");
    lines.push_back(g.SoundOn ? "1" : "0");
    lines.push_back(g.DragInfo ? "1" : "0");
    lines.push_back(SignedText(g.Music.MusicMode) + " ");
    for (std::size_t slot = 0; slot <= 20; ++slot)
        lines.push_back(g.Music.MusicFile[slot] + "," + SignedText(g.Music.MusicTrack[slot]) + " ");
    return lines;
}

// Changes only the settings that have a line; the rest keep the values the game already held. The
// result is false when lines are missing or a music line could not be taken as written, yet
// everything readable has been applied by then.
bool DecodeSettings(Game& g, const std::vector<std::string>& lines) {
    bool whole = lines.size() >= LinesOfEveryVersion;
    auto line = [&lines](std::size_t i) { return i < lines.size() ? std::string_view(lines[i]) : ""; };
    if (!lines.empty())
        g.WaitUnit = WaitUnitOf(line(0));
    if (lines.size() > 1)
        g.SoundOn = ReadNumber(line(1)) == 1;
    if (lines.size() > 2)
        g.DragInfo = ReadNumber(line(2)) == 1;
    if (lines.size() > 3)
        g.Music.MusicMode = static_cast<std::int16_t>(std::clamp<int>(ReadNumber(line(3)), 0, 2));
    for (std::size_t slot = 0; slot <= 20 && FirstMusicLine + slot < lines.size(); ++slot) {
        const std::string_view text = line(FirstMusicLine + slot);
        // The track follows the last comma, so that a file name with a comma
        // in it reads back whole.
        const std::size_t comma = text.rfind(',');
        // Without a comma the file and track cannot be told apart, so the slot keeps its old music
        // and decoding goes on with the next line.
        if (comma == std::string_view::npos) {
            whole = false;
            continue;
        }
        // For "music/a,b.mid,3 " the split falls at the second comma, giving the file
        // "music/a,b.mid" and the text "3 " for the track.
        g.Music.MusicFile[slot] = Field(text.substr(0, comma));
        if (MakeSavable(g.Music.MusicFile[slot]))
            whole = false;
        g.Music.MusicTrack[slot] = TrackOf(text.substr(comma + 1));
    }
    return whole;
}

void DefaultSettings(Game& g) {
    g.WaitUnit = 5;
    g.SoundOn = true;
    g.DragInfo = false;
    ShippedMusicSettings(g.Music);
}

void LoadSettings(Game& g) {
    const auto path = PlayerFile(g, "config.dat");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        DefaultSettings(g);
        ShowMessage(g,
                    "このプレイヤーの環境設定のファイル（config.dat）が見つかりません。\r\n"
                    "最初の設定で続けます。",
                    MsgWarning, "ファイルの読み込み");
        return;
    }
    const auto lines = ReadTextLines(path, 1u << 16);
    // An unreadable file and a partly decoded one end in the same report; in the first case no
    // setting has been touched.
    if (lines && DecodeSettings(g, *lines))
        return;
    ReportDamagedFile(g, path, "読めたところまでの設定で続けます。");
}

bool SaveSettings(Game& g) {
    const auto path = PlayerFile(g, "config.dat");
    if (SavePlayerText(g, path, EncodeSettings(g)))
        return true;
    ReportUnwritableFile(g, path, "環境設定は保存されていません（ゲームを終えるまでは今の設定のままです）。");
    return false;
}

void ShowSettings(Game& g) {
    ConfigWindow w;
    w.WaitText = PlainText(g.WaitUnit);
    w.SoundOn = g.SoundOn;
    w.DragInfo = g.DragInfo;
    w.MusicMode = g.Music.MusicMode == 0 || g.Music.MusicMode == 1 ? g.Music.MusicMode : 2;
    for (std::size_t slot = 0; slot <= 20; ++slot) {
        w.Midi[slot] = g.Music.MusicFile[slot];
        w.Cd[slot] = PlainText(g.Music.MusicTrack[slot]);
    }
    // ComboSlots grows in step with StageNames, so that a position in the name list leads back to
    // its music slot. Stage 1 is listed even when it is not marked open.
    for (int s = 1; s <= 20; ++s) {
        if (s == 1 || g.Prog.StageOpen[static_cast<std::size_t>(s)]) {
            w.StageNames.push_back(g.Stages[static_cast<std::size_t>(s)].StageName);
            w.ComboSlots.push_back(s);
        }
    }
    if (g.Prog.SpecialCardGot[4]) {
        w.StageNames.push_back(g.Stages[20].StageName);
        w.ComboSlots.push_back(20);
    }
    // A reference into the progress data, so the assignment further down changes the player's rule
    // directly. Values 3 and 4 are the switch on and off; with any other value the switch is
    // hidden.
    auto& rule = g.Prog.Progress[ProgressSlot::DeckSizeRule];
    w.DeckLimitShown = rule == 3 || rule == 4;
    w.DeckLimitOn = rule == 3;

    std::optional<ConfigWindow> ok;
    // A file name the settings file cannot hold is refused while the window
    // can still take it back.
    for (ConfigWindow shown = w; (ok = g.host.ShowConfigWindow(shown));) {
        const auto unsavable = std::find_if(ok->Midi.begin(), ok->Midi.end(), [](const std::string& file) {
            std::string cp932;
            return !Utf8ToCp932(file, cp932) || file.find_first_of("\r\n") != std::string::npos;
        });
        if (unsavable == ok->Midi.end())
            break;
        ShowMessage(g,
                    "Midiファイル名「" + *unsavable +
                        "」には、設定ファイルに保存できない文字が入っています。\r\n"
                        "別の名前のファイルを選んでください。",
                    MsgInformation, "環境設定");
        // Reopens the window with the player's own edits rather than the stored settings, so only
        // the refused name needs changing.
        shown = *ok;
    }
    if (ok) {
        g.WaitUnit = WaitUnitOf(ok->WaitText);
        g.SoundOn = ok->SoundOn;
        g.DragInfo = ok->DragInfo;
        g.Music.MusicMode = static_cast<std::int16_t>(std::clamp(ok->MusicMode, 0, 2));
        for (std::size_t slot = 0; slot <= 20; ++slot) {
            g.Music.MusicFile[slot] = ok->Midi[slot];
            g.Music.MusicTrack[slot] = TrackOf(ok->Cd[slot]);
        }
        // Only a switch the player could see decides the rule.
        if (w.DeckLimitShown)
            rule = ok->DeckLimitOn ? 3 : 4;
        // The new values are already in the game, so they stay in force for this session even if
        // the save fails.
        SaveSettings(g);
    }
    // Runs after a cancel as well, and starts the centre's piece from its beginning under
    // whichever settings now hold.
    PlayMusicFor(g, 0);
}

} // namespace kestrum
