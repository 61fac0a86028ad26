// The children's list: the rules for a typed name, the ids and places, adding,
// renaming and removing with their files, and hostile list files.  Every case that
// touches files runs in its own temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "children/children.h"

using namespace drobinek;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, so a
// check on a removed file compares against "" rather than throwing.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the missing parent folders first, so a case can drop a file deep in the tree in one
// call. Binary mode writes the text byte for byte, with no newline translation on Windows.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Joins n copies of s, and gives an empty string for n <= 0. Repeat("ż", 30) is 30 letters but 60
// bytes, which is what the length cases below rely on.
std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// ---- typed names ----

struct NameCase {
    // The case's label. The generator at the instantiation turns it into the test name, and
    // PrintTo shows it in failure messages.
    const char* what;
    std::string typed;
    NameProblem problem;
    std::string kept;  // the name as kept, when accepted
};

// gtest prints a parameter with this. Printing only the label keeps raw NULs, control characters
// and broken UTF-8 out of the test output.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class TypedName : public ::testing::TestWithParam<NameCase> {};

// An accepted name must come back in its kept form (trimmed, inner blanks shortened). A refused
// one need only have the expected reason and a non-empty explanation from NameProblemText.
TEST_P(TypedName, IsKeptOrRefusedWithItsReason) {
    const NameCase& c = GetParam();
    const CheckedName n = CheckName(c.typed);
    EXPECT_EQ(n.problem, c.problem);
    if (c.problem == NameProblem::None) EXPECT_EQ(n.name, c.kept);
    else EXPECT_FALSE(NameProblemText(c.problem).empty());
}

// The two length cases pin the limit between 30 and 31 two-byte letters (60 and 62 bytes), so the
// limit counts letters, not bytes. The "combining accent" case shows that CheckName itself refuses
// a decomposed letter. "digits without a letter" shows that a name needs at least one letter.
INSTANTIATE_TEST_SUITE_P(
    Children, TypedName,
    ::testing::Values(
        NameCase{"plain", "Ala", NameProblem::None, "Ala"},
        NameCase{"blanks trimmed and shortened", "  Zofia \u00A0  Anna ", NameProblem::None, "Zofia Anna"},
        NameCase{"every Polish letter", "ĄąĆćĘęŁłŃńÓóŚśŹźŻż", NameProblem::None, "ĄąĆćĘęŁłŃńÓóŚśŹźŻż"},
        NameCase{"Cyrillic", "Ёлка", NameProblem::None, "Ёлка"},
        NameCase{"apostrophe, hyphen, dot, digit", "O’Neil-Anna J. 2", NameProblem::None, "O’Neil-Anna J. 2"},
        NameCase{"30 two-byte letters", Repeat("ż", 30), NameProblem::None, Repeat("ż", 30)},
        NameCase{"empty", "", NameProblem::Empty, ""},
        NameCase{"only blanks", "   \u00A0 ", NameProblem::Empty, ""},
        NameCase{"31 letters", Repeat("ż", 31), NameProblem::TooLong, ""},
        NameCase{"10,000 characters", std::string(10000, 'a'), NameProblem::TooLong, ""},
        NameCase{"a path upwards", "../../etc/passwd", NameProblem::BadCharacter, ""},
        NameCase{"a backslash", "..\\Ala", NameProblem::BadCharacter, ""},
        NameCase{"NUL inside", std::string("Al\0a", 4), NameProblem::BadCharacter, ""},
        NameCase{"newline inside", "Ala\nObrazek=kot", NameProblem::BadCharacter, ""},
        NameCase{"tab", "Ala\tOla", NameProblem::BadCharacter, ""},
        NameCase{"right-to-left override", "\u202EalA", NameProblem::BadCharacter, ""},
        NameCase{"right-to-left mark", "Ala\u200F", NameProblem::BadCharacter, ""},
        NameCase{"emoji", "Ala 😀", NameProblem::BadCharacter, ""},
        NameCase{"group brackets", "[Ala]", NameProblem::BadCharacter, ""},
        NameCase{"equals sign", "Ala=Ola", NameProblem::BadCharacter, ""},
        NameCase{"combining accent (not composed)", "Zo\u0301sia", NameProblem::BadCharacter, ""},
        NameCase{"digits without a letter", "123", NameProblem::BadCharacter, ""},
        NameCase{"broken UTF-8", "Ala\xC3", NameProblem::BadCharacter, ""},
        NameCase{"overlong slash", "Ala\xC0\xAF", NameProblem::BadCharacter, ""}),
    [](const auto& p) {
        // gtest test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. For example, "10,000 characters" becomes "10_000_characters". The labels
        // must stay distinct after this mapping, or registration fails.
        std::string s;
        for (char ch : std::string(p.param.what)) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return s;
    });

// The clash check ignores case even for Polish letters ("ŁUCJA" against "Łucja") and trims blanks
// first. "Lucja" without the stroke is a different name and is accepted.
TEST(ChildrenNames, ANameAnotherChildHasIsTakenWhateverItsCase) {
    // Ids in the program's form: exactly 16 lowercase hexadecimal digits.
    const std::vector<Child> list{{"0000000000000001", "Łucja", Picture::Kot}, {"0000000000000002", "Ola", Picture::Pies}};
    EXPECT_EQ(CheckName("ŁUCJA", list).problem, NameProblem::Taken);
    EXPECT_EQ(CheckName("  oLA ", list).problem, NameProblem::Taken);
    EXPECT_EQ(CheckName("Lucja", list).problem, NameProblem::None);
    // Renamed to its own name in another case: no clash with itself.
    EXPECT_EQ(CheckName("łucja", list, "0000000000000001").name, "łucja");
}

// Each picture's key must read back to the same picture, have a non-empty display name, and differ
// from every other key. PictureFromKey ignores case ("KOT") and refuses a path-like key and the
// empty key.
TEST(ChildrenPictures, EveryPictureHasItsOwnKeyAndNameAndReadsBack) {
    for (Picture p : kPictures) {
        EXPECT_EQ(PictureFromKey(PictureKey(p)), p);
        EXPECT_FALSE(PictureName(p).empty());
        for (Picture q : kPictures)
            if (q != p) {
                // Compares every ordered pair, so each clash is reported twice. That is harmless
                // for a list this short.
                EXPECT_NE(PictureKey(p), PictureKey(q));
            }
    }
    EXPECT_EQ(PictureFromKey("KOT"), Picture::Kot);
    EXPECT_EQ(PictureFromKey("../kot"), std::nullopt);
    EXPECT_EQ(PictureFromKey(""), std::nullopt);
}

// Only the exact form counts as an id. Capitals, 15 or 17 digits, a slash and a non-hex letter
// such as 'g' are all refused, so a child id can be pasted into a path without escaping.
TEST(ChildrenIds, OnlyTheProgramsOwnFormIsAnId) {
    EXPECT_TRUE(IsChildId("0123456789abcdef"));
    // Streaming `bad` into the failure names the offending string, because the loop has no other
    // label.
    for (std::string_view bad : {"", "0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", "../../../../etc/x",
                                 "0123456789abcde/", "0123456789abcdeg"})
        EXPECT_FALSE(IsChildId(bad)) << bad;
}

// The children's files are placed beside the shared ones. The list "dzieci.conf" sits beside the
// settings file, each child's settings go to "dzieci/<id>.conf" there, and each child's results go
// to "dzieci/<id>/wyniki.csv" beside the shared results.
TEST(ChildrenPlaces, BesideTheSharedFilesOnEachSystem) {
    const ChildrenPlaces l = PlacesOf("/home/a/.config/drobinekplus/drobinekplus.conf", "/home/a/.local/share/drobinekplus/wyniki.csv");
    const Child c{"00000000000000ff", "Ala", Picture::Kot};
    EXPECT_EQ(l.list, "/home/a/.config/drobinekplus/dzieci.conf");
    EXPECT_EQ(SettingsFile(l, c), "/home/a/.config/drobinekplus/dzieci/00000000000000ff.conf");
    EXPECT_EQ(ResultsFile(l, c), "/home/a/.local/share/drobinekplus/dzieci/00000000000000ff/wyniki.csv");

    // Windows-style inputs: the expected paths keep the backslashes of the inputs. These checks
    // run on every system, not only on Windows.
    const ChildrenPlaces w = PlacesOf("C:\\Users\\a\\AppData\\Roaming\\drobinekplus\\drobinekplus.conf",
                                      "C:\\Users\\a\\AppData\\Roaming\\drobinekplus\\wyniki.csv");
    EXPECT_EQ(SettingsFile(w, c), "C:\\Users\\a\\AppData\\Roaming\\drobinekplus\\dzieci\\00000000000000ff.conf");
    EXPECT_EQ(ResultsFile(w, c), "C:\\Users\\a\\AppData\\Roaming\\drobinekplus\\dzieci\\00000000000000ff\\wyniki.csv");

    // No place for the shared files: none for the children's either, and no path from a bad id.
    const ChildrenPlaces none = PlacesOf("", "");
    EXPECT_TRUE(none.list.empty());
    EXPECT_TRUE(SettingsFile(none, c).empty());
    EXPECT_TRUE(ResultsFile(none, c).empty());
    // Good places are not enough: an id that fails IsChildId, here "../x", gives an empty path
    // rather than one that climbs out of the folder.
    EXPECT_TRUE(SettingsFile(l, Child{"../x", "Ala", Picture::Kot}).empty());
}

// ---- the list with its files ----

class ChildrenFiles : public ::testing::Test {
protected:
    // The case's own folder, created in SetUp and removed with all its contents in TearDown.
    fs::path dir;
    // Children writes its warnings here. Several cases require it to stay empty after normal use.
    std::ostringstream log;
    void SetUp() override {
        // A folder of the case's own (also under Wine, where there is no mkdtemp).
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // The steady clock's tick count makes the name unique per run. create_directory returns
        // false if the folder already exists, so a collision fails the ASSERT instead of silently
        // sharing a folder.
        dir = fs::temp_directory_path() / ("drobinek-dzieci-" + std::to_string(stamp));
        ASSERT_TRUE(fs::create_directory(dir));
    }
    // remove_all deletes a symbolic link itself, not what it points to. The "outside" folder is
    // inside `dir`, so it is removed here, not through the link.
    void TearDown() override { fs::remove_all(dir); }
    // Settings and data sit in two separate subtrees, "config" and "data", so each case can tell
    // which kind of file landed where.
    ChildrenPlaces Places() const {
        return PlacesOf((dir / "config" / "drobinekplus" / "drobinekplus.conf").string(),
                        (dir / "data" / "drobinekplus" / "wyniki.csv").string());
    }
    // Ids 1, 2, 3, ... in the program's form.
    static IdSource Counting() {
        // The counter lives in a shared_ptr, so every copy of the returned IdSource advances the
        // same count. The first call returns 1.
        auto n = std::make_shared<std::uint64_t>(0);
        return [n] { return ++*n; };
    }
};

// A missing list file is the normal first-run state: no children, and nothing is logged.
TEST_F(ChildrenFiles, NoListFileMeansNoChildren) {
    Children k(Places(), log);
    k.Load();
    EXPECT_TRUE(k.Empty());
    EXPECT_EQ(log.str(), "");
}

// Add trims the name and takes ids from the source, formatted as 16 hex digits. A fresh Children
// that only Loads proves that both children, their pictures and their order reached the file. The
// free picture is expected to be Kot, which neither child has.
TEST_F(ChildrenFiles, AddedChildrenAreKeptAndReadBackInTheirOrder) {
    Children k(Places(), log, Counting());
    const ChildrenOutcome a = k.Add("  Zosia ", Picture::Biedronka);
    // On failure, the outcome's text is printed to explain why.
    ASSERT_TRUE(a.ok()) << a.failure;
    EXPECT_EQ(a.id, "0000000000000001");
    ASSERT_TRUE(k.Add("Łukasz", Picture::Rakieta).ok());
    EXPECT_EQ(k.FreePicture(), Picture::Kot);

    Children again(Places(), log);
    again.Load();
    ASSERT_EQ(again.List().size(), 2u);
    EXPECT_EQ(again.List()[0], (Child{"0000000000000001", "Zosia", Picture::Biedronka}));
    EXPECT_EQ(again.List()[1], (Child{"0000000000000002", "Łukasz", Picture::Rakieta}));
    EXPECT_EQ(log.str(), "");
}

// Each refused name returns its problem, and no list file is created: a refusal touches nothing on
// disk.
TEST_F(ChildrenFiles, ARefusedNameWritesNothing) {
    Children k(Places(), log, Counting());
    // The explicit length 3 keeps the NUL inside the string instead of ending it after "a".
    for (const std::string& bad : {std::string("../../x"), std::string("a\0b", 3), std::string(10000, 'x')})
        EXPECT_NE(k.Add(bad, Picture::Kot).problem, NameProblem::None);
    EXPECT_TRUE(k.Empty());
    EXPECT_FALSE(fs::exists(Places().list));
}

TEST_F(ChildrenFiles, ANewIdAvoidsFilesAChildRemovedBeforeLeft) {
    // Ids 1 and 2 are still in use by files; the next free id is 3.
    Write(dir / "config" / "drobinekplus" / "dzieci" / "0000000000000001.conf", "x");
    fs::create_directories(dir / "data" / "drobinekplus" / "dzieci" / "0000000000000002");
    Children k(Places(), log, Counting());
    EXPECT_EQ(k.Add("Ala", Picture::Kot).id, "0000000000000003");
    // A source that only repeats an id in use gives up with a failure, not a loop.
    Children stuck(Places(), log, [] { return std::uint64_t{3}; });
    // Load brings in the child with id 3 that `k` just wrote, so 3 is in use and the only list
    // entry remains that child.
    stuck.Load();
    const ChildrenOutcome o = stuck.Add("Ola", Picture::Pies);
    EXPECT_FALSE(o.ok());
    EXPECT_FALSE(o.failure.empty());
    EXPECT_EQ(stuck.List().size(), 1u);
}

// Change keeps the id, so the settings file, whose path depends only on the id, still exists under
// the new name. Renaming to another child's name in another case is refused as Taken. An unknown
// id fails, and a reload sees the new name.
TEST_F(ChildrenFiles, RenamingKeepsTheIdAndTheFiles) {
    Children k(Places(), log, Counting());
    const std::string id = k.Add("Ala", Picture::Kot).id;
    // The settings file is written before the rename, so the existence check afterwards shows the
    // file was not moved or lost.
    Write(SettingsFile(Places(), *k.Find(id)), "[Ustawienia]\nDzwiek=false\n");
    EXPECT_EQ(k.Change(id, "Alicja", Picture::Slonce).problem, NameProblem::None);
    EXPECT_EQ(*k.Find(id), (Child{id, "Alicja", Picture::Slonce}));
    EXPECT_TRUE(fs::exists(SettingsFile(Places(), *k.Find(id))));
    ASSERT_TRUE(k.Add("Ola", Picture::Pies).ok());
    EXPECT_EQ(k.Change(id, "OLA", Picture::Kot).problem, NameProblem::Taken);
    EXPECT_EQ(k.Change("0000000000000009", "Ela", Picture::Kot).ok(), false);
    Children again(Places(), log);
    again.Load();
    EXPECT_EQ(again.List()[0].name, "Alicja");
}

TEST_F(ChildrenFiles, RemovingAChildRemovesItsFilesAndNoOneElses) {
    Children k(Places(), log, Counting());
    const std::string a = k.Add("Ala", Picture::Kot).id;
    const std::string b = k.Add("Ola", Picture::Pies).id;
    const ChildrenPlaces p = Places();
    const Child ca = *k.Find(a), cb = *k.Find(b);
    Write(SettingsFile(p, ca), "[Ustawienia]\n");
    // A file named like the settings file plus a suffix must go along with the settings file
    // itself.
    Write(SettingsFile(p, ca) + ".Ab12Cd", "left by a save");
    Write(ResultsFile(p, ca), "wiersz\n");
    // A lock file inside the results folder; the folder must still be removed as a whole.
    Write(fs::path(ResultsFolder(p, ca)) / "wyniki.csv.lock", "");
    Write(SettingsFile(p, cb), "[Ustawienia]\n");
    Write(ResultsFile(p, cb), "wiersz\n");
    // A link in the folder points outside: it goes, what it points to stays.
    Write(dir / "outside" / "keep.txt", "keep");
#ifndef _WIN32
    // The link is made only outside Windows. There, the case checks the remaining files without
    // it.
    fs::create_directory_symlink(dir / "outside", fs::path(ResultsFolder(p, ca)) / "link");
#endif

    ASSERT_TRUE(k.Remove(a).ok());
    EXPECT_FALSE(fs::exists(SettingsFile(p, ca)));
    EXPECT_FALSE(fs::exists(SettingsFile(p, ca) + ".Ab12Cd"));
    // symlink_status checks the folder entry itself without following any link, so even a leftover
    // dangling link would count as still present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(ResultsFolder(p, ca))));
    EXPECT_EQ(Read(dir / "outside" / "keep.txt"), "keep");
    EXPECT_TRUE(fs::exists(SettingsFile(p, cb)));
    EXPECT_TRUE(fs::exists(ResultsFile(p, cb)));
    Children again(p, log);
    again.Load();
    ASSERT_EQ(again.List().size(), 1u);
    EXPECT_EQ(again.List()[0].id, b);
}

// A folder standing where the settings file should be makes Remove fail with a message containing
// "katalog". The child stays in the list, so no child is dropped whose files are still on disk.
TEST_F(ChildrenFiles, AFileThatCannotBeRemovedKeepsTheChild) {
    Children k(Places(), log, Counting());
    const std::string a = k.Add("Ala", Picture::Kot).id;
    fs::create_directories(SettingsFile(Places(), *k.Find(a)));  // a folder in the file's place
    const ChildrenOutcome o = k.Remove(a);
    EXPECT_FALSE(o.ok());
    EXPECT_THAT(o.failure, HasSubstr("katalog"));
    EXPECT_NE(k.Find(a), nullptr);
}

// A plain file where the config folder should be makes writing the list fail. Add reports it, and
// the in-memory list stays empty, so memory and disk do not disagree.
TEST_F(ChildrenFiles, AListThatCannotBeWrittenLeavesTheListAsItWas) {
    Write(dir / "config" / "drobinekplus", "a file where the folder should be");
    Children k(Places(), log, Counting());
    const ChildrenOutcome o = k.Add("Ala", Picture::Kot);
    EXPECT_FALSE(o.ok());
    EXPECT_FALSE(o.failure.empty());
    EXPECT_TRUE(k.Empty());
}

// Names differ by number so that none is refused as Taken. After kMostChildren children, the next
// Add fails with a message containing "najwyżej" and the count stays at the limit.
TEST_F(ChildrenFiles, NoMoreThanTheLargestNumberOfChildren) {
    Children k(Places(), log, Counting());
    for (std::size_t i = 0; i < kMostChildren; ++i) ASSERT_TRUE(k.Add("Dziecko " + std::to_string(i), Picture::Kot).ok());
    const ChildrenOutcome o = k.Add("Jeszcze", Picture::Kot);
    EXPECT_FALSE(o.ok());
    EXPECT_THAT(o.failure, HasSubstr("najwyżej"));
    EXPECT_EQ(k.List().size(), kMostChildren);
}

// A whole file is refused, not just its bad part: each text starts with a valid group, yet yields
// no children. A list path that is a folder also gives none.
TEST_F(ChildrenFiles, UnusableListFilesGiveNoChildren) {
    const fs::path list = Places().list;
    // The length 41 covers the whole literal through its final newline, so the NUL after "Ala" is
    // kept in the string rather than ending it.
    for (const std::string& text : {std::string("[0000000000000001]\nImie=Ala\0\nObrazek=kot\n", 41),
                                    "[0000000000000001]\nImie=Ala\nObrazek=kot\n" + std::string(70000, ';')}) {
        Write(list, text);
        Children k(Places(), log);
        k.Load();
        EXPECT_TRUE(k.Empty());
    }
    fs::remove(list);
    fs::create_directories(list);
    Children k(Places(), log);
    k.Load();
    EXPECT_TRUE(k.Empty());
}

// ---- hostile list files, read back ----

struct ListCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;  // the children read, in order
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }

class HostileList : public ::testing::TestWithParam<ListCase> {};

// Whatever the text, every child read must have a valid id and a name already in the form
// CheckName keeps, and the children must come out in the expected order.
TEST_P(HostileList, KeepsOnlyWhatIsRight) {
    std::ostringstream log;
    std::vector<std::string> names;
    // "dzieci.conf" is only the name used in messages: ReadChildren parses the given text and
    // opens no file.
    for (const Child& c : ReadChildren(GetParam().text, "dzieci.conf", log)) {
        EXPECT_TRUE(IsChildId(c.id));
        EXPECT_EQ(CheckName(c.name).name, c.name);
        names.push_back(c.name);
    }
    EXPECT_EQ(names, GetParam().names);
    // At most 20 lines in the log, each naming the file.
    std::istringstream lines(log.str());
    // Counts the log lines while checking each one; the "thousand bad lines" case below is what
    // tests the cap.
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) EXPECT_THAT(line, HasSubstr("dzieci.conf"));
    EXPECT_LE(n, 20);
}

// A valid group placed after a bad one in many cases, to show that dropping the bad group does not
// lose the rest of the file.
const std::string kAla = "[00000000000000a1]\nImie=Ala\nObrazek=kot\n";

// Builds n valid groups with ids 1..n in the program's form and names D0, D1, and so on. The
// buffer holds 16 digits plus the terminating NUL.
std::string ManyGroups(int n) {
    std::string t;
    char id[17];
    for (int i = 0; i < n; ++i) {
        std::snprintf(id, sizeof id, "%016x", i + 1);
        t += "[" + std::string(id) + "]\nImie=D" + std::to_string(i) + "\nObrazek=kot\n";
    }
    return t;
}

// The names of the first n groups. With 40 groups, the expected list holds only the first 30.
std::vector<std::string> ManyNames(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("D" + std::to_string(i));
    return v;
}

// These cases pin several rules. A repeated id or a repeated name (compared regardless of case)
// keeps the first child. A later value of a key overrides an earlier one in the same group. Keys
// and picture values ignore case, and blanks, CRLF and a byte-order mark are tolerated. Names are
// numbered because the labels contain quotes and commas.
INSTANTIATE_TEST_SUITE_P(
    Children, HostileList,
    ::testing::Values(
        ListCase{"empty", "", {}},
        ListCase{"good with byte-order mark, comments, any case, blanks",
                 "\xEF\xBB\xBF; lista\n# x\n[ 00000000000000a1 ]\r\n IMIE = Ala \r\nobrazek=KOT\n", {"Ala"}},
        ListCase{"id that climbs out", "[../../../etc/passwd]\nImie=Ala\nObrazek=kot\n" + kAla, {"Ala"}},
        ListCase{"id in capitals", "[00000000000000A2]\nImie=Ola\nObrazek=kot\n" + kAla, {"Ala"}},
        ListCase{"id too short", "[a2]\nImie=Ola\nObrazek=kot\n", {}},
        ListCase{"id repeated", kAla + "[00000000000000a1]\nImie=Ola\nObrazek=pies\n", {"Ala"}},
        ListCase{"name repeated", kAla + "[00000000000000a2]\nImie=ALA\nObrazek=pies\n", {"Ala"}},
        ListCase{"name missing", "[00000000000000a2]\nObrazek=kot\n" + kAla, {"Ala"}},
        ListCase{"name with a path", "[00000000000000a2]\nImie=../x\nObrazek=kot\n" + kAla, {"Ala"}},
        ListCase{"name with a right-to-left override", "[00000000000000a2]\nImie=\u202Eola\nObrazek=kot\n", {}},
        ListCase{"name of 10,000 characters", "[00000000000000a2]\nImie=" + std::string(10000, 'a') + "\nObrazek=kot\n", {}},
        ListCase{"name in broken UTF-8", "[00000000000000a2]\nImie=Ol\xFF\nObrazek=kot\n", {}},
        ListCase{"picture unknown", "[00000000000000a2]\nImie=Ola\nObrazek=../../kot.png\n" + kAla, {"Ala"}},
        ListCase{"picture missing", "[00000000000000a2]\nImie=Ola\n" + kAla, {"Ala"}},
        ListCase{"lines before any group and lines without '='", "Imie=Ola\nśmieci\n" + kAla + "bez znaku\n", {"Ala"}},
        ListCase{"unknown key", kAla + "Sciezka=/etc/passwd\n", {"Ala"}},
        ListCase{"a later value wins", "[00000000000000a1]\nImie=Ola\nImie=Ala\nObrazek=kot\n", {"Ala"}},
        ListCase{"more children than allowed", ManyGroups(40), ManyNames(30)},
        ListCase{"a thousand bad lines", Repeat("zle\n", 1000), {}}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

}  // namespace
