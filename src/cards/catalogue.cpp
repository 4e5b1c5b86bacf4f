/*
 * Fills, searches and colours the card catalogue. Records are written through DefineCard, and the
 * lookups then scan cards 1..151 in ascending order, so the lowest number wins when two would
 * match. A typed text is first trimmed of outer blanks, then tried as an exact name and last as a
 * reading. The colour and mark functions need no catalogue: they map a kind or rarity to a fixed
 * value and have a fallback for numbers outside their tables.
 */
#include "cards/catalogue.h"

#include <array>

#include "cards/card_readings.h"
#include "shell/game.h"

namespace kestrum {

void LoadCards(Game& g) {
    LoadCards(g.Cards);
}

void DefineCard(CardCatalogue& cards, std::int16_t no, std::int16_t kind, std::string_view name,
                std::int16_t cost, std::int16_t uses, std::string_view image, std::int16_t rarity,
                std::int16_t priceRank, std::string_view exp) {
    // A number outside the catalogue is dropped silently, which keeps the index below within the
    // array.
    if (no < 0 || no >= CardCount)
        return;
    CardRecord& c = cards[static_cast<std::size_t>(no)];
    c.Name = name;
    c.Kind = kind;
    c.Cost = cost;
    c.Uses = uses;
    c.Image = image;
    c.Exp = exp;
    c.Rarity = rarity;
    c.PriceRank = priceRank;
}

std::int16_t FindCardByName(const Game& g, std::string_view name) {
    for (std::int16_t i = 1; i <= LastCardNo; ++i)
        if (g.Cards[static_cast<std::size_t>(i)].Name == name)
            return i;
    return NoCardFound;
}

namespace {

// The text without the blanks (half- or full-width) a player may type before
// or after a name.
std::string_view WithoutOuterBlanks(std::string_view text) {
    // The full-width blank takes several bytes in UTF-8, so it is matched and cut as a whole
    // string, not by front() or back().
    constexpr std::string_view wide = "\u3000";
    // Each pass cuts one blank from one end, so mixed runs of both widths go too. The result is a
    // view into the caller's text.
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.starts_with(wide))
            text.remove_prefix(wide.size());
        else if (text.ends_with(wide))
            text.remove_suffix(wide.size());
        else
            return text;
    }
}

} // namespace

std::int16_t FindCardByNameOrReading(const Game& g, std::string_view typed) {
    const std::string_view text = WithoutOuterBlanks(typed);
    // The exact name goes first, so it wins even over a lower-numbered card with that reading.
    const std::int16_t named = FindCardByName(g, text);
    if (named != NoCardFound)
        return named;
    const std::string reading = InHiragana(text);
    for (std::int16_t i = 1; i <= LastCardNo; ++i)
        if (CardReading(i) == reading)
            return i;
    return NoCardFound;
}

Color KindColor(std::int16_t kind) {
    // By kind: no card, dice, magic, enhanced, joker, and 7 a free place of
    // the growing tower deck; anything else as no card.
    static constexpr std::array<Color, 8> Colors{{{192, 192, 192},
                                                  {160, 255, 160},
                                                  {160, 160, 255},
                                                  {255, 160, 192},
                                                  {255, 255, 160},
                                                  {192, 192, 192},
                                                  {192, 192, 192},
                                                  {224, 224, 224}}};
    return kind >= 0 && kind < static_cast<std::int16_t>(Colors.size())
               ? Colors[static_cast<std::size_t>(kind)]
               : Colors[0];
}

std::string_view RarityMark(std::int16_t rarity) {
    static constexpr std::array<std::string_view, 4> Marks = {"○", "●", "◆", "★"};
    if (rarity <= 0)
        return Marks[0];
    // Rarities above 3 share the last mark: 5 becomes index 3, the star.
    return Marks[static_cast<std::size_t>(rarity < 3 ? rarity : 3)];
}

Color RarityColor(std::int16_t rarity) {
    switch (rarity) {
    case 4:
        return {0, 0, 255};
    case 5:
        return {255, 0, 0};
    case 6:
        return {220, 20, 60};
    default:
        return {0, 0, 0};
    }
}

} // namespace kestrum
