/*
 * Builds the Windows settings file places: a folder that is null or not absolute gives no file.
 * Otherwise its trailing separators are stripped and the subfolder and file name are appended, so
 * "C:\Data\" and "C:\Data" give the same path.
 */
#include "miejsca_windows.h"

#include <string>

namespace drobinek {

namespace {

constexpr std::string_view kPodkatalog = "\\drobinekplus\\drobinekplus.conf";

std::string Plik(std::string_view folder) {
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
    return std::string(folder) + std::string(kPodkatalog);
}

}  // namespace

// Absolute means a drive letter, colon and separator ("C:\", "d:/"), or two equal leading
// separators before a non-separator ("\\host\share"); "C:foo" and "\\\x" do not count.
bool AbsolutnaWindows(std::string_view p) {
    const bool litera = p.size() >= 3 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) &&
                        p[1] == ':' && (p[2] == '\\' || p[2] == '/');
    const bool udzial = p.size() >= 3 && (p[0] == '\\' || p[0] == '/') && p[1] == p[0] && p[2] != p[0];
    return litera || udzial;
}

MiejscaPliku MiejscaWindows(const char* appData, const char* programData) {
    MiejscaPliku m;
    if (appData && AbsolutnaWindows(appData)) m.uzytkownika = Plik(appData);
    if (programData && AbsolutnaWindows(programData)) m.systemowe.push_back(Plik(programData));
    return m;
}

}  // namespace drobinek
