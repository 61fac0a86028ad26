// The about box: title line, description, logo and link to the help page.
#pragma once

#include <QDialog>
#include <QIcon>

namespace drobinek {

class TFOprogramie : public QDialog {
public:
    explicit TFOprogramie(QWidget* parent = nullptr);
    // Line 0 of Memo1, written by the main window at its first show.
    void SetTitleLine(const QString& line);
    // The logo, also the window icon of the main window and of this box.
    static QIcon Logo();
};

}  // namespace drobinek
