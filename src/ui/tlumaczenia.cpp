/*
 * Chooses the windows' language and loads its translations: codes map to Jezyk values and back,
 * and the command line, the setting and the system's preferred list are tried in that order.
 * Tlumaczenia loads and keeps the program's and Qt's .qm files, then installs them on the
 * application. The Powod functions turn failure reasons into the current language through
 * QCoreApplication::translate, so their result depends on what Zainstaluj installed.
 */
#include "tlumaczenia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

#include "results/wyniki.h"
#include "settings/text.h"

namespace drobinek {

std::optional<Jezyk> JezykZKodu(std::string_view code) {
    // The comparison is case-folded, so "UK" gives Jezyk::Uk.
    for (const Jezyk j : {Jezyk::Pl, Jezyk::Uk, Jezyk::En})
        if (EqualFolded(code, KodJezyka(j))) return j;
    return std::nullopt;
}

const char* KodJezyka(Jezyk j) {
    switch (j) {
        // Pl breaks out to the shared return after the switch, which also covers a value outside
        // the enum.
        case Jezyk::Pl: break;
        case Jezyk::Uk: return "uk";
        case Jezyk::En: return "en";
    }
    return "pl";
}

Jezyk JezykSystemu(const QStringList& preferred) {
    for (const QString& name : preferred) {
        // "uk-UA", "uk_UA", "uk-Cyrl-UA": the language is the part before the first mark.
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (const auto j = JezykZKodu(code.toStdString())) return *j;
    }
    return Jezyk::Pl;
}

Jezyk JezykOkien(std::optional<Jezyk> zLinii, JezykInterfejsu klucz, const QStringList& preferred) {
    if (zLinii) return *zLinii;
    switch (klucz) {
        // Auto falls through to the system's preferred languages.
        case JezykInterfejsu::Auto: break;
        case JezykInterfejsu::Pl: return Jezyk::Pl;
        case JezykInterfejsu::Uk: return Jezyk::Uk;
        case JezykInterfejsu::En: return Jezyk::En;
    }
    return JezykSystemu(preferred);
}

QString FolderTlumaczen(const QString& programDir) {
#ifdef _WIN32
    return QDir(programDir).filePath(QStringLiteral("translations"));
#else
    // A program in /usr/bin gives /usr/share/drobinekplus/translations once cleanPath resolves the
    // "..".
    return QDir::cleanPath(programDir + QStringLiteral("/../share/drobinekplus/translations"));
#endif
}

#ifdef _WIN32
QString FolderProgramu() {
    std::vector<wchar_t> path(32768);  // the longest path Windows knows
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // Zero means failure and a result reaching the buffer size means the path was cut off; either
    // gives an empty folder.
    if (n == 0 || n >= path.size()) return {};
    return QFileInfo(QString::fromWCharArray(path.data(), static_cast<qsizetype>(n))).absolutePath();
}
#else
QString FolderProgramu() {
    std::error_code ec;
    // The /proc link to the running executable; where it cannot be read the folder is empty.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return QFileInfo(QString::fromStdString(exe.string())).absolutePath();
}
#endif

Tlumaczenia::Tlumaczenia(Jezyk wanted, const QString& folder) {
    if (wanted != Jezyk::Pl) {
        const QString code = QString::fromLatin1(KodJezyka(wanted));
        auto program = std::make_unique<QTranslator>();
        // The file must be the language's own: a file of another language put in its
        // place would leave the windows saying they speak one and showing another.
        if (program->load(QStringLiteral("drobinekplus_") + code, folder) &&
            program->translate("drobinek::Jezyk", "pl", "code") == code) {
            program_ = std::move(program);
            // Only a file that passes both checks sets jezyk_; otherwise it stays Pl and program_
            // stays empty.
            jezyk_ = wanted;
        }
    }
    auto qt = std::make_unique<QTranslator>();
    // Qt's file follows jezyk_, not wanted, so a rejected program file also leaves Qt's texts in
    // Polish.
    if (qt->load(QStringLiteral("qtbase_") + QString::fromLatin1(KodJezyka(jezyk_)),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt_ = std::move(qt);
}

Tlumaczenia::~Tlumaczenia() = default;

QString Tlumaczenia::translate(const char* context, const char* source, const char* disambiguation, int n) const {
    QString s;
    if (program_) s = program_->translate(context, source, disambiguation, n);
    // An empty translation, or no file loaded, falls back to the Polish source text.
    if (s.isEmpty()) s = QString::fromUtf8(source);
    // With n 3, each "%n" becomes "3"; a negative n leaves the text as it is.
    if (n >= 0) s.replace(QStringLiteral("%n"), QString::number(n));  // as QCoreApplication::translate does
    return s;
}

void Tlumaczenia::Zainstaluj(QCoreApplication&) {
    // Qt's own first: a text of ours wins over it (the translator installed last is
    // asked first).
    if (qt_) QCoreApplication::installTranslator(qt_.get());
    if (program_) QCoreApplication::installTranslator(program_.get());
}

QString Powod(const std::string& reason) {
    const QString translated = QCoreApplication::translate("SystemError", reason.c_str());
    static const std::string numbered = "błąd systemu nr ";
    // A reason starting "błąd systemu nr " is retranslated as a template: "błąd systemu nr 5"
    // becomes the translation of "błąd systemu nr %1" with "5" put in.
    if (!reason.starts_with(numbered)) return translated;
    const std::string number = reason.substr(numbered.size());
    return QCoreApplication::translate("SystemError", "błąd systemu nr %1").arg(QString::fromStdString(number));
}

QString Powod(const WriteFailure& why) {
    if (why.own.empty()) return Powod(why.system);
    const QString own = QCoreApplication::translate("ResultsError", std::string(why.own).c_str());
    // An own text without "%1" stands alone; otherwise the path fills it, or the system's reason
    // when the path is empty.
    if (!own.contains(QLatin1String("%1"))) return own;
    return own.arg(why.path.empty() ? Powod(why.system) : QString::fromStdString(why.path));
}

// A code no language matches gives Polish.
Jezyk JezykTekstow() { return JezykZKodu(KodTekstow().toStdString()).value_or(Jezyk::Pl); }

}  // namespace drobinek
