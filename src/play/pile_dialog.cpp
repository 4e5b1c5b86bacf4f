/*
 * Fills the card windows of a stage from the play state, leaves the showing to the host, and turns
 * the host's answer back into something the rules can use. A request for a pile picks a row of a
 * table, copies cards into places from the top of the pile down, and maps the chosen place back to
 * an index of the pile. The click functions decide what one click means for a window filled this
 * way. Names and pictures are added just when labels are shown, and picture paths are looked up
 * once and kept in the game.
 */
#include "play/pile_dialog.h"

#include <algorithm>
#include <array>

#include "cards/catalogue.h"
#include "shell/common.h"
#include "shell/folders.h"
#include "shell/game.h"

namespace kestrum {

namespace {

enum PileSource { FromDeck, FromTrash, FromDeckList };

// PileModes is indexed by the mode number, so its rows must stay in the order of PileMode: mode 5
// reads the sixth row, a draw pile the player may pick from.
struct PileModeRow {
    PileSource Source;
    bool ViewOnly;
    const char* Button;
    const char* Caption;
};

// How each display of the pile window looks and answers.
constexpr std::array<PileModeRow, 7> PileModes{{
    {FromDeck, true, "OK", "山札"},
    {FromDeck, false, "引かない", "山札"},
    {FromTrash, true, "OK", "トラッシュ"},
    {FromTrash, false, "引かない", "トラッシュ"},
    {FromDeckList, true, "OK", "デッキ"},
    {FromDeck, false, "OK", "時空操作"},
    {FromDeckList, true, "OK", "構築済みデッキ"},
}};

// Matches the 60 entries of PlayDeckList, DeckPile and TrashPile; a larger number would make the
// deck list loop below read past its array.
constexpr int PlaceCount = 60;
constexpr std::int16_t KindFreePlace = 7; // a free place of the growing tower deck

CardPlace BlankPlace(std::int16_t kindColour) {
    CardPlace place;
    place.Back = KindColor(kindColour);
    return place;
}

bool InTowerStage(const Game& g) {
    return g.Play.StageNo == 20 && g.GameMode == 1;
}

// The card on a place: its number and the colour of its kind, and when
// `named` its name and picture (a bot reads the card's number alone). A
// number that is no card leaves the place blank.
void PutCard(CardPlace& place, const Game& g, std::int16_t card, bool named) {
    // Checked before g.Cards is indexed, so a bad number in a pile shows as a blank place and
    // can't be picked.
    const bool isCard = card > 0 && card < CardCount;
    place.Card = isCard ? card : std::int16_t{0};
    place.Back = KindColor(isCard ? g.Cards[card].Kind : std::int16_t{0});
    if (isCard && named) {
        place.Name = g.Cards[card].Name;
        place.Picture = CardPictureFile(g, card);
    } else {
        place.Name.clear();
        place.Picture.clear();
    }
}

} // namespace

std::optional<std::int16_t> PileClick(const PileWindow& window, int place, MouseButton button) {
    if (button != MouseButton::Left || window.ViewOnly)
        return std::nullopt;
    if (place < 0 || place >= static_cast<int>(window.Places.size()))
        return std::nullopt;
    // A blank place answers -1, which closes the window, unlike nullopt, which keeps it open.
    if (window.Places[place].Card == 0)
        return std::int16_t{-1};
    return static_cast<std::int16_t>(place);
}

std::optional<std::int16_t> HandClick(const HandWindow& window, int slot, MouseButton button) {
    if (button != MouseButton::Left)
        return std::nullopt;
    if (slot < 0 || slot >= static_cast<int>(window.Slots.size()))
        return std::nullopt;
    // Slot 6 belongs to the card on offer, so it takes no click when there is none.
    if (slot == 6 && !window.Offered)
        return std::nullopt;
    if (window.Slots[slot].Card == 0)
        return std::nullopt;
    return static_cast<std::int16_t>(slot);
}

CardPlace CardPlaceOf(const Game& g, std::int16_t card) {
    CardPlace place;
    PutCard(place, g, card, ShowsLabels(g));
    return place;
}

const std::string& CardPictureFile(const Game& g, std::int16_t card) {
    static const std::string none;
    if (card <= 0 || card >= CardCount)
        return none;
    // The lookups can change through a const Game. The returned reference points into them and
    // lasts until the program folder changes, when the entries are dropped.
    Game::PictureLookups& found = g.CardPictures;
    if (found.Folder != g.Dirs.Program) {
        found.Folder = g.Dirs.Program;
        found.Files.fill(std::nullopt);
    }
    std::optional<std::string>& file = found.Files[static_cast<std::size_t>(card)];
    // No value means not looked for yet, while an empty string means looked for and not found. A
    // missing picture is therefore searched for once, and a file added later stays unseen until
    // the folder changes.
    if (!file) {
        const std::string& image = g.Cards[static_cast<std::size_t>(card)].Image;
        file = image.empty() ? "" : FindFileNoCase(g.Dirs.Data("img"), image + ".bmp").string();
    }
    return *file;
}

std::int16_t ShowPile(Game& g, std::int16_t mode, const std::string& prompt, std::optional<int> count,
                      const std::string& note) {
    if (mode < 0 || mode >= static_cast<std::int16_t>(PileModes.size()))
        return -1;
    const PileModeRow& row = PileModes[mode];
    const PlayState& p = g.Play;

    // n is the number of places that can give a pick. The cases below cut it to what the pile
    // holds, so an empty pile, with its top at -1, gives 0 and every answer becomes -1.
    int n = mode == PileViewDeckList ? PlaceCount
                                     : count.value_or((row.Source == FromTrash ? p.TrashTop : p.DeckTop) + 1);

    PileWindow window;
    window.Caption = row.Caption;
    window.ButtonCaption = row.Button;
    window.ViewOnly = row.ViewOnly;
    window.Prompt = prompt;
    window.Note = note;
    if (mode == PileViewDeckList && InTowerStage(g))
        window.TopRight = "最大枚数：" + PlainText(p.DungeonDeckMax);
    window.Places.assign(PlaceCount, BlankPlace(0));
    const bool named = ShowsLabels(g);

    switch (row.Source) {
    case FromDeck:
        // Place 0 is the top card. With DeckTop 9 and a count of 3, the places show DeckPile[9],
        // [8] and [7].
        n = std::min(n, p.DeckTop + 1);
        for (int i = 0; i < n; ++i)
            PutCard(window.Places[i], g, p.DeckPile[p.DeckTop - i], named);
        break;
    case FromTrash:
        n = std::min(n, p.TrashTop + 1);
        for (int i = 0; i < n; ++i)
            PutCard(window.Places[i], g, p.TrashPile[p.TrashTop - i], named);
        break;
    case FromDeckList:
        if (InTowerStage(g)) {
            const int size = std::clamp<int>(g.DeckSize[3], 0, PlaceCount);
            // The lower bound is size, so a maximum below the deck's size adds no free places.
            // With 23 cards and a maximum of 40, places 23 to 39 get the free colour and 40 to 59
            // stay plain.
            const int most = std::clamp<int>(p.DungeonDeckMax, size, PlaceCount);
            for (int i = 0; i < size; ++i)
                PutCard(window.Places[i], g, p.PlayDeckList[i], named);
            for (int i = size; i < most; ++i)
                window.Places[i] = BlankPlace(KindFreePlace);
        } else {
            for (int i = 0; i < PlaceCount; ++i)
                PutCard(window.Places[i], g, p.PlayDeckList[i], named);
        }
        break;
    }

    const std::int16_t place = g.host.ShowPileWindow(window);
    // Only a place that shows a card of the pile is a pick; the deck list
    // only shows cards.
    if (window.ViewOnly || place < 0 || place >= n)
        return -1;
    if (window.Places[place].Card == 0)
        return -1;
    // Undoes the top-down order of the places: with DeckTop 9, place 2 gives index 7.
    return static_cast<std::int16_t>((row.Source == FromTrash ? p.TrashTop : p.DeckTop) - place);
}

std::int16_t ShowHandSelect(Game& g, const std::string& caption, const std::string& prompt,
                            std::int16_t offered) {
    HandWindow window;
    window.Caption = caption;
    window.Prompt = prompt;
    const bool named = ShowsLabels(g);
    for (int i = 0; i < 6; ++i)
        PutCard(window.Slots[i], g, g.Play.Hand[i], named);
    window.Offered = offered != 0;
    // With nothing on offer this leaves slot 6 blank.
    PutCard(window.Slots[6], g, offered, named);
    // A close box gives up the card on offer and keeps the hand; with none on
    // offer it takes the card the hand got last.
    if (window.Offered)
        window.CloseBoxPick = 6;
    else
        for (std::int16_t i = 0; i < 6; ++i)
            if (g.Play.Hand[i] != 0)
                window.CloseBoxPick = i;
    return g.host.ShowHandWindow(window);
}

std::int16_t AskWhich(Game& g, const std::string& title, const std::string& first,
                      const std::string& second) {
    // An answer other than 2 counts as the first choice, so callers get 1 or 2 whatever the host
    // returns.
    return g.host.AskWhich(title, first, second) == 2 ? 2 : 1;
}

} // namespace kestrum
