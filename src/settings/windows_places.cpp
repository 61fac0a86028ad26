/*
 * Builds the Windows settings-file locations from the APPDATA and PROGRAMDATA values, appending
 * the same subpath to each value that is an absolute path.
 */
#include "windows_places.h"

#include <string>

namespace drobinek {

namespace {

constexpr std::string_view kSubpath = "\\drobinekplus\\drobinekplus.conf";

std::string FileIn(std::string_view folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
    return std::string(folder) + std::string(kSubpath);
}

}  // namespace

MiejscaPliku WindowsPlaces(const char* appData, const char* programData) {
    MiejscaPliku m;
    if (appData && IsAbsoluteWindowsPath(appData)) m.uzytkownika = FileIn(appData);
    if (programData && IsAbsoluteWindowsPath(programData)) m.systemowe.push_back(FileIn(programData));
    return m;
}

}  // namespace drobinek
