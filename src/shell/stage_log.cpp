/*
 * Holds one stage's log in memory, bounded in length, and flattens it to plain text on request.
 */
#include "shell/stage_log.h"

namespace kestrum {

void StageLog::Begin(const std::string& title) {
    Title = title;
    Lines.clear();
    LastSp = -32768;
    LastTurn = 0;
    // Both counters only rise, even though the lines are cleared, so a remembered value shows the
    // change.
    ++Version;
    ++Begun;
}

void StageLog::Add(LogKind kind, std::int16_t turn, const std::string& text, Color fore) {
    // At 20000 lines the oldest 2000 go at once, so later adds seldom shift the vector.
    if (Lines.size() >= MostLines)
        Lines.erase(Lines.begin(), Lines.begin() + static_cast<std::ptrdiff_t>(MostLines / 10));
    Lines.push_back({kind, turn, text, fore});
    ++Version;
}

std::vector<std::string> StageLog::TextLines() const {
    std::vector<std::string> out;
    out.push_back(Title);
    for (const LogLine& line : Lines) {
        const std::string indent = line.Kind == LogKind::Turn ? "" : "  ";
        std::string::size_type from = 0;
        std::string text = line.Text;
        // The panel's line breaks become lines of their own.
        for (std::string::size_type at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
            out.push_back(indent + text.substr(from, at - from));
        // The rest after the last break; empty text still gives one line.
        out.push_back(indent + text.substr(from));
    }
    return out;
}

} // namespace kestrum
