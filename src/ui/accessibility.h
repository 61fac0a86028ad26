// Names for a screen reader: what assistive technology reads for the controls.  They
// are texts for adults and never change what the window shows; a key's name never
// tells its number of shapes.
#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QMenuBar;
class QWidget;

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

// The items of a menu bar walked from the keyboard (MenuKeys): read as menu items that
// have the focus while the keys (or the mouse) highlight them, so that a screen reader
// follows the highlight.  `bar`'s items are its actions; a spacer keeps ReadAsSpacer.
void ReadAsKeyboardMenu(QMenuBar* bar);
// Tells assistive technology which item of `bar` the keys highlight (null: none).
void SetHighlightedItem(QMenuBar* bar, QAction* item);

// Tells assistive technology again that `w` has the focus, as when it took it (a
// screen reader reads it anew: its name, role and description).  Nothing when no
// assistive technology listens or `w` is null.
void AnnounceFocus(QWidget* w);

// After the name of `w` changed while `w` has the focus (a plus button's new value):
// tells assistive technology that `w` takes the focus as a new object, so that a screen
// reader reads it, with its new name, at once.  (Qt 6.4 sends a name change without the
// name, which Orca 43 cannot speak, and Orca reads a focus only when it moves to
// another object.)  Nothing when `w` has no focus or nothing listens.
void AnnounceNewName(QWidget* w);

// Gives `w`, which takes the focus next or has it, `text` as its description until the
// focus leaves it: a screen reader says it once, after the control's name and role, as
// the focus comes (Orca 43 reads the focused object's description then; a later change
// of a name or description Qt 6.4 sends in a form Orca cannot speak).
void DescribeWhileFocused(QWidget* w, const QString& text);

// A notice that appears in a window (a label shown with its message): read as a
// notification named by its text, which a screen reader speaks as the notice shows.
// Show it anew (hide, then show) to have the same text spoken again.
void ReadAsNotice(QLabel* notice);

// A key: read as a push button (never "checked") whose press action clicks it, so that
// assistive technology picks it as a click does.  It has no child objects: its shapes
// and digit are not read.  Before the key is first shown.
void ReadAsKey(QAbstractButton* key);
// A shape or the digit of a key: nameless, without text and never shown to assistive
// technology (a tool that follows its events learns nothing from it).
void ReadAsKeyPart(QWidget* part);

}  // namespace drobinek
