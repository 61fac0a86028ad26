// Names for a screen reader: what assistive technology reads for the controls.  They
// are texts for adults and never change what the window shows; a key's name never
// tells its number of shapes.
#pragma once

#include <QString>

class QAbstractButton;
class QAction;

namespace drobinek {

enum class KeyState { Plain, Picked, Greyed };

// "klawisz 2 z 4", with ", wybrany" or ", wyszarzony" after it.
// 1 <= position <= count.
QString KeyName(int position, int count, KeyState state);
// The target number as read aloud: "liczba 3".
QString NumberName(const QString& liczba);
// After a right pick: "liczba 3, dobrze".
QString RightPickName(const QString& liczba);
// A plus or minus button of the settings dialog: "Liczba klawiszy: 4, zwiększ".
QString StepName(const QString& setting, const QString& value, bool increase);

// A menu bar item that is only room between others (its text is blanks): read as a
// nameless, disabled separator instead of by its blanks.  `item`'s parent is its bar.
void ReadAsSpacer(QAction* item);

// A key: read as a push button (never "checked") whose press action clicks it, so that
// assistive technology picks it as a click does.  Before the key is first shown.
void ReadAsKey(QAbstractButton* key);

}  // namespace drobinek
