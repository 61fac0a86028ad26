// The settings dialog: edits the one settings record live.
#pragma once

#include <QDialog>
#include <functional>

#include "settings/ustawienia.h"

namespace drobinek {

class TFParametry : public QDialog {
public:
    // Shows a refusal (M1, M2, M3) in a modal box titled "Drobinek - Komunikat".
    using ShowMessage = std::function<void(QWidget* parent, const QString& text)>;

    // mainWindow: placed relative to it on every show.  bDalejClick: the main window's
    // next question, called by OK.  shoutAvailable: whether the shout file exists.
    TFParametry(TUstawienia& ustawienia, QWidget* mainWindow, std::function<void()> bDalejClick,
                std::function<bool()> shoutAvailable);
};

}  // namespace drobinek
