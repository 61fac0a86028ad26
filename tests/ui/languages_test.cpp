// The windows' language: chosen from the command line, the settings key and the
// system's languages; the program's translations and Qt's loaded and installed; the
// command line, the about box, the lock, the screen-reader names, the results window
// and the children's windows in Ukrainian and English; and Polish exactly as without
// any translation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QTableWidget>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "results/wyniki.h"
#include "settings/keys.h"
#include "settings/text.h"
#include "start/start.h"
#include "support/fakes.h"
#include "support/scripted_random.h"
#include "ui/accessibility.h"
#include "ui/adult_gate.h"
#include "ui/kto_gra.h"
#include "ui/tlumaczenia.h"
#include "ui/u_dzieci.h"
#include "ui/u_operacje.h"
#include "ui/u_oprogramie.h"
#include "ui/u_parametry.h"
#ifdef DROBINEK_WITH_RESULTS_WINDOW
#include <fstream>

#include "ui/u_wyniki.h"
#endif

namespace drobinek {

// Found by gtest through argument-dependent lookup, so a failing expectation prints the language's
// code rather than the enum's raw bytes.
void PrintTo(Jezyk j, std::ostream* os) { *os << KodJezyka(j); }

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Folder of the built translation files, taken from the build; every Tlumaczenia in this file
// loads from it unless a test passes its own folder.
const QString kQm = QStringLiteral(DROBINEK_QM_DIR);

// --- the choice ------------------------------------------------------------------------

struct Choice {
    // Row name, shown by PrintTo and used as the test's suffix.
    const char* name;
    // The language from the command line; empty when none was given.
    std::optional<Jezyk> line;
    // The interface-language value from the settings key; Auto defers to the system list.
    JezykInterfejsu key;
    // The system's UI language tags in preference order.
    QStringList system;
    Jezyk expected;
};
// Prints only the row's name, so a failing row is identified without dumping the whole struct.
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class LanguageChoice : public ::testing::TestWithParam<Choice> {};

// Priority is command line, then settings key, then system list. With Auto, the first tag whose
// language is pl, uk or en wins, so {"de", "de-DE", "en", "uk"} gives En; a list with none of
// them, "C" or nothing gives Pl.
TEST_P(LanguageChoice, followsTheCommandLineThenTheKeyThenTheSystem) {
    const Choice& c = GetParam();
    EXPECT_EQ(JezykOkien(c.line, c.key, c.system), c.expected);
}

using JI = JezykInterfejsu;
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    ::testing::Values(
        Choice{"system_ukrainian", {}, JI::Auto, {"uk-UA", "uk-Cyrl-UA", "uk"}, Jezyk::Uk},
        Choice{"system_english", {}, JI::Auto, {"en-US", "en-Latn-US", "en"}, Jezyk::En},
        Choice{"system_polish", {}, JI::Auto, {"pl-PL", "pl-Latn-PL", "pl"}, Jezyk::Pl},
        Choice{"another_system_language_gives_polish", {}, JI::Auto, {"de-DE", "de"}, Jezyk::Pl},
        Choice{"c_locale_gives_polish", {}, JI::Auto, {"C"}, Jezyk::Pl},
        Choice{"no_system_language_gives_polish", {}, JI::Auto, {}, Jezyk::Pl},
        Choice{"first_spoken_language_of_the_list", {}, JI::Auto, {"de", "de-DE", "en", "uk"}, Jezyk::En},
        Choice{"code_in_any_case_and_with_underscore", {}, JI::Auto, {"UK_ua"}, Jezyk::Uk},
        Choice{"key_over_the_system", {}, JI::En, {"uk-UA"}, Jezyk::En},
        Choice{"polish_key_over_the_system", {}, JI::Pl, {"en-GB"}, Jezyk::Pl},
        Choice{"ukrainian_key", {}, JI::Uk, {"C"}, Jezyk::Uk},
        Choice{"command_line_over_the_key", Jezyk::Uk, JI::En, {"en"}, Jezyk::Uk},
        Choice{"polish_command_line_over_everything", Jezyk::Pl, JI::Uk, {"uk"}, Jezyk::Pl}),
    [](const auto& row) { return std::string(row.param.name); });

// One command-line case: the arguments after the program name and the language expected, or none.
struct Line {
    const char* name;
    std::vector<const char*> argv;
    std::optional<Jezyk> expected;
};
void PrintTo(const Line& l, std::ostream* os) { *os << l.name; }

class CommandLineLanguage : public ::testing::TestWithParam<Line> {};

TEST_P(CommandLineLanguage, isReadBeforeTheTranslationsAreChosen) {
    // argv[0] is prepended so JezykZLinii receives a real argc/argv shape and skips the program
    // name.
    std::vector<const char*> argv{"drobinekplus"};
    argv.insert(argv.end(), GetParam().argv.begin(), GetParam().argv.end());
    EXPECT_EQ(JezykZLinii(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// The value may be separate or after "=", in any case. The last --lang wins, an unknown or missing
// value gives none, "--" ends option parsing, and unrelated Qt options such as -style are passed
// over.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineLanguage,
    ::testing::Values(Line{"none", {}, {}}, Line{"separate_value", {"--lang", "uk"}, Jezyk::Uk},
                      Line{"with_equals", {"--lang=en"}, Jezyk::En}, Line{"any_case", {"--lang", "EN"}, Jezyk::En},
                      Line{"the_last_counts", {"--lang", "uk", "--lang=pl"}, Jezyk::Pl},
                      Line{"unknown_is_none", {"--lang", "de"}, {}}, Line{"missing_value", {"--lang"}, {}},
                      Line{"after_double_dash_it_is_an_argument", {"--", "--lang", "uk"}, {}},
                      Line{"a_qt_option_beside_it", {"-style", "fusion", "--lang", "uk"}, Jezyk::Uk}),
    [](const auto& row) { return std::string(row.param.name); });

// --- loading -----------------------------------------------------------------------------

TEST(Translations, areLoadedFromTheFolderBesideTheProgram) {
#ifndef _WIN32
    // Off Windows, the translations folder is derived from the binary's folder: from /opt/dp/bin
    // it goes up one level into share.
    EXPECT_EQ(FolderTlumaczen(QStringLiteral("/opt/dp/bin")), QStringLiteral("/opt/dp/share/drobinekplus/translations"));
#endif
    // FolderProgramu must be the folder holding the running test binary, which is checked by
    // finding test_languages there.
    const QString self = FolderProgramu();
    ASSERT_FALSE(self.isEmpty());
    EXPECT_TRUE(QFile::exists(self + QStringLiteral("/test_languages"))) << self.toStdString();

    // jezyk() reports the language actually loaded, and translate looks up a context and its
    // Polish source text.
    const Tlumaczenia uk(Jezyk::Uk, kQm);
    EXPECT_EQ(uk.jezyk(), Jezyk::Uk);
    EXPECT_EQ(uk.translate("AdultQuestion", "Odpowiedź"), QStringLiteral("Відповідь"));
    const Tlumaczenia en(Jezyk::En, kQm);
    EXPECT_EQ(en.jezyk(), Jezyk::En);
    // The plural argument 1 must select the singular English form.
    EXPECT_EQ(en.translate("TFWyniki", "%n uszkodzonych wierszy pominięto.", nullptr, 1),
              QStringLiteral("1 broken line was skipped."));
    // For Polish, translate hands back the Polish source as is.
    const Tlumaczenia pl(Jezyk::Pl, kQm);
    EXPECT_EQ(pl.jezyk(), Jezyk::Pl);
    EXPECT_EQ(pl.translate("AdultQuestion", "Odpowiedź"), QStringLiteral("Odpowiedź"));
}

// A missing or a wrong file leaves the windows whole in Polish, never in two languages.
TEST(Translations, fallBackToPolishWithoutTheLanguagesOwnFile) {
    // Each failure must fall back wholly to Polish: an empty folder, a valid English file saved
    // under the Ukrainian name, and a file of garbage bytes.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tlumaczenia missing(Jezyk::Uk, dir.path());
    EXPECT_EQ(missing.jezyk(), Jezyk::Pl);
    EXPECT_EQ(missing.translate("AdultQuestion", "Odpowiedź"), QStringLiteral("Odpowiedź"));

    ASSERT_TRUE(QFile::copy(kQm + QStringLiteral("/drobinekplus_en.qm"), dir.filePath(QStringLiteral("drobinekplus_uk.qm"))));
    // The file loads as a valid translation yet is still refused, so a file is accepted only for
    // its own language.
    EXPECT_EQ(Tlumaczenia(Jezyk::Uk, dir.path()).jezyk(), Jezyk::Pl) << "English under the Ukrainian name";

    QFile broken(dir.filePath(QStringLiteral("drobinekplus_en.qm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    EXPECT_EQ(Tlumaczenia(Jezyk::En, dir.path()).jezyk(), Jezyk::Pl);
}

// --- the command line ---------------------------------------------------------------------

class InLanguage : public ::testing::TestWithParam<Jezyk> {};

// Every key of the settings file is explained in the language, none left in Polish.
TEST_P(InLanguage, helpExplainsEveryKeyInTheLanguage) {
    // The help text is built with the translator. Each settings key must appear on its own line as
    // "  name=values – meaning" with a translated meaning, and no Polish "Użycie" heading may
    // remain.
    const Tlumaczenia t(GetParam(), kQm);
    const std::string help = PomocWJezyku(&t);
    EXPECT_THAT(help, HasSubstr(GetParam() == Jezyk::Uk ? "Використання: drobinekplus" : "Usage: drobinekplus"));
    for (const SettingKey& k : kSettingKeys) {
        const std::string meaning = t.translate("SettingKey", std::string(k.meaning).c_str()).toStdString();
        // An untranslated meaning would equal its Polish source and fail here, naming the key.
        EXPECT_NE(meaning, k.meaning) << k.name << " is not translated";
        EXPECT_THAT(help, HasSubstr("\n  " + std::string(k.name) + "=" + ValuesText(k) + " – " + meaning + "\n"));
    }
    EXPECT_THAT(help, Not(HasSubstr("Użycie"))) << "Polish left";
}

TEST_P(InLanguage, commandLineMistakesAreToldInTheLanguage) {
    const Tlumaczenia t(GetParam(), kQm);
    const char* argv[] = {"drobinekplus", "--glosno"};
    std::ostringstream out, err;
    // An unknown option returns 2 and writes exactly two lines to err in the chosen language, with
    // the language's own quotation marks.
    EXPECT_EQ(LiniaKomend(2, argv, out, err, &t), 2);
    EXPECT_EQ(err.str(), GetParam() == Jezyk::Uk
                             ? "drobinekplus: невідомий параметр «--glosno»\n"
                               "Спробуйте «drobinekplus --help», щоб побачити доступні параметри.\n"
                             : "drobinekplus: unknown option “--glosno”\n"
                               "Try “drobinekplus --help” to see the options.\n");
}

// Every reason a failed save can give is translated, the numbered one too.
TEST_P(InLanguage, reasonsOfAFailedSaveAreTranslated) {
    // Powod takes no translator, so this one is installed into the application for Powod to use.
    Tlumaczenia t(GetParam(), kQm);
    t.Zainstaluj(*qApp);
    // For each listed errno, PolishSystemError gives Polish text that Powod must change. An
    // unknown number such as 9999 must come out in the numbered form with the number kept.
    for (int e : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EISDIR, ENOTDIR, EEXIST, ENOENT, ENAMETOOLONG, ELOOP, EIO,
                  EMFILE, ENFILE, ENOMEM}) {
        const std::string polish = PolishSystemError(e);
        EXPECT_NE(Powod(polish).toStdString(), polish) << e;
    }
    EXPECT_EQ(Powod(PolishSystemError(9999)),
              GetParam() == Jezyk::Uk ? QStringLiteral("системна помилка № 9999") : QStringLiteral("system error no. 9999"));
}

INSTANTIATE_TEST_SUITE_P(UkrainianAndEnglish, InLanguage, ::testing::Values(Jezyk::Uk, Jezyk::En),
                         [](const auto& row) { return std::string(KodJezyka(row.param)); });

// --- why a result was not written -----------------------------------------------------------

// Every kind of reason the results file gives, in each language: a text of ours alone,
// with a folder in it, with a system's reason in it, a system's reason alone (an
// uncommon one by its number).  Polish is the reason's own Polish words.
struct WriteReason {
    // Row name, also the test suffix.
    const char* name;
    // The failure itself, built from its own text (which may hold %1), a path and a system reason.
    WriteFailure why;
    const char* pl;
    const char* uk;
    const char* en;
};
void PrintTo(const WriteReason& r, std::ostream* os) { *os << r.name; }

class WriteReasons : public ::testing::TestWithParam<WriteReason> {};

// Polish() must give the Polish sentence. Then each language is installed in turn, Polish
// included, and Powod must give that language's sentence.
TEST_P(WriteReasons, comeOutInTheWindowsLanguage) {
    const WriteReason& r = GetParam();
    EXPECT_EQ(r.why.Polish(), r.pl);
    for (const auto& [jezyk, said] : {std::pair{Jezyk::Pl, r.pl}, std::pair{Jezyk::Uk, r.uk}, std::pair{Jezyk::En, r.en}}) {
        Tlumaczenia t(jezyk, kQm);
        t.Zainstaluj(*qApp);
        EXPECT_EQ(Powod(r.why), QString::fromUtf8(said)) << KodJezyka(jezyk);
    }
}

// The folder named "/tmp/%2 %1" checks that a path is inserted literally: its %1 and %2 must
// survive unchanged in all three languages instead of being filled again.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteReasons,
    ::testing::Values(
        WriteReason{"not_a_regular_file", {.own = "to nie jest zwykły plik"}, "to nie jest zwykły plik",
                    "це не звичайний файл", "it is not a regular file"},
        WriteReason{"no_folder_known", {.own = "nie ustalono katalogu na wyniki (brak zmiennej HOME)"},
                    "nie ustalono katalogu na wyniki (brak zmiennej HOME)",
                    "не визначено теки для результатів (немає змінної HOME)",
                    "no folder for the results is known (the variable HOME is not set)"},
        WriteReason{"a_folder_not_made", {.own = "nie można utworzyć katalogu %1", .path = "/home/ola/.local/share/drobinekplus"},
                    "nie można utworzyć katalogu /home/ola/.local/share/drobinekplus",
                    "не вдається створити теку /home/ola/.local/share/drobinekplus",
                    "the folder /home/ola/.local/share/drobinekplus cannot be created"},
        WriteReason{"a_folder_named_like_a_placeholder", {.own = "nie można utworzyć katalogu %1", .path = "/tmp/%2 %1"},
                    "nie można utworzyć katalogu /tmp/%2 %1", "не вдається створити теку /tmp/%2 %1",
                    "the folder /tmp/%2 %1 cannot be created"},
        WriteReason{"no_lock", {.own = "nie można zablokować pliku: %1", .system = PolishSystemError(EACCES)},
                    "nie można zablokować pliku: brak uprawnień do zapisu",
                    "не вдається заблокувати файл: немає дозволу на запис",
                    "the file cannot be locked: no permission to write"},
        WriteReason{"no_lock_by_a_numbered_error", {.own = "nie można zablokować pliku: %1", .system = PolishSystemError(9999)},
                    "nie można zablokować pliku: błąd systemu nr 9999",
                    "не вдається заблокувати файл: системна помилка № 9999",
                    "the file cannot be locked: system error no. 9999"},
        WriteReason{"a_full_disk", {.system = PolishSystemError(ENOSPC)}, "brak miejsca na dysku", "немає місця на диску",
                    "no space left on the disk"}),
    [](const auto& row) { return std::string(row.param.name); });

// The adults' sentence about lost results is in one language, its reason too.
TEST(LostResults, theSentenceAndItsReasonAreInOneLanguage) {
    // A folder is put where the results file belongs and XDG_DATA_HOME is pointed at its parent,
    // so writing the first result fails and the adults' sentence can be compared per language.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const std::filesystem::path file = std::filesystem::path(data.path().toStdString()) / "drobinekplus" / "wyniki.csv";
    // Creating the whole path as folders makes wyniki.csv itself a folder, which gives the "folder
    // in place of the file" reason.
    std::filesystem::create_directories(file);  // a folder where the file should be
    ::setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
    const QString where = QString::fromStdString(file.string());
    // One language and the full sentence expected in it, with the file's path put in.
    struct Said {
        Jezyk jezyk;
        QString sentence;
    };
    for (const Said& e :
         {Said{Jezyk::Pl, QString::fromUtf8("Nie udało się zapisać 1 wyniku w pliku %1: w miejscu pliku jest katalog. "
                                            "Sprawdź, czy w tym katalogu można zapisywać pliki i czy na dysku jest miejsce.")
                              .arg(where)},
          Said{Jezyk::Uk, QString::fromUtf8("Не вдалося записати 1 результат у файл %1: на місці файлу є тека. "
                                            "Перевірте, чи можна записувати файли в цю теку і чи є місце на диску.")
                              .arg(where)},
          Said{Jezyk::En, QStringLiteral("1 result could not be recorded in the file %1: a folder stands where the file "
                                         "should be. Check that files can be written in this folder and that the disk "
                                         "has room.")
                              .arg(where)}}) {
        // Each iteration builds its own window after installing its language, so the sentence and
        // its reason both come from that translator.
        Tlumaczenia t(e.jezyk, kQm);
        t.Zainstaluj(*qApp);
        TUstawienia u;
        u.SetWyniki(true);
        test::RecordingPlayer player;
        test::SeededRandom random;
        TFOperacje w(u, player, random, QSize(1366, 768));
        w.BDalejClick();
        w.BDalejClick();  // the first question ends, and its line cannot be written
        // Exactly one failed write must be counted before the sentence is compared; the sentence
        // says "1" result.
        ASSERT_EQ(w.game().ResultsFailures(), 1) << KodJezyka(e.jezyk);
        EXPECT_EQ(w.ResultsProblem(), e.sentence) << KodJezyka(e.jezyk);
    }
    ::unsetenv("XDG_DATA_HOME");
}

// With Polish chosen, the command line says exactly what it says without translations.
TEST(Translations, polishCommandLineIsAsWithoutTranslations) {
    // Polish must match the untranslated path exactly: the help equals Pomoc(), and a bad option,
    // a stray argument and an unknown --lang value give the same return code and the same err
    // text.
    const Tlumaczenia pl(Jezyk::Pl, kQm);
    EXPECT_EQ(PomocWJezyku(&pl), Pomoc());
    for (std::vector<const char*> args : {std::vector<const char*>{"drobinekplus", "--bad"},
                                          std::vector<const char*>{"drobinekplus", "plik"},
                                          std::vector<const char*>{"drobinekplus", "--lang", "xx"}}) {
        std::ostringstream out1, err1, out2, err2;
        const int argc = static_cast<int>(args.size());
        // The call without a translator argument is the untranslated baseline.
        EXPECT_EQ(LiniaKomend(argc, args.data(), out1, err1, &pl), LiniaKomend(argc, args.data(), out2, err2));
        EXPECT_EQ(err1.str(), err2.str());
        EXPECT_THAT(err1.str(), HasSubstr("Spróbuj „drobinekplus --help”"));
    }
}

// --- the windows --------------------------------------------------------------------------

struct Texts {
    // Language of the row, installed before the windows are built.
    Jezyk jezyk;
    const char* aboutTitle;
    const char* link;
    const char* sum;
    const char* answerName;
    const char* cancel;
    const char* keyName;
    // Qt's own Cancel text, which shows that Qt's translations are installed alongside the
    // program's.
    const char* qtCancel;  // Qt's own text
    // The main window's menu items, in the order settings, results, about.
    const char* menu[3];   // the main window's menu: settings, results, about
    const char* replayTip;
    const char* replayName;
};
void PrintTo(const Texts& t, std::ostream* os) { *os << KodJezyka(t.jezyk); }

class Windows : public ::testing::TestWithParam<Texts> {};

// Installs one language and checks texts across windows: the about box, the adults' lock question,
// the key names, a Qt button box and the main window's menu and replay button.
TEST_P(Windows, showTheirTextsAndNamesInTheLanguage) {
    const Texts& e = GetParam();
    Tlumaczenia t(e.jezyk, kQm);
    t.Zainstaluj(*qApp);
    EXPECT_EQ(JezykTekstow(), e.jezyk);

    TFOprogramie about;
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8(e.aboutTitle));
    EXPECT_EQ(TFOprogramie::LinkCaption(QStringLiteral("file:///usr/share/doc/drobinekplus/pomoc.html")),
              QString::fromUtf8(e.link));

    TUstawienia locked;
    locked.SetBlokada(true);
    test::ScriptedRandom draws{3, 6};  // 14 + 17
    AdultLock lock(locked, draws);
    ASSERT_TRUE(lock.Ask());
    AdultQuestion q(lock, nullptr);
    // The lock dialog's controls are found by object name, so renaming Sum or Anuluj breaks this
    // lookup, not only the text check.
    EXPECT_EQ(q.findChild<QLabel*>(QStringLiteral("Sum"))->text(), QString::fromUtf8(e.sum));
    EXPECT_EQ(q.Field()->accessibleName(), QString::fromUtf8(e.answerName));
    EXPECT_EQ(q.findChild<QPushButton*>(QStringLiteral("Anuluj"))->text(), QString::fromUtf8(e.cancel));

    // KeyName builds a key's accessible name on its own, here for key 2 of 4 with no state suffix.
    EXPECT_EQ(KeyName(2, 4, KeyState::Plain), QString::fromUtf8(e.keyName));
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(e.qtCancel));

    TUstawienia u;
    test::RecordingPlayer player;
    test::SeededRandom random;
    TFOperacje w(u, player, random, QSize(1366, 768));
    EXPECT_EQ(w.menuItem1()->text(), QString::fromUtf8(e.menu[0]));
    EXPECT_EQ(w.menuWyniki()->text(), QString::fromUtf8(e.menu[1]));
    EXPECT_EQ(w.menuItem3()->text(), QString::fromUtf8(e.menu[2]));
    EXPECT_EQ(w.bGraj()->toolTip(), QString::fromUtf8(e.replayTip));
    EXPECT_EQ(w.bGraj()->accessibleName(), QString::fromUtf8(e.replayName));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Windows,
    ::testing::Values(Texts{Jezyk::Pl, "  O programie...", "pomoc", "Ile to jest 14 + 17?", "Odpowiedź", "Anuluj",
                            "klawisz 2 z 4", "Anuluj", {"Ustawienia", "Wyniki", "o programie"},
                            "odegraj raz jeszcze", "Powtórz liczbę"},
                      Texts{Jezyk::Uk, "  Про програму...", "довідка", "Скільки буде 14 + 17?", "Відповідь",
                            "Скасувати", "клавіша 2 з 4", "Скасувати", {"Налаштування", "Результати", "про програму"},
                            "відтворити ще раз", "Повторити число"},
                      Texts{Jezyk::En, "  About the program...", "help", "What is 14 + 17?", "Answer", "Cancel",
                            "key 2 of 4", "Cancel", {"Settings", "Results", "about"}, "play once more",
                            "Repeat the number"}),
    [](const auto& row) { return std::string(KodJezyka(row.param.jezyk)); });

// The settings dialog in each language: its captions, the refusals of the record's
// rules and the missing shout's error; the voice's languages named each in its own; why a
// control is greyed by the automatic level (on and off).
struct DialogTexts {
    // Language under test; the strings after it are what the dialog must show in it.
    Jezyk jezyk;
    const char* title;
    const char* extras;
    const char* voiceLanguage;
    // Only the message's first line is compared, the text before the first "\r\n".
    const char* refusal;  // M1's first line
    const char* noShout;
    const char* setByTheLevel;
    const char* onlyWithTheLevel;
};
void PrintTo(const DialogTexts& t, std::ostream* os) { *os << KodJezyka(t.jezyk); }

class Dialog : public ::testing::TestWithParam<DialogTexts> {};

// The message and error hooks collect texts into lists instead of showing boxes, so their wording
// can be compared.
TEST_P(Dialog, showsItsTextsInTheLanguage) {
    const DialogTexts& e = GetParam();
    Tlumaczenia t(e.jezyk, kQm);
    t.Zainstaluj(*qApp);
    TUstawienia u;
    TFParametry dialog(u, nullptr, [] {}, [] { return false; });
    QStringList messages, errors;
    dialog.SetShowMessage([&](QWidget*, const QString& text) { messages << text; });
    dialog.SetShowError([&](QWidget*, const QString& text) { errors << text; });
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(e.title));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox5"))->title(), QString::fromUtf8(e.extras));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("EJezykGlosu"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->accessibleName(), QString::fromUtf8(e.voiceLanguage));
    // Three voice languages are listed, and item 1 is Ukrainian written in Ukrainian whatever the
    // window's language.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), QStringLiteral("українська")) << "each language in its own name";

    // With no repeats on, the largest number shown is lowered until it no longer exceeds the
    // level, so pressing plus must be refused with exactly one message.
    u.SetNoRepeat(true);
    while (u.NPLiczba() > u.Poziom()) u.BMinus1Click();
    dialog.BPlusClick();  // refused: no more keys than the largest number
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(e.refusal));
    // Choosing the shout with no shout file present must give exactly one error.
    dialog.findChild<QRadioButton*>(QStringLiteral("RBOkrzyk"))->click();  // no shout file here
    EXPECT_EQ(errors, QStringList{QString::fromUtf8(e.noShout)});

    QWidget* lowest = dialog.findChild<QWidget*>(QStringLiteral("ESzczebelNajnizszy"));
    QWidget* plus = dialog.findChild<QWidget*>(QStringLiteral("BPlus"));
    ASSERT_TRUE(lowest && plus);
    // While the automatic level is off, the lowest level's description and tooltip say it works
    // only with that level. Turning it on in u must change plus's texts without the dialog being
    // reopened.
    EXPECT_EQ(lowest->accessibleDescription(), QString::fromUtf8(e.onlyWithTheLevel));
    EXPECT_EQ(lowest->toolTip(), QString::fromUtf8(e.onlyWithTheLevel));
    u.SetPoziomAutomatyczny(true);
    EXPECT_EQ(plus->accessibleDescription(), QString::fromUtf8(e.setByTheLevel));
    EXPECT_EQ(plus->toolTip(), QString::fromUtf8(e.setByTheLevel));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Dialog,
    ::testing::Values(
        DialogTexts{Jezyk::Pl, "  Drobinek - ustawienia programu", "Dodatki", "Język głosu",
                    "Dalsze zwiększanie niemożliwe - zbyt mała 'Największa pokazywana liczba'!",
                    "Nie mogę znaleźć odpowiednigo pliku na tym komputerze!", "Ustawia poziom automatyczny",
                    "Działa tylko z poziomem automatycznym"},
        DialogTexts{Jezyk::Uk, "  Drobinek - налаштування програми", "Додатково", "Мова голосу",
                    "Подальше збільшення неможливе - замале 'Найбільше показане число'!",
                    "Не можу знайти потрібного файлу на цьому комп’ютері!", "Встановлюється автоматичним рівнем",
                    "Діє лише з автоматичним рівнем"},
        DialogTexts{Jezyk::En, "  Drobinek - program settings", "Extras", "Voice language",
                    "Cannot increase further - 'Largest number shown' is too small!",
                    "I cannot find the right file on this computer!", "Set by the automatic level",
                    "Works only with the automatic level"}),
    [](const auto& row) { return std::string(KodJezyka(row.param.jezyk)); });

// The children's windows in each language: "Kto gra?", the window "Dzieci" with its
// notes, a failed save and the pictures' names; a child's name stays as typed.
struct ChildrenTexts {
    // Language under test; the strings after it are what the children's windows must show.
    Jezyk jezyk;
    const char* whoPlays;
    const char* guest;
    const char* children;
    const char* add;
    const char* noName;
    const char* noFolder;  // the message when the list has no folder to be saved in
    const char* cat;       // the first picture's name
};
void PrintTo(const ChildrenTexts& t, std::ostream* os) { *os << KodJezyka(t.jezyk); }

class ChildrenWindows : public ::testing::TestWithParam<ChildrenTexts> {};

// KtoGra must list one button per child followed by a guest button, with the child's name as
// typed. TFDzieci must show the notes in the language.
TEST_P(ChildrenWindows, showTheirTextsInTheLanguageAndNamesAsTyped) {
    const ChildrenTexts& e = GetParam();
    Tlumaczenia t(e.jezyk, kQm);
    t.Zainstaluj(*qApp);

    TUstawienia u;
    // One child: its id string, its name and its picture.
    KtoGra who(u, {Child{"0123456789abcdef", "Ola", Picture::Kot}}, {});
    EXPECT_EQ(who.windowTitle(), QString::fromUtf8(e.whoPlays));
    ASSERT_EQ(who.Buttons().size(), 2u);
    EXPECT_EQ(who.Buttons()[0]->text(), QStringLiteral("Ola"));
    EXPECT_EQ(who.Buttons()[1]->text(), QString::fromUtf8(e.guest));

    std::ostringstream log;
    Children nowhere(ChildrenPlaces{}, log);  // no folder: every save fails
    QStringList told;
    TFDzieci window(nowhere, nullptr, [](const QString&) { return true; }, [&](const QString& s) { told << s; });
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(e.children));
    EXPECT_EQ(window.addButton()->text(), QString::fromUtf8(e.add));
    // An Add with an empty name field sets the "type a name" note.
    window.Add();  // no name typed
    EXPECT_EQ(window.note()->text(), QString::fromUtf8(e.noName));
    window.nameField()->setText(QStringLiteral("Ola"));
    // With a name, the note clears, but the save fails for lack of a folder and the window reports
    // exactly one message through the last callback.
    window.Add();
    EXPECT_EQ(window.note()->text(), QString());
    EXPECT_EQ(told, QStringList{QString::fromUtf8(e.noFolder)});
    const auto pictures = window.findChildren<QToolButton*>();
    ASSERT_FALSE(pictures.empty());
    // The first picture button's accessible name is the translated name of the first picture.
    EXPECT_EQ(pictures.front()->accessibleName(), QString::fromUtf8(e.cat));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ChildrenWindows,
    ::testing::Values(ChildrenTexts{Jezyk::Pl, "Kto gra?", "Gość", "Dzieci", "Dod&aj", "Wpisz imię dziecka.",
                                    "Nie udało się zapisać zmiany: brak katalogu na ustawienia", "kot"},
                      ChildrenTexts{Jezyk::Uk, "Хто грає?", "Гість", "Діти", "Д&одати", "Введіть ім’я дитини.",
                                    "Не вдалося зберегти зміну: немає теки для налаштувань", "кіт"},
                      ChildrenTexts{Jezyk::En, "Who is playing?", "Guest", "Children", "&Add",
                                    "Type the child’s name.",
                                    "The change could not be saved: there is no folder for the settings", "cat"}),
    [](const auto& row) { return std::string(KodJezyka(row.param.jezyk)); });

// The voice's language chosen in the dialog goes to the record at once, and a cancel
// takes it back.
TEST(Translations, dialogChoosesTheVoicesLanguage) {
    // Changing the combo writes the voice language into u at once. A cancel restores Pl both in u
    // and in the list, and a change made in u while the dialog exists moves the list too.
    TUstawienia u;
    TFParametry dialog(u, nullptr, [] {}, [] { return true; });
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("EJezykGlosu"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), QStringLiteral("polski"));
    list->setCurrentIndex(1);
    EXPECT_EQ(u.JezykGlosu(), Jezyk::Uk);
    dialog.BAnulujClick();
    EXPECT_EQ(u.JezykGlosu(), Jezyk::Pl);
    EXPECT_EQ(list->currentText(), QStringLiteral("polski")) << "the list follows the record";
    u.SetJezykGlosu(Jezyk::En);  // a kept setting loaded while the dialog exists
    EXPECT_EQ(list->currentText(), QStringLiteral("English"));
}

// The about box opens the help page of the windows' language where it lies beside the
// Polish one; any other address stays as it is.
TEST(Translations, aboutBoxOpensTheHelpPageOfTheLanguage) {
    // Two empty help pages are created side by side. HelpPage must swap the Polish page for the
    // language's sibling only when that file exists, and must leave any web address untouched.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"pomoc.html", "pomoc.uk.html"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString polish = QUrl::fromLocalFile(dir.filePath(QStringLiteral("pomoc.html"))).toString();
    const QString web = QStringLiteral("https://drobinekplus.pl/pomoc.html");
    EXPECT_EQ(TFOprogramie::HelpPage(polish), polish) << "no translation installed";
    {
        Tlumaczenia uk(Jezyk::Uk, kQm);
        uk.Zainstaluj(*qApp);
        EXPECT_EQ(TFOprogramie::HelpPage(polish), QUrl::fromLocalFile(dir.filePath(QStringLiteral("pomoc.uk.html"))).toString());
        EXPECT_EQ(TFOprogramie::HelpPage(web), web);
    }
    Tlumaczenia en(Jezyk::En, kQm);
    en.Zainstaluj(*qApp);
    // No pomoc.en.html exists here, so the Polish page is kept.
    EXPECT_EQ(TFOprogramie::HelpPage(polish), polish) << "no English page in the folder";
}

#ifdef DROBINEK_WITH_RESULTS_WINDOW
// The results window's count of broken lines agrees with the number in each language:
// Polish as before, Ukrainian and English by their translations' plural forms; the
// median's decimal mark is the language's.
struct Broken {
    // Language under test.
    Jezyk jezyk;
    // Number of broken lines written after the one well-formed line.
    int lines;
    // Text the status label must contain.
    const char* said;
};
void PrintTo(const Broken& b, std::ostream* os) { *os << KodJezyka(b.jezyk) << b.lines; }

class BrokenLines : public ::testing::TestWithParam<Broken> {};

// Writes the header, one well-formed question line and b.lines broken lines. The window must read
// the question and report the broken count in the language's plural form.
TEST_P(BrokenLines, areCountedInTheLanguagesPluralForm) {
    const Broken& b = GetParam();
    Tlumaczenia t(b.jezyk, kQm);
    t.Zainstaluj(*qApp);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("wyniki.csv")).toStdString();
    {
        std::ofstream f(path);
        // The one well-formed line; the assertions below rely on it giving a single question.
        f << kNaglowekWynikow << "\n" << "2026-12-16 10:00:00,3,3 4,3@1340,1\n";
        for (int i = 0; i < b.lines; ++i) f << "zepsuty wiersz\n";
    }
    TFWyniki w(nullptr, path, [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
    w.Refresh();  // as its opening does: the window reads the file each time it is shown
    EXPECT_EQ(w.Summary().questions, 1) << "the well-formed question is read beside the broken lines";
    EXPECT_THAT(w.statusLabel()->text().toStdString(), HasSubstr(b.said));
    // Cell (3,3) holds the median, which must read "1.3 s" in English and "1,3 s" otherwise.
    const QString median = w.numbersTable()->item(3, 3)->text();  // the median's column
    EXPECT_EQ(median, b.jezyk == Jezyk::En ? QStringLiteral("1.3 s") : QStringLiteral("1,3 s"));
}

// The results window's choices in each language: the periods' names, the choice of
// every child; the children's names as typed.
struct ResultsTexts {
    // Language under test; the strings after it are the expected choices.
    Jezyk jezyk;
    // The three period radio buttons' texts, in the order RBDzis, RBTydzien, RBWszystko.
    const char* periods[3];
    const char* everyChild;
};
void PrintTo(const ResultsTexts& t, std::ostream* os) { *os << KodJezyka(t.jezyk); }

class ResultsChoices : public ::testing::TestWithParam<ResultsTexts> {};

// The period buttons are found by object name and compared in order. The child list then holds the
// given children followed by an every-child entry.
TEST_P(ResultsChoices, areNamedInTheLanguage) {
    const ResultsTexts& e = GetParam();
    Tlumaczenia t(e.jezyk, kQm);
    t.Zainstaluj(*qApp);
    TFWyniki w(nullptr, "/nonexistent/wyniki.csv", [] { return CivilTime{2026, 12, 16, 12, 0, 0}; });
    const char* names[] = {"RBDzis", "RBTydzien", "RBWszystko"};
    for (int i = 0; i < 3; ++i) {
        const auto* b = w.findChild<QRadioButton*>(QString::fromLatin1(names[i]));
        ASSERT_NE(b, nullptr) << names[i];
        EXPECT_EQ(b->text(), QString::fromUtf8(e.periods[i]));
    }
    // A child named exactly like the Polish "everything" text must keep that name in every
    // language, which shows names never pass through translation.
    w.SetChildren({{QStringLiteral("Ola"), "/nonexistent/1.csv"}, {QStringLiteral("Wszystko"), "/nonexistent/2.csv"}});
    ASSERT_EQ(w.childChoice()->count(), 3);
    EXPECT_EQ(w.childChoice()->itemText(1), QStringLiteral("Wszystko")) << "a name is never translated";
    EXPECT_EQ(w.childChoice()->itemText(2), QString::fromUtf8(e.everyChild));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ResultsChoices,
    ::testing::Values(ResultsTexts{Jezyk::Pl, {"Dziś", "Ostatnie 7 dni", "Wszystko"}, "wszystkie"},
                      ResultsTexts{Jezyk::Uk, {"Сьогодні", "Останні 7 днів", "Усе"}, "усі"},
                      ResultsTexts{Jezyk::En, {"Today", "Last 7 days", "Everything"}, "all"}),
    [](const auto& row) { return std::string(KodJezyka(row.param.jezyk)); });

// Ukrainian 21 takes the same form as 1, while 3 and 5 take their own forms. Polish 1, 3 and 5
// each take a different form, and English separates only 1 from more.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLines,
    ::testing::Values(Broken{Jezyk::Pl, 1, "1 uszkodzony wiersz pominięto."},
                      Broken{Jezyk::Pl, 3, "3 uszkodzone wiersze pominięto."},
                      Broken{Jezyk::Pl, 5, "5 uszkodzonych wierszy pominięto."},
                      Broken{Jezyk::Uk, 1, "Пропущено 1 пошкоджений рядок."},
                      Broken{Jezyk::Uk, 3, "Пропущено 3 пошкоджені рядки."},
                      Broken{Jezyk::Uk, 5, "Пропущено 5 пошкоджених рядків."},
                      Broken{Jezyk::Uk, 21, "Пропущено 21 пошкоджений рядок."},
                      Broken{Jezyk::En, 1, "1 broken line was skipped."},
                      Broken{Jezyk::En, 3, "3 broken lines were skipped."}),
    [](const auto& row) { return std::string(KodJezyka(row.param.jezyk)) + std::to_string(row.param.lines); });
#endif

}  // namespace
}  // namespace drobinek
