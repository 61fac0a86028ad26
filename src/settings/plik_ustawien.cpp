/*
 * Reads and writes the INI settings file on POSIX. Miejsca turns the XDG variables into paths,
 * CzytajPlik loads a usable regular file, FileText converts UTF-16 to UTF-8, and CzytajTekst
 * applies each line to a record through the key table. CzytajRekord layers the start values, the
 * system files, the user's file and, for a child, the computer's keys from the shared files.
 * Saving compares a record with SystemRecord so that ChangedText writes only differing keys;
 * SaveText replaces the file through a temporary file, fsync and rename. Keep, KeepComputer,
 * KeepStanding and Forget decide which keys reach the user's file and which the shared one.
 */
#include "plik_ustawien.h"

#ifndef _WIN32  // Windows: plik_ustawien_win.cpp
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "absolute_path.h"
#include "keys.h"
#include "text.h"

namespace drobinek {

namespace {

constexpr std::string_view kGrupa = "Ustawienia";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kPodkatalog = "/drobinekplus/drobinekplus.conf";
constexpr int kNajwiecejUwag = 20;  // log lines per file; a hostile file gets no more

// Also strips '\r', since lines are split on '\n' alone and a CRLF file would otherwise leave it
// on every value.
std::string_view Przytnij(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Text as the log may show it (a path may be longer than a key or a value).
std::string Bezpieczny(std::string_view s) { return Printable(s, 40); }
// Paths get a far longer limit than keys and values (40), so a log line still names the whole
// file.
std::string Sciezka(std::string_view s) { return Printable(s, 1024); }

// An unset variable arrives as null and counts as not absolute.
bool Absolutna(const char* p) { return p && IsAbsolutePosixPath(p); }

// Sets one field from its key and value text; logs what it skips.
void Ustaw(RekordUstawien& r, std::string_view klucz, std::string_view tekst,
           const std::function<void(std::string_view)>& uwaga) {
    // The field changes only on Ok. An unknown key, a value out of range or an unknown value each
    // give one line listing the allowed values, and the record is left as it was.
    const SettingKey* k = FindKey(klucz);
    if (!k) return uwaga(Bezpieczny(klucz) + ": nieznany klucz, pominięto");
    const ParsedValue v = ParseValue(*k, tekst);
    const std::string co = std::string(k->name) + "=" + Bezpieczny(tekst);
    switch (v.status) {
        case ParsedValue::Status::Ok: return k->set(r, v.value);
        case ParsedValue::Status::OutOfRange: return uwaga(co + ": poza zakresem " + ValuesText(*k) + ", pominięto");
        case ParsedValue::Status::Unknown:
            return uwaga(co + ": nieznana wartość (dozwolone: " + ValuesText(*k) + "), pominięto");
    }
}

// Counts the lines logged for one file and stops them at kNajwiecejUwag.
class Uwagi {
public:
    // Holds a reference to the path, so the path must outlive the counter; in CzytajTekst it is
    // the caller's argument.
    Uwagi(const std::string& plik, std::ostream& log) : plik_(plik), log_(log) {}
    // Runs when CzytajTekst ends, so a file with 25 bad lines logs 20 of them and then one line
    // counting the 5 left.
    ~Uwagi() {
        const int dalsze = ile_ - kNajwiecejUwag;
        if (dalsze > 0)
            log_ << "drobinekplus: " << Sciezka(plik_) << ": pominięto " << dalsze << ' '
                 << PolishPlural(dalsze, "dalszy błąd", "dalsze błędy", "dalszych błędów") << '\n';
    }
    void operator()(std::string_view co) {
        // Every call is counted, even past the limit, so the destructor knows how many were
        // dropped.
        if (++ile_ <= kNajwiecejUwag) log_ << "drobinekplus: " << Sciezka(plik_) << ": " << co << '\n';
    }

private:
    const std::string& plik_;
    std::ostream& log_;
    int ile_ = 0;
};

#ifndef _WIN32
std::string Blad() { return PolishSystemError(errno); }
#endif

bool KluczKomputera(std::string_view name) {
    return std::find(kKluczeKomputera.begin(), kKluczeKomputera.end(), name) != kKluczeKomputera.end();
}

}  // namespace

// XDG_CONFIG_HOME wins over HOME, but only when it is absolute; with neither absolute the user's
// file stays empty, and SaveText refuses it.
MiejscaPliku Miejsca(const char* xdgConfigHome, const char* home, const char* xdgConfigDirs) {
    MiejscaPliku m;
    if (Absolutna(xdgConfigHome))
        m.uzytkownika = std::string(xdgConfigHome) + std::string(kPodkatalog);
    else if (Absolutna(home))
        m.uzytkownika = std::string(home) + "/.config" + std::string(kPodkatalog);
    // An unset or empty XDG_CONFIG_DIRS falls back to /etc/xdg, keeping the listed order, most
    // important first.
    const std::string_view dirs = xdgConfigDirs && *xdgConfigDirs ? xdgConfigDirs : "/etc/xdg";
    std::size_t at = 0;
    // The `<=` lets the segment after a trailing colon be examined; each segment, empty ones
    // included, is kept only when IsAbsolutePosixPath accepts it. For "/a:rel:/b" that gives the
    // files under "/a" and "/b".
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string_view::npos) end = dirs.size();
        const std::string_view d = dirs.substr(at, end - at);
        if (IsAbsolutePosixPath(d)) m.systemowe.push_back(std::string(d) + std::string(kPodkatalog));
        // At the last segment `end` is the size, so `at` passes it and the loop stops.
        at = end + 1;
    }
    return m;
}

#ifndef _WIN32  // Windows: the files' places, reading and writing are in plik_ustawien_win.cpp
MiejscaPliku MiejscaZeSrodowiska() {
    return Miejsca(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_CONFIG_DIRS"));
}
#endif

// Text with no recognised two-byte mark is returned as it is; a UTF-8 mark is stripped later by
// CzytajTekst.
std::string FileText(std::string bytes) {
    const std::string_view b = bytes;
    if (b.starts_with("\xFF\xFE")) return Utf16ToUtf8(b.substr(2), ByteOrder::LittleEndian);
    if (b.starts_with("\xFE\xFF")) return Utf16ToUtf8(b.substr(2), ByteOrder::BigEndian);
    return bytes;
}

void CzytajTekst(std::string_view tekst, const std::string& plik, RekordUstawien& r, std::ostream& log) {
    Uwagi uwaga(plik, log);
    // Passes Ustaw's lines through the same counter, so they share the per-file limit.
    const std::function<void(std::string_view)> report = [&](std::string_view co) { uwaga(co); };
    if (tekst.starts_with(kBom)) tekst.remove_prefix(kBom.size());
    // wGrupie: the current section is [Ustawienia]; grupa: such a section was seen; wiersze: the
    // file has a line that is neither blank nor a comment.
    bool wGrupie = false, grupa = false, wiersze = false;
    while (!tekst.empty()) {
        const std::size_t nl = tekst.find('\n');
        const std::string_view linia = Przytnij(tekst.substr(0, nl));
        // A last line without '\n' is consumed whole.
        tekst.remove_prefix(nl == std::string_view::npos ? tekst.size() : nl + 1);
        if (linia.empty() || linia.front() == ';' || linia.front() == '#') continue;
        wiersze = true;
        if (linia.front() == '[') {
            // Any other section, or a header without a closing ']', turns keys off until the next
            // [Ustawienia]. Lines there are skipped without a word, and every [Ustawienia] section
            // counts.
            wGrupie = linia.back() == ']' && EqualFolded(Przytnij(linia.substr(1, linia.size() - 2)), kGrupa);
            grupa = grupa || wGrupie;
            continue;
        }
        if (!wGrupie) continue;
        // The split is at the first '=', so "Poziom = 3" gives key "Poziom" and value "3", and a
        // value may itself hold '='.
        const std::size_t rowna = linia.find('=');
        if (rowna == std::string_view::npos) {
            uwaga("„" + Bezpieczny(linia) + "”: wiersz bez znaku =, pominięto");
            continue;
        }
        Ustaw(r, Przytnij(linia.substr(0, rowna)), Przytnij(linia.substr(rowna + 1)), report);
    }
    // With no group no key was applied, so the whole file is reported as skipped in one line.
    if (wiersze && !grupa) uwaga("brak grupy [Ustawienia], plik pominięto");
}

#ifndef _WIN32
std::optional<std::string> CzytajPlik(const std::string& plik, std::ostream& log) {
    // Non-blocking, so that a pipe or a device put in the file's place cannot hold
    // the start-up; only a regular file is read.
    const int fd = ::open(plik.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a missing folder on its path, is the normal case and is not logged.
        if (errno != ENOENT && errno != ENOTDIR) log << "drobinekplus: " << Sciezka(plik) << ": " << Blad() << '\n';
        return std::nullopt;
    }
    std::optional<std::string> tresc;
    struct stat st {};
    const char* powod = nullptr;
    // fstat looks at the descriptor already open, so the checked file is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        powod = "to nie jest zwykły plik, pominięto";
    } else if (static_cast<std::uintmax_t>(st.st_size) > kNajwiekszyPlik) {
        powod = "plik za duży, pominięto";
    } else {
        std::string t;
        std::array<char, 4096> buf{};
        for (;;) {
            const ssize_t n = ::read(fd, buf.data(), buf.size());
            // A read broken by a signal is retried.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                powod = "błąd odczytu, pominięto";
                break;
            }
            if (n == 0) break;
            t.append(buf.data(), static_cast<std::size_t>(n));
            if (t.size() > kNajwiekszyPlik) {  // it grew while being read
                powod = "plik za duży, pominięto";
                break;
            }
        }
        if (!powod) t = FileText(std::move(t));
        // The NUL test comes after conversion, so UTF-16 text, whose ASCII characters carry zero
        // bytes, is not taken as binary.
        if (!powod && t.find('\0') != std::string::npos) powod = "plik binarny, pominięto";
        if (!powod) tresc = std::move(t);
    }
    ::close(fd);
    // The descriptor is closed on every path; each skip reason is one log line.
    if (powod) log << "drobinekplus: " << Sciezka(plik) << ": " << powod << '\n';
    return tresc;
}

#endif

RekordUstawien CzytajRekord(const MiejscaPliku& miejsca, const RekordUstawien& start, std::ostream& log,
                            std::vector<std::string>* przeczytane) {
    RekordUstawien r = start;
    const auto czytaj = [&](const std::string& plik) {
        if (plik.empty()) return;
        const auto t = CzytajPlik(plik, log);
        if (!t) return;
        CzytajTekst(*t, plik, r, log);
        if (przeczytane) przeczytane->push_back(plik);
    };
    // The system list runs most important first, so it is read backwards and the most important
    // file is applied last and wins. The user's file comes after all of them.
    for (auto it = miejsca.systemowe.rbegin(); it != miejsca.systemowe.rend(); ++it) czytaj(*it);
    czytaj(miejsca.uzytkownika);
    if (!miejsca.wspolny.empty()) {
        // The computer's keys from the shared files alone (their lines were reported when
        // they were read for themselves).
        std::ostringstream cicho;
        // Reads the shared file as the user's file over the same system files, into a discarded
        // log. Without a shared file in the new places, this recursion ends.
        const RekordUstawien wspolne = CzytajRekord(MiejscaPliku{miejsca.wspolny, miejsca.systemowe}, start, cicho);
        // Only the computer's keys are copied, so a child's file naming them changes nothing.
        for (const SettingKey& k : kSettingKeys)
            if (KluczKomputera(k.name)) k.set(r, k.get(wspolne));
    }
    return r;
}

void Wczytaj(TUstawienia& u, const MiejscaPliku& miejsca, std::ostream& log) {
    std::vector<std::string> przeczytane;
    const RekordUstawien r = CzytajRekord(miejsca, u.Rekord(), log, &przeczytane);
    std::string skad;
    // Each repair names every file read, joined by ", "; with none read the name part is empty.
    for (const std::string& p : przeczytane) skad += (skad.empty() ? "" : ", ") + Sciezka(p);
    for (const Naprawa& n : u.Zastosuj(r)) log << "drobinekplus: " << skad << ": " << n.pole << ": " << n.opis << '\n';
}

namespace {

std::string Header(std::string_view uwaga) {
    return "; Ustawienia programu DrobinekPlus" + std::string(uwaga) + "\n[Ustawienia]\n";
}

std::string KeyLine(const SettingKey& k, const RekordUstawien& r) {
    return std::string(k.name) + "=" + ValueText(k, k.get(r)) + "\n";
}

#ifndef _WIN32
// The temporary files an earlier save of `plik` left behind: "<name>.XXXXXX" as
// mkstemp makes them.
void RemoveLeftovers(const std::filesystem::path& plik) {
    // Matches "<name>." followed by exactly six letters or digits: for "drobinekplus.conf",
    // "drobinekplus.conf.a1B2c3" is removed, "drobinekplus.conf.bak" is not.
    const std::string przedrostek = plik.filename().string() + ".";
    std::error_code ec;
    // An error_code, not an exception: a missing or unreadable folder simply ends the scan.
    std::filesystem::directory_iterator it(plik.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() != przedrostek.size() + 6 || !n.starts_with(przedrostek)) continue;
        const std::string_view znaki = std::string_view(n).substr(przedrostek.size());
        if (!std::all_of(znaki.begin(), znaki.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            }))
            continue;
        struct stat st {};
        // lstat, so links and folders with a matching name are left alone; only regular files are
        // removed.
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
    }
}
#endif

}  // namespace

std::string Tekst(const RekordUstawien& r) {
    std::string t = Header("");
    for (const SettingKey& k : kSettingKeys) t += KeyLine(k, r);
    return t;
}

// Keys are compared by their numeric values, so a record with no differences gives the header
// alone.
std::string ChangedText(const RekordUstawien& r, const RekordUstawien& base) {
    std::string t = Header(": tylko zmiany wobec plików systemowych");
    for (const SettingKey& k : kSettingKeys)
        if (k.get(r) != k.get(base)) t += KeyLine(k, r);
    return t;
}

RekordUstawien SystemRecord(const MiejscaPliku& miejsca) {
    std::ostringstream cicho;
    // The empty user's path is skipped by CzytajRekord, so only the system files apply, over the
    // default record.
    return CzytajRekord(MiejscaPliku{{}, miejsca.systemowe}, RekordUstawien{}, cicho);
}

#ifndef _WIN32  // Windows: plik_ustawien_win.cpp
FileCalls::FileCalls()
    : makeTemporary([](char* pattern) { return ::mkstemp(pattern); }),
      write([](int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }),
      sync([](int fd) { return ::fsync(fd); }),
      close([](int fd) { return ::close(fd); }),
      rename([](const char* from, const char* to) { return ::rename(from, to); }),
      openFolder([](const char* folder) { return ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }) {}

SaveResult SaveText(std::string_view tekst, const std::string& plik, std::ostream& log, const FileCalls& calls) {
    const auto nie = [&](std::string powod) {
        log << "drobinekplus: " << Sciezka(plik) << ": nie zapisano ustawień: " << powod << '\n';
        return SaveResult{false, std::move(powod)};
    };
    // An empty path, as Miejsca gives when neither variable is absolute, fails here with a reason
    // naming the variables.
    if (!IsAbsolutePosixPath(plik)) return nie("brak katalogu konfiguracji (XDG_CONFIG_HOME, HOME)");
    const std::filesystem::path sciezka(plik);
    std::error_code ec;
    std::filesystem::create_directories(sciezka.parent_path(), ec);
    if (ec) return nie(PolishSystemError(ec.value()));
    // Leftovers are removed before this save's own temporary file exists, so it is never among
    // them.
    RemoveLeftovers(sciezka);

    // mkstemp replaces the X's in this buffer, which then names the temporary file for rename and
    // unlink.
    std::string wzor = plik + ".XXXXXX";
    const int fd = calls.makeTemporary(wzor.data());
    if (fd < 0) return nie(Blad());
    std::size_t zapisane = 0;
    int blad = 0;
    // Loops over partial writes. A write returning 0 becomes EIO, so the loop cannot spin forever.
    while (!blad && zapisane < tekst.size()) {
        const long n = calls.write(fd, tekst.data() + zapisane, tekst.size() - zapisane);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) blad = n < 0 ? errno : EIO;
        else zapisane += static_cast<std::size_t>(n);
    }
    // On the disk before the new name points at it: a crash never leaves an empty file.
    if (!blad && calls.sync(fd) != 0) blad = errno;
    // The file is closed even after an earlier failure; a close error is recorded only when
    // nothing failed before.
    if (calls.close(fd) != 0 && !blad) blad = errno;
    if (!blad && calls.rename(wzor.c_str(), plik.c_str()) != 0) blad = errno;
    // On any failure the temporary file is removed and the old file stays untouched.
    if (blad) {
        ::unlink(wzor.c_str());
        return nie(PolishSystemError(blad));
    }
    // The new name is lasting once the folder is on the disk too.
    const int dir = calls.openFolder(sciezka.parent_path().c_str());
    if (dir >= 0) {
        calls.sync(dir);
        calls.close(dir);
    }
    return {true, {}};
}
#endif

namespace {

// The first failure of two saves, or the second's result.
SaveResult Both(SaveResult first, SaveResult second) { return first ? second : first; }

}  // namespace

SaveResult Keep(const RekordUstawien& r, const MiejscaPliku& miejsca, std::ostream& log) {
    const RekordUstawien system = SystemRecord(miejsca);
    if (miejsca.wspolny.empty()) return SaveText(ChangedText(r, system), miejsca.uzytkownika, log);
    // Setting the computer's keys to the system values keeps them out of ChangedText.
    RekordUstawien own = r;  // a child's file never holds the computer's keys
    for (const SettingKey& k : kSettingKeys)
        if (KluczKomputera(k.name)) k.set(own, k.get(system));
    // Both saves are always attempted; Both returns the first failure, or the second result.
    return Both(SaveText(ChangedText(own, system), miejsca.uzytkownika, log), KeepComputer(r, miejsca, log));
}

SaveResult KeepComputer(const RekordUstawien& r, const MiejscaPliku& miejsca, std::ostream& log) {
    // With no shared file, the user's own file takes the computer's keys.
    const MiejscaPliku wspolne{miejsca.wspolny.empty() ? miejsca.uzytkownika : miejsca.wspolny, miejsca.systemowe};
    std::ostringstream cicho;
    // The target file is read over the system files, so every key it already gives survives; only
    // the computer's keys are then replaced from `r`.
    RekordUstawien plik = CzytajRekord(wspolne, RekordUstawien{}, cicho);
    bool changed = false;
    for (const SettingKey& k : kSettingKeys)
        if (KluczKomputera(k.name) && k.get(plik) != k.get(r)) {
            k.set(plik, k.get(r));
            changed = true;
        }
    if (!changed) return {true, {}};
    // Written against the same system files that it was read over, so the other keys come out as
    // they were written.
    return SaveText(ChangedText(plik, SystemRecord(wspolne)), wspolne.uzytkownika, log);
}

SaveResult Forget(const MiejscaPliku& miejsca, std::ostream& log) {
    // Passing the system record as `r` means no standing key differs, and the shared file is
    // dropped from the places. The user's file then holds only Zapamietaj=false when a system file
    // switches keeping on; otherwise it is removed.
    return KeepStanding(SystemRecord(miejsca), MiejscaPliku{miejsca.uzytkownika, miejsca.systemowe}, log);
}

SaveResult KeepStanding(const RekordUstawien& r, const MiejscaPliku& miejsca, std::ostream& log) {
    const bool child = !miejsca.wspolny.empty();
    const RekordUstawien system = SystemRecord(miejsca);
    RekordUstawien kept = system;
    // When the system record has Zapamietaj on, this false differs from it, and `any` makes sure
    // it is written.
    kept.pola.Zapamietaj = false;
    bool any = system.pola.Zapamietaj;
    for (const SettingKey& k : kSettingKeys) {
        if (std::find(kStaleKlucze.begin(), kStaleKlucze.end(), k.name) == kStaleKlucze.end()) continue;
        // A child's file never takes the computer's keys; KeepComputer writes them below.
        if (child && KluczKomputera(k.name)) continue;
        if (k.get(r) == k.get(system)) continue;
        k.set(kept, k.get(r));
        any = true;
    }
    SaveResult own{true, {}};
    if (any) {
        own = SaveText(ChangedText(kept, system), miejsca.uzytkownika, log);
    } else if (std::string powod; !Usun(miejsca.uzytkownika, log, &powod)) {
        own = {false, powod};
    }
    return child ? Both(std::move(own), KeepComputer(r, miejsca, log)) : own;
}

bool Usun(const std::string& plik, std::ostream& log) { return Usun(plik, log, nullptr); }

#ifndef _WIN32
bool Usun(const std::string& plik, std::ostream& log, std::string* powod) {
    const auto nie = [&](const std::string& co) {
        log << "drobinekplus: " << Sciezka(plik) << ": nie usunięto: " << co << '\n';
        if (powod) *powod = co;
        return false;
    };
    // An empty path has no file to remove and counts as done.
    if (plik.empty()) return true;
    struct stat st {};
    // A missing file counts as removed; lstat makes a link itself the thing removed, not its
    // target.
    if (::lstat(plik.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR || nie(Blad());
    if (S_ISDIR(st.st_mode)) return nie("w miejscu pliku jest katalog");
    if (::unlink(plik.c_str()) != 0) return nie(Blad());
    return true;
}

#endif

}  // namespace drobinek
