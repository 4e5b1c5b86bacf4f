#include "playerdata/journal.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <regex>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "playerdata/player_files.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/textfile.h"

namespace kestrum {

namespace fs = std::filesystem;

namespace {

constexpr const char* JournalHeader = "kestrum journal 1";
constexpr std::size_t MaxJournalBytes = 8u << 20;

// A step may name only a folder of the data folder or a file one level down:
// plain names, never "..", a leading "/" or anything that leaves the folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

bool SafePath(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos)
        return SafeName(path);
    return path.find('/', slash + 1) == std::string::npos && SafeName(path.substr(0, slash)) &&
           SafeName(path.substr(slash + 1));
}

std::string Hex(const std::string& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes.size());
    for (unsigned char c : bytes) {
        out += Digits[c >> 4];
        out += Digits[c & 15];
    }
    return out;
}

bool Unhex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2 != 0)
        return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Runs one step; running it again once it is done changes nothing.
int Apply(const fs::path& root, const ChangeStep& step) {
    const fs::path path = root / step.Path;
    switch (step.Op) {
    case ChangeStep::Kind::Rename: {
        const fs::path to = root / step.To;
        if (!Exists(path))
            return 0; // done already (or nothing was there to move)
        if (::rename(path.c_str(), to.c_str()) != 0)
            return errno;
        SyncFolder(to.parent_path());
        if (path.parent_path() != to.parent_path())
            SyncFolder(path.parent_path());
        return 0;
    }
    case ChangeStep::Kind::Write:
        return WriteFileAtomically(path, step.Bytes);
    case ChangeStep::Kind::Remove: {
        // What cannot be removed is left for the clean-up of the next start.
        std::error_code ec;
        fs::remove_all(path, ec);
        SyncFolder(path.parent_path());
        return 0;
    }
    }
    return EINVAL;
}

int WriteJournal(const fs::path& root, const std::vector<ChangeStep>& steps) {
    return WriteFileAtomically(root / JournalName, EncodeJournal(steps));
}

int RemoveJournal(const fs::path& root) {
    const fs::path path = root / JournalName;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return errno;
    SyncFolder(root);
    return 0;
}

// Runs the steps of a committed record from the first; `done` receives how
// many were done. The record is brought up to date after each step; when
// that fails the run stops there (the record on disk still starts at a step
// that may run again).
int RunSteps(const fs::path& root, const std::vector<ChangeStep>& steps, std::size_t& done) {
    for (done = 0; done < steps.size();) {
        if (const int error = Apply(root, steps[done]))
            return error;
        ++done;
        if (done < steps.size()) {
            if (const int error = WriteJournal(root, {steps.begin() + static_cast<long>(done), steps.end()}))
                return error;
        }
    }
    return RemoveJournal(root);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// What a killed step may leave in the data folder: temporary files, player
// folders half made (player<n>.new) and half deleted (player<n>.deleting).
void RemoveLitter(const fs::path& root) {
    static const std::regex Halfway(R"(player[0-9]+\.(new|deleting)(-[0-9]+)?)");
    static const std::regex PlayerFolderName(R"(player[0-9]+)");
    std::error_code ec;
    auto removeTemporaries = [](const fs::path& folder) {
        std::error_code dirEc;
        std::vector<fs::path> doomed;
        for (fs::directory_iterator it(folder, dirEc), end; !dirEc && it != end; it.increment(dirEc)) {
            std::error_code statEc;
            if (it->path().extension() == ".tmp" &&
                it->symlink_status(statEc).type() == fs::file_type::regular)
                doomed.push_back(it->path());
        }
        for (const fs::path& p : doomed)
            fs::remove(p, dirEc);
        if (!doomed.empty())
            SyncFolder(folder);
    };
    removeTemporaries(root);
    std::vector<fs::path> halfway;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statEc;
        if (it->symlink_status(statEc).type() != fs::file_type::directory)
            continue;
        const std::string name = Lower(it->path().filename().string());
        if (std::regex_match(name, Halfway))
            halfway.push_back(it->path());
        else if (std::regex_match(name, PlayerFolderName))
            removeTemporaries(it->path());
    }
    for (const fs::path& p : halfway)
        fs::remove_all(p, ec);
    if (!halfway.empty())
        SyncFolder(root);
}

} // namespace

std::string EncodeJournal(const std::vector<ChangeStep>& steps) {
    std::string text = std::string(JournalHeader) + "\n";
    for (const ChangeStep& s : steps) {
        switch (s.Op) {
        case ChangeStep::Kind::Rename:
            text += "rename " + s.Path + " " + s.To + "\n";
            break;
        case ChangeStep::Kind::Write:
            text += "write " + s.Path + " " + Hex(s.Bytes) + "\n";
            break;
        case ChangeStep::Kind::Remove:
            text += "remove " + s.Path + "\n";
            break;
        }
    }
    return text + "end\n";
}

bool DecodeJournal(const std::string& text, std::vector<ChangeStep>& steps) {
    steps.clear();
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != JournalHeader)
        return false;
    while (std::getline(in, line)) {
        if (line == "end")
            return !std::getline(in, line);
        std::istringstream words(line);
        std::string op, path, third, extra;
        words >> op >> path;
        const bool hasThird = static_cast<bool>(words >> third);
        if (words >> extra || !SafePath(path))
            return false;
        if (op == "rename" && hasThird && SafePath(third)) {
            steps.push_back(ChangeStep::Rename(path, third));
        } else if (op == "write") {
            std::string bytes;
            if (!Unhex(hasThird ? third : "", bytes))
                return false;
            steps.push_back(ChangeStep::Write(path, bytes));
        } else if (op == "remove" && !hasThird) {
            steps.push_back(ChangeStep::Remove(path));
        } else {
            return false;
        }
    }
    return false; // no end line: not a whole record
}

std::string StepPath(const fs::path& root, const fs::path& path) {
    return path.lexically_relative(root).generic_string();
}

fs::path ChangeRoot(const Game& g) {
    const fs::path data = g.Dirs.UserData.lexically_normal();
    const fs::path player = g.PlayerPath.lexically_normal();
    if (!data.empty() && player.parent_path() == data)
        return data;
    return player;
}

int FinishPendingChange(const fs::path& root) {
    const FileBytes pending = ReadRegularFile(root / JournalName, MaxJournalBytes);
    if (pending.Status == ReadStatus::Missing)
        return 0;
    std::vector<ChangeStep> steps;
    if (pending.Status != ReadStatus::Ok || !DecodeJournal(pending.Bytes, steps))
        return EBUSY; // not a record of this game: nothing is done by it
    std::size_t done = 0;
    return RunSteps(root, steps, done);
}

ChangeResult CommitChange(const fs::path& root, const std::vector<ChangeStep>& steps) {
    ChangeResult result;
    for (const ChangeStep& s : steps)
        if (!SafePath(s.Path) || (s.Op == ChangeStep::Kind::Rename && !SafePath(s.To))) {
            result.Error = EINVAL;
            return result;
        }
    // A change an earlier failure left is finished first: one record at a time.
    if (const int error = FinishPendingChange(root)) {
        result.Error = error;
        result.FailedStep = 0;
        result.FailedPath = JournalName;
        return result;
    }
    if (steps.size() == 1 && steps[0].Op == ChangeStep::Kind::Write) {
        result.Error = Apply(root, steps[0]);
        result.FailedStep = result.Error ? 0 : -1;
        result.FailedPath = result.Error ? steps[0].Path : "";
        return result;
    }
    if (const int error = WriteJournal(root, steps)) {
        result.Error = error; // the commit never happened
        result.FailedStep = 0;
        result.FailedPath = JournalName;
        return result;
    }
    std::size_t done = 0;
    result.Error = RunSteps(root, steps, done);
    if (result.Error == 0)
        return result;
    result.FailedStep = static_cast<int>(done);
    result.FailedPath = done < steps.size() ? steps[done].Path : JournalName;
    // Undo the renames done so far, newest first, through a record of their
    // own; a file already written cannot be taken back, so the change is then
    // finished later instead.
    std::vector<ChangeStep> undo;
    for (std::size_t i = done; i-- > 0;) {
        if (steps[i].Op == ChangeStep::Kind::Write) {
            result.RolledBack = false;
            return result;
        }
        if (steps[i].Op == ChangeStep::Kind::Rename)
            undo.push_back(ChangeStep::Rename(steps[i].To, steps[i].Path));
    }
    std::size_t undone = 0;
    result.RolledBack = undo.empty() ? RemoveJournal(root) == 0
                                     : WriteJournal(root, undo) == 0 && RunSteps(root, undo, undone) == 0;
    return result;
}

bool RecoverPlayerData(Game& g) {
    const fs::path root = g.Dirs.UserData;
    if (root.empty())
        return true;
    const fs::path path = root / JournalName;
    FileBytes read = ReadRegularFile(path, MaxJournalBytes);
    if (read.Status != ReadStatus::Missing) {
        std::vector<ChangeStep> steps;
        if (read.Status != ReadStatus::Ok || !DecodeJournal(read.Bytes, steps)) {
            // Not a record this game wrote: it is kept, and nothing is done by it.
            ReportDamagedFile(g, path, "前回の変更の続きは行わずに続けます。");
        } else {
            std::size_t done = 0;
            if (const int error = RunSteps(root, steps, done)) {
                ShowMessage(
                    g,
                    "前回、プレイヤーのデータの変更が途中で止まっていました。その続きを行おうとしましたが、"
                    "できませんでした。\r\n" +
                        WriteProblemText(error) +
                        "\r\n原因が解決してから、もう一度起動してください（続きはそのとき行います）。",
                    MsgError, "プレイヤーのデータ");
                return false;
            }
        }
    }
    RemoveLitter(root);
    return true;
}

} // namespace kestrum
