// Small widgets the card windows share: a label that reports mouse presses,
// and the face of a card (its picture, or its name on the colour of its kind
// when the picture is missing).
#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <optional>

#include "play/pile_dialog.h"
#include "shell/host.h"

namespace kestrum {

QColor ToQColor(Color c);

// Gives a label a fore and back colour through its palette (so that a caption
// set later keeps them).
void PaintLabel(QLabel* label, QColor fore, QColor back);

MouseButton ToMouseButton(Qt::MouseButton button);

// Where an arrow key, Home or End moves a frame over `count` places standing
// in columns of `rows` (place 0 at the top left, down each column): by one
// within a column and by a column sideways, staying put at the edges; the
// first key (no place framed, -1) frames place 0. nullopt for any other key.
std::optional<int> GridMove(int place, int key, int rows, int count);

// Shift+Enter, the menu key or Shift+F10: the keyboard's right click.
bool IsRightClickKey(const QKeyEvent* event);

// A hidden frame for showing what the keys act on: drawn over the labels
// (raise it after placing it), letting the mouse through to them.
QFrame* KeyFrame(QWidget* parent, const char* name);
// Puts the frame round `around` (a little outside it), or hides it for an
// empty rectangle.
void PlaceKeyFrame(QFrame* frame, QRect around);

// A label that reports the button of every mouse press on it (the game acts
// on the press, not on the release) and the mouse entering it.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ClickLabel(const QString& text, QWidget* parent);

  signals:
    void pressed(kestrum::MouseButton button);
    void entered();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

// `font` at `points`, or at the largest smaller size (down to `smallest`) at
// which every line of `text` fits `room`: as wide as the widest line and as
// high as the lines together.
QFont FittingFont(QFont font, const QString& text, QSize room, int points, int smallest);

// A clickable label whose one-line caption shrinks to fit the label when it
// is too long for it at the label's own font (a long card name in a dice
// slot); a caption that fits keeps the label's font.
class FitLabel : public ClickLabel {
    Q_OBJECT
  public:
    using ClickLabel::ClickLabel;
    // The font the caption is painted with now.
    QFont ShownFont() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Where the caption goes: the contents less the indent on the side the
    // caption is aligned to.
    QRect TextRect() const;
};

// A card drawn at its own aspect: the picture from the card's file, scaled to
// fit, or a plain face in the kind's colour with the card's name when the
// file is missing or does not load. Blank (no card) shows the card back's
// outline.
class CardFace : public QWidget {
    Q_OBJECT
  public:
    explicit CardFace(QWidget* parent = nullptr);
    void ShowCard(const CardPlace& place);
    const CardPlace& Shown() const { return Place; }
    // Whether the face is drawn from the card's picture file.
    bool ShowsPicture() const { return !Picture.isNull(); }
    QSize sizeHint() const override { return {164, 228}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CardPlace Place;
    QPixmap Picture;
};

} // namespace kestrum
