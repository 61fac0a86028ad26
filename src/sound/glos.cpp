/*
 * Chooses the shout file, the clip that speaks a number, and what an award plays. On Windows the
 * shout path is worked out once, on the first call, from a fixed path and %SystemRoot%, each
 * tested with ShoutAvailable; elsewhere it is a constant set at build time. PlayAward passes a
 * clip name or the shout path to the player.
 */
#include "glos.h"

#include <filesystem>
#include <system_error>

#include "settings/absolute_path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace drobinek {

#ifdef _WIN32
namespace {

// %SystemRoot% as UTF-8; empty when unset.
std::string SystemRoot() {
    wchar_t w[MAX_PATH + 1];
    const DWORD n = ::GetEnvironmentVariableW(L"SystemRoot", w, MAX_PATH + 1);
    // The call returns the length without the terminator when the value fits, and the size it
    // needs when it does not; n > MAX_PATH catches the second case, so a root that is too long
    // counts as unset.
    if (n == 0 || n > MAX_PATH) return {};
    // The first call measures the UTF-8 length and the second converts; n excludes the terminator,
    // so out gets no trailing null.
    const int len = ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(len > 0 ? len : 0), '\0');
    if (len > 0) ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), out.data(), len, nullptr, nullptr);
    return out;
}

}  // namespace

const std::string& ShoutPath() {
    // A function-local static is set up once, even with concurrent first calls, and the returned
    // reference stays valid for the rest of the program.
    static const std::string path = WindowsShoutPath(R"(c:\windows\media\tada.wav)", SystemRoot().c_str(),
                                                     [](const std::string& p) { return ShoutAvailable(p); });
    return path;
}
#else
const std::string& ShoutPath() {
    static const std::string path = DROBINEK_SHOUT_PATH;
    return path;
}
#endif

std::string WindowsShoutPath(const std::string& fixedPath, const char* systemRoot,
                             const std::function<bool(const std::string&)>& exists) {
    if (exists(fixedPath)) return fixedPath;
    std::string root = systemRoot ? systemRoot : "";
    // An empty or relative root is not tried, and the fixed path is returned.
    if (!IsAbsoluteWindowsPath(root)) return fixedPath;
    while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    const std::string other = root + "\\Media\\tada.wav";
    return exists(other) ? other : fixedPath;
}

std::string WordClipName(std::string_view text, Pronounce p) {
    // Only the exact text "0" consults p: "3" gives "s_3", and "0" with Pronounce::Nic gives
    // "s_nic". Pronounce::Zero, or any value the switch does not list, falls through to "s_0".
    if (text != "0") return "s_" + std::string(text);
    switch (p) {
        case Pronounce::Zero: break;
        case Pronounce::Nic: return "s_nic";
        case Pronounce::Puste: return "s_puste";
        case Pronounce::NieMa: return "s_niema";
    }
    return "s_" + std::string(text);
}

void PlayAward(SoundPlayer& player, Nagroda award, const std::string& shoutPath) {
    switch (award) {
        case Nagroda::Oklaski: player.PlayClip("oklaski"); break;
        case Nagroda::Okrzyk: player.PlayFile(shoutPath); break;
        case Nagroda::NoAward: break;
    }
}

bool ShoutAvailable(const std::string& path) {
    std::error_code ec;
    // The path is UTF-8 (on Windows the narrow form would be read in the ANSI code page).
    const auto st = std::filesystem::status(
        std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size())), ec);
    // Any error from status counts as unavailable; status follows a symbolic link to its target.
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

}  // namespace drobinek
