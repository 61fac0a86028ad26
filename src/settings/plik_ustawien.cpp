#include "plik_ustawien.h"

#ifndef _WIN32  // Windows: plik_ustawien_win.cpp
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace drobinek {

namespace {

constexpr std::string_view kGrupa = "Ustawienia";
constexpr std::string_view kPodkatalog = "/drobinekplus/drobinekplus.conf";
constexpr int kNajwiecejUwag = 20;  // log lines per file; a hostile file gets no more

std::string Male(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Przytnij(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Text as the log may show it: printable ASCII only, and short (a path may be longer).
std::string Bezpieczny(std::string_view s, std::size_t najwyzej = 40) {
    std::string out;
    for (char c : s.substr(0, najwyzej)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (s.size() > najwyzej) out += "...";
    return out;
}

std::string Sciezka(std::string_view s) { return Bezpieczny(s, 1024); }

bool Absolutna(const char* p) { return p && p[0] == '/'; }

template <typename E>
using Nazwy = std::initializer_list<std::pair<std::string_view, E>>;

const Nazwy<Ulozenie> kUlozenie{{"Linia", Ulozenie::Linia}, {"Domino", Ulozenie::Domino}, {"Losowo", Ulozenie::Losowo}};
const Nazwy<Ksztalt> kKsztalt{{"Kolka", Ksztalt::Circle}, {"Kwadraty", Ksztalt::Square}, {"Romby", Ksztalt::Diamond},
                              {"Trojkaty", Ksztalt::Triangle}, {"Losowe", Ksztalt::RandomShape}};
const Nazwy<Kolor> kKolor{{"Czarny", Kolor::Black}, {"Zielony", Kolor::Green}, {"Czerwony", Kolor::Red},
                          {"Losowy", Kolor::RandomColor}};
const Nazwy<Nagroda> kNagroda{{"Okrzyk", Nagroda::Okrzyk}, {"Oklaski", Nagroda::Oklaski},
                              {"BezNagrody", Nagroda::NoAward}};
const Nazwy<Pronounce> kPronounce{{"zero", Pronounce::Zero}, {"nic", Pronounce::Nic}, {"puste", Pronounce::Puste},
                                  {"niema", Pronounce::NieMa}};

template <typename E>
std::string_view Nazwa(const Nazwy<E>& nazwy, E e) {
    for (const auto& [n, v] : nazwy)
        if (v == e) return n;
    return nazwy.begin()->first;
}

template <typename E>
std::optional<E> Wartosc(const Nazwy<E>& nazwy, std::string_view tekst) {
    const std::string t = Male(tekst);
    for (const auto& [n, v] : nazwy)
        if (Male(n) == t) return v;
    return std::nullopt;
}

std::optional<bool> Flaga(std::string_view tekst) {
    const std::string t = Male(tekst);
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::optional<int> Liczba(std::string_view tekst) {
    if (tekst.size() == 1 && tekst[0] >= '1' && tekst[0] <= '6') return tekst[0] - '0';
    return std::nullopt;
}

// Sets one field from its key and value text; false when the key is unknown or the
// value is not one of the key's.  `znany` tells which of the two.
bool Ustaw(RekordUstawien& r, std::string_view klucz, std::string_view tekst, bool& znany) {
    KopiaUstawien& p = r.pola;
    const std::string k = Male(klucz);
    znany = true;
    const auto flaga = [&](bool& pole) {
        const auto v = Flaga(tekst);
        if (v) pole = *v;
        return v.has_value();
    };
    const auto liczba = [&](int& pole) {
        const auto v = Liczba(tekst);
        if (v) pole = *v;
        return v.has_value();
    };
    const auto wybor = [&](auto& pole, const auto& nazwy) {
        const auto v = Wartosc(nazwy, tekst);
        if (v) pole = *v;
        return v.has_value();
    };
    if (k == "poziom") return liczba(p.Poziom);
    if (k == "npliczba") return liczba(p.NPLiczba);
    if (k == "norepeat") return flaga(p.NoRepeat);
    if (k == "showcyfry") return flaga(p.ShowCyfry);
    if (k == "wcc") return flaga(p.WCC);
    if (k == "glos") return flaga(p.Glos);
    if (k == "zero") return flaga(p.Zero);
    if (k == "policz") return flaga(p.Policz);
    if (k == "przypominaj") return flaga(p.Przypominaj);
    if (k == "zapamietaj") return flaga(p.Zapamietaj);
    if (k == "ulozenie") return wybor(p.Ulozenie, kUlozenie);
    if (k == "ksztalt") return wybor(p.Ksztalt, kKsztalt);
    if (k == "kolor") return wybor(p.Kolor, kKolor);
    if (k == "nagroda") return wybor(p.Nagroda, kNagroda);
    if (k == "pronounce") return wybor(r.Pronounce, kPronounce);
    znany = false;
    return false;
}

// Counts the lines logged for one file and stops them at kNajwiecejUwag.
class Uwagi {
public:
    Uwagi(const std::string& plik, std::ostream& log) : plik_(plik), log_(log) {}
    ~Uwagi() {
        if (ile_ > kNajwiecejUwag)
            log_ << "drobinekplus: " << Sciezka(plik_) << ": " << ile_ - kNajwiecejUwag
                 << " dalszych błędów pominięto\n";
    }
    void operator()(std::string_view co) {
        if (++ile_ <= kNajwiecejUwag) log_ << "drobinekplus: " << Sciezka(plik_) << ": " << co << '\n';
    }

private:
    const std::string& plik_;
    std::ostream& log_;
    int ile_ = 0;
};

#ifndef _WIN32
std::string Blad() { return std::strerror(errno); }
#endif

}  // namespace

MiejscaPliku Miejsca(const char* xdgConfigHome, const char* home, const char* xdgConfigDirs) {
    MiejscaPliku m;
    if (Absolutna(xdgConfigHome))
        m.uzytkownika = std::string(xdgConfigHome) + std::string(kPodkatalog);
    else if (Absolutna(home))
        m.uzytkownika = std::string(home) + "/.config" + std::string(kPodkatalog);
    const std::string_view dirs = xdgConfigDirs && *xdgConfigDirs ? xdgConfigDirs : "/etc/xdg";
    std::size_t at = 0;
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string_view::npos) end = dirs.size();
        const std::string_view d = dirs.substr(at, end - at);
        if (!d.empty() && d.front() == '/') m.systemowe.push_back(std::string(d) + std::string(kPodkatalog));
        at = end + 1;
    }
    return m;
}

#ifndef _WIN32  // Windows: the files' places, reading and writing are in plik_ustawien_win.cpp
MiejscaPliku MiejscaZeSrodowiska() {
    return Miejsca(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_CONFIG_DIRS"));
}
#endif

void CzytajTekst(std::string_view tekst, const std::string& plik, RekordUstawien& r, std::ostream& log) {
    Uwagi uwaga(plik, log);
    bool wGrupie = false;
    while (!tekst.empty()) {
        const std::size_t nl = tekst.find('\n');
        const std::string_view linia = Przytnij(tekst.substr(0, nl));
        tekst.remove_prefix(nl == std::string_view::npos ? tekst.size() : nl + 1);
        if (linia.empty() || linia.front() == ';' || linia.front() == '#') continue;
        if (linia.front() == '[') {
            wGrupie = linia == "[" + std::string(kGrupa) + "]";
            continue;
        }
        if (!wGrupie) continue;
        const std::size_t rowna = linia.find('=');
        if (rowna == std::string_view::npos) {
            uwaga("„" + Bezpieczny(linia) + "”: wiersz bez znaku =, pominięto");
            continue;
        }
        const std::string_view klucz = Przytnij(linia.substr(0, rowna));
        const std::string_view wartosc = Przytnij(linia.substr(rowna + 1));
        bool znany = false;
        if (Ustaw(r, klucz, wartosc, znany)) continue;
        if (znany)
            uwaga(Bezpieczny(klucz) + "=" + Bezpieczny(wartosc) + ": nieznana wartość, pominięto");
        else
            uwaga(Bezpieczny(klucz) + ": nieznany klucz, pominięto");
    }
}

#ifndef _WIN32
std::optional<std::string> CzytajPlik(const std::string& plik, std::ostream& log) {
    // Non-blocking, so that a pipe or a device put in the file's place cannot hold
    // the start-up; only a regular file is read.
    const int fd = ::open(plik.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) log << "drobinekplus: " << Sciezka(plik) << ": " << Blad() << '\n';
        return std::nullopt;
    }
    std::optional<std::string> tresc;
    struct stat st {};
    const char* powod = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        powod = "to nie jest zwykły plik, pominięto";
    } else if (static_cast<std::uintmax_t>(st.st_size) > kNajwiekszyPlik) {
        powod = "plik za duży, pominięto";
    } else {
        std::string t;
        std::array<char, 4096> buf{};
        for (;;) {
            const ssize_t n = ::read(fd, buf.data(), buf.size());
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
        if (!powod && t.find('\0') != std::string::npos) powod = "plik binarny, pominięto";
        if (!powod) tresc = std::move(t);
    }
    ::close(fd);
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
    for (auto it = miejsca.systemowe.rbegin(); it != miejsca.systemowe.rend(); ++it) czytaj(*it);
    czytaj(miejsca.uzytkownika);
    return r;
}

void Wczytaj(TUstawienia& u, const MiejscaPliku& miejsca, std::ostream& log) {
    std::vector<std::string> przeczytane;
    const RekordUstawien r = CzytajRekord(miejsca, u.Rekord(), log, &przeczytane);
    std::string skad;
    for (const std::string& p : przeczytane) skad += (skad.empty() ? "" : ", ") + Sciezka(p);
    for (const Naprawa& n : u.Zastosuj(r)) log << "drobinekplus: " << skad << ": " << n.pole << ": " << n.opis << '\n';
}

std::string Tekst(const RekordUstawien& r) {
    const KopiaUstawien& p = r.pola;
    const auto tak = [](bool b) { return b ? "true" : "false"; };
    std::string t = "; Ustawienia programu DrobinekPlus\n[Ustawienia]\n";
    const auto linia = [&](std::string_view k, std::string_view v) {
        t += k;
        t += '=';
        t += v;
        t += '\n';
    };
    linia("Poziom", std::to_string(p.Poziom));
    linia("NPLiczba", std::to_string(p.NPLiczba));
    linia("NoRepeat", tak(p.NoRepeat));
    linia("ShowCyfry", tak(p.ShowCyfry));
    linia("WCC", tak(p.WCC));
    linia("Ulozenie", Nazwa(kUlozenie, p.Ulozenie));
    linia("Ksztalt", Nazwa(kKsztalt, p.Ksztalt));
    linia("Kolor", Nazwa(kKolor, p.Kolor));
    linia("Nagroda", Nazwa(kNagroda, p.Nagroda));
    linia("Glos", tak(p.Glos));
    linia("Zero", tak(p.Zero));
    linia("Pronounce", Nazwa(kPronounce, r.Pronounce));
    linia("Policz", tak(p.Policz));
    linia("Przypominaj", tak(p.Przypominaj));
    linia("Zapamietaj", tak(p.Zapamietaj));
    return t;
}

#ifndef _WIN32
bool Zapisz(const RekordUstawien& r, const std::string& plik, std::ostream& log) {
    const auto nie = [&](const std::string& co) {
        log << "drobinekplus: " << Sciezka(plik) << ": nie zapisano ustawień: " << co << '\n';
        return false;
    };
    if (plik.empty() || plik.front() != '/') return nie("brak katalogu konfiguracji (XDG_CONFIG_HOME, HOME)");
    const std::filesystem::path sciezka(plik);
    std::error_code ec;
    std::filesystem::create_directories(sciezka.parent_path(), ec);
    if (ec) return nie(ec.message());

    std::string wzor = plik + ".XXXXXX";
    const int fd = ::mkstemp(wzor.data());
    if (fd < 0) return nie(Blad());
    const std::string tekst = Tekst(r);
    std::size_t zapisane = 0;
    bool dobrze = true;
    while (dobrze && zapisane < tekst.size()) {
        const ssize_t n = ::write(fd, tekst.data() + zapisane, tekst.size() - zapisane);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) dobrze = false;
        else zapisane += static_cast<std::size_t>(n);
    }
    std::string blad;
    if (!dobrze) blad = Blad();
    if (dobrze && ::fsync(fd) != 0) {
        dobrze = false;
        blad = Blad();
    }
    if (::close(fd) != 0 && dobrze) {
        dobrze = false;
        blad = Blad();
    }
    if (dobrze && ::rename(wzor.c_str(), plik.c_str()) != 0) {
        dobrze = false;
        blad = Blad();
    }
    if (!dobrze) {
        ::unlink(wzor.c_str());
        return nie(blad);
    }
    // The new name is lasting once the folder is on the disk too.
    const int dir = ::open(sciezka.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Usun(const std::string& plik, std::ostream& log) {
    if (plik.empty()) return true;
    struct stat st {};
    if (::lstat(plik.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    if (S_ISDIR(st.st_mode)) {
        log << "drobinekplus: " << Sciezka(plik) << ": to katalog, nie usunięto\n";
        return false;
    }
    if (::unlink(plik.c_str()) != 0) {
        log << "drobinekplus: " << Sciezka(plik) << ": nie usunięto: " << Blad() << '\n';
        return false;
    }
    return true;
}

#endif

}  // namespace drobinek
