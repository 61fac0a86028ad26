// A file read whole, and its lines, for tests that compare what a program wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace drobinek::test {

inline std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Read(p));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace drobinek::test
