#pragma once
// A table file of 1,000,000 rows by 8 numeric columns, the size that "Apri
// dati" must open well under a second.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace velmora::bench {

constexpr int tableRows = 1'000'000;
constexpr int tableColumns = 8;

// The file, written once per run in pieces (so building it does not weigh on
// the memory the open uses) and removed at the end.
class LargeTableFile {
public:
    LargeTableFile()
        : path_((std::filesystem::temp_directory_path() / ("velmora_bench_" + std::to_string(::getpid()) + ".txt"))
                    .string())
    {
        std::ofstream out(path_, std::ios::binary);
        std::string chunk;
        for (int c = 0; c < tableColumns; ++c) chunk += (c ? "\tC" : "C") + std::to_string(c + 1);
        chunk += "\r\n";
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        char cell[32];
        for (int r = 0; r < tableRows; ++r) {
            for (int c = 0; c < tableColumns; ++c) {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                const unsigned v = static_cast<unsigned>(state >> 33);
                // Measurements of a few digits with three decimals, some negative.
                const int n = std::snprintf(cell, sizeof cell, "%s%u.%03u", (v & 7) == 0 ? "-" : "", (v >> 3) % 1500,
                                            (v >> 13) % 1000);
                if (c) chunk += '\t';
                chunk.append(cell, static_cast<std::size_t>(n));
            }
            chunk += "\r\n";
            if (chunk.size() > (1 << 20)) {
                out << chunk;
                chunk.clear();
            }
        }
        out << chunk;
        size_ = static_cast<std::size_t>(out.tellp());
    }
    ~LargeTableFile() { std::remove(path_.c_str()); }

    const std::string& path() const { return path_; }
    std::size_t size() const { return size_; }

private:
    std::string path_;
    std::size_t size_ = 0;
};

inline const LargeTableFile& largeTableFile()
{
    static const LargeTableFile file;
    return file;
}

}  // namespace velmora::bench
