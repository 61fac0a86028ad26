// What the screen reader said, as tests/support/with-orca captures it: the file named
// by $DROBINEK_SPEECH_LOG holds each utterance on a line, in the order spoken; one the
// reader stopped before its end starts with "(przerwane) ".
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/text_file.h"

namespace drobinek::test {

class SpeechLog {
public:
    SpeechLog() {
        if (const char* p = std::getenv("DROBINEK_SPEECH_LOG")) path_ = p;
    }
    // Whether a screen reader is listening (the test runs under with-orca).
    bool Available() const { return !path_.empty() && std::filesystem::exists(path_); }
    std::vector<std::string> All() const { return Available() ? Lines(path_) : std::vector<std::string>{}; }
    // How many utterances there are so far: a mark for Said and Since.
    std::size_t Count() const { return All().size(); }
    // The utterances from mark `from` on.
    std::vector<std::string> Since(std::size_t from) const {
        std::vector<std::string> all = All();
        return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                                 : std::vector<std::string>{};
    }
    // Whether the utterances from `from` on hold `expected` in this order, each whole
    // and said to its end (others may come between them).
    bool Said(std::size_t from, const std::vector<std::string>& expected) const {
        std::size_t next = 0;
        for (const std::string& u : Since(from))
            if (next < expected.size() && u == expected[next]) ++next;
        return next == expected.size();
    }
    // How often `utterance` was said whole from `from` on.
    int Times(std::size_t from, const std::string& utterance) const {
        int n = 0;
        for (const std::string& u : Since(from)) n += u == utterance ? 1 : 0;
        return n;
    }
    // The utterances from `from` on, one a line, for a failure's message.
    std::string Show(std::size_t from) const {
        std::string out;
        for (const std::string& u : Since(from)) out += "  | " + u + "\n";
        return out.empty() ? "  (nothing)\n" : out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace drobinek::test
