// What the program does at start-up besides building its windows: the command line,
// and keeping the settings between runs.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <ostream>

#include "settings/plik_ustawien.h"
#include "settings/ustawienia.h"
#include "start/pomoc.h"

namespace drobinek {

class TFOperacje;
class TFParametry;

// The command line, read before anything else.  --help (-h) and --version print to
// `out` (Pomoc, the version) and give exit code 0; an unknown option or an argument prints one line and a
// hint to `err` and gives 2; otherwise nullopt, and the program goes on.  The
// toolkit's own options (-platform, -style, ...) are left to it.  No option changes
// the exercise.
std::optional<int> LiniaKomend(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

#ifdef _WIN32
// Where the command line's text went on Windows, whose program with windows has no
// console of its own.
enum class Reached {
    Handles,        // the standard handles lead to a file or a pipe (redirected): UTF-8 there
    ParentConsole,  // the console of the program that started this one (cmd, PowerShell)
    MessageBox,     // neither: a box titled "DrobinekPlus"
    Nobody,         // nothing to say
};
// Writes `out` and then `err` (UTF-8) where someone can read them; each goes to its own
// standard handle when that is redirected, the rest to the parent's console or a box.
Reached TellUser(std::string_view out, std::string_view err);
#endif

// Keeping the settings: when the main window first shows, the settings files are
// loaded (after the defaults, before the first question); the dialog keeps the
// user's changes in the user's file when it closes with "Zapamiętaj ustawienia" on,
// and forgets them when the user switches it off (see Keep and Forget).  Problems go
// to `log` as single lines; a failed save is also shown to the adult in one message
// box.  A loaded shout reward whose sound file is missing becomes the applause.
void PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog, const MiejscaPliku& miejsca,
                   std::ostream& log, std::function<bool()> shoutAvailable);

}  // namespace drobinek
