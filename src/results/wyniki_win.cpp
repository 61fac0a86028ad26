// The results file on Windows (see wyniki_system.h): %APPDATA%\drobinekplus\wyniki.csv.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <string>

#include "wyniki.h"
#include "wyniki_system.h"

namespace drobinek {

std::string ResultsPathFromEnvironment() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !appData[0]) return {};
    const std::u8string folder = std::filesystem::path(appData).u8string();
    return WindowsResultsPath(std::string(folder.begin(), folder.end()).c_str());
}

namespace wyniki_system {

std::tm LocalTm(std::time_t t) {
    std::tm tm{};
    localtime_s(&tm, &t);
    return tm;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Over an existing file only with the replacing move.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace wyniki_system
}  // namespace drobinek
