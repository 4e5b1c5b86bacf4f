// Paints the card pictures of img/ from the catalogue: the face of every card
// (kind colour, name plate, cost and uses badges, an emblem of what the card
// does, kind and rarity line) and the card back for record 0.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "cards/catalogue.h"

namespace kestrum::cardart {

inline constexpr int CardWidth = 160;
inline constexpr int CardHeight = 224;

// Loads the Japanese font the pictures are lettered in. False when it is not
// installed (the pictures would be lettered in a fallback font).
bool LoadCardFont();

// The picture of card `no` of the catalogue; `no` 0 gives the card back.
QImage PaintCard(const CardRecord& card, int no);

// The white plate that carries the name, and the part of it inside its frame
// where only the name's letters are drawn.
QRect NamePlateRect();
QRect NameTextArea();

// The name plate alone, on an image of the card's size: what PaintCard draws
// inside NameTextArea() for a card of this name.
QImage PaintNamePlateOnly(const QString& name);

} // namespace kestrum::cardart
