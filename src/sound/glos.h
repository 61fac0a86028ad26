// Which clip speaks a number, what the reward plays, and whether the shout exists.
#pragma once

#include <string>
#include <string_view>

#include "settings/ustawienia.h"
#include "sound_player.h"

namespace drobinek {

// The shout file chosen at build time (DROBINEK_SHOUT_PATH).
const std::string& ShoutPath();

// "s_" + text, except that the text "0" follows Pronounce.
std::string WordClipName(std::string_view text, Pronounce p);

// Oklaski: the clip "oklaski"; Okrzyk: the file at shoutPath; NoAward: nothing.
void PlayAward(SoundPlayer& player, Nagroda award, const std::string& shoutPath = ShoutPath());

// True when something that is not a directory exists at the path.  Opens nothing.
bool ShoutAvailable(const std::string& path = ShoutPath());

}  // namespace drobinek
