#include "wyniki_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "log/warnings.h"

namespace drobinek {

bool ResultsWindowBuilt() {
#ifdef DROBINEK_RESULTS_MODULE
    return true;
#else
    return false;
#endif
}

QDialog* LoadResultsWindow(QWidget* parent, const std::string& path) {
#ifdef DROBINEK_RESULTS_MODULE
    // Only fixed places, each an absolute path, so that neither PATH nor the current
    // folder is searched: the program's own folder (a build tree, and on Windows the
    // installed folder) and, elsewhere, the folder the module is installed in; never a
    // path from the environment.
    const QString name = QStringLiteral(DROBINEK_RESULTS_MODULE);
#ifdef DROBINEK_RESULTS_MODULE_DIR
    const QStringList dirs{QCoreApplication::applicationDirPath(), QStringLiteral(DROBINEK_RESULTS_MODULE_DIR)};
#else
    const QStringList dirs{QCoreApplication::applicationDirPath()};
#endif
    for (const QString& dir : dirs) {
        QLibrary library(QDir(dir).absoluteFilePath(name));
        if (!library.load()) continue;
        if (auto make = reinterpret_cast<MakeResultsWindow>(library.resolve(kResultsWindowEntry)))
            return make(parent, path.c_str());  // the module stays loaded for the window's life
        library.unload();
    }
    Warnings() << "drobinekplus: nie można wczytać okna wyników (" << DROBINEK_RESULTS_MODULE << ")\n";
    return nullptr;
#else
    (void)parent;
    (void)path;
    return nullptr;
#endif
}

}  // namespace drobinek
