// Build step: writes the table of check values of the shipped maps.
//
//   kestrum_map_checks_gen OUT.cpp [MAP...]
//
// Each map is read as the game reads it; a shipped map that the game would
// refuse fails the build, so a damaged map never ships.
#include <cstdio>
#include <filesystem>
#include <string>

#include "board/map_text.h"

int main(int argc, char** argv) {
    using namespace kestrum;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp [MAP...]\n", argv[0]);
        return 2;
    }
    std::string out = "// Written by the build from data/map/*.map: do not edit.\n"
                      "#include \"board/shipped_map_checks.h\"\n\n"
                      "namespace kestrum {\n\n"
                      "std::span<const ShippedMapChecks> ShippedMapTable() {\n"
                      "    static constexpr ShippedMapChecks table[] = {\n";
    int count = 0;
    bool failed = false;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        MapText map = ReadMapFile(path.string());
        if (!map.Ok()) {
            std::fprintf(stderr, "%s\n", DescribeMapProblems(path.string(), map.Problems, 100).c_str());
            failed = true;
            continue;
        }
        std::string name = path.stem().string();
        char line[256];
        std::snprintf(line, sizeof line, "        {\"%s\", {%u, %d}, {%u, %d}},\n", name.c_str(),
                      static_cast<unsigned>(map.Checks[0].Cs1), static_cast<int>(map.Checks[0].Cs2),
                      static_cast<unsigned>(map.Checks[1].Cs1), static_cast<int>(map.Checks[1].Cs2));
        out += line;
        ++count;
    }
    if (failed)
        return 1;
    out += "        {\"\", {}, {}}, // never matched: keeps the table from being empty\n"
           "    };\n"
           "    return {table, " +
           std::to_string(count) +
           "};\n"
           "}\n\n"
           "} // namespace kestrum\n";
    // Written only when it changed, so an unchanged table rebuilds nothing.
    std::FILE* old = std::fopen(argv[1], "rb");
    if (old) {
        std::string before;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, old)) > 0)
            before.append(buf, n);
        std::fclose(old);
        if (before == out)
            return 0;
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
