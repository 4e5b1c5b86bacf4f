/*
 * Runs the deck editor as a loop: EditDeck turns the editor's state into a window, asks the host
 * for one action and lets DeckEditAct carry it out, until an action closes the editor. The cells
 * being edited live in g.Play.PlayDeckList, while DeckEditor holds the selection, page, typed
 * texts and a count of copies per card. Code that fills or empties a cell must change that count
 * as well. List positions come from ListedCards, which is built afresh for each use, so a position
 * holds only for the current order.
 */
#include "cards/deck_edit.h"

#include <algorithm>
#include <span>

#include "cards/card_readings.h"
#include "cards/deck_rules.h"
#include "cards/deck_storage.h"
#include "centre/card_info.h"
#include "play/pile_dialog.h"
#include "playerdata/progress_slots.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {

namespace {

constexpr Color White{255, 255, 255};
constexpr Color Black{0, 0, 0};
constexpr Color NumberBack = White;
constexpr Color NameBack{192, 255, 192};
constexpr Color HaveBack{255, 192, 255};
constexpr Color SelectedBack{0, 0, 160};

// Indexed by the DeckEditOrder values, so the names must stay in the order of that enum.
const char* const OrderNames[DeckEditOrders] = {"番号順", "種類順", "持っている数の順"};

bool ValidCard(int c) {
    return c >= 1 && c <= LastCardNo;
}

// Three cases come out of this: negative for a card not seen or a number that is no card, 0 for
// one seen but not owned, and otherwise the copies owned. Callers test >= 0 for "seen", which also
// rules out the selection -1.
std::int16_t Have(const Game& g, int c) {
    return ValidCard(c) ? g.Prog.HaveCount[static_cast<std::size_t>(c)] : std::int16_t{-1};
}

int DeckLength(const Game& g, int cls) {
    // The clamp keeps loops over the deck's cells within DeckCells, whatever size the table holds.
    return std::clamp<int>(g.DeckSize[static_cast<std::size_t>(cls)], 0, DeckCells);
}

// The kind's place in 整列: dice cards, magic cards of both kinds, the joker,
// then anything else, and the empty cells last.
int SortRank(const Game& g, std::int16_t c) {
    if (c == 0)
        return 99;
    if (!ValidCard(c))
        return 98;
    switch (g.Cards[static_cast<std::size_t>(c)].Kind) {
    case KindDice:
        return 1;
    // Both magic kinds share a rank, so they are mixed together by card number.
    case KindMagic:
    case KindEnhanced:
        return 2;
    case KindJoker:
        return 4;
    default:
        return 98;
    }
}

// ---- the search box

std::u32string Decoded(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow. A stray continuation byte counts as a
        // character of its own, so the loop moves on whatever the input.
        const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        std::size_t j = i + 1;
        // Each following byte adds six bits: E6 80 A5 starts as 6, becomes 0x180 and ends as
        // 0x6025, 急. The size test stops a sequence cut off at the end of the text.
        for (; j < utf8.size() && j <= i + static_cast<std::size_t>(extra); ++j)
            c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        out.push_back(c);
        i = j;
    }
    return out;
}

// A text as the search compares it: hiragana as katakana, full-width letters,
// digits and signs as their ASCII forms, letters in lower case, no blanks.
std::u32string Folded(const std::string& utf8) {
    std::u32string out;
    for (char32_t c : Decoded(utf8)) {
        if (c >= 0x3041 && c <= 0x3096)
            c += 0x60; // ぁ..ゖ → ァ..ヶ
        else if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0; // ！..～ → !..~
        // This must follow the full-width step: Ａ (0xFF21) first becomes A and only then a.
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c == ' ' || c == 0x3000 || c == '\t')
            continue;
        out.push_back(c);
    }
    return out;
}

// The card number a search text names when it is a number, else 0.
int NumberSearched(const std::u32string& t) {
    // Three digits are enough for the highest card number. The text is already folded, so
    // full-width digits count too. A result such as 999 is possible; the caller has to look it up
    // in the list.
    if (t.empty() || t.size() > 3)
        return 0;
    int n = 0;
    for (char32_t c : t) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + static_cast<int>(c - '0');
    }
    return n;
}

// Whether a folded search text is part of the card's name or of its reading.
bool Matches(const Game& g, std::int16_t c, const std::u32string& t) {
    // Name and reading are folded here, but t must come in folded. Since folding turns hiragana
    // into katakana, either script finds the card.
    return Folded(g.Cards[static_cast<std::size_t>(c)].Name).find(t) != std::u32string::npos ||
           Folded(std::string(CardReading(c))).find(t) != std::u32string::npos;
}

// Looks for the text among the listed cards that have been seen, from the
// selected card on (after it for the next match), round the list.
void Find(const Game& g, DeckEditor& e, bool next) {
    const std::u32string t = Folded(e.FindText);
    // The old result is cleared before the empty-text return, so emptying the box also removes the
    // "not found" message.
    e.FindResult.clear();
    if (t.empty())
        return;
    const std::vector<std::int16_t> listed = ListedCards(g, e);
    const int size = static_cast<int>(listed.size());
    const auto at = std::find(listed.begin(), listed.end(), e.SelectedNo);
    // For the next match the start may be one past the end of the list; the modulo in the loop
    // below brings it back to position 0.
    int from = at == listed.end() ? 0 : static_cast<int>(at - listed.begin()) + (next ? 1 : 0);
    const int number = NumberSearched(t);
    int found = -1;
    // A number goes straight to its card if that is listed and seen. Otherwise the digits are
    // still searched for as text in names and readings.
    if (number > 0) {
        const auto it = std::find(listed.begin(), listed.end(), number);
        if (it != listed.end() && Have(g, number) >= 0)
            found = static_cast<int>(it - listed.begin());
    }
    // Tries each position at most once. On a next search the selected card comes last, so a sole
    // match finds itself again. An empty list skips the loop and gives "not found".
    for (int k = 0; k < size && found < 0; ++k) {
        const int i = (from + k) % size;
        const std::int16_t c = listed[static_cast<std::size_t>(i)];
        if (Have(g, c) >= 0 && Matches(g, c, t))
            found = i;
    }
    if (found < 0) {
        // The selection and the page stay as they were when nothing matches.
        e.FindResult = "見つかりません";
        return;
    }
    e.SelectedNo = listed[static_cast<std::size_t>(found)];
    // The card's block becomes the first one shown, except near the end of the list. With 40 cards
    // the last page is 4, so position 38 (38 / 6 = 6) shows on page 4, which covers positions
    // 24..41.
    e.Page = std::min(found / DeckEditPageStep, LastPage(size));
}

// The page on which the selected card shows in the current order (the first
// page when it is not listed).
int PageOfSelected(const Game& g, const DeckEditor& e) {
    const std::vector<std::int16_t> listed = ListedCards(g, e);
    const auto at = std::find(listed.begin(), listed.end(), e.SelectedNo);
    if (at == listed.end())
        return 0;
    return std::min(static_cast<int>(at - listed.begin()) / DeckEditPageStep,
                    LastPage(static_cast<int>(listed.size())));
}

// The selection moved by `step` places through the list in its order,
// stopping at the ends; with nothing of the list selected, the first card
// shown is. The page turns as little as it must to show the selection.
void MoveSelection(const Game& g, DeckEditor& e, int step) {
    const std::vector<std::int16_t> listed = ListedCards(g, e);
    const int size = static_cast<int>(listed.size());
    if (size == 0)
        return;
    const int last = LastPage(size);
    const int page = std::clamp(e.Page, 0, last);
    const auto at = std::find(listed.begin(), listed.end(), e.SelectedNo);
    // The default is the first card on the page; it stands, and the step is ignored, when the
    // selection is not in the list.
    int i = std::min(DeckEditPageStep * page, size - 1);
    // The step is limited to the list's size before it is added, so a huge step cannot overflow
    // but still reaches either end.
    if (at != listed.end())
        i = std::clamp(static_cast<int>(at - listed.begin()) + std::clamp(step, -size, size), 0, size - 1);
    e.SelectedNo = listed[static_cast<std::size_t>(i)];
    if (i < DeckEditPageStep * page)
        e.Page = i / DeckEditPageStep;
    else if (i >= DeckEditPageStep * page + DeckEditRows)
        e.Page = i / DeckEditPageStep - (DeckEditRows / DeckEditPageStep - 1);
    else
        e.Page = page;
    e.Page = std::clamp(e.Page, 0, last);
}

// ---- the buttons

void AddCard(Game& g, DeckEditor& e, std::int16_t n) {
    std::span<std::int16_t> cells(g.Play.PlayDeckList);
    // n must be a valid card number, which the callers make sure of through Have. The count goes
    // up only when AddCardToEditDeck returns true, so it stays in step with the cells.
    if (AddCardToEditDeck(g, cells, e.Class, n, e.InDeckCount[static_cast<std::size_t>(n)]))
        ++e.InDeckCount[static_cast<std::size_t>(n)];
}

// 外す: the last cell that holds the card is emptied.
void RemoveCard(Game& g, DeckEditor& e, std::int16_t n) {
    // Without a copy in the deck the loop ends with nothing changed, so the count cannot drop
    // below zero here.
    for (int i = DeckLength(g, e.Class) - 1; i >= 0; --i) {
        std::int16_t& c = g.Play.PlayDeckList[static_cast<std::size_t>(i)];
        if (c == n) {
            c = 0;
            --e.InDeckCount[static_cast<std::size_t>(n)];
            return;
        }
    }
}

void RowPress(Game& g, DeckEditor& e, int row, int button) {
    const std::vector<std::int16_t> listed = ListedCards(g, e);
    const int i = DeckEditPageStep * e.Page + row;
    if (row < 0 || row >= DeckEditRows || i < 0 || i >= static_cast<int>(listed.size()))
        return; // a hidden row
    const std::int16_t n = listed[static_cast<std::size_t>(i)];
    if (button == 2) {
        ShowCardInfo(g, n);
    } else if (button == 1) {
        // The first press selects a card and a second press on the same card adds a copy. An
        // unseen number can be selected but not added.
        if (n != e.SelectedNo)
            e.SelectedNo = n;
        else if (Have(g, n) >= 0)
            AddCard(g, e, n);
    }
}

void CellPress(Game& g, DeckEditor& e, int cell, int button) {
    if (cell < 0 || cell >= DeckLength(g, e.Class))
        return;
    std::int16_t& c = g.Play.PlayDeckList[static_cast<std::size_t>(cell)];
    if (c == 0)
        return;
    if (button == 2) {
        ShowCardInfo(g, c);
    } else if (button == 1) {
        // The count must be lowered before the cell is cleared, because c refers to the cell
        // itself. A value that is no valid card was never counted and could lie outside the array,
        // so it is only cleared.
        if (ValidCard(c))
            --e.InDeckCount[static_cast<std::size_t>(c)];
        c = 0;
    }
}

// 作成終了: the name must be given, savable and free; every cell filled.
bool Finish(Game& g, DeckEditor& e) {
    // The name is checked before the cells, and only the first problem found is shown. The working
    // copy's name is written only after every check has passed, so until then PlayDeckName still
    // holds the name the editor opened with. That is what lets a deck keep its own name although
    // it is already taken.
    const std::string& t = e.DeckName;
    const int n = DeckLength(g, e.Class);
    std::string problem;
    if (t.empty())
        problem = "デッキに名前を付けてください";
    else if (t == "---新しいデッキ---")
        problem = "デッキ名に「---新しいデッキ---」は使用できません";
    else if (const std::string unsavable = DeckNameProblem(t); !unsavable.empty())
        problem = unsavable;
    else if (FirstDeckNamed(g, e.Class, t) != 0 && t != g.Play.PlayDeckName)
        problem = "「" + t + "」という名前はすでに使われています";
    if (!problem.empty()) {
        ShowMessage(g, problem, MsgInformation, "デッキ作成");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (g.Play.PlayDeckList[static_cast<std::size_t>(i)] == 0) {
            ShowMessage(g, SignedText(n) + "枚のカードを指定してください。", MsgInformation, "ＮＧデッキ");
            return false;
        }
    }
    g.Play.PlayDeckName = t;
    e.Tag = 1;
    return true;
}

DeckEditRow RowOf(const Game& g, const DeckEditor& e, std::int16_t n) {
    DeckEditRow row;
    row.Card = n;
    row.No = PlainText(n);
    // An unseen card shows only its number; name and count stay blank.
    if (Have(g, n) >= 0) {
        row.Name = g.Cards[static_cast<std::size_t>(n)].Name;
        row.Have = PlainText(Have(g, n));
    }
    if (n == e.SelectedNo) {
        row.Fore = White;
        row.Back = {SelectedBack, SelectedBack, SelectedBack};
    } else {
        row.Fore = Black;
        row.Back = {NumberBack, NameBack, HaveBack};
    }
    return row;
}

} // namespace

DeckEditor OpenDeckEditor(const Game& g, int cls) {
    DeckEditor e;
    e.Class = std::clamp(cls, 0, DeckClasses - 1);
    e.Tag = e.Class;
    e.DeckName = g.Play.PlayDeckName;
    // Numbers rise, so the last seen card to be assigned is the highest.
    for (int c = 1; c <= LastCardNo; ++c)
        if (Have(g, c) >= 0)
            e.MaxHaveNo = static_cast<std::int16_t>(c);
    // Only valid card numbers are counted; anything else in a cell would index outside the array.
    for (int i = 0; i < DeckLength(g, e.Class); ++i)
        if (const std::int16_t c = g.Play.PlayDeckList[static_cast<std::size_t>(i)]; ValidCard(c))
            ++e.InDeckCount[static_cast<std::size_t>(c)];
    // Taken after the counting loop, since キャンセル compares the current counts with these.
    e.OpenedCount = e.InDeckCount;
    e.OpenedName = e.DeckName;
    return e;
}

std::vector<std::int16_t> ListedCards(const Game& g, const DeckEditor& e) {
    std::vector<std::int16_t> listed;
    // Number order also lists the unseen numbers up to the highest seen, so card c sits at
    // position c - 1. The other two orders leave unseen cards out.
    if (e.Order == OrderByNumber) {
        for (int c = 1; c <= e.MaxHaveNo; ++c)
            listed.push_back(static_cast<std::int16_t>(c));
        return listed;
    }
    // The list is built in number order and the sorts are stable, so cards of equal kind or equal
    // count stay in number order.
    for (int c = 1; c <= LastCardNo; ++c)
        if (Have(g, c) >= (e.Order == OrderByOwned ? 1 : 0))
            listed.push_back(static_cast<std::int16_t>(c));
    const auto kind = [&g](std::int16_t c) { return g.Cards[static_cast<std::size_t>(c)].Kind; };
    if (e.Order == OrderByKind)
        std::stable_sort(listed.begin(), listed.end(),
                         [&](std::int16_t a, std::int16_t b) { return kind(a) < kind(b); });
    else
        std::stable_sort(listed.begin(), listed.end(),
                         [&](std::int16_t a, std::int16_t b) { return Have(g, a) > Have(g, b); });
    return listed;
}

int LastPage(int listed) {
    // Three blocks of six fit on page 0, so up to 18 cards need no turning. 19 cards give (19 -
    // 13) / 6 = 1, showing positions 6..23, and 25 give 2, showing 12..29.
    return listed < 19 ? 0 : (listed - 13) / DeckEditPageStep;
}

DeckEditWindow DeckEditWindowOf(const Game& g, const DeckEditor& e) {
    DeckEditWindow w;
    w.DeckName = e.DeckName;
    const int n = DeckLength(g, e.Class);
    w.CellsShown = n;
    int filled = 0;
    for (int i = 0; i < DeckCells; ++i) {
        // Cells past the deck's size are shown as empty whatever the working copy holds there, and
        // so they do not add to the filled count.
        const std::int16_t c = i < n ? g.Play.PlayDeckList[static_cast<std::size_t>(i)] : std::int16_t{0};
        w.Cells[static_cast<std::size_t>(i)] = CardPlaceOf(g, c);
        filled += c != 0 ? 1 : 0;
    }
    w.Count = PlainText(filled) + "／" + PlainText(n) + "枚";
    const std::vector<std::int16_t> listed = ListedCards(g, e);
    w.PageMax = LastPage(static_cast<int>(listed.size()));
    // The window gets a clamped page, while the editor's own state stays untouched.
    w.Page = std::clamp(e.Page, 0, w.PageMax);
    for (int r = 0; r < DeckEditRows; ++r) {
        const int i = DeckEditPageStep * w.Page + r;
        DeckEditRow& row = w.Rows[static_cast<std::size_t>(r)];
        if (i < static_cast<int>(listed.size()))
            row = RowOf(g, e, listed[static_cast<std::size_t>(i)]);
        else
            row.Visible = false;
        // SelectedRow is set only when the selected card is on the page shown.
        if (row.Visible && row.Card == e.SelectedNo)
            w.SelectedRow = r;
    }
    w.Orders.assign(std::begin(OrderNames), std::end(OrderNames));
    w.Order = e.Order;
    w.FindText = e.FindText;
    w.FindResult = e.FindResult;
    return w;
}

void SortEditDeck(const Game& g, std::int16_t* cells, int n) {
    // Compares each cell with all later ones and swaps when the later one belongs first. Cells 0,
    // 12, 5, with 12 a dice card and 5 a magic card, have ranks 99, 1, 2 and end as 12, 5, 0. The
    // cells are only rearranged, so InDeckCount needs no update.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int ri = SortRank(g, cells[i]), rj = SortRank(g, cells[j]);
            if (ri > rj || (ri == rj && cells[j] < cells[i]))
                std::swap(cells[i], cells[j]);
        }
    }
}

bool DeckEditAct(Game& g, DeckEditor& e, const DeckEditAnswer& a) {
    // Typed texts are taken over before the action runs, so a search or 作成終了 works on what the
    // boxes hold now. An absent text leaves the old one.
    if (a.DeckName)
        e.DeckName = *a.DeckName;
    if (a.FindText)
        e.FindText = *a.FindText;
    switch (a.Action) {
    case DeckEditAction::RowPress:
        RowPress(g, e, a.Index, a.Button);
        break;
    case DeckEditAction::CellPress:
        CellPress(g, e, a.Index, a.Button);
        break;
    case DeckEditAction::Page:
        e.Page = std::clamp(a.Index, 0, LastPage(static_cast<int>(ListedCards(g, e).size())));
        break;
    case DeckEditAction::Order:
        if (a.Index >= 0 && a.Index < DeckEditOrders && a.Index != e.Order) {
            e.Order = a.Index;
            // The same page would show other cards in the new order, so the list turns to the
            // selected card.
            e.Page = PageOfSelected(g, e);
        }
        break;
    case DeckEditAction::Find:
    case DeckEditAction::FindNext:
        Find(g, e, a.Action == DeckEditAction::FindNext);
        break;
    case DeckEditAction::AddSelected:
        // Have gives -1 when nothing is selected, so this one test covers both an empty selection
        // and an unseen card.
        if (Have(g, e.SelectedNo) >= 0)
            AddCard(g, e, e.SelectedNo);
        break;
    case DeckEditAction::RemoveSelected:
        // Removing asks only for a valid number, not for a seen card, and it protects the count's
        // index from the selection -1.
        if (ValidCard(e.SelectedNo))
            RemoveCard(g, e, e.SelectedNo);
        break;
    case DeckEditAction::MoveSelection:
        MoveSelection(g, e, a.Index);
        break;
    case DeckEditAction::Sort:
        SortEditDeck(g, g.Play.PlayDeckList.data(), DeckLength(g, e.Class));
        break;
    case DeckEditAction::Check:
        if (CheckDeck(g, e.Class, std::span<const std::int16_t>(g.Play.PlayDeckList)))
            ShowMessage(g, "このデッキはＯＫデッキです。", MsgInformation, "デッキのチェック");
        break;
    case DeckEditAction::Finish:
        return Finish(g, e);
    // The question depends on the counts and the name, not on the steps taken: a card taken out
    // and put back leaves nothing to ask about.
    case DeckEditAction::Cancel:
        // A change is dropped only when the player says so; いいえ (and a
        // stray Enter) goes back to the editor.
        if ((e.InDeckCount != e.OpenedCount || e.DeckName != e.OpenedName) &&
            ShowMessage(g, DropChangesQuestion, MsgQuestion | MsgYesNo | MsgDefaultButton2, "デッキ作成") !=
                ResultYes)
            return false;
        e.Tag = -1;
        return true;
    }
    return false;
}

bool EditDeck(Game& g, int cls) {
    // Unlike OpenDeckEditor, which clamps the class, a wrong class is refused here before any
    // window opens.
    if (cls < 0 || cls >= DeckClasses)
        return false;
    DeckEditor e = OpenDeckEditor(g, cls);
    // The window is built anew from the state before each question, so every action's effect shows
    // at once.
    while (!DeckEditAct(g, e, g.host.AskDeckEdit(DeckEditWindowOf(g, e)))) {
    }
    g.host.EndDeckEdit();
    // The cells are not restored after キャンセル; false is what tells the caller not to keep them.
    return e.Tag != -1;
}

void MnuDeckEditClick(Game& g, int cls) {
    // While the story level is 0, the deck maker does not open and the player gets only a hint to
    // buy cards.
    if (g.Prog.Progress[ProgressSlot::StoryLevel] == 0) {
        ShowMessage(g, "まずはカードを買いに行きましょう", MsgInformation, "デッキ作成");
        return;
    }
    OpenDeckMaker(g, cls, EditDeck);
}

} // namespace kestrum
