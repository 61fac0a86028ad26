// Which clip speaks a number, what the reward plays, and whether the shout exists.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "settings/ustawienia.h"
#include "sound_player.h"

namespace drobinek {

// The shout file chosen at build time (DROBINEK_SHOUT_PATH); on Windows the system's
// tada.wav (see WindowsShoutPath).
const std::string& ShoutPath();

// The Windows shout: `fixedPath` (the system sound's usual place on drive C:) when it
// exists, otherwise tada.wav in the Media folder of `systemRoot` (%SystemRoot%, for a
// Windows installed elsewhere) when that exists; `fixedPath` when neither does, so
// that the shout stays unavailable.  `exists` tells whether a path is a file.
std::string WindowsShoutPath(const std::string& fixedPath, const char* systemRoot,
                             const std::function<bool(const std::string&)>& exists);

// The clip that says the number `text` ("0".."6") in the language `j`: its prefix
// ("s_" Polish, "uk_" Ukrainian, "en_" English) and the text, except that the text
// "0" follows Pronounce: "zero" is the number's own clip, "nic", "puste" and "nie ma"
// (Ukrainian "нічого", "порожньо", "немає"; English "nothing", "empty", "none") are
// "<prefix>nic", "<prefix>puste" and "<prefix>niema".
std::string WordClipName(std::string_view text, Pronounce p, Jezyk j = Jezyk::Pl);
// The same with the word for 0 and the language read from the settings now.
std::string WordClipName(std::string_view text, const TUstawienia& u);

// Oklaski: the clip "oklaski"; Okrzyk: the file at shoutPath; NoAward: nothing.
void PlayAward(SoundPlayer& player, Nagroda award, const std::string& shoutPath = ShoutPath());

// True when something that is not a directory exists at the path.  Opens nothing.
bool ShoutAvailable(const std::string& path = ShoutPath());

}  // namespace drobinek
