/*
 * Tests, from the first characters alone, whether a path is rooted on Linux or on Windows.
 */
#include "absolute_path.h"

namespace drobinek {

bool IsAbsolutePosixPath(std::string_view p) { return !p.empty() && p.front() == '/'; }

bool IsAbsoluteWindowsPath(std::string_view p) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // Under three characters neither the drive nor the share form can fit.
    if (p.size() < 3) return false;
    const bool letter = (p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z');
    const bool drive = letter && p[1] == ':' && separator(p[2]);
    const bool share = separator(p[0]) && p[1] == p[0] && !separator(p[2]);
    return drive || share;
}

}  // namespace drobinek
