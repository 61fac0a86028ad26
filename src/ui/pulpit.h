// The program on a real desktop: its id, Qt's own texts in Polish, and the dialogs
// placed beside the main window inside the part of the screen that panels leave free.
#pragma once

#include <QPoint>
#include <QRect>

class QCoreApplication;
class QDialog;
class QWidget;

namespace drobinek {

// The desktop entry's id: the Wayland app id and the name docks match the window by.
inline constexpr char kAppId[] = "pl.drobinekplus.DrobinekPlus";

// Installs Qt's own Polish translation (qtbase_pl from Qt's translations folder) on the
// application, so the toolkit's standard texts ("Skopiuj", "Zaznacz wszystko", the
// buttons of message boxes) are Polish.  False, with nothing changed, where the file is
// missing: the texts then stay English.
bool WczytajTlumaczenieQt(QCoreApplication& app);

// The available area (the screen less panels and docks) of the screen `w` is on, or of
// the primary screen; in the same coordinates as window positions.
QRect ObszarEkranu(const QWidget& w);

// Places `dialog` before it is shown: its frame stands at `offset` from the main
// window's frame where it fits inside the available area of the main window's screen,
// and is kept inside that area otherwise.  A dialog too big for the area gets a client
// area of the size that fits, with its contents in a scroll area that shows the focused
// control; with room enough again it has its full size back.  Works before the first
// showing too: the position is then taken as the frame's, the window manager puts the
// frame there.
void UmiescDialog(QDialog& dialog, const QWidget& main, QPoint offset);

}  // namespace drobinek
