// Dialog services every part of the game uses to talk to the player, and the
// small value helpers that go with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/host.h"

namespace kestrum {

struct Game;

// A modal message box; the caption is the application title unless given.
// Returns 6 for Yes and 7 for No in Yes/No boxes.
std::int16_t ShowMessage(Game& g, const std::string& text, int style = MsgOk,
                         const std::string& caption = "");

// A one-line text prompt; "" when the player cancels.
std::string AskText(Game& g, const std::string& prompt, const std::string& title = "",
                    const std::string& defaultText = "");

// The same prompt, telling a cancel (nullopt) from an empty answer.
std::optional<std::string> AskTextOrCancel(Game& g, const std::string& prompt, const std::string& title = "",
                                           const std::string& defaultText = "");

// A prompt whose answer is read as a number (ReadNumber).
std::int16_t AskNumber(Game& g, const std::string& prompt, const std::string& title = "",
                       const std::string& defaultText = "");

// Blocks the program for n x WaitUnit milliseconds. Nothing happens for n <= 0.
void Wait(Game& g, int n);

// Whether the host shows labels at all. A label's text that nobody sees is
// not built: the functions that show the play field's column return at once.
bool ShowsLabels(const Game& g);

// Whether the stage's log is kept: during a stage, on a host that shows the
// play field's texts (a bot reads no log).
bool KeepsStageLog(const Game& g);

// Sets a label's caption (and colours when given) and repaints it at once.
void SetLabel(Game& g, const ControlId& label, const std::string& text,
              std::optional<Color> fore = std::nullopt, std::optional<Color> back = std::nullopt);

// The play field's caption; the game keeps it (a suspended stage comes back
// under it).
void SetPlayCaption(Game& g, const std::string& caption);

// Opens a document with the desktop's default program; false, and nothing
// else, when no file is there.
bool OpenDocument(Game& g, const std::string& path);

// The help document of the program folder. When it is missing, cannot be
// read or the desktop cannot show it, the player is told so with the file's
// path (a help menu that does nothing would leave him guessing); false then.
bool OpenHelp(Game& g);

// True when the path opens for reading as a file; a folder or a missing file
// gives false.
bool FileExists(const std::string& path);

template <typename T> void Swap(T& a, T& b) {
    std::swap(a, b);
}

// The largest of three; on ties the earlier argument wins.
template <typename T> const T& Max3(const T& a, const T& b, const T& c) {
    if (a >= b)
        return a >= c ? a : c;
    return b >= c ? b : c;
}

// Bytes the text takes in code page 932 (one per single-byte character, two per
// double-byte one). A character CP932 cannot hold counts as two.
std::int16_t AnsiWidth(std::string_view utf8);

// Signed number text: a blank in front of a number that is not negative.
std::string SignedText(long long n);
// Plain number text: the digits, with a minus sign when negative.
std::string PlainText(long long n);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), clamped to the int16 range.
std::int16_t CInt(double x);

// The value of a typed answer: leading blanks skipped, the longest leading
// decimal number taken (sign, digits, fraction), anything else gives 0; then
// CInt. Answers beyond the int16 range are clamped to -32768 or 32767.
std::int16_t ReadNumber(std::string_view text);

// The value of a typed answer as a double, before rounding (the leading decimal
// number, or 0).
double ReadValue(std::string_view text);

// The left and top that centre a window of the given size on a screen of the
// given size (in any one unit), computed in floating point and truncated.
std::pair<int, int> CenteredPosition(int screenW, int screenH, int windowW, int windowH);

} // namespace kestrum
