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

bool IsAbsoluteWindowsPath(std::string_view p) {
    const bool drive = p.size() >= 3 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) &&
                        p[1] == ':' && (p[2] == '\\' || p[2] == '/');
    const bool share = p.size() >= 3 && (p[0] == '\\' || p[0] == '/') && p[1] == p[0] && p[2] != p[0];
    return drive || share;
}

MiejscaPliku WindowsPlaces(const char* appData, const char* programData) {
    MiejscaPliku m;
    if (appData && IsAbsoluteWindowsPath(appData)) m.uzytkownika = FileIn(appData);
    if (programData && IsAbsoluteWindowsPath(programData)) m.systemowe.push_back(FileIn(programData));
    return m;
}

}  // namespace drobinek
