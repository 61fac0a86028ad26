// The sound clips carried inside the program (Qt resources ":/clips/<NAME>.wav").
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drobinek {

// The stored names, upper case, without ".wav": "OKLASKI", "S_0", ... "S_PUSTE",
// "UK_0", ..., "EN_PUSTE".
std::vector<std::string> ClipNames();

// The complete WAV file of the clip whose stored name matches `name` without regard to
// case ("s_nic" finds S_NIC); empty when there is none.  The bytes live as long as the
// program and are not copied.
std::span<const unsigned char> ClipData(std::string_view name);

}  // namespace drobinek
