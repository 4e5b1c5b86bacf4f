// Small Qt helpers every window may use: text conversion, the Japanese fonts,
// centring, the modal display that ends when a window hides, and the exact
// blocking pause of the game's waits.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QListWidget;
class QMouseEvent;
class QPushButton;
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

// Moves a window to the middle of the window it opens over (the modal or
// active window in front, when one is on screen), or else of its screen, and
// wholly inside the screen's free area (without panels): a window larger than
// that area is made smaller where it can be.
void PlaceCentred(QWidget* window);

// Where a window at (x, y) of `size` must go to stand wholly inside `area`
// (its left top corner inside when it is the larger).
QPoint Inside(QPoint at, QSize size, QRect area);

// The free area of the window's screen (logical pixels), and what the window
// system adds around the window's client (a guess for a window never shown).
QSize AvailableScreenSize(const QWidget* window);
QSize WindowFrameExtra(const QWidget* window);

// `scale` times the designed look of the widgets under `root` (root
// itself keeps its own): their fonts, their fixed and least sizes, the spacing of their
// layouts and, for a widget its parent places by hand (no layout), its place.
// Each is taken from what the widget had when it was first scaled (its
// design), so scaling again never compounds.
// A widget whose property OwnSize is true (a picture drawn at its own
// zoom) keeps its size and place. `shift` moves the hand-placed children of
// root as a whole (to centre the design in a larger window).
void ScaleWidgets(QWidget* root, double scale, QPoint shift = {});
inline constexpr const char* OwnSize = "kestrumOwnSize";

// A font size given to a widget that ScaleWidgets may have scaled: it becomes
// the widget's designed size and is shown at the widget's scale.
void SetDesignedPointSize(QWidget* widget, int points);

// The zoom at which pixel art fits `room` (logical pixels) at least `design`
// times: a whole number of device pixels per picture pixel, so that no pixel
// is blurred, and at least one device pixel each. In logical pixels, as the
// painter takes it (0.5 under a scale factor of 2 is still every pixel whole).
double PixelZoom(QSizeF room, QSizeF design, double devicePixelRatio);

// The size a scalable window's client opens at: `percent` of its design
// (0: about two thirds of the free area of the screen, at least the design),
// and never more than `available` leaves once the frame (`frame`: the frame's
// width and height beyond the client, menus included) is added.
QSize OpeningClientSize(QSize design, int percent, QSize available, QSize frame);

// A window that opens at its preferred size: F11 switches it between full
// screen and its last size; shown maximised or full screen it keeps that.
void AddFullScreenKey(QWidget* window);

// What a screen reader says for a label the rules write: `caption` and then
// the label's text ("SP 2SP", "手札 1 普通のサイコロ"), kept up to date as the
// text changes (QtHost::SetLabel calls SpeakLabel).
void SetSpokenCaption(QWidget* label, const QString& caption);
void SpeakLabel(QWidget* label, const QString& text);

// The buttons that act on a row of `list` are greyed while no row is chosen,
// so that a list that looks chosen (the first row framed) never hands back
// nothing; they come alive as soon as the player picks a row.
void GreyUntilChosen(QListWidget* list, const std::vector<QWidget*>& buttons);

// The digits of a column of choice buttons, one above the other: the digit k
// presses the k-th button shown (1 the top one); true when it did. (Up and
// Down already go from button to button.) NameChoiceKeys gives each button a
// tool tip with its digit.
bool ChoiceKey(const QKeyEvent* event, const std::vector<QPushButton*>& buttons);
void NameChoiceKeys(const std::vector<QPushButton*>& buttons);

// Puts `items` in a list window's list. While the window stays on screen with
// the same items, the list is left alone, so the player's selection stays.
void ShowListItems(QListWidget* list, const std::vector<std::string>& items, bool windowShown);

// Whether `press` is the second press of a double-click: the same button at
// about the same place as the last press that acted, within the desktop's
// double-click time. The game acts on presses, and the second press of a
// double-click would act on whatever slid under the pointer after the first
// (a hand packs when a card leaves it): every press handler asks this first,
// so a double-click acts once. A press that is not such a second press
// becomes the one the next press is measured against.
bool IsSecondPressOfDoubleClick(const QMouseEvent* press);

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
