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

// "s_" + text, except that the text "0" follows Pronounce.
std::string WordClipName(std::string_view text, Pronounce p);

// Oklaski: the clip "oklaski"; Okrzyk: the file at shoutPath; NoAward: nothing.
void PlayAward(SoundPlayer& player, Nagroda award, const std::string& shoutPath = ShoutPath());

// True when something that is not a directory exists at the path.  Opens nothing.
bool ShoutAvailable(const std::string& path = ShoutPath());

}  // namespace drobinek
