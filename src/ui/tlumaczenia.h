// The windows' language: the program's own texts and Qt's in Polish, Ukrainian or
// English, through Qt's translation system.  Polish is the language the texts are
// written in, so it needs no translation of ours.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ustawienia.h"

namespace drobinek {

struct WriteFailure;  // results/wyniki.h

// The language a code names ("pl", "uk", "en", in any case); nullopt for any other.
std::optional<Jezyk> JezykZKodu(std::string_view code);
// "pl", "uk" or "en".
const char* KodJezyka(Jezyk j);

// The system's language: the first of `preferred` (most wanted first, as
// QLocale::uiLanguages gives them: "uk-UA", "en", "C", ...) that the program speaks;
// Polish when none is.
Jezyk JezykSystemu(const QStringList& preferred);

// The windows' language: the command line's (--lang) when given, else the settings
// key's when it names one, else the system's.
Jezyk JezykOkien(std::optional<Jezyk> zLinii, JezykInterfejsu klucz, const QStringList& preferred);

// The folder of the program's translations for a program in `programDir`: beside it,
// "translations", on Windows; elsewhere "share/drobinekplus/translations" beside the
// program's bin folder (the build tree lays them out the same way).
QString FolderTlumaczen(const QString& programDir);
// The folder the running program lies in, known before the application object exists.
QString FolderProgramu();

// The translations of one language: the program's own (drobinekplus_<code>.qm from
// `folder`) and Qt's (qtbase_<code>.qm from Qt's translations folder).  Where the
// program's file is missing or broken, the windows stay Polish, Qt's texts too, so
// that no window mixes two languages.
class Tlumaczenia {
public:
    Tlumaczenia(Jezyk wanted, const QString& folder);
    ~Tlumaczenia();
    Tlumaczenia(const Tlumaczenia&) = delete;
    Tlumaczenia& operator=(const Tlumaczenia&) = delete;

    // The language the windows will show.
    Jezyk jezyk() const { return jezyk_; }

    // A text of ours in that language, before the application exists (the command
    // line); `source` as it is when there is no translation.
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const;

    // Installs both translations on the application for its windows.  This object
    // stays alive as long as the application does.
    void Zainstaluj(QCoreApplication& app);

private:
    Jezyk jezyk_ = Jezyk::Pl;
    std::unique_ptr<QTranslator> program_;
    std::unique_ptr<QTranslator> qt_;
};

// A reason the settings' files give for a failure (a phrase of PolishSystemError) in
// the windows' language.
QString Powod(const std::string& reason);
// Why a result could not be written, in the windows' language; in Polish exactly
// `why.Polish()`.
QString Powod(const WriteFailure& why);

// The code of the language the windows' texts are shown in now ("pl", "uk", "en"):
// the one whose translation is installed, "pl" when none is.  Inline, for the results
// module too.
inline QString KodTekstow() {
    //: The code of this translation's language: uk, en.
    return QCoreApplication::translate("drobinek::Jezyk", "pl", "code");
}
// The same as a language.
Jezyk JezykTekstow();
// The locale for numbers in that language (a decimal comma in Polish and Ukrainian).
inline QLocale LocaleTekstow() { return QLocale(KodTekstow()); }

}  // namespace drobinek
