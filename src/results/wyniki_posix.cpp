// The results file on Linux (see wyniki_system.h).
#include <cstdlib>
#include <system_error>

#include "wyniki.h"
#include "wyniki_system.h"

namespace drobinek {

std::string ResultsPathFromEnvironment() { return ResultsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

namespace wyniki_system {

std::tm LocalTm(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

}  // namespace wyniki_system
}  // namespace drobinek
