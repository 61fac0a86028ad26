// What the results file needs from each system: wyniki_posix.cpp on Linux,
// wyniki_win.cpp on Windows (each also defines ResultsPathFromEnvironment).
#pragma once

#include <ctime>
#include <filesystem>

namespace drobinek::wyniki_system {

// The local time of `t` in this system's time zone.
std::tm LocalTm(std::time_t t);
// Renames `from` over `to`, replacing the file there; false when it could not (both
// files then stay as they were).
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace drobinek::wyniki_system
