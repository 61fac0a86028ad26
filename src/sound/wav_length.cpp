/*
 * Reads the playing length of a WAV from its first bytes alone: after the RIFF/WAVE check it walks
 * the chunks, takes the byte rate from "fmt " and the size of "data", and divides. A head too
 * short to reach "data", or one with "data" before "fmt ", gives nullopt.
 */
#include "wav_length.h"

#include <cstdint>
#include <cstring>

namespace drobinek {

namespace {

// Little-endian; the caller keeps at + 3 inside the span.
std::uint32_t Le32(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool Tag(std::span<const unsigned char> b, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<std::chrono::milliseconds> WavLength(std::span<const unsigned char> head) {
    if (head.size() < 12 || !Tag(head, 0, "RIFF") || !Tag(head, 8, "WAVE")) return std::nullopt;
    // The RIFF's own end, as the header states it (8 bytes of header + its size).
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(Le32(head, 4));
    std::uint32_t byteRate = 0;
    std::uint64_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint64_t size = Le32(head, static_cast<std::size_t>(at + 4));
        const std::uint64_t body = at + 8;
        if (Tag(head, static_cast<std::size_t>(at), "fmt ")) {
            if (size < 16 || body + 12 > head.size()) return std::nullopt;
            // The byte rate sits 8 bytes into the "fmt " body.
            byteRate = Le32(head, static_cast<std::size_t>(body + 8));
        } else if (Tag(head, static_cast<std::size_t>(at), "data")) {
            if (byteRate == 0) return std::nullopt;  // no "fmt " before the data
            // A data size past the RIFF's stated end is cut to that end.
            const std::uint64_t bytes = body + size > riffEnd ? (riffEnd > body ? riffEnd - body : 0) : size;
            // Rounded up: 88200 bytes at 176400 bytes/s give 500 ms, 88201 bytes give 501 ms.
            return std::chrono::milliseconds((bytes * 1000 + byteRate - 1) / byteRate);
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace drobinek
