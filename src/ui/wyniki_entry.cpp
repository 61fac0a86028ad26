// The results module's entry: the program calls it through QLibrary.
#include <QtGlobal>

#include "u_wyniki.h"
#include "wyniki_module.h"

extern "C" Q_DECL_EXPORT QDialog* drobinek_results_window(QWidget* parent, const char* path) {
    static_assert(std::is_same_v<decltype(&drobinek_results_window), drobinek::MakeResultsWindow>);
    return new drobinek::TFWyniki(parent, path ? std::string(path) : std::string());  // owned by `parent`
}
