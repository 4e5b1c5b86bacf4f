/*
 * Draws a series of runs, or the table of stages, as one self-contained SVG text. Both drawing
 * functions fix their layout in pixels first, since the picture's height has to stand in the
 * opening tag, and then append shapes to an Svg object. SVG paints in document order, so a later
 * call covers an earlier one, and the order of the calls decides what stays visible. Labels and
 * tooltips go through one escaping helper, while coordinates and percentages share one number
 * format with a single decimal.
 */
#include "svg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "board/stages.h"

namespace kestrum::sim {

namespace {

// Text for an SVG element: the five characters XML gives a meaning escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none of them can match one of the five ASCII characters, and Japanese text passes
    // through unchanged.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One decimal for coordinates and for percentages alike: 33.333 becomes "33.3".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Collects the elements in a stream. The constructor opens the root element and Done closes it, so
// Done is called once, after the last shape. Colours and anchors are written as they come and must
// be plain literals; tips and texts are escaped here, so callers pass them raw.
class Svg {
  public:
    Svg(int width, int height) {
        Out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
            << "\" viewBox=\"0 0 " << width << " " << height
            << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
            << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    }
    // A negative width or height is an error in SVG, so both are raised to 0. A tip becomes a
    // title child, which browsers show as a tooltip; without one the element closes itself.
    void Rect(double x, double y, double w, double h, const char* fill, const std::string& tip = "") {
        Out << "<rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\""
            << Number(std::max(w, 0.0)) << "\" height=\"" << Number(std::max(h, 0.0)) << "\" fill=\"" << fill
            << "\"";
        if (tip.empty())
            Out << "/>\n";
        else
            Out << "><title>" << Escaped(tip) << "</title></rect>\n";
    }
    void Line(double x1, double y1, double x2, double y2, const char* stroke, double width = 1) {
        Out << "<line x1=\"" << Number(x1) << "\" y1=\"" << Number(y1) << "\" x2=\"" << Number(x2)
            << "\" y2=\"" << Number(y2) << "\" stroke=\"" << stroke << "\" stroke-width=\"" << Number(width)
            << "\"/>\n";
    }
    void Circle(double x, double y, double r, const char* fill, const std::string& tip) {
        Out << "<circle cx=\"" << Number(x) << "\" cy=\"" << Number(y) << "\" r=\"" << Number(r)
            << "\" fill=\"" << fill << "\"><title>" << Escaped(tip) << "</title></circle>\n";
    }
    void Text(double x, double y, const std::string& text, const char* anchor = "start", int size = 12,
              const char* fill = "#000000") {
        Out << "<text x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" text-anchor=\"" << anchor
            << "\" font-size=\"" << size << "\" fill=\"" << fill << "\">" << Escaped(text) << "</text>\n";
    }
    std::string Done() {
        Out << "</svg>\n";
        return Out.str();
    }

  private:
    std::ostringstream Out;
};

// A share of nothing is "0.0 %" rather than a division by zero; 1 of 3 gives "33.3 %".
std::string Share(std::int64_t part, std::int64_t whole) {
    return Number(whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0) + " %";
}

} // namespace

// Works from top to bottom: heading, turn chart, share bar, card list. A report without any runs
// still gives a whole picture, with axes and headings but no bars, because each division below is
// guarded.
std::string PlaySvg(const Report& rep, const std::string& title,
                    const std::function<std::string(std::int16_t)>& cardName) {
    constexpr int Width = 720, Left = 60, Right = 20, ChartTop = 60, ChartHeight = 200;
    // The 120 pixels under the chart hold the turn labels, the axis title, the share bar and the
    // heading of the card list. With ten cards cardsTop is 60 + 200 + 120 = 380 and the height 380
    // + 240 + 30 = 650.
    const int cardsTop = ChartTop + ChartHeight + 120;
    const int height = cardsTop + 24 * static_cast<int>(rep.MostPlayed.size()) + 30;
    Svg svg(Width, height);
    svg.Text(Left, 28, title, "start", 16);
    svg.Text(Left, 48,
             std::to_string(rep.Runs) + " 回  クリア " + Share(rep.Cleared, rep.Runs) + "  山札切れ " +
                 Share(rep.DeckOut, rep.Runs) +
                 (rep.Cleared > 0 ? "  ターン数 中央値 " + std::to_string(rep.TurnsMedian) : ""));

    // The turns to the goal of the cleared runs: one bar a turn.
    const double chartWidth = Width - Left - Right;
    // max_element gives the end iterator for an empty vector, which must not be dereferenced,
    // hence the test first.
    const std::int64_t tallest =
        rep.ClearedAtTurn.empty() ? 0 : *std::max_element(rep.ClearedAtTurn.begin(), rep.ClearedAtTurn.end());
    // At least one column, so that the bar width is never a division by zero and the axis still
    // gets its label 0. The index of ClearedAtTurn is the turn itself, so column 0 is turn 0.
    const std::size_t turns = std::max<std::size_t>(rep.ClearedAtTurn.size(), 1);
    const double bar = chartWidth / static_cast<double>(turns);
    const int bottom = ChartTop + ChartHeight;
    svg.Line(Left, bottom, Left + chartWidth, bottom, "#404040");
    svg.Line(Left, ChartTop, Left, bottom, "#404040");
    svg.Text(Left - 6, ChartTop + 4, std::to_string(tallest), "end", 10);
    svg.Text(Left - 6, bottom, "0", "end", 10);
    for (std::size_t t = 0; t < rep.ClearedAtTurn.size(); ++t) {
        const std::int64_t n = rep.ClearedAtTurn[t];
        if (n > 0 && tallest > 0) {
            // Heights are relative to the tallest bar: with a tallest of 20, a turn with 5 clears
            // is 200 * 5 / 20 = 50 pixels high. The half pixel on the left and the width less 1
            // leave a gap between bars; the floor of 1 keeps bars visible once columns get
            // narrower than 2 pixels.
            const double h = ChartHeight * static_cast<double>(n) / static_cast<double>(tallest);
            svg.Rect(Left + bar * static_cast<double>(t) + 0.5, bottom - h, std::max(bar - 1, 1.0), h,
                     "#3a7bd5", "ターン " + std::to_string(t) + ": " + std::to_string(n) + " 回");
        }
    }
    // Rounds turns / 10 up, so there are at most ten labels: 41 columns give a step of 5 and the
    // labels 0, 5 ... 40.
    const std::size_t step = std::max<std::size_t>(1, (turns + 9) / 10);
    for (std::size_t t = 0; t < turns; t += step)
        svg.Text(Left + bar * (static_cast<double>(t) + 0.5), bottom + 14, std::to_string(t), "middle", 10);
    if (rep.Cleared > 0) {
        // The added half puts the line through the middle of the median turn's bar, not on its
        // left edge. Without a clear the median is 0 and would point at a turn nobody reached, so
        // the line is left out.
        const double median = Left + bar * (rep.TurnsMedian + 0.5);
        svg.Line(median, ChartTop, median, bottom, "#d03030", 1.5);
        svg.Text(median + 4, ChartTop + 12, "中央値 " + std::to_string(rep.TurnsMedian), "start", 10,
                 "#d03030");
    }
    svg.Text(Left + chartWidth / 2, bottom + 30, "あがったターン（クリアした回）", "middle");

    // Clears, deck-outs and the rest as shares of one bar.
    const int shareTop = bottom + 48;
    // Taken as the remainder, so whatever ended neither in a clear nor in a deck-out lands here
    // and the three parts fill the bar.
    const std::int64_t other = rep.Runs - rep.Cleared - rep.DeckOut;
    const struct {
        const char* Name;
        std::int64_t Count;
        const char* Fill;
    } parts[] = {{"クリア", rep.Cleared, "#3aa655"},
                 {"山札切れ", rep.DeckOut, "#d04a3a"},
                 {"そのほか", other, "#a0a0a0"}};
    double x = Left;
    for (const auto& part : parts) {
        if (part.Count <= 0 || rep.Runs <= 0)
            continue;
        // 600 of 1000 runs take 640 * 0.6 = 384 pixels. The label is written inside only above 90
        // pixels, about 14 % of the bar; a narrower part still has it as its tooltip. x moves on
        // by w, so the parts stand end to end.
        const double w = chartWidth * static_cast<double>(part.Count) / static_cast<double>(rep.Runs);
        const std::string label = std::string(part.Name) + " " + Share(part.Count, rep.Runs);
        svg.Rect(x, shareTop, w, 24, part.Fill, label);
        if (w > 90)
            svg.Text(x + 6, shareTop + 16, label, "start", 12, "#ffffff");
        x += w;
    }

    // The cards played most, as bars beside their names.
    svg.Text(Left, cardsTop - 10, "よく使われたカード（回数）");
    // The first entry sets the scale, which relies on MostPlayed being sorted with the highest
    // count first; a larger count further down would outgrow the space.
    const std::int64_t most = rep.MostPlayed.empty() ? 0 : rep.MostPlayed.front().second;
    const double nameWidth = 180;
    for (std::size_t i = 0; i < rep.MostPlayed.size(); ++i) {
        const auto& [card, times] = rep.MostPlayed[i];
        const double y = cardsTop + 24.0 * static_cast<double>(i);
        svg.Text(Left, y + 14, cardName(card));
        // The longest bar gets 640 - 180 - 80 = 380 pixels: 180 go to the names on the left and 80
        // to the count written after the bar. A card played half as often gets 190.
        const double w =
            most > 0 ? (chartWidth - nameWidth - 80) * static_cast<double>(times) / static_cast<double>(most)
                     : 0;
        svg.Rect(Left + nameWidth, y + 2, w, 16, "#e0a030");
        svg.Text(Left + nameWidth + w + 6, y + 14, std::to_string(times), "start", 10);
    }
    return svg.Done();
}

std::string TableSvg(const std::vector<TableRow>& rows, const std::string& title) {
    constexpr int Width = 760, Left = 250, Right = 30, Top = 60, RowHeight = 26;
    const int height = Top + RowHeight * static_cast<int>(rows.size()) + 60;
    // Pixels for one percent: (760 - 250 - 30) / 100 = 4.8, so 85 % lies at x = 250 + 408 = 658.
    const double scale = (Width - Left - Right) / 100.0;
    Svg svg(Width, height);
    svg.Text(20, 28, title, "start", 16);
    svg.Text(20, 46, "灰色の帯: そのレベルのクリア率の目標。赤い点は帯の外。青い線: レベルの中央値。",
             "start", 11);
    const StageTable stages = InitStages();
    const int bottom = Top + RowHeight * static_cast<int>(rows.size());
    for (int p = 0; p <= 100; p += 10) {
        svg.Line(Left + p * scale, Top - 4, Left + p * scale, bottom, p % 50 == 0 ? "#909090" : "#d8d8d8");
        svg.Text(Left + p * scale, bottom + 16, std::to_string(p) + " %", "middle", 10);
    }
    // Clamping keeps the lookup inside the stage table whatever number a row carries; the number
    // printed is the row's own.
    const auto nameOf = [&](const TableRow& r) {
        return std::to_string(r.Band.Stage) + "（" +
               stages[static_cast<std::size_t>(std::clamp(r.Band.Stage, 0, StageCount - 1))].StageName + "）";
    };
    const auto rowTop = [&](std::size_t i) { return Top + RowHeight * static_cast<double>(i); };
    // The names and the bands, then each level's median over the rows it
    // counts, then the rates on top.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TableRow& r = rows[i];
        svg.Text(20, rowTop(i) + 17, "Lv" + std::to_string(r.Band.Level) + "  " + nameOf(r));
        // A band of 65 to 85 starts at x = 562 and is 96 pixels wide.
        svg.Rect(Left + r.Band.Low * scale, rowTop(i) + 5, (r.Band.High - r.Band.Low) * scale, RowHeight - 10,
                 "#d0d0d0", Number(r.Band.Low) + "〜" + Number(r.Band.High) + " %");
    }
    for (int level = 1; level <= 4; ++level) {
        const double median = LevelMedian(rows, level);
        // These starting values mean "no row found": first stays behind last unless a row counts.
        // With no rows at all both are 0, and then the median of -1 keeps the line away.
        std::size_t first = rows.size(), last = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Band.Level == level && rows[i].Band.InMedian) {
                first = std::min(first, i);
                last = i;
            }
        // One line from the level's first counted row to its last. It also crosses whatever lies
        // between them, so it reads properly only while the rows of a level stand together, as
        // StageBands orders them.
        if (median >= 0 && first <= last)
            svg.Line(Left + median * scale, rowTop(first) + 2, Left + median * scale, rowTop(last + 1) - 2,
                     "#3a5fd5", 2);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TableRow& r = rows[i];
        const double rate = r.ClearPercent();
        // Drawn last so that the dots lie over bands and median lines. Above 85 % the figure moves
        // to the left of its dot, as the right margin is narrow.
        svg.Circle(Left + rate * scale, rowTop(i) + RowHeight / 2.0, 6, r.InBand() ? "#2f8f46" : "#d03030",
                   nameOf(r) + ": " + Number(rate) + " %");
        svg.Text(Left + rate * scale + (rate > 85 ? -10 : 10), rowTop(i) + 17, Number(rate),
                 rate > 85 ? "end" : "start", 10);
    }
    svg.Text(Left + 50 * scale, bottom + 36, "クリア率", "middle");
    return svg.Done();
}

} // namespace kestrum::sim
