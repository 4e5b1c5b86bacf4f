// Writes the game's music as standard MIDI files into a folder:
//
//   kestrum_music <folder>
//
// The pieces are composed in pieces.cpp; the files come out the same on every
// run, so that the committed ones can be checked against this program.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "pieces.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrum_music <folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        for (const kestrum::music::Piece& piece : kestrum::music::ShippedPieces()) {
            const auto bytes = kestrum::music::WriteMidi(piece);
            std::ofstream out(folder / piece.File, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", (folder / piece.File).string().c_str());
                return 1;
            }
            std::printf("%-16s %5.1f s  %zu bytes\n", piece.File.c_str(), piece.LengthMs() / 1000,
                        bytes.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
