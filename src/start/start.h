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

class Tlumaczenia;

// The command line, read before anything else.  --help (-h) and --version print to
// `out` and give exit code 0; an unknown option, an argument or a language the program
// does not speak (--lang) prints one line and a hint to `err` and gives 2; otherwise
// nullopt, and the program goes on.  The toolkit's own options (-platform, -style, ...)
// are left to it.  No option changes the exercise.  The texts are in the windows'
// language of `tl` (Polish without it).
std::optional<int> LiniaKomend(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                               const Tlumaczenia* tl = nullptr);
// The --help text (Pomoc) in the windows' language of `tl`; Polish without it.
std::string PomocWJezyku(const Tlumaczenia* tl = nullptr);

// The language --lang asks for ("--lang uk", "--lang=en"), when it names one the
// program speaks; the last one given counts.  Read before the translations are chosen.
std::optional<Jezyk> JezykZLinii(int argc, const char* const* argv);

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
// user's changes in the user's file when it closes with "Zapamiętaj ustawienia" on;
// with it off (switched off, or closing with it off) the file keeps only the adults'
// standing decisions, "Zapisuj wyniki" and "Blokada dla dzieci" (see Keep and
// KeepStanding).  Problems go
// to `log` as single lines; a failed save is also shown to the adult in one message
// box.  A loaded shout reward whose sound file is missing becomes the applause.  The
// rung the automatic level moves the child to is kept at once, with the option and
// "Zapamiętaj ustawienia" on; a failure then goes to `log` only, never in front of the
// child.  The returned handle keeps that last watch: hold it as long as the windows.
[[nodiscard]] Subscription PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog,
                                         const MiejscaPliku& miejsca, std::ostream& log,
                                         std::function<bool()> shoutAvailable);
// The same with the files asked for at each load and save: the playing child's own
// file (or the shared one) over the system files.
[[nodiscard]] Subscription PodlaczPamiec(TUstawienia& u, TFOperacje& okno, TFParametry& dialog,
                                         std::function<MiejscaPliku()> miejsca, std::ostream& log,
                                         std::function<bool()> shoutAvailable);

// Loads the settings files into `u` over what it holds (Wczytaj), and turns a shout
// reward whose sound file is missing into the applause.
void WczytajUstawienia(TUstawienia& u, const MiejscaPliku& miejsca, std::ostream& log,
                       const std::function<bool()>& shoutAvailable);

}  // namespace drobinek
