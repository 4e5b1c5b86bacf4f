// One commit point for a change that spans files or folders of the players'
// data (registering, deleting and renumbering players, the progress and the
// day record saved together). The change is first written whole as an intent
// record, kestrum.journal in the data folder; that write is the commit. Then
// its steps run one by one, and after each the record is rewritten with the
// steps still to do; the record is removed after the last. A run killed at
// any moment leaves either no record (nothing of the change happened, or all
// of it) or a record whose first step may be done already: every step can run
// again without harm, so the next start finishes the change before it shows
// the players.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrum {

struct Game;

// The intent record's name in the data folder.
inline constexpr const char* JournalName = "kestrum.journal";

// One step of a change. Paths are relative to the folder of the record.
struct ChangeStep {
    enum class Kind { Rename, Write, Remove };
    Kind Op = Kind::Write;
    std::string Path;  // the folder or file renamed, written or removed
    std::string To;    // Rename: the new name
    std::string Bytes; // Write: the file's whole content

    static ChangeStep Rename(std::string from, std::string to) {
        return {Kind::Rename, std::move(from), std::move(to), {}};
    }
    static ChangeStep Write(std::string path, std::string bytes) {
        return {Kind::Write, std::move(path), {}, std::move(bytes)};
    }
    static ChangeStep Remove(std::string path) { return {Kind::Remove, std::move(path), {}, {}}; }
};

struct ChangeResult {
    int Error = 0;          // 0 when the whole change was done, else the errno of the failed step
    int FailedStep = -1;    // its index
    std::string FailedPath; // what could not be changed (the record itself when it could not be written)
    bool RolledBack = true; // on failure: everything is as it was before the change
};

// Runs a change with `root` as the folder of the record (a change of a single
// file needs none: the file's own write is its commit). When a step fails,
// the renames already done are undone (through a record of their own) as long
// as no file was written yet; otherwise, or when the undoing fails, the record
// stays and the change is finished by the next start (RolledBack false).
ChangeResult CommitChange(const std::filesystem::path& root, const std::vector<ChangeStep>& steps);

// Finishes a change an earlier failure left under `root`; 0, else the errno.
int FinishPendingChange(const std::filesystem::path& root);

// The folder a change of the current player's files keeps its record in: the
// data folder when the player's folder is inside it, else the player's folder.
std::filesystem::path ChangeRoot(const Game& g);

// `path` relative to `root`, as a change step names it.
std::string StepPath(const std::filesystem::path& root, const std::filesystem::path& path);

// At start, before the players are shown: finishes a change a killed run left
// in the data folder, then removes what a killed step left behind (temporary
// files of the data folder and of every player folder, half-made and
// half-deleted player folders). False, after telling the player, when a change
// could not be finished: the players' data must then not be used.
bool RecoverPlayerData(Game& g);

// The record's text, and the steps of a text (false when it is no whole
// record or names a path outside its folder).
std::string EncodeJournal(const std::vector<ChangeStep>& steps);
bool DecodeJournal(const std::string& text, std::vector<ChangeStep>& steps);

} // namespace kestrum
