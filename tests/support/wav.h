// Reading the parts of a RIFF WAVE file that the sound tests look at.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drobinek::test {

inline std::uint32_t Le32(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
inline std::uint16_t Le16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct Chunk {
    std::string id;
    std::size_t offset;  // of the chunk's content
    std::uint32_t size;
};

// The chunks after "RIFF" size "WAVE", in file order; nullopt when the file is not a
// RIFF WAVE file or a chunk runs past its end.
inline std::optional<std::vector<Chunk>> Chunks(std::span<const unsigned char> f) {
    if (f.size() < 12 || std::string(f.begin(), f.begin() + 4) != "RIFF" ||
        std::string(f.begin() + 8, f.begin() + 12) != "WAVE")
        return std::nullopt;
    std::vector<Chunk> chunks;
    std::size_t at = 12;
    while (at < f.size()) {
        if (at + 8 > f.size()) return std::nullopt;
        Chunk c{std::string(f.begin() + at, f.begin() + at + 4), at + 8, Le32(f, at + 4)};
        if (c.offset + c.size > f.size()) return std::nullopt;
        chunks.push_back(c);
        at = c.offset + c.size + (c.size & 1);
    }
    return chunks;
}

// The content of the "data" chunk (empty when there is none).
inline std::span<const unsigned char> Samples(std::span<const unsigned char> f) {
    if (const auto chunks = Chunks(f))
        for (const Chunk& c : *chunks)
            if (c.id == "data") return f.subspan(c.offset, c.size);
    return {};
}

}  // namespace drobinek::test
