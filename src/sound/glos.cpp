#include "glos.h"

#include <filesystem>
#include <system_error>

namespace drobinek {

const std::string& ShoutPath() {
    static const std::string path = DROBINEK_SHOUT_PATH;
    return path;
}

std::string WordClipName(std::string_view text, Pronounce p) {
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
    const auto st = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

}  // namespace drobinek
