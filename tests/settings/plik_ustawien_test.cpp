// The settings file: reading good, partial, wrong and hostile files, the system and
// user files together, the whole-record entry with its repairs, the atomic write and
// the removal.  Every case runs in its own temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "settings/plik_ustawien.h"
#include "settings/text.h"

using namespace drobinek;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; binary mode keeps CR bytes and UTF-16 content exactly as
// stored.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first, so a file under "drobinekplus" can be written inside a fresh
// temporary folder.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives each test its own empty folder and deletes it with everything inside after the test.
class Folder : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // mkdtemp replaces the X's in place inside t's buffer, which is why t.data() is passed and
        // dir is taken from t only afterwards.
        std::string t = (fs::temp_directory_path() / "drobinek-plik-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The settings file's place under the case's folder, inside its own subfolder, which does not
    // exist until something writes it.
    fs::path File() const { return dir / "drobinekplus" / "drobinekplus.conf"; }
};

// A record from a start record and a few changes, for short table rows.
RekordUstawien Rec(void (*change)(RekordUstawien&)) {
    // A null change gives the start record unchanged.
    RekordUstawien r;
    if (change) change(r);
    return r;
}

// A file as a Windows editor saves "Unicode": the byte-order mark (unless `bom` is
// false), then each unit of `text` in the given byte order.
std::string Utf16(std::u16string_view text, ByteOrder order, bool bom = true) {
    // Each 16-bit unit becomes two bytes, high byte first for BigEndian and low byte first
    // otherwise. The mark 0xFEFF thus comes out as FE FF or FF FE.
    std::string out;
    const auto put = [&](char16_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += order == ByteOrder::BigEndian ? hi : lo;
        out += order == ByteOrder::BigEndian ? lo : hi;
    };
    if (bom) put(0xFEFF);
    // Units are written as given, so a character beyond the basic plane must already be a
    // surrogate pair in the literal, and a lone 0xD800 goes out unpaired.
    for (char16_t u : text) put(u);
    return out;
}

struct Case {
    const char* name;
    std::string text;
    RekordUstawien expected;
    std::string logMentions;  // empty: nothing is logged
    int logLines = -1;        // when not -1: exactly so many lines
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Reading : public Folder, public ::testing::WithParamInterface<Case> {};

// Each row's text is written as the user's file with no system files, then read into a fresh
// TUstawienia.
TEST_P(Reading, givesAWorkingRecordAndNamesWhatItSkipped) {
    const Case& c = GetParam();
    Write(File(), c.text);
    std::ostringstream log;
    TUstawienia u;
    Wczytaj(u, MiejscaPliku{File().string(), {}}, log);
    EXPECT_EQ(u.Rekord(), c.expected);
    if (c.logMentions.empty()) {
        EXPECT_THAT(log.str(), IsEmpty());
    } else {
        EXPECT_THAT(log.str(), HasSubstr(c.logMentions));
        EXPECT_THAT(log.str(), HasSubstr("drobinekplus"));
    }
    const std::string out = log.str();
    if (c.logLines >= 0) {
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.logLines) << out;
    }
    // Any byte below 0x20 other than the line end would be a control character carried over from
    // the file into the log.
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char ch) {
        return static_cast<unsigned char>(ch) < 0x20 && ch != '\n';
    })) << "the log shows no control character from the file";
    // Whatever came in, the record's rules hold.
    EXPECT_TRUE(u.Poziom() >= 1 && u.Poziom() <= 6 && u.NPLiczba() >= 1 && u.NPLiczba() <= 6);
    // With NoRepeat on, Poziom may not exceed NPLiczba, whatever the file said.
    EXPECT_FALSE(u.NoRepeat() && u.Poziom() > u.NPLiczba());
}

// Sets every key once; FullChanges must mirror it field by field for the every_key and round-trip
// rows.
const std::string kFull =
    "[Ustawienia]\nPoziom=3\nNPLiczba=5\nNoRepeat=false\nShowCyfry=false\nWCC=false\nUlozenie=Domino\n"
    "Ksztalt=Trojkaty\nKolor=Zielony\nNagroda=BezNagrody\nGlos=false\nZero=true\nPronounce=niema\n"
    "Policz=true\nPrzypominaj=true\nZapamietaj=true\nBlokada=true\nSkanowanie=dwa\nSkanowanieCzas=3.5\nWyniki=true\n";

void FullChanges(RekordUstawien& r) {
    // A braced list fills pola in its members' declaration order, so these values line up with
    // kFull's lines from Poziom through Wyniki. Pronounce is kept outside pola and set separately.
    r.pola = {3, 5, false, false, false, Ulozenie::Domino, Ksztalt::Triangle, Kolor::Green, Nagroda::NoAward,
              false, true, true, true, true, true, Skanowanie::Dwa, 3500, true};
    r.Pronounce = Pronounce::NieMa;
}

// A row with a count fixes the exact number of log lines; out_of_range_number, for example, logs
// one line for Poziom=9 and one for NPLiczba=0. The binary row gives an explicit length of 25 so
// the NUL byte stays in the string. The huge row is kNajwiekszyPlik semicolons plus the group and
// key lines. Whole-file refusals keep the start record even though Poziom=2 came first.
INSTANTIATE_TEST_SUITE_P(
    Files, Reading,
    ::testing::Values(
        Case{"every_key", kFull, Rec(FullChanges), ""},
        Case{"no_file_content", "", Rec(nullptr), ""},
        Case{"partial_keeps_the_rest", "[Ustawienia]\nKolor=Czerwony\nPoziom=2\n",
             Rec([](RekordUstawien& r) {
                 // Only the two named keys change; every other field keeps its start value.
                 r.pola.Kolor = Kolor::Red;
                 r.pola.Poziom = 2;
             }),
             ""},
        Case{"case_blanks_comments_crlf",
             "; a school's file\r\n# another comment\r\n[Ustawienia]\r\n  ksztalt = losowe \r\nGLOS=False\r\n",
             Rec([](RekordUstawien& r) {
                 // Key and value are trimmed and matched in any case, and CRLF endings and both
                 // comment marks are accepted.
                 r.pola.Ksztalt = Ksztalt::RandomShape;
                 r.pola.Glos = false;
             }),
             ""},
        Case{"results_switched_on_a_wrong_word_leaves_them_off", "[Ustawienia]\nWyniki=tak\nWyniki=TRUE\n",
             Rec([](RekordUstawien& r) { r.pola.Wyniki = true; }), "Wyniki=tak: nieznana wartość", 1},
        Case{"automatic_level_and_its_limits",
             "[Ustawienia]\nPoziomAutomatyczny=true\nSzczebel=7\nSzczebelNajnizszy=3\nSzczebelNajwyzszy=9\n",
             Rec([](RekordUstawien& r) {
                 // The rung keys take 7, 3 and 9 as they are; the next row shows the ladder ends
                 // at 14.
                 r.pola.PoziomAutomatyczny = true;
                 r.pola.Szczebel = 7;
                 r.pola.SzczebelNajnizszy = 3;
                 r.pola.SzczebelNajwyzszy = 9;
             }),
             ""},
        Case{"a_rung_beyond_the_ladder_is_logged_and_left_out", "[Ustawienia]\nSzczebel=15\nSzczebel=x\n", Rec(nullptr),
             "Szczebel=15: poza zakresem 1..14", 2},
        Case{"languages", "[Ustawienia]\nJezykGlosu=uk\njezykinterfejsu=EN\n",
             Rec([](RekordUstawien& r) {
                 // Both the key name and the language value are matched in any case.
                 r.pola.JezykGlosu = Jezyk::Uk;
                 r.pola.JezykInterfejsu = JezykInterfejsu::En;
             }),
             ""},
        Case{"unknown_voice_language_stays_polish", "[Ustawienia]\nJezykGlosu=de\n", Rec(nullptr),
             "JezykGlosu=de: nieznana wartość (dozwolone: pl|uk|en)", 1},
        Case{"later_line_wins", "[Ustawienia]\nUlozenie=Domino\nUlozenie=Losowo\n",
             Rec([](RekordUstawien& r) { r.pola.Ulozenie = Ulozenie::Losowo; }), ""},
        Case{"other_groups_are_not_read", "[Inne]\nPoziom=1\n[Ustawienia]\nNPLiczba=6\n[Dalej]\nZero=true\n",
             Rec(nullptr), ""},
        Case{"out_of_range_number", "[Ustawienia]\nPoziom=9\nNPLiczba=0\nZero=true\n",
             Rec([](RekordUstawien& r) { r.pola.Zero = true; }), "Poziom=9: poza zakresem 1..6", 2},
        Case{"wrong_words", "[Ustawienia]\nKolor=Fioletowy\nNoRepeat=tak\nNPLiczba=5\n",
             Rec([](RekordUstawien& r) { r.pola.NPLiczba = 5; }),
             "Kolor=Fioletowy: nieznana wartość (dozwolone: Czarny|Zielony|Czerwony|Losowy)", 2},
        Case{"lock_in_any_case", "[Ustawienia]\nblokada = TRUE\n",
             Rec([](RekordUstawien& r) { r.pola.Blokada = true; }), ""},
        Case{"lock_wrong_words_leave_it_off", "[Ustawienia]\nBlokada=tak\nBlokada=1\nBlokada=\n",
             Rec(nullptr), "Blokada=tak: nieznana wartość (dozwolone: true|false)", 3},
        Case{"lock_hostile_value_is_not_echoed", "[Ustawienia]\nBlokada=true\x1b[2J\x07\n", Rec(nullptr),
             "Blokada=true?[2J?: nieznana wartość", 1},
        Case{"byte_order_mark", "\xEF\xBB\xBF[Ustawienia]\nPoziom=2\n",
             Rec([](RekordUstawien& r) { r.pola.Poziom = 2; }), ""},
        Case{"group_line_in_any_case_with_blanks", "  [ ustawienia ]  \nKolor=Zielony\n[USTAWIENIA]\nZero=true\n",
             Rec([](RekordUstawien& r) {
                 // Blanks and any case around the group name still open the same group, and a
                 // second group line keeps reading into the same record.
                 r.pola.Kolor = Kolor::Green;
                 r.pola.Zero = true;
             }),
             ""},
        Case{"no_group_is_reported_in_one_line", "Poziom=2\nKolor=zle\n[Inne]\nx=1\n", Rec(nullptr),
             "brak grupy [Ustawienia]", 1},
        Case{"bom_before_another_group_is_no_group", "\xEF\xBB\xBF[Ustawieniaa]\nPoziom=2\n", Rec(nullptr),
             "brak grupy", 1},
        Case{"only_comments_say_nothing", "; nic\n# tu\n\n", Rec(nullptr), ""},
        Case{"polish_letters_are_shown_whole", "[Ustawienia]\nKolor=Żółty\n", Rec(nullptr),
             "Kolor=Żółty: nieznana wartość", 1},
        Case{"a_long_value_is_cut_on_a_letter", "[Ustawienia]\nKsztalt=" + std::string(39, 'x') + "żż\n",
             Rec(nullptr), "Ksztalt=" + std::string(39, 'x') + "...: nieznana wartość", 1},
        Case{"unknown_key", "[Ustawienia]\nSzybkosc=3\nWCC=false\n",
             Rec([](RekordUstawien& r) { r.pola.WCC = false; }), "Szybkosc"},
        Case{"line_without_equals", "[Ustawienia]\nPoziom\nPoziom=5\n",
             Rec([](RekordUstawien& r) { r.pola.Poziom = 5; }), "bez znaku ="},
        Case{"no_repeat_conflict_lowers_the_keys", "[Ustawienia]\nPoziom=6\nNPLiczba=2\nNoRepeat=true\n",
             Rec([](RekordUstawien& r) {
                 // NPLiczba=2 with NoRepeat on forbids Poziom 6, so the reader lowers Poziom to 2
                 // and logs the file name with the old value. NoRepeat=true must match the start
                 // value, since the expected record changes only the two numbers.
                 r.pola.Poziom = 2;
                 r.pola.NPLiczba = 2;
             }),
             "drobinekplus.conf: Poziom: 6"},
        Case{"binary_file_is_skipped_whole", std::string("[Ustawienia]\nPoziom=2\n\0\x01\xff", 25), Rec(nullptr),
             "binarny"},
        Case{"huge_file_is_skipped_whole", "[Ustawienia]\nPoziom=2\n" + std::string(kNajwiekszyPlik, ';'),
             Rec(nullptr), "za duży"},
        Case{"scanning_keys", "[Ustawienia]\nskanowanie=JEDEN\nSkanowanieCzas= 1.5\n",
             Rec([](RekordUstawien& r) {
                 // A leading blank before "1.5" is trimmed, and the value is stored as 1500
                 // milliseconds. The following row shows that out-of-list times, "2", huge numbers
                 // and trailing junk are each refused with one log line, while the last good line
                 // still applies.
                 r.pola.Skanowanie = Skanowanie::Jeden;
                 r.pola.SkanowanieCzas = 1500;
             }),
             ""},
        Case{"scanning_wrong_and_hostile_values",
             "[Ustawienia]\nSkanowanie=trzy\nSkanowanieCzas=0.5\nSkanowanieCzas=2\nSkanowanieCzas=-1e308\n"
             "SkanowanieCzas=2.0;rm -rf ~\nSkanowanie=jeden przełącznik\nSkanowanieCzas=4.5\n",
             Rec([](RekordUstawien& r) { r.pola.SkanowanieCzas = 4500; }),
             "SkanowanieCzas=0.5: nieznana wartość (dozwolone: 1.0|1.5|2.0|2.5|3.0|3.5|4.0|4.5|5.0)", 6},
        Case{"utf16_little_endian_as_notepad_saves_it",
             Utf16(u"; Ustawienia szkoły – zażółć\r\n[Ustawienia]\r\nPoziom=3\r\nKolor=Zielony\r\n",
                   ByteOrder::LittleEndian),
             Rec([](RekordUstawien& r) {
                 // A UTF-16 file with a byte-order mark and CRLF endings, even with non-ASCII
                 // letters in a comment, reads like the same text in UTF-8. Later rows show that
                 // without the mark, or with a NUL unit, the file counts as binary, and that a
                 // trailing odd byte is dropped.
                 r.pola.Poziom = 3;
                 r.pola.Kolor = Kolor::Green;
             }),
             ""},
        Case{"utf16_big_endian", Utf16(u"[Ustawienia]\nZero=true\n", ByteOrder::BigEndian),
             Rec([](RekordUstawien& r) { r.pola.Zero = true; }), ""},
        Case{"utf16_every_key", Utf16(std::u16string(kFull.begin(), kFull.end()), ByteOrder::LittleEndian),
             Rec(FullChanges), ""},
        Case{"utf16_letters_beyond_the_basic_plane_are_shown_whole",
             Utf16(u"[Ustawienia]\nKolor=\U0001F600\nPoziom=2\n", ByteOrder::LittleEndian),
             Rec([](RekordUstawien& r) { r.pola.Poziom = 2; }), "Kolor=\U0001F600: nieznana wartość", 1},
        Case{"utf16_a_broken_pair_is_a_replacement_character",
             Utf16(std::u16string(u"[Ustawienia]\nKolor=") + char16_t(0xD800) + u"\nPoziom=2\n",
                   ByteOrder::LittleEndian),
             Rec([](RekordUstawien& r) { r.pola.Poziom = 2; }), "Kolor=\uFFFD: nieznana wartość", 1},
        Case{"utf16_an_odd_last_byte_is_dropped",
             Utf16(u"[Ustawienia]\nPoziom=2\n", ByteOrder::LittleEndian) + "\x41",
             Rec([](RekordUstawien& r) { r.pola.Poziom = 2; }), ""},
        Case{"utf16_without_byte_order_mark_is_binary",
             Utf16(u"[Ustawienia]\nPoziom=2\n", ByteOrder::LittleEndian, false), Rec(nullptr), "binarny", 1},
        Case{"utf16_with_a_nul_character_is_binary",
             Utf16(std::u16string(u"[Ustawienia]\nPoziom=2\n") + char16_t(0), ByteOrder::BigEndian), Rec(nullptr),
             "binarny", 1},
        Case{"terminal_escapes_are_not_echoed", "[Ustawienia]\n\x1b]0;x\x07=1\nKolor=\x1b[31m\n", Rec(nullptr),
             "?]0;x?"}),
    [](const auto& row) { return std::string(row.param.name); });

// `wrongLines` unknown keys go into the file. An empty lastLine means no summary line is expected.
struct Skipped {
    int wrongLines;
    const char* lastLine;  // empty: none
};

class ManyWrongLines : public Folder, public ::testing::WithParamInterface<Skipped> {};

// A hostile file logs a few lines, not one a line, and the last one counts the rest in
// good Polish.
TEST_P(ManyWrongLines, logTwentyLinesAndCountTheRest) {
    std::string text = "[Ustawienia]\n";
    // Each line "xN=1" names an unknown key, giving exactly one error per line.
    for (int i = 0; i < GetParam().wrongLines; ++i) text += "x" + std::to_string(i) + "=1\n";
    Write(File(), text);
    std::ostringstream log;
    TUstawienia u;
    Wczytaj(u, MiejscaPliku{File().string(), {}}, log);
    const std::string out = log.str();
    // Starting the search two bytes from the end skips the final newline. With a single line,
    // rfind gives npos, and npos + 1 wraps to 0, so the whole log is taken.
    const std::string last = out.substr(out.rfind('\n', out.size() - 2) + 1);
    if (*GetParam().lastLine) {
        // Twenty error lines plus one summary line.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 21);
        EXPECT_EQ(last, "drobinekplus: " + File().string() + ": " + GetParam().lastLine + "\n");
    } else {
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), GetParam().wrongLines);
        EXPECT_THAT(last, HasSubstr("nieznany klucz"));
    }
}

// 21 wrong lines leave 1 unlogged, and 3000 leave 2980, so exactly the first 20 are logged. The
// summary's noun follows PolishPlural: 12 takes the many-form and 22 the few-form.
INSTANTIATE_TEST_SUITE_P(Counts, ManyWrongLines,
                         ::testing::Values(Skipped{20, ""}, Skipped{21, "pominięto 1 dalszy błąd"},
                                           Skipped{23, "pominięto 3 dalsze błędy"},
                                           Skipped{25, "pominięto 5 dalszych błędów"},
                                           Skipped{32, "pominięto 12 dalszych błędów"},
                                           Skipped{42, "pominięto 22 dalsze błędy"},
                                           Skipped{3000, "pominięto 2980 dalszych błędów"}));

// A folder at the file's place and a FIFO are both refused as not regular files; the record keeps
// its start values and the reason is logged.
TEST_F(Folder, aFolderOrAPipeInPlaceOfTheFileIsSkipped) {
    fs::create_directories(File());
    const fs::path fifo = dir / "fifo.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {File(), fifo}) {
        std::ostringstream log;
        TUstawienia u;
        Wczytaj(u, MiejscaPliku{p.string(), {}}, log);  // a pipe must not block
        EXPECT_EQ(u.Rekord(), RekordUstawien{}) << p;
        EXPECT_THAT(log.str(), HasSubstr("nie jest zwykły plik")) << p;
    }
}

TEST_F(Folder, aMissingFileIsSilentAndChangesNothing) {
    std::ostringstream log;
    TUstawienia u;
    // Neither the user's file nor the listed system place exists: no log line and no change.
    Wczytaj(u, MiejscaPliku{(dir / "nie" / "ma.conf").string(), {(dir / "tez-nie").string()}}, log);
    EXPECT_EQ(u.Rekord(), RekordUstawien{});
    EXPECT_THAT(log.str(), IsEmpty());
}

// sys1 comes before sys2 in XDG_CONFIG_DIRS, so its values override sys2's, and the user's file
// overrides both. The relative entry between them is dropped.
TEST_F(Folder, theUsersFileOverridesTheSystemFilesKeyByKey) {
    const fs::path home = dir / "home", sys1 = dir / "sys1", sys2 = dir / "sys2";
    Write(sys2 / "drobinekplus/drobinekplus.conf", "[Ustawienia]\nKolor=Czerwony\nKsztalt=Romby\nPoziom=1\n");
    Write(sys1 / "drobinekplus/drobinekplus.conf", "[Ustawienia]\nKsztalt=Kwadraty\nGlos=false\n");
    Write(home / "drobinekplus/drobinekplus.conf", "[Ustawienia]\nGlos=true\nPoziom=zle\n");
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (sys1.string() + ":relative/ignored:" + sys2.string()).c_str(), 1);
    // The variables are read only by this call, so they are unset right after it to keep them from
    // leaking into later tests.
    const MiejscaPliku m = MiejscaZeSrodowiska();
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CONFIG_DIRS");
    std::ostringstream log;
    TUstawienia u;
    Wczytaj(u, m, log);
    EXPECT_EQ(u.Kolor(), Kolor::Red);          // only in the least important file
    EXPECT_EQ(u.Ksztalt(), Ksztalt::Square);   // the more important system file wins
    EXPECT_TRUE(u.Glos());                     // the user's file wins
    // Poziom=zle is refused, so Poziom keeps 1 from sys2 instead of going back to its start value.
    EXPECT_EQ(u.Poziom(), 1);                  // a wrong value keeps what came before
    EXPECT_THAT(log.str(), HasSubstr("Poziom=zle"));
}

// The three variables as Miejsca receives them (null stands for unset), with the user path and
// system list expected.
struct Env {
    const char* configHome;
    const char* home;
    const char* configDirs;
    std::string user;
    std::vector<std::string> system;
};

class Places : public ::testing::TestWithParam<Env> {};

TEST_P(Places, followTheXdgRules) {
    const Env& e = GetParam();
    const MiejscaPliku m = Miejsca(e.configHome, e.home, e.configDirs);
    EXPECT_EQ(m.uzytkownika, e.user);
    EXPECT_EQ(m.systemowe, e.system);
}

// Unset or relative XDG_CONFIG_HOME falls back to HOME/.config. An unset or empty XDG_CONFIG_DIRS
// gives /etc/xdg. "::x:/c:" keeps only /c, dropping empty and relative entries. With no usable
// home the user path is empty.
INSTANTIATE_TEST_SUITE_P(
    Env, Places,
    ::testing::Values(
        Env{nullptr, "/home/ala", nullptr, "/home/ala/.config/drobinekplus/drobinekplus.conf",
            {"/etc/xdg/drobinekplus/drobinekplus.conf"}},
        Env{"/cfg", "/home/ala", "", "/cfg/drobinekplus/drobinekplus.conf", {"/etc/xdg/drobinekplus/drobinekplus.conf"}},
        Env{"relative", "/home/ala", "/a:/b", "/home/ala/.config/drobinekplus/drobinekplus.conf",
            {"/a/drobinekplus/drobinekplus.conf", "/b/drobinekplus/drobinekplus.conf"}},
        Env{nullptr, nullptr, "::x:/c:", "", {"/c/drobinekplus/drobinekplus.conf"}},
        Env{"", "", nullptr, "", {"/etc/xdg/drobinekplus/drobinekplus.conf"}}));

class RoundTrip : public Folder, public ::testing::WithParamInterface<RekordUstawien> {};

TEST_P(RoundTrip, aSavedRecordIsReadBackWhole) {
    // Tekst renders the record as file text and SaveText writes it to the user's place; ASSERT
    // stops the test if the write fails.
    ASSERT_TRUE(SaveText(Tekst(GetParam()), File().string(), std::cerr));
    std::ostringstream log;
    TUstawienia u;
    Wczytaj(u, MiejscaPliku{File().string(), {}}, log);
    EXPECT_EQ(u.Rekord(), GetParam());
    EXPECT_THAT(log.str(), IsEmpty());
    // The group line is followed at once by the Poziom line.
    EXPECT_THAT(Read(File()), HasSubstr("[Ustawienia]\nPoziom="));
}

INSTANTIATE_TEST_SUITE_P(Records, RoundTrip,
                         ::testing::Values(RekordUstawien{}, Rec(FullChanges), Rec([](RekordUstawien& r) {
                                               r.pola.Ksztalt = Ksztalt::Circle;
                                               r.pola.Kolor = Kolor::RandomColor;
                                               r.pola.Nagroda = Nagroda::Okrzyk;
                                               r.pola.NoRepeat = false;
                                               r.pola.Poziom = 6;
                                               r.pola.NPLiczba = 1;
                                               r.Pronounce = Pronounce::Puste;
                                           })));

TEST_F(Folder, savingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    Write(File(), "[Ustawienia]\nPoziom=1\n");
    // A second name for the old file: a write in place would change what it shows.
    const fs::path link = dir / "old.conf";
    // Both names now share one file, so only a replacement under the original name leaves the link
    // showing the old text.
    fs::create_hard_link(File(), link);
    RekordUstawien r;
    r.pola.Poziom = 5;
    ASSERT_TRUE(SaveText(Tekst(r), File().string(), std::cerr));
    EXPECT_EQ(Read(link), "[Ustawienia]\nPoziom=1\n");
    EXPECT_EQ(Read(File()), Tekst(r));
    int files = 0;
    // Only the settings file remains, so the temporary file used for the save did not stay behind.
    for (const auto& e : fs::directory_iterator(File().parent_path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(Folder, savingOverAFolderFailsCleanly) {
    fs::create_directories(File() / "inside");
    std::ostringstream log;
    // The folder at the file's place is not replaced; the save fails and logs "nie zapisano".
    EXPECT_FALSE(SaveText(Tekst(RekordUstawien{}), File().string(), log));
    EXPECT_THAT(log.str(), HasSubstr("nie zapisano"));
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    int entries = 0;
    // Everything except the folder itself counts, so a temporary file of any name would be caught.
    for (const auto& e : fs::directory_iterator(File().parent_path())) entries += (e.path() != File());
    EXPECT_EQ(entries, 0) << "a temporary file was left";
}

TEST_F(Folder, savingWithoutAConfigFolderFailsCleanly) {
    std::ostringstream log;
    // An empty path is what Miejsca gives when there is no usable home, and the log names
    // XDG_CONFIG_HOME.
    EXPECT_FALSE(SaveText(Tekst(RekordUstawien{}), "", log));
    EXPECT_THAT(log.str(), HasSubstr("XDG_CONFIG_HOME"));
}

// ------------------------------------------------------------ keeping only the changes

// A system folder and a user's folder under the case's own folder.
class Kept : public Folder {
protected:
    // The user's file under dir/home and one system file under dir/etc, the same for every call,
    // so writes and reads meet.
    MiejscaPliku Places() const {
        return {(dir / "home" / "drobinekplus" / "drobinekplus.conf").string(),
                {(dir / "etc" / "drobinekplus" / "drobinekplus.conf").string()}};
    }
    void School(const std::string& text) { Write(Places().systemowe[0], text); }
    std::string UsersFile() const { return Read(Places().uzytkownika); }
    // Every load in these cases also checks that reading logs nothing, including reading files
    // that Keep wrote.
    RekordUstawien Load() {
        std::ostringstream log;
        TUstawienia u;
        Wczytaj(u, Places(), log);
        EXPECT_THAT(log.str(), IsEmpty());
        return u.Rekord();
    }
};

// The school file is written before loading, and the user's edit is applied to the loaded record.
// `written` lists the key lines expected in order.
struct Changes {
    const char* name;
    std::string school;                 // the system file
    void (*user)(RekordUstawien&);      // the user's changes over what the school gives
    std::vector<std::string> written;   // the key lines of the user's file
};

void PrintTo(const Changes& c, std::ostream* os) { *os << c.name; }

class OnlyChanges : public Kept, public ::testing::WithParamInterface<Changes> {};

TEST_P(OnlyChanges, areWrittenAndReadBackWhole) {
    const Changes& c = GetParam();
    if (!c.school.empty()) School(c.school);
    RekordUstawien r = Load();
    // The edit is made on top of what the school file gave, as the user would see it.
    c.user(r);
    std::ostringstream log;
    ASSERT_TRUE(Keep(r, Places(), log)) << log.str();
    std::vector<std::string> lines;
    std::istringstream in(UsersFile());
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != ';' && l[0] != '[') lines.push_back(l);
    EXPECT_EQ(lines, c.written);
    // Something precedes the group line; the UTF-16 test below shows it is a comment line.
    EXPECT_THAT(UsersFile(), HasSubstr("\n[Ustawienia]\n"));
    EXPECT_EQ(Load(), r);
}

// Only values that differ from what the system files give are written. Glos=true is written over
// the school's false even though true is the start value. An untouched school lock is not written,
// but undoing it is. With nothing changed, the file has no key lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnlyChanges,
    ::testing::Values(
        Changes{"no_school_file", "",
                [](RekordUstawien& r) {
                    // With no school file, differences are measured against the start values.
                    r.pola.Kolor = Kolor::Red;
                    r.pola.Zapamietaj = true;
                },
                {"Kolor=Czerwony", "Zapamietaj=true"}},
        Changes{"school_values_kept_are_not_written", "[Ustawienia]\nKolor=Czerwony\nZapamietaj=true\nPoziom=2\n",
                [](RekordUstawien& r) { r.Pronounce = Pronounce::Nic; }, {"Pronounce=nic"}},
        Changes{"a_school_value_changed_back_to_the_start_value", "[Ustawienia]\nGlos=false\nZapamietaj=true\n",
                [](RekordUstawien& r) { r.pola.Glos = true; }, {"Glos=true"}},
        Changes{"nothing_changed", "[Ustawienia]\nZapamietaj=true\n", [](RekordUstawien&) {}, {}},
        Changes{"a_school_lock_stays_out_of_the_users_file", "[Ustawienia]\nBlokada=true\nZapamietaj=true\n",
                [](RekordUstawien& r) { r.pola.Kolor = Kolor::Green; }, {"Kolor=Zielony"}},
        Changes{"a_school_lock_undone_by_an_adult_sticks", "[Ustawienia]\nBlokada=true\nZapamietaj=true\n",
                [](RekordUstawien& r) { r.pola.Blokada = false; }, {"Blokada=false"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Only Kolor is stored for the user, so a later school change to Ksztalt reaches them, while Kolor
// keeps the user's value.
TEST_F(Kept, aLaterSchoolChangeReachesEveryKeyTheUserLeftAlone) {
    School("[Ustawienia]\nZapamietaj=true\nKsztalt=Romby\n");
    RekordUstawien r = Load();
    r.pola.Kolor = Kolor::Green;
    ASSERT_TRUE(Keep(r, Places(), std::cerr));
    School("[Ustawienia]\nZapamietaj=true\nKsztalt=Kwadraty\nKolor=Czerwony\n");
    const RekordUstawien next = Load();
    EXPECT_EQ(next.pola.Ksztalt, Ksztalt::Square) << "left alone: the school's new value";
    EXPECT_EQ(next.pola.Kolor, Kolor::Green) << "the user's own value";
    EXPECT_TRUE(next.pola.Zapamietaj);
}

// Both files are UTF-16, with opposite byte orders. Keep rewrites the user's file as UTF-8 with a
// comment line first. Poziom comes before Kolor, matching the key order rather than the order of
// the edits.
TEST_F(Kept, aUtf16SchoolFileIsHonouredAndTheUsersFileIsWrittenAsUtf8) {
    const std::string school = Utf16(u"[Ustawienia]\r\nZapamietaj=true\r\nKsztalt=Romby\r\n", ByteOrder::LittleEndian);
    School(school);
    Write(Places().uzytkownika, Utf16(u"[Ustawienia]\r\nKolor=Czerwony\r\n", ByteOrder::BigEndian));
    RekordUstawien r = Load();
    EXPECT_EQ(r.pola.Ksztalt, Ksztalt::Diamond);
    EXPECT_EQ(r.pola.Kolor, Kolor::Red);
    EXPECT_EQ(Read(Places().systemowe[0]), school) << "reading leaves the file as it was";
    r.pola.Poziom = 2;
    ASSERT_TRUE(Keep(r, Places(), std::cerr));
    EXPECT_EQ(UsersFile(), "; Ustawienia programu DrobinekPlus: tylko zmiany wobec plików systemowych\n"
                           "[Ustawienia]\nPoziom=2\nKolor=Czerwony\n");
    EXPECT_EQ(Load(), r);
}

// The school ticks Zapamietaj, so simply removing the user's file would tick it again. Forget
// instead writes Zapamietaj=false alone, dropping the kept Ksztalt, which falls back to its start
// value.
TEST_F(Kept, untickingWhatTheSchoolTicksWritesThatAloneAndSticks) {
    School("[Ustawienia]\nZapamietaj=true\nKolor=Czerwony\n");
    RekordUstawien r = Load();
    r.pola.Ksztalt = Ksztalt::Diamond;
    ASSERT_TRUE(Keep(r, Places(), std::cerr));
    ASSERT_TRUE(Forget(Places(), std::cerr));
    EXPECT_THAT(UsersFile(), HasSubstr("[Ustawienia]\nZapamietaj=false\n"));
    EXPECT_THAT(UsersFile(), Not(HasSubstr("Ksztalt"))) << "what was kept is forgotten";
    const RekordUstawien next = Load();
    EXPECT_FALSE(next.pola.Zapamietaj);
    EXPECT_EQ(next.pola.Kolor, Kolor::Red);
    EXPECT_EQ(next.pola.Ksztalt, Ksztalt::Circle);
}

// With no school tick to override, Forget removes the user's file.
TEST_F(Kept, untickingWithoutASchoolTickRemovesTheFile) {
    RekordUstawien r;
    r.pola.Zapamietaj = true;
    ASSERT_TRUE(Keep(r, Places(), std::cerr));
    ASSERT_TRUE(fs::exists(Places().uzytkownika));
    ASSERT_TRUE(Forget(Places(), std::cerr));
    EXPECT_FALSE(fs::exists(Places().uzytkownika));
}

// The adults' standing decisions outlive a restart without "Zapamiętaj ustawienia":
// the user's file then holds them alone (nothing else the user changed), and none is
// made while they stand at the school's values.
struct Standing {
    // The school file's text may be empty, so School then writes an empty file. `lines` holds the
    // user's key lines expected in order; empty means no file.
    const char* name;
    const char* school;
    void (*edit)(RekordUstawien&);
    std::vector<std::string> lines;  // the user's file's keys; empty: no file
};
void PrintTo(const Standing& c, std::ostream* os) { *os << c.name; }
class StandingDecisions : public Kept, public ::testing::WithParamInterface<Standing> {};

TEST_P(StandingDecisions, areKeptWithoutKeepingTheSettings) {
    const Standing& c = GetParam();
    School(c.school);
    RekordUstawien r = Load();
    // Keeping is off and Kolor is changed, so KeepStanding must leave Kolor out of the file.
    r.pola.Zapamietaj = false;
    r.pola.Kolor = Kolor::Green;  // not a standing decision: forgotten
    c.edit(r);
    ASSERT_TRUE(KeepStanding(r, Places(), std::cerr));
    if (c.lines.empty()) {
        EXPECT_FALSE(fs::exists(Places().uzytkownika));
    } else {
        std::vector<std::string> keys;
        std::istringstream in(UsersFile());
        for (std::string l; std::getline(in, l);)
            if (!l.empty() && l[0] != ';' && l[0] != '[') keys.push_back(l);
        EXPECT_EQ(keys, c.lines);
    }
    const RekordUstawien next = Load();
    EXPECT_EQ(next.pola.Wyniki, r.pola.Wyniki);
    EXPECT_EQ(next.pola.Blokada, r.pola.Blokada);
    EXPECT_EQ(next.pola.Dzieci, r.pola.Dzieci);
    EXPECT_FALSE(next.pola.Zapamietaj);
    // Kolor does not come back as the user's Green, because it was not kept.
    EXPECT_NE(next.pola.Kolor, Kolor::Green);
}

// "both" lists Blokada before Wyniki, so the writer's order does not follow the edit order. When
// the school ticks Zapamietaj, the untick is written too, so that the restart does not keep
// everything.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandingDecisions,
    ::testing::Values(
        Standing{"results_on", "", [](RekordUstawien& r) { r.pola.Wyniki = true; }, {"Wyniki=true"}},
        Standing{"lock_on", "", [](RekordUstawien& r) { r.pola.Blokada = true; }, {"Blokada=true"}},
        Standing{"both", "",
                 [](RekordUstawien& r) {
                     r.pola.Wyniki = true;
                     r.pola.Blokada = true;
                 },
                 {"Blokada=true", "Wyniki=true"}},
        Standing{"children_on", "", [](RekordUstawien& r) { r.pola.Dzieci = true; }, {"Dzieci=true"}},
        Standing{"none", "", [](RekordUstawien&) {}, {}},
        Standing{"the_schools_lock_undone", "[Ustawienia]\nBlokada=true\n",
                 [](RekordUstawien& r) { r.pola.Blokada = false; }, {"Blokada=false"}},
        Standing{"the_schools_keeping_unticked", "[Ustawienia]\nZapamietaj=true\n",
                 [](RekordUstawien& r) { r.pola.Wyniki = true; }, {"Zapamietaj=false", "Wyniki=true"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The computer's keys (Dzieci) on a child's places: read from the school's file and the
// shared user's file only, and written to the shared one, never to the child's.
class ComputerKeys : public Kept {
protected:
    fs::path Shared() const { return dir / "home" / "drobinekplus" / "drobinekplus.conf"; }
    // The child's own file sits in a subfolder beside the shared user's file.
    fs::path Childs() const { return dir / "home" / "drobinekplus" / "dzieci" / "00000000000000a1.conf"; }
    // The child's file replaces the user's place, and the shared file is passed as wspolny.
    MiejscaPliku ChildPlaces() const {
        MiejscaPliku m = Places();
        m.uzytkownika = Childs().string();
        m.wspolny = Shared().string();
        return m;
    }
    static std::vector<std::string> Keys(const fs::path& p) {
        std::vector<std::string> keys;
        std::istringstream in(Read(p));
        for (std::string l; std::getline(in, l);)
            if (!l.empty() && l[0] != ';' && l[0] != '[') keys.push_back(l);
        return keys;
    }
};

// Each file's Dzieci line, with null meaning no file, and the value that loading must give.
struct ComputerRead {
    const char* name;
    const char *school, *shared, *child;  // each file's keys; null: no file
    bool dzieci;
};
void PrintTo(const ComputerRead& c, std::ostream* os) { *os << c.name; }
class ComputerKeysRead : public ComputerKeys, public ::testing::WithParamInterface<ComputerRead> {};

// Dzieci comes from the school file and then the shared file, never from the child's. So shared on
// beats child off, and a child on alone gives off.
TEST_P(ComputerKeysRead, comeFromTheSharedFilesAlone) {
    const ComputerRead& c = GetParam();
    if (c.school) School(std::string("[Ustawienia]\n") + c.school);
    if (c.shared) Write(Shared(), std::string("[Ustawienia]\n") + c.shared);
    // Every child file also sets Kolor, so the check below shows that the child's other keys are
    // still read.
    if (c.child) Write(Childs(), std::string("[Ustawienia]\nKolor=Zielony\n") + c.child);
    std::ostringstream log;
    TUstawienia u;
    Wczytaj(u, ChildPlaces(), log);
    EXPECT_EQ(u.Dzieci(), c.dzieci);
    if (c.child) {
        EXPECT_EQ(u.Kolor(), Kolor::Green) << "the child's own keys are read";
    }
    EXPECT_THAT(log.str(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerKeysRead,
    ::testing::Values(ComputerRead{"shared_on_child_off", nullptr, "Dzieci=true\n", "Dzieci=false\n", true},
                      ComputerRead{"only_the_child_on", nullptr, nullptr, "Dzieci=true\n", false},
                      ComputerRead{"school_on_child_off", "Dzieci=true\n", nullptr, "Dzieci=false\n", true},
                      ComputerRead{"school_on_shared_off", "Dzieci=true\n", "Dzieci=false\n", "Dzieci=true\n", false},
                      ComputerRead{"no_child_file", nullptr, "Dzieci=true\n", nullptr, true}),
    [](const auto& row) { return std::string(row.param.name); });

struct ComputerWrite {
    const char* name;
    bool keeping;  // Keep, or KeepStanding
    bool dzieci;   // the record's
    std::vector<std::string> shared, child;  // the files' keys afterwards
};
void PrintTo(const ComputerWrite& c, std::ostream* os) { *os << c.name; }
class ComputerKeysWrite : public ComputerKeys, public ::testing::WithParamInterface<ComputerWrite> {};

TEST_P(ComputerKeysWrite, goToTheSharedFileAndItsOtherKeysStay) {
    const ComputerWrite& c = GetParam();
    // The shared file already holds Policz and Dzieci; Policz must survive whatever is written.
    Write(Shared(), "[Ustawienia]\nPolicz=true\nDzieci=true\n");
    RekordUstawien r;
    r.pola.Zapamietaj = c.keeping;
    r.pola.Kolor = Kolor::Green;
    r.pola.Wyniki = true;
    r.pola.Dzieci = c.dzieci;
    std::ostringstream log;
    // Keep puts Kolor, Zapamietaj and Wyniki in the child's file, and KeepStanding only Wyniki. In
    // both cases Dzieci stays in the shared file when on and is removed from it when off.
    ASSERT_TRUE(c.keeping ? Keep(r, ChildPlaces(), log) : KeepStanding(r, ChildPlaces(), log)) << log.str();
    EXPECT_EQ(Keys(Shared()), c.shared);
    EXPECT_EQ(Keys(Childs()), c.child);
    EXPECT_THAT(log.str(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerKeysWrite,
    ::testing::Values(
        ComputerWrite{"kept_on", true, true, {"Policz=true", "Dzieci=true"}, {"Kolor=Zielony", "Zapamietaj=true", "Wyniki=true"}},
        ComputerWrite{"kept_switched_off", true, false, {"Policz=true"}, {"Kolor=Zielony", "Zapamietaj=true", "Wyniki=true"}},
        ComputerWrite{"standing_on", false, true, {"Policz=true", "Dzieci=true"}, {"Wyniki=true"}},
        ComputerWrite{"standing_switched_off", false, false, {"Policz=true"}, {"Wyniki=true"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Forget on a child's places removes only the child's file, leaving the shared one byte for byte.
TEST_F(ComputerKeys, forgettingAChildsSettingsLeavesTheSharedFileAlone) {
    Write(Shared(), "[Ustawienia]\nDzieci=true\n");
    Write(Childs(), "[Ustawienia]\nKolor=Zielony\n");
    ASSERT_TRUE(Forget(ChildPlaces(), std::cerr));
    EXPECT_FALSE(fs::exists(Childs()));
    EXPECT_EQ(Read(Shared()), "[Ustawienia]\nDzieci=true\n");
}

// Only the file's name plus '.' plus six letters or digits is taken for a leftover temporary file.
// ".bak" is too short, ".abcdefg" too long, ".abc-ef" has a dash, another file's name and a folder
// are kept.
TEST_F(Folder, theNextSaveRemovesTemporaryFilesLeftBehindAndNothingElse) {
    const fs::path d = File().parent_path();
    for (const char* n : {"drobinekplus.conf.a1B2c3", "drobinekplus.conf.ZZZZZZ", "drobinekplus.conf.bak",
                          "drobinekplus.conf.abc-ef", "drobinekplus.conf.abcdefg", "other.conf.a1B2c3"})
        Write(d / n, "[Ustawienia]\n");
    fs::create_directories(d / "drobinekplus.conf.Folder");
    ASSERT_TRUE(SaveText(Tekst(RekordUstawien{}), File().string(), std::cerr));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(d)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"drobinekplus.conf", "drobinekplus.conf.Folder",
                                              "drobinekplus.conf.abc-ef", "drobinekplus.conf.abcdefg",
                                              "drobinekplus.conf.bak", "other.conf.a1B2c3"}));
}

// ------------------------------------------------------------ a save that cannot be done

// A private mount namespace with a tmpfs of the given options at `at`, where the test
// may mount (root with CAP_SYS_ADMIN); false otherwise.
bool Tmpfs(const fs::path& at, unsigned long flags, const char* options) {
    // Computed once per process: only root tries, and the whole mount tree is made private in the
    // new namespace, so test mounts do not propagate outside it.
    static const bool ownNamespace =
        ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // The folder is created even when no mount follows, so the fallbacks find it.
    fs::create_directories(at);
    return ownNamespace && ::mount("tmpfs", at.c_str(), "tmpfs", flags, options) == 0;
}

enum class Fault { FolderAtTheFile, FileAtTheFolder, ReadOnlyFolder, FullDisk };

struct Failing {
    const char* name;
    Fault fault;
};

void PrintTo(const Failing& c, std::ostream* os) { *os << c.name; }

// Unmounts before the folder is removed, and gives the mount point its write permission back so
// remove_all can empty a 0500 folder.
class FailedSave : public Folder, public ::testing::WithParamInterface<Failing> {
protected:
    void TearDown() override {
        if (mounted) ::umount2(mountPoint.c_str(), MNT_DETACH);
        ::chmod(mountPoint.c_str(), 0700);
        Folder::TearDown();
    }
    fs::path mountPoint;
    bool mounted = false;
};

// Fails whole, says why in Polish, in one log line too, and leaves nothing behind.
TEST_P(FailedSave, tellsWhyInPolishAndLeavesNoTemporaryFile) {
    // Starts from the default calls; a case that cannot set up a real fault replaces one call with
    // a failing one.
    FileCalls calls;
    std::string why;
    mountPoint = File().parent_path();
    switch (GetParam().fault) {
        case Fault::FolderAtTheFile:
            fs::create_directories(File() / "inside");
            why = "w miejscu pliku jest katalog";
            break;
        case Fault::FileAtTheFolder:
            // A regular file takes the folder's place, so the settings file cannot be created
            // under it.
            Write(mountPoint, "not a folder");
            why = "w miejscu katalogu jest plik";
            break;
        case Fault::ReadOnlyFolder:
            // A read-only tmpfs when mounting works. Otherwise a non-root user gets a 0500 folder.
            // Root, which permissions do not stop, gets a failing call instead.
            if ((mounted = Tmpfs(mountPoint, MS_RDONLY, "size=64k"))) {
                why = "system plików tylko do odczytu";
            } else if (::geteuid() != 0) {
                fs::create_directories(mountPoint);
                ::chmod(mountPoint.c_str(), 0500);
                why = "brak uprawnień do zapisu";
            } else {  // root, and no mount allowed: the system's answer through the seam
                calls.makeTemporary = [](char*) {
                    errno = EROFS;
                    return -1;
                };
                why = "system plików tylko do odczytu";
            }
            break;
        case Fault::FullDisk:
            // A 16k tmpfs is filled in 4k blocks until the stream fails, so the save's write runs
            // out of space. Without a mount, the write call reports ENOSPC itself.
            if ((mounted = Tmpfs(mountPoint, 0, "size=16k"))) {
                std::ofstream fill(mountPoint / "fill", std::ios::binary);
                const std::string block(4096, 'x');
                for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
            } else {
                calls.write = [](int, const char*, std::size_t) {
                    errno = ENOSPC;
                    return -1L;
                };
            }
            why = "brak miejsca na dysku";
            break;
    }
    std::ostringstream log;
    // SaveResult tests false on failure and carries the reason text that is also logged.
    const SaveResult r = SaveText(Tekst(RekordUstawien{}), File().string(), log, calls);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, why);
    // Exactly one log line: the program, the path, the fixed phrase and the reason.
    EXPECT_EQ(log.str(), "drobinekplus: " + File().string() + ": nie zapisano ustawień: " + why + "\n");
    // Skipped when a file stands at the folder's place, since there is nothing to list.
    if (fs::is_directory(mountPoint)) {
        for (const auto& e : fs::directory_iterator(mountPoint))
            EXPECT_FALSE(e.path().filename().string().starts_with("drobinekplus.conf.")) << "left: " << e.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSave,
                         ::testing::Values(Failing{"folder_at_the_file", Fault::FolderAtTheFile},
                                           Failing{"file_at_the_folder", Fault::FileAtTheFolder},
                                           Failing{"read_only_folder", Fault::ReadOnlyFolder},
                                           Failing{"full_disk", Fault::FullDisk}),
                         [](const auto& row) { return std::string(row.param.name); });

// The order of the system calls that make a save lasting: the data on the disk before
// the new name points at it, the new name on the disk after the rename.
TEST_F(Folder, savingSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    std::vector<std::string> calls;
    // The descriptors are tracked so each call can be told apart as the file's or the folder's.
    int file = -1, folder = -1;
    // real keeps the default calls; watch records each call and then forwards it to real.
    FileCalls real, watch;
    // The temporary file's descriptor is remembered, and creating it is not recorded.
    watch.makeTemporary = [&](char* p) { return file = real.makeTemporary(p); };
    watch.write = [&](int fd, const char* d, std::size_t n) {
        calls.push_back(fd == file ? "write file" : "write ?");
        return real.write(fd, d, n);
    };
    watch.sync = [&](int fd) {
        calls.push_back(fd == file ? "sync file" : fd == folder ? "sync folder" : "sync ?");
        return real.sync(fd);
    };
    watch.close = [&](int fd) {
        calls.push_back(fd == file ? "close file" : fd == folder ? "close folder" : "close ?");
        (fd == file ? file : folder) = -1;  // the number may come again
        return real.close(fd);
    };
    watch.rename = [&](const char* from, const char* to) {
        calls.push_back("rename");
        return real.rename(from, to);
    };
    // Records whether the folder opened after the rename is the one holding the file.
    watch.openFolder = [&](const char* d) {
        calls.push_back(fs::path(d) == File().parent_path() ? "open folder" : "open ?");
        return folder = real.openFolder(d);
    };
    ASSERT_TRUE(SaveText("[Ustawienia]\n", File().string(), std::cerr, watch));
    // Data is synced before the rename makes the new name point at it, and the folder is synced
    // after the rename so that the new name itself is stored.
    EXPECT_EQ(calls, (std::vector<std::string>{"write file", "sync file", "close file", "rename", "open folder",
                                               "sync folder", "close folder"}));
    EXPECT_EQ(Read(File()), "[Ustawienia]\n");
}

// Usun removes the file, treats a missing file as done, and refuses a folder, leaving it in place
// and logging a message that names it.
TEST_F(Folder, removingTakesTheFileAndNeverAFolder) {
    Write(File(), kFull);
    std::ostringstream log;
    EXPECT_TRUE(Usun(File().string(), log));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(Usun(File().string(), log)) << "nothing there is fine";
    fs::create_directories(File());
    EXPECT_FALSE(Usun(File().string(), log));
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_THAT(log.str(), HasSubstr("katalog"));
}

// ------------------------------------------------------------ the whole-record entry

struct Repair {
    // The input record, the record expected after Zastosuj, and the repaired fields' names in the
    // order the repairs are made.
    const char* name;
    RekordUstawien in;
    RekordUstawien out;
    std::vector<std::string> fields;  // named in the repairs
};

void PrintTo(const Repair& c, std::ostream* os) { *os << c.name; }

class WholeRecord : public ::testing::TestWithParam<Repair> {};

// Zastosuj applies the record and returns its repairs; the listener stays subscribed while
// `listening` lives.
TEST_P(WholeRecord, isRepairedToObeyTheRulesAndApplied) {
    const Repair& c = GetParam();
    TUstawienia u;
    std::vector<Pole> changed;
    const Subscription listening = u.Subscribe([&](Pole p) { changed.push_back(p); });
    const auto repairs = u.Zastosuj(c.in);
    EXPECT_EQ(u.Rekord(), c.out);
    std::vector<std::string> fields;
    for (const Naprawa& n : repairs) fields.push_back(n.pole);
    EXPECT_EQ(fields, c.fields);
    // u starts at the start values, so a notification comes exactly when the result differs from
    // them.
    EXPECT_EQ(changed.empty(), c.out.pola == KopiaUstawien{}) << "a change is notified";
}

// A start record with only the three numbers that the NoRepeat rule ties together.
RekordUstawien Fields(int poziom, int npliczba, bool noRepeat) {
    RekordUstawien r;
    r.pola.Poziom = poziom;
    r.pola.NPLiczba = npliczba;
    r.pola.NoRepeat = noRepeat;
    return r;
}

// Numbers outside their range are clamped to the nearer end (0 to 1, 9 to 6). In
// clamped_then_lowered, 7 becomes 6 and -3 becomes 1, then NoRepeat lowers Poziom from 6 to 1, so
// Poziom is named twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRecord,
    ::testing::Values(Repair{"valid", Rec(FullChanges), Rec(FullChanges), {}},
                      Repair{"start_values", {}, {}, {}},
                      Repair{"too_many_keys_for_no_repeat", Fields(6, 2, true), Fields(2, 2, true), {"Poziom"}},
                      Repair{"no_repeat_off_allows_it", Fields(6, 2, false), Fields(6, 2, false), {}},
                      Repair{"numbers_outside_the_range", Fields(0, 9, false), Fields(1, 6, false),
                             {"Poziom", "NPLiczba"}},
                      Repair{"clamped_then_lowered", Fields(7, -3, true), Fields(1, 1, true),
                             {"Poziom", "NPLiczba", "Poziom"}},
                      Repair{"choices_outside_their_values",
                             Rec([](RekordUstawien& r) {
                                 // Choices outside their named values end at their start values,
                                 // giving the start record.
                                 r.pola.Kolor = static_cast<Kolor>(17);
                                 r.Pronounce = static_cast<Pronounce>(-1);
                             }),
                             {},
                             {"Kolor", "Pronounce"}},
                      Repair{"rung_above_the_adults_highest",
                             Rec([](RekordUstawien& r) {
                                 // A rung above the highest limit is lowered to that limit, 9 to
                                 // 5.
                                 r.pola.Szczebel = 9;
                                 r.pola.SzczebelNajnizszy = 2;
                                 r.pola.SzczebelNajwyzszy = 5;
                             }),
                             Rec([](RekordUstawien& r) {
                                 r.pola.Szczebel = 5;
                                 r.pola.SzczebelNajnizszy = 2;
                                 r.pola.SzczebelNajwyzszy = 5;
                             }),
                             {"Szczebel"}},
                      Repair{"limits_crossed_the_highest_rises_to_the_lowest",
                             Rec([](RekordUstawien& r) {
                                 // The highest limit 3 is below the lowest 8, so it is raised to 8
                                 // first, and then the rung 1 is raised into 8..8.
                                 r.pola.Szczebel = 1;
                                 r.pola.SzczebelNajnizszy = 8;
                                 r.pola.SzczebelNajwyzszy = 3;
                             }),
                             Rec([](RekordUstawien& r) {
                                 r.pola.Szczebel = 8;
                                 r.pola.SzczebelNajnizszy = 8;
                                 r.pola.SzczebelNajwyzszy = 8;
                             }),
                             {"SzczebelNajwyzszy", "Szczebel"}},
                      Repair{"rungs_outside_the_ladder",
                             Rec([](RekordUstawien& r) {
                                 // Both end at their start values, since the expected record is
                                 // the start record.
                                 r.pola.Szczebel = 0;
                                 r.pola.SzczebelNajwyzszy = 99;
                             }),
                             {},
                             {"Szczebel", "SzczebelNajwyzszy"}},
                      Repair{"scanning_outside_its_values",
                             Rec([](RekordUstawien& r) {
                                 // A scanning mode outside its values and a time not on the list
                                 // both go back to their start values.
                                 r.pola.Skanowanie = static_cast<Skanowanie>(3);
                                 r.pola.SkanowanieCzas = 1234;
                             }),
                             {},
                             {"Skanowanie", "SkanowanieCzas"}}),
    [](const auto& row) { return std::string(row.param.name); });

// After BDomyslneClick, Zapamietaj, Blokada and Dzieci keep their set values, while counting and
// reminding go off and scanning returns to Brak with 2000 ms.
TEST(Extras, defaultsTurnCountingRemindingAndScanningOffAndKeepTheFileChoiceAndTheLock) {
    TUstawienia u;
    u.SetPolicz(true);
    u.SetPrzypominaj(true);
    u.SetZapamietaj(true);
    u.SetBlokada(true);
    u.SetSkanowanie(Skanowanie::Jeden);
    u.SetSkanowanieCzas(4000);
    u.SetDzieci(true);
    u.BDomyslneClick();
    EXPECT_FALSE(u.Policz());
    EXPECT_FALSE(u.Przypominaj());
    EXPECT_TRUE(u.Zapamietaj());
    EXPECT_TRUE(u.Blokada());
    EXPECT_TRUE(u.Dzieci()) << "the computer's choice, like the lock";
    EXPECT_EQ(u.Skanowanie(), Skanowanie::Brak);
    EXPECT_EQ(u.SkanowanieCzas(), 2000);
}

// The automatic level and all three rung fields keep their set values.
TEST(Extras, defaultsKeepTheAutomaticLevelAndTheChildsRung) {
    TUstawienia u;
    u.SetPoziomAutomatyczny(true);
    u.SetSzczebelNajnizszy(3);
    u.SetSzczebelNajwyzszy(10);
    u.SetSzczebel(7);
    u.BDomyslneClick();
    EXPECT_TRUE(u.PoziomAutomatyczny());
    EXPECT_EQ(u.Szczebel(), 7);
    EXPECT_EQ(u.SzczebelNajnizszy(), 3);
    EXPECT_EQ(u.SzczebelNajwyzszy(), 10);
}

TEST(Extras, restoringTheSnapshotRestoresEveryExtra) {
    TUstawienia u;
    u.SetPrzypominaj(true);
    // The snapshot is taken with Przypominaj on and everything else at the start values.
    u.TakeSnapshot();
    u.SetPolicz(true);
    u.SetPrzypominaj(false);
    u.SetZapamietaj(true);
    u.SetBlokada(true);
    u.SetSkanowanie(Skanowanie::Dwa);
    u.SetSkanowanieCzas(1000);
    std::vector<Pole> changed;
    // Subscribing only after the edits records just what the restore notifies.
    const Subscription listening = u.Subscribe([&](Pole p) { changed.push_back(p); });
    u.RestoreSnapshot();
    EXPECT_FALSE(u.Policz());
    EXPECT_TRUE(u.Przypominaj());
    EXPECT_FALSE(u.Zapamietaj());
    EXPECT_EQ(u.Skanowanie(), Skanowanie::Brak);
    EXPECT_EQ(u.SkanowanieCzas(), 2000);
    EXPECT_FALSE(u.Blokada());
    // One notification per field the restore changed, in this order; Przypominaj is included
    // because it was switched off after the snapshot.
    EXPECT_EQ(changed, (std::vector<Pole>{Pole::Policz, Pole::Przypominaj, Pole::Zapamietaj, Pole::Blokada, Pole::Skanowanie,
                                          Pole::SkanowanieCzas}));
}

}  // namespace
