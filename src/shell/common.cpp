/*
 * Holds the helpers that the game rules use to talk to the player, plus conversions between text
 * and numbers. Messages, questions, labels and waits go through g.host, so the rules do not depend
 * on a particular window system, and defaults such as the title are filled in here. Typed numbers
 * pass from AskNumber through ReadValue to CInt, which turns whatever was entered into a 16-bit
 * value without failing.
 */
#include "shell/common.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

std::int16_t ShowMessage(Game& g, const std::string& text, int style, const std::string& caption) {
    // What a box told the player during a stage stays in the stage's log
    // (the questions are the player's to answer, not news of the stage).
    if (KeepsStageLog(g) && (style & 7) != MsgYesNo)
        g.Log.Add(LogKind::Box, g.Play.TurnNo,
                  (caption.empty() ? std::string() : "［" + caption + "］") + text, Color{96, 96, 96});
    return g.host.ShowMessage(text, style, caption.empty() ? AppTitle : caption);
}

// Cancelling and confirming an empty text both give "". Callers that must tell them apart use
// AskTextOrCancel, where cancelling gives no value.
std::string AskText(Game& g, const std::string& prompt, const std::string& title,
                    const std::string& defaultText) {
    auto answer = g.host.AskText(prompt, title.empty() ? AppTitle : title, defaultText);
    return answer ? *answer : std::string();
}

std::optional<std::string> AskTextOrCancel(Game& g, const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
    return g.host.AskText(prompt, title.empty() ? AppTitle : title, defaultText);
}

// Cancelling gives 0, the same as typing 0 or text without a number.
std::int16_t AskNumber(Game& g, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) {
    return ReadNumber(AskText(g, prompt, title, defaultText));
}

// A WaitUnit of zero or less turns waiting off altogether, whatever n is.
void Wait(Game& g, int n) {
    if (n <= 0 || g.WaitUnit <= 0)
        return;
    g.host.Wait(n, g.WaitUnit);
}

bool ShowsLabels(const Game& g) {
    return g.host.Shows().Labels;
}

// Both conditions are needed: a host that shows no labels keeps no log even in game mode 1.
bool KeepsStageLog(const Game& g) {
    return g.GameMode == 1 && ShowsLabels(g);
}

void SetLabel(Game& g, const ControlId& label, const std::string& text, std::optional<Color> fore,
              std::optional<Color> back) {
    if (!ShowsLabels(g))
        return;
    g.host.SetLabel(label, text, fore, back);
}

void SetPlayCaption(Game& g, const std::string& caption) {
    g.PlayCaption = caption;
    g.host.SetPlayCaption(caption);
}

bool OpenDocument(Game& g, const std::string& path) {
    if (!FileExists(path))
        return false;
    return g.host.OpenDocument(path);
}

// Tells three causes apart: the file is absent, it is there but cannot be opened for reading, or
// the host could not show it. The plain existence test comes first because FileExists is also
// false for an unreadable file.
bool OpenHelp(Game& g) {
    const std::string path = (g.Dirs.Data("help") / "kestrumhelp.htm").string();
    std::error_code ec;
    std::string problem;
    if (!std::filesystem::exists(path, ec))
        problem = "ヘルプのファイル（" + path + "）が見つかりません。";
    else if (!FileExists(path))
        problem = "ヘルプのファイル（" + path + "）を読めません。";
    else if (g.host.OpenDocument(path))
        return true;
    else
        problem = "ヘルプのファイル（" + path + "）を開けませんでした。";
    ShowMessage(g, problem, MsgWarning, "Kestrumヘルプ");
    return false;
}

// Tests whether the file can be opened for reading, not merely whether it is there. Folders are
// refused first, since on some systems fopen succeeds on a folder.
bool FileExists(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// Counts the bytes the text takes in code page 932: "Aあ" is 1 + 2 = 3. Half-width katakana take
// three bytes in UTF-8 but count as 1, so the UTF-8 length cannot stand in for the width.
std::int16_t AnsiWidth(std::string_view utf8) {
    long long bytes = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > utf8.size())
            len = utf8.size() - i;
        if (len == 1) {
            bytes += 1;
        } else {
            std::string cp932;
            // A character the code page lacks counts as 2, like a full-width one.
            bytes += Utf8ToCp932(utf8.substr(i, len), cp932) ? static_cast<long long>(cp932.size()) : 2;
        }
        i += len;
    }
    return static_cast<std::int16_t>(std::min<long long>(bytes, std::numeric_limits<std::int16_t>::max()));
}

// A space takes the place of the minus sign for zero and above: 5 gives " 5" and -5 gives "-5".
// PlainText leaves the space out.
std::string SignedText(long long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}
std::string PlainText(long long n) {
    return std::to_string(n);
}

// Limits are checked before the cast, because converting a double outside the target's range is
// undefined. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int16_t CInt(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= 32767.0)
        return 32767;
    if (x <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(std::nearbyint(x)); // the default rounding mode: halves to even
}

// Reads the number at the start of the text and ignores what follows: " -2.5x" gives -2.5 and
// "1e5" gives 1, as exponents are not taken.
double ReadValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        number += text[i++], digits = true;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            number += text[i++], digits = true;
    }
    // A lone sign or point is no number; ".5" and "5." both have a digit and pass.
    if (!digits)
        return 0.0;
    // from_chars does not accept a leading plus sign.
    if (number[0] == '+')
        number.erase(0, 1);
    // from_chars, not strtod: the desktop's locale must not change what "2.5" reads as.
    double value = 0.0;
    auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (err == std::errc::result_out_of_range)
        return number[0] == '-' ? -1e300 : 1e300;
    return err == std::errc() ? value : 0.0;
}

// "2.5" gives 2, "70000" gives 32767 and "abc" gives 0.
std::int16_t ReadNumber(std::string_view text) {
    return CInt(ReadValue(text));
}

// Subtracting as doubles avoids integer overflow. An 800 by 600 window on a 1920 by 1080 screen
// lands at 560, 240; a window larger than the screen can get a negative position.
std::pair<int, int> CenteredPosition(int screenW, int screenH, int windowW, int windowH) {
    return {static_cast<int>((static_cast<double>(screenW) - windowW) / 2.0),
            static_cast<int>((static_cast<double>(screenH) - windowH) / 2.0)};
}

} // namespace kestrum
