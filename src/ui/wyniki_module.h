// The results window lives in a module of its own (it brings Qt Charts), loaded the
// first time the window is opened, so that the program's start-up never loads it.
#pragma once

#include <string>

class QDialog;
class QWidget;

namespace drobinek {

// True where the program was built with its results window.
bool ResultsWindowBuilt();

// Loads the results module (from the program's folder, else from the folder it is
// installed in) and makes the window, a child of `parent`, showing the results file at
// `path`.  Null when the module cannot be loaded (a line in Warnings() says why).
QDialog* LoadResultsWindow(QWidget* parent, const std::string& path);

// The module's one entry: makes the window.  `path` is UTF-8.
using MakeResultsWindow = QDialog* (*)(QWidget* parent, const char* path);
inline constexpr char kResultsWindowEntry[] = "drobinek_results_window";

}  // namespace drobinek
