// The main window as a test sees it: its target, its right and wrong keys, clicks on
// a key's bare face, and screenshots.
#pragma once

#include <QPoint>
#include <QString>
#include <vector>

namespace drobinek {
class TFOperacje;
class TMojPanel;
}  // namespace drobinek

class QWidget;

namespace drobinek::test {

// The target number shown by the window.
int Target(const TFOperacje& w);
// The first key carrying the target, or null.
TMojPanel* RightKey(const TFOperacje& w);
// The first key carrying another value, or null.
TMojPanel* WrongKey(const TFOperacje& w);
// A point on the key's face, near its bottom right corner, with no digit or shape under it.
QPoint Face(const TMojPanel& k);
// A left click at Face(k).
void ClickFace(TMojPanel* k);
// The key's visible shape slots (0..8) in reading order: row by row, left to right.
std::vector<int> ReadingOrder(const TMojPanel* k);

struct ScreenLayout;
// Checks the shown window against the written layout of its screen: its place and
// size, the six keys (the question on screen must have six), their digits, the next
// and replay buttons with the speaker inside the replay button, the number's place
// and point size.
void ExpectLayout(const TFOperacje& w, const ScreenLayout& e);

// Saves a picture of the widget as `name` (PNG) in $DROBINEK_ARTIFACTS, or in the
// temporary folder when that is not set; written whole or not at all.  True on success.
[[nodiscard]] bool SaveShot(QWidget& w, const QString& name);

}  // namespace drobinek::test
