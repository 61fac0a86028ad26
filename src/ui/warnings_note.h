// The settings dialog's note to the adults that the program wrote warnings for them (the
// Windows log file, see log/warnings.h): one line at the dialog's foot with a link that
// opens the file.  Never in front of the child: only the settings dialog shows it.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace drobinek {

// Opens a file with the system's viewer for its kind (Notepad for a .log on Windows).
void OpenWithSystem(const QString& path);

// Shows the note in `container` (the widget that holds the dialog's controls) at
// `place`, made the first time; hidden while this run has written no warning to a log
// file.  Its link (mouse, or Tab and Enter) calls `open` with the file's path.
// Returns the note's label (null while nothing was made).
QLabel* ShowWarningsNote(QWidget& container, const QRect& place,
                         std::function<void(const QString&)> open = OpenWithSystem);

}  // namespace drobinek
