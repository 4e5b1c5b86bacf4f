/*
 * Turns the decks and the stages' deck choices into the lines of deck.dat and back, and runs the
 * two list windows that change them. Both windows loop: show the list, act on the button answered,
 * show it again, and save when closed. Between loading and closing, changes touch memory alone,
 * and g.DecksUnsaved marks decks whose last save was given up. Window positions count from 0 and
 * deck numbers from 1, hence the + 1 where one becomes the other.
 */
#include "cards/deck_storage.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "board/stages.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "play/pile_dialog.h"
#include "playerdata/player_files.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace {

// No comma follows the last number, because Fields would read one more, empty field after it. {3,
// 0, 12} gives "3,0,12".
std::string Joined(std::span<const std::int16_t> numbers) {
    std::string line;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            line += ',';
        line += std::to_string(numbers[i]);
    }
    return line;
}

// The fields of a deck file in order: a field ends at a comma or at the end
// of a line, and blanks in front of it are skipped.
class Fields {
  public:
    // Splits everything up front, so a comma and a line end mean the same to the reader: the lines
    // "1, 2" and "3" become the fields "1", "2", "3". An empty line still gives one empty field,
    // and "a," gives "a" and "".
    explicit Fields(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::size_t start = 0;
            while (true) {
                const std::size_t comma = line.find(',', start);
                std::string field =
                    line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                // A field of nothing but blanks becomes empty. Blanks at the end stay, since a
                // deck name may end in them.
                field.erase(0, field.find_first_not_of(" \t") == std::string::npos
                                   ? field.size()
                                   : field.find_first_not_of(" \t"));
                All.push_back(std::move(field));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        }
    }
    bool Text(std::string& out) {
        if (Next >= All.size())
            return false;
        out = All[Next++];
        return true;
    }
    // A decimal number (trailing blanks allowed); false at the end or for
    // anything else.
    bool Number(long& out) {
        // The field is used up even when it turns out not to be a number, so a failed read cannot
        // be repeated as text.
        std::string field;
        if (!Text(field))
            return false;
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
            field.pop_back();
        const char* first = field.data();
        const char* last = first + field.size();
        // std::from_chars takes a minus sign but no plus sign, so the plus is stepped over by
        // hand.
        if (first != last && *first == '+')
            ++first;
        auto [end, ec] = std::from_chars(first, last, out);
        // The number must fill the whole field: "12a" stops at the a and fails, as do "", "+" and
        // a value too large for a long.
        return ec == std::errc() && end == last && first != last;
    }

  private:
    std::vector<std::string> All;
    std::size_t Next = 0;
};

// The stage is not range-checked here; DeleteDeck passes 1..20.
int StageClass(const Game& g, int stage) {
    return g.Stages[static_cast<std::size_t>(stage)].StageDeckClass;
}

// The caption is also a marker: OpenDeckMaker compares the selected text with it to refuse a copy.
const char* const NewDeckEntry = "---新しいデッキ---";

} // namespace

// Nothing in the file labels its fields, so DecodeDecks has to read them in exactly this order:
// sixteen choices, three deck counts, then a name line and a card line per deck, class by class.
std::vector<std::string> EncodeDecks(const Game& g) {
    std::vector<std::string> lines;
    // Stages count from 1, so index 0 is skipped. Stages 17..20 are left out because LoadDecks
    // sets them itself.
    lines.push_back(Joined(std::span(g.StageDeckNo).subspan(1, 16)));
    const std::array<std::int16_t, 3> counts{g.Decks.Count(0), g.Decks.Count(1), g.Decks.Count(2)};
    lines.push_back(Joined(counts));
    for (int cls = 0; cls < DeckClasses; ++cls) {
        const std::size_t size = static_cast<std::size_t>(g.DeckSize[static_cast<std::size_t>(cls)]);
        for (const SavedDeck& deck : g.Decks.Classes[static_cast<std::size_t>(cls)]) {
            lines.push_back(deck.Name);
            // Writes as many cells as the class's deck size, not all 60. DecodeDecks counts by the
            // same g.DeckSize, so another size at reading time would put every later field out of
            // step.
            lines.push_back(Joined(std::span(deck.Cards).first(size)));
        }
    }
    return lines;
}

// Two kinds of damage are told apart. A missing or unreadable number ends the reading, since the
// fields after it can no longer be placed; a card number out of range is replaced and the reading
// goes on. Both clear Whole.
DeckFile DecodeDecks(const Game& g, const std::vector<std::string>& lines) {
    DeckFile file;
    Fields in(lines);
    long v = 0;
    for (int s = 1; s <= 16; ++s) {
        if (!in.Number(v)) {
            file.Whole = false;
            return file;
        }
        // Clamped before the narrowing, so 70000 becomes 32767 instead of wrapping to 4464.
        // Negative values become -1, which LoadDecks turns into 0 and reports as damage.
        file.StageDeckNo[static_cast<std::size_t>(s)] =
            static_cast<std::int16_t>(std::clamp<long>(v, -1, 32767));
    }
    // The counts have no upper limit of their own: one that is too large runs out of fields in the
    // loop below and ends there as damage.
    std::array<long, 3> counts{};
    for (long& count : counts) {
        if (!in.Number(count) || count < 0) {
            file.Whole = false;
            return file;
        }
    }
    for (int cls = 0; cls < DeckClasses; ++cls) {
        const int size = g.DeckSize[static_cast<std::size_t>(cls)];
        for (long d = 0; d < counts[static_cast<std::size_t>(cls)]; ++d) {
            // The deck enters the store after its last card is read, so one cut short is dropped:
            // a count of 2 with the file ending inside the second deck gives one deck.
            SavedDeck deck;
            if (!in.Text(deck.Name)) {
                file.Whole = false;
                return file;
            }
            // A true result counts as damage, but the deck is kept and the reading goes on.
            if (MakeSavable(deck.Name))
                file.Whole = false;
            for (int i = 0; i < size; ++i) {
                if (!in.Number(v)) {
                    file.Whole = false;
                    return file;
                }
                if (v < 0 || v > LastCardNo) {
                    v = 0;
                    file.Whole = false;
                }
                deck.Cards[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v);
            }
            file.Decks.Classes[static_cast<std::size_t>(cls)].push_back(std::move(deck));
        }
    }
    return file;
}

// Replaces the decks and choices in memory whatever the file holds, so a caller with unsaved decks
// must test g.DecksUnsaved first, as OpenDeckMaker does. When the file is missing or gives no
// bytes, `file` keeps its defaults: no decks, choices 0 and Whole true, so no damage is reported
// on top.
void LoadDecks(Game& g) {
    const auto path = PlayerFile(g, "deck.dat");
    DeckFile file;
    bool missing = false;
    const auto bytes = ReadPlayerBytes(g, path, 1u << 20, "デッキのない状態で続けます。", missing);
    if (missing) {
        ShowMessage(g,
                    "このプレイヤーのデッキのファイル（deck.dat）が見つかりません。\r\n"
                    "デッキのない状態で続けます。",
                    MsgWarning, "ファイルの読み込み");
    } else if (bytes) {
        file = DecodeDecks(g, TextLinesOf(*bytes));
    }
    g.Decks = std::move(file.Decks);
    g.DecksUnsaved = false;
    for (int s = 1; s <= 20; ++s) {
        std::int16_t& no = g.StageDeckNo[static_cast<std::size_t>(s)];
        // The stages of the player's own maps and the deep tower are not
        // stored: they take deck 1 of their class, once the class has one.
        no = s <= 16 ? file.StageDeckNo[static_cast<std::size_t>(s)] : std::int16_t{1};
        // A choice beyond the decks of its class names none until the class
        // has that many: the first deck bought chooses deck 1 for every
        // stage, whatever the class, and the file keeps it so. Every use of a
        // choice looks the deck up with its bounds checked.
        if (no < 0) {
            no = 0;
            file.Whole = false;
        }
    }
    if (!file.Whole)
        ReportDamagedFile(g, path, "読めたところまでのデッキで続けます。");
}

bool SaveDecks(Game& g) {
    const auto path = PlayerFile(g, "deck.dat");
    // The lines are built once; every retry writes the same ones.
    const auto lines = EncodeDecks(g);
    // The write is the loop's condition: success leaves the loop, and a yes in the box comes back
    // here for another try.
    for (int error = 0; !SavePlayerText(g, path, lines, &error);) {
        const std::int16_t again =
            ShowMessage(g,
                        "ファイル" + path.string() + "に書き込みできません。\r\n" + WriteProblemText(error) +
                            "\r\n"
                            "原因が解決したら「はい」を押してください。\r\n"
                            "「いいえ」を押すと、デッキは保存されません（ゲームを終えるまでは残ります）。",
                        MsgError | MsgYesNo, "エラー");
        if (again != ResultYes) {
            // The decks stay as they are in memory: the deck maker no longer
            // reads the file, and the game tries again when it ends.
            g.DecksUnsaved = true;
            return false;
        }
    }
    g.DecksUnsaved = false;
    return true;
}

// Copies the smallest of the class's deck size, the span's length and DeckCells, so a short list
// leaves zeros behind it. Names are not checked here; callers that want them unique ask
// FirstDeckNamed first. The push_back may move the class's decks in memory, so pointers got from
// Deck() must not be kept across this call.
void AddDeck(Game& g, int cls, const std::string& name, std::span<const std::int16_t> cards) {
    if (cls < 0 || cls >= DeckClasses)
        return;
    SavedDeck deck;
    deck.Name = name;
    const std::size_t size =
        std::min<std::size_t>(static_cast<std::size_t>(g.DeckSize[static_cast<std::size_t>(cls)]),
                              std::min<std::size_t>(cards.size(), DeckCells));
    std::copy_n(cards.begin(), size, deck.Cards.begin());
    g.Decks.Classes[static_cast<std::size_t>(cls)].push_back(deck);
}

// A class outside 0..2 has a count of 0, so the first test also keeps the indexing below in range.
void DeleteDeck(Game& g, int cls, int k) {
    if (k < 1 || k > g.Decks.Count(cls))
        return;
    // Deck numbers count within a class, so stages of other classes are left alone. Deleting deck
    // 2 of 4 turns the choices 1, 2, 3, 4 into 1, 0, 2, 3, so a stage keeps the deck it had
    // chosen.
    for (int s = 1; s <= 20; ++s) {
        if (StageClass(g, s) != cls)
            continue;
        std::int16_t& no = g.StageDeckNo[static_cast<std::size_t>(s)];
        if (no == k)
            no = 0;
        else if (no > k)
            --no;
    }
    auto& decks = g.Decks.Classes[static_cast<std::size_t>(cls)];
    decks.erase(decks.begin() + (k - 1));
}

// The test for an empty name comes first because name.front() further down needs at least one
// character.
std::string DeckNameProblem(const std::string& name) {
    if (name.empty())
        return "名前を入れてください";
    std::string cp932;
    if (!Utf8ToCp932(name, cp932))
        return "デッキの名前に、保存できない文字が入っています。";
    // Read as unsigned, the bytes of Japanese text in UTF-8 are 0x80 or more and pass; as signed
    // chars they could be negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return "デッキの名前に、改行などの特別な文字は使えません。";
    // A comma would split the name into two fields on reading and shift everything after it.
    if (name.find(',') != std::string::npos || name.find('"') != std::string::npos)
        return "デッキの名前に「,」（コンマ）や「\"」は使えません。";
    if (name.front() == ' ' || name.front() == '\t')
        return "デッキの名前の最初に空白は使えません。";
    return "";
}

// Compares the names byte for byte. The result 0 also serves as the test that a name is still
// free.
int FirstDeckNamed(const Game& g, int cls, const std::string& name) {
    for (int d = 1; d <= g.Decks.Count(cls); ++d)
        if (g.Decks.Deck(cls, d)->Name == name)
            return d;
    return 0;
}

// Differs from FirstDeckNamed when a name occurs twice: for the decks A, B, A it gives 3 for A,
// not 1.
int LastDeckNamed(const Game& g, int cls, const std::string& name) {
    for (int d = g.Decks.Count(cls); d >= 1; --d)
        if (g.Decks.Deck(cls, d)->Name == name)
            return d;
    return 0;
}

// Overwrites g.Play.PlayDeckList when the deck exists, so a list still being worked on there is
// lost.
void ShowDeck(Game& g, int cls, int d) {
    std::string title = g.Play.PlayDeckName;
    if (const SavedDeck* deck = g.Decks.Deck(cls, d)) {
        g.Play.PlayDeckList = deck->Cards;
        title = deck->Name;
    }
    ShowPile(g, PileViewDeckList, title);
}

namespace {

// The items stand in deck order with the new-deck entry last: position p is deck p + 1, and
// position Count(cls) is the new deck.
SelWindow MakerWindow(const Game& g, int cls, int selected) {
    SelWindow w;
    // Picks one digit by class, so class 1 gives "40枚デッキ"; `cls` must be 0..2. The leading
    // std::string makes the + signs join text instead of moving a pointer.
    w.Caption = std::string("デッキ作成(") + "346"[cls] + "0枚デッキ)";
    w.Buttons = {"作成(&E)", "削除(&D)", "終了(&Q)", "コピー(&C)"};
    w.EscapeAnswer = SelCommand3;
    for (const SavedDeck& deck : g.Decks.Classes[static_cast<std::size_t>(cls)])
        w.Items.push_back(deck.Name);
    w.Items.push_back(NewDeckEntry);
    w.Selected = selected;
    return w;
}

// The free name the player gives the copy, or "" when they gave up.
std::string AskCopyName(Game& g, int cls, const std::string& from) {
    // Every ask offers the same name again, not the answer just refused.
    const std::string suggestion = from + "のコピー";
    // An empty result can only mean a cancel, because DeckNameProblem refuses an empty name.
    while (true) {
        const auto answer = g.host.AskText("デッキの名前は？", "デッキのコピー", suggestion);
        if (!answer)
            return ""; // a cancel gives the copy up
        const std::string problem = DeckNameProblem(*answer);
        if (!problem.empty())
            ShowMessage(g, problem, MsgInformation, "デッキのコピー");
        else if (FirstDeckNamed(g, cls, *answer) != 0)
            ShowMessage(g, "「" + *answer + "」という名前はすでに使われています", MsgInformation,
                        "デッキのコピー");
        else
            return *answer;
    }
}

// Edits the deck at list position `selected`, or makes a new one for the
// new-deck entry or no selection.
void MakeOrEdit(Game& g, int cls, int selected, const EditDeckFn& editDeck) {
    const int n = g.DeckSize[static_cast<std::size_t>(cls)];
    // This is the shared working list the editor works on. The saved deck changes only after
    // editDeck returns true.
    auto& list = g.Play.PlayDeckList;
    // With three decks, position 3 gives i = 4, which is beyond the count and falls through to a
    // new deck.
    if (const int i = selected + 1; selected >= 0 && i <= g.Decks.Count(cls)) {
        const SavedDeck& deck = *g.Decks.Deck(cls, i);
        list = deck.Cards;
        g.Play.PlayDeckName = deck.Name;
        if (editDeck(g, cls)) {
            // Looked up again after the editor returns: editDeck gets the whole game, and a change
            // to the class's vector would leave `deck` dangling.
            SavedDeck& saved = *g.Decks.Deck(cls, i);
            saved.Name = g.Play.PlayDeckName;
            std::copy_n(list.begin(), n, saved.Cards.begin());
        }
        return;
    }
    list.fill(0);
    // A new deck starts with its n cells full of NormalDice; the cells behind them stay 0 from the
    // fill above.
    std::fill_n(list.begin(), n, Card::NormalDice);
    // The player's name without what a deck name cannot hold (a player may
    // be called "山田,花子").
    std::string base;
    // Blanks are dropped only while `base` is still empty, so those inside the name stay.
    for (char c : g.PlayerName)
        if (c != ',' && c != '"' && !(base.empty() && (c == ' ' || c == '\t')))
            base += c;
    int k = 1;
    // Raises the number until the name is free in this class, so the first gap is used, not the
    // number after the highest.
    while (FirstDeckNamed(g, cls, base + "のデッキ" + SignedText(k)) != 0)
        ++k;
    g.Play.PlayDeckName = base + "のデッキ" + SignedText(k);
    if (editDeck(g, cls))
        AddDeck(g, cls, g.Play.PlayDeckName, list);
}

} // namespace

void OpenDeckMaker(Game& g, int cls, const EditDeckFn& editDeck) {
    if (cls < 0 || cls >= DeckClasses)
        return;
    // Decks the player chose not to save (a full disk) are the newest there
    // are: they are kept until the game ends rather than read over.
    if (!g.DecksUnsaved)
        LoadDecks(g);
    int selected = -1;
    while (true) {
        const SelWindow w = MakerWindow(g, cls, selected);
        const SelAnswer a = g.host.ShowSelWindow(w);
        // Checked against all items, so the new-deck entry passes here; the branches below compare
        // with Count(cls) to leave it out.
        selected = a.Selected >= 0 && a.Selected < static_cast<int>(w.Items.size()) ? a.Selected : -1;
        const std::string selection = selected >= 0 ? w.Items[static_cast<std::size_t>(selected)] : "";
        switch (a.Button) {
        case SelCommand1:
            MakeOrEdit(g, cls, selected, editDeck);
            break;
        case SelCommand2:
            // Tested before the selection, so the last deck of a class stays and the message comes
            // even with nothing selected.
            if (g.Decks.Count(cls) == 1) {
                ShowMessage(g, "デッキが無くなるので削除できません", MsgInformation);
            } else if (selected >= 0 && selected < g.Decks.Count(cls)) {
                // By list position: two decks of one name are told apart.
                const int k = selected + 1;
                if (ShowMessage(g, g.Decks.Deck(cls, k)->Name + "を削除します。よろしいですか？",
                                MsgQuestion | MsgYesNo | MsgDefaultButton2, "デッキの削除") == ResultYes) {
                    DeleteDeck(g, cls, k);
                    // The next deck has moved up into this position, and a kept selection would
                    // point at it.
                    selected = -1;
                }
            }
            break;
        case SelCommand3:
            // The result does not matter here: the window closes even when the save was given up,
            // and g.DecksUnsaved then keeps the next opening from reading over the decks.
            SaveDecks(g);
            return;
        case SelCommand4:
            if (selection == NewDeckEntry) {
                ShowMessage(g, "これは、実体の無いデッキなのでコピーできません（ぉ", MsgWarning,
                            "デッキのコピー");
            } else if (selected >= 0 && selected < g.Decks.Count(cls)) {
                const std::string name = AskCopyName(g, cls, selection);
                if (!name.empty()) {
                    // A copy of the array, so the span passed on does not point into the vector
                    // that AddDeck grows.
                    const auto cards = g.Decks.Deck(cls, selected + 1)->Cards;
                    AddDeck(g, cls, name, cards);
                }
            }
            break;
        case SelListRightClick:
            if (selected >= 0 && selected < g.Decks.Count(cls))
                ShowDeck(g, cls, selected + 1);
            break;
        default:
            break;
        }
    }
}

// Does not read deck.dat first: the decks made here join those in memory, and closing writes them
// all.
void OpenDeckCollection(Game& g) {
    SelWindow w;
    w.Caption = "デッキ集";
    w.Buttons = {"見る(&V)", "作る(&C)", "終了(&Q)", "コピー(&C)"};
    w.Shown = {true, true, true, false};
    w.EscapeAnswer = SelCommand3;
    // Filled once, before the loop. Without the booklet the list stays empty, j is -1 and only
    // closing has an effect.
    if (g.Prog.ShopItemOwned[1] == 1)
        for (int j = 0; j < PrebuiltDeckCount; ++j)
            w.Items.push_back(PrebuiltDeckOf(j).Name);
    while (true) {
        const SelAnswer a = g.host.ShowSelWindow(w);
        const int j = a.Selected >= 0 && a.Selected < static_cast<int>(w.Items.size()) ? a.Selected : -1;
        w.Selected = j;
        if (a.Button == SelCommand3) {
            SaveDecks(g);
            return;
        }
        if (j < 0 || (a.Button != SelCommand1 && a.Button != SelCommand2))
            continue;
        const PrebuiltDeck& deck = PrebuiltDeckOf(j);
        g.Play.PlayDeckList = deck.Cards;
        if (a.Button == SelCommand1) {
            // -1 marks a card not yet seen and becomes 0; counts of 0 and more are left alone. The
            // range test skips empty cells and keeps the index in bounds.
            for (std::int16_t c : deck.Cards)
                if (c >= 1 && c <= LastCardNo && g.Prog.HaveCount[static_cast<std::size_t>(c)] == -1)
                    g.Prog.HaveCount[static_cast<std::size_t>(c)] = 0;
            ShowPile(g, PileViewBuiltDeck, deck.Name, std::nullopt, deck.Note);
        } else if (FirstDeckNamed(g, deck.SizeClass, deck.Name) == 0) {
            // The name is the only record that the deck was made, so after it is renamed or
            // deleted it can be made again.
            AddDeck(g, deck.SizeClass, deck.Name, g.Play.PlayDeckList);
            ShowMessage(g, std::string(deck.Name) + "を作りました", MsgInformation, "デッキ集");
        } else {
            ShowMessage(g, "そのデッキは既に作っています", MsgInformation, "デッキ集");
        }
    }
}

} // namespace kestrum
