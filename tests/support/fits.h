// Whether a window's texts fit: what a screenshot would show as a cut or overlapping
// text, found from the widgets' text extents against their geometry.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace drobinek::test {

// Every text of `top` and of its visible descendants that does not fit, one line each
// ("CBZapamietaj 'Zapamiętaj ustawienia': text 131 px wide in 118 px"), empty when all
// fit:
//  - a label's, a push button's, a check box's or a radio button's text (each line of
//    it) wider or taller than the part of the widget its style draws the text in; a
//    word-wrapped label's text taller than the label;
//  - a group box's title wider than the room its style gives the title;
//  - a table's header text wider than its section;
//  - a plain text box whose lines wrap or do not all show;
//  - a menu bar item that does not fit the bar;
//  - a widget with text reaching outside its parent, or overlapping a sibling with text;
//  - a widget smaller than its layout needs (its children squeezed over each other).
// Widgets in a scroll area are measured against their own parent, not the visible part.
std::vector<std::string> UnfittedTexts(const QWidget& top);

}  // namespace drobinek::test
