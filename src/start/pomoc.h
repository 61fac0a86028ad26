// What the program tells about itself outside its windows: the `--help` text and the
// manual page, both made from one table of options and the table of settings keys
// (settings/keys.h), so they never disagree.  Plain C++: no Qt.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace drobinek {

// The system a text is written for: it names that system's places of the files.
enum class System { Linux, Windows };
#ifdef _WIN32
inline constexpr System kThisSystem = System::Windows;
#else
inline constexpr System kThisSystem = System::Linux;
#endif

// A command-line option and what it does, in Polish.
struct Option {
    std::string_view name;  // "-h, --help"
    std::string_view meaning;
};
extern const std::array<Option, 4> kOptions;

// A text of ours (Polish, with its context) in the windows' language.
using Przeklad = std::function<std::string(std::string_view context, std::string_view text)>;

// The `--help` text: usage, the options, the settings file's places on `system`, its
// format and every key with its values and meaning, the results file and (Windows) the
// program's log of warnings.  Each text goes through `przeklad` when given (Polish,
// exactly as without it, when it is not).
std::string Pomoc(System system = kThisSystem, const Przeklad& przeklad = {});

// The manual page drobinekplus.1 (groff's man macros, in Polish, UTF-8) for the Linux
// program: the same options, places and keys as Pomoc(System::Linux), and the installed
// help page `helpPage` for parents and teachers.
std::string ManualPage(std::string_view version, std::string_view helpPage);

}  // namespace drobinek
