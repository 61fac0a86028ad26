// What the program tells about itself outside its windows: the `--help` text and the
// manual page, both made from one table of options and the table of settings keys
// (settings/keys.h), so they never disagree.  Plain C++: no Qt.
#pragma once

#include <array>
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
extern const std::array<Option, 3> kOptions;

// The `--help` text: usage, the options, the settings file's places on `system`, its
// format and every key with its values and meaning, the results file and (Windows) the
// program's log of warnings.
std::string Pomoc(System system = kThisSystem);

// The manual page drobinekplus.1 (groff's man macros, in Polish, UTF-8) for the Linux
// program: the same options, places and keys as Pomoc(System::Linux), and the installed
// help page `helpPage` for parents and teachers.
std::string ManualPage(std::string_view version, std::string_view helpPage);

}  // namespace drobinek
