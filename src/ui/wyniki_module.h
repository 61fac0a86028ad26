// The results window lives in a module of its own (it brings Qt Charts), loaded the
// first time the window is opened, so that the program's start-up never loads it.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace drobinek {

// One child's results for the window: the name shown (empty: the one results file of a
// program without children) and the results file.
struct DzieckoWynikow {
    QString name;
    std::string path;  // UTF-8
};

// What the program tells the results window besides the file it is made for.  The
// window itself lives in the results module; these calls go through its table of
// virtual functions, so the program links none of it.
class ResultsWindow : public QDialog {
public:
    using QDialog::QDialog;
    // The children to choose from, in their order; with more than one the choice also
    // offers "wszystkie" (every child's questions together).  Empty: the file the window
    // was made for.  Read at the next opening.
    virtual void SetChildren(std::vector<DzieckoWynikow> children) = 0;
    // Results that could not be written, told in the window in words for an adult
    // (empty: none).
    virtual void SetWriteProblem(const QString& text) = 0;
};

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
