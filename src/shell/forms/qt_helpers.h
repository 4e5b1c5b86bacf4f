// Small Qt helpers every window may use: text conversion, the Japanese fonts,
// centring, the modal display that ends when a window hides, and the exact
// blocking pause of the game's waits.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QListWidget;
class QWidget;

namespace kestrum {

inline QString QStr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Texts of the rules break lines with CR LF; Qt wants LF.
QString LineBreaks(const std::string& text);

// Maps the Windows family names the windows ask for ("MS Gothic", "ＭＳ ゴシック",
// "MS UI Gothic", "MS PGothic") onto the IPA Gothic fonts and makes a Japanese
// Gothic the application font. Call once, after the QApplication exists.
void SetUpJapaneseFonts();

// Moves a window so that it stands in the middle of its screen.
void CenterOnScreen(QWidget* window);

// Puts `items` in a list window's list. While the window stays on screen with
// the same items, the list is left alone, so the player's selection stays.
void ShowListItems(QListWidget* list, const std::vector<std::string>& items, bool windowShown);

// Shows a window modally and returns when it is hidden (not when it is only
// minimised). The window's handlers end the display by hiding it.
void ShowModalUntilHidden(QWidget* window);

// Gives a newly shown window the chance to appear before the program goes on,
// without handling the player's input (the window system maps it only when
// the program listens); at most timeoutMs, then it is painted at once.
void LetAppear(QWidget* window, int timeoutMs);

// Blocks the thread for ms milliseconds, to within a fraction of a
// millisecond on an idle machine: it sleeps, never spins. No event is handled.
void BlockFor(long long ms);

// Blocks the thread until the steady clock reads `deadlineNs` (nanoseconds
// since its epoch), the same way; returns at once when it is past.
void BlockUntil(long long deadlineNs);

// The steady clock now, in nanoseconds since its epoch.
long long SteadyNowNs();

} // namespace kestrum
