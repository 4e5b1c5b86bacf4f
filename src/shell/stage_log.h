// The log of the stage being played: what the message panel showed, in its
// colours, with the turn headings, the rolls, the SP, the message boxes and
// the shop's sales in between, so that a line the panel showed for half a
// second can be read afterwards. The rules add to it where they fill the
// panel and the dice window; the log window only shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/host.h"

namespace kestrum {

enum class LogKind : std::uint8_t {
    Turn,    // the heading of a turn: "Turn 5"
    Message, // a message of the panel
    Dice,    // a roll and its faces
    Card,    // a hand card played (what it did follows)
    Sp,      // the SP before and after
    Box,     // a message box shown during the stage
    Shop,    // a sale of a shop square
    Result,  // how the stage ended
};
inline constexpr int LogKindCount = 8;

struct LogLine {
    LogKind Kind = LogKind::Message;
    std::int16_t Turn = 0; // the turn it happened in
    std::string Text;      // UTF-8; may hold line breaks
    Color Fore{};
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

struct StageLog {
    // A stage that goes on for ever keeps its most recent lines only.
    static constexpr std::size_t MostLines = 20000;

    std::string Title; // the stage, as the play field's caption said when it began
    std::vector<LogLine> Lines;
    // The SP the log last showed (-32768 before the first), so that only a
    // change is written down.
    std::int16_t LastSp = -32768;
    std::int16_t LastTurn = 0; // the turn of the last heading
    // Tells the log window that lines came, and that the log began again.
    std::uint64_t Version = 0;
    std::uint64_t Begun = 0;

    void Begin(const std::string& title);
    void Add(LogKind kind, std::int16_t turn, const std::string& text, Color fore);
    // The whole log as plain text lines (for a text file), each turn under
    // its heading.
    std::vector<std::string> TextLines() const;

    friend bool operator==(const StageLog& a, const StageLog& b) {
        return a.Title == b.Title && a.Lines == b.Lines && a.LastSp == b.LastSp && a.LastTurn == b.LastTurn;
    }
};

} // namespace kestrum
