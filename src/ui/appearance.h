// The look the windows share: the fonts standing in for the Windows faces, the
// mapping of the engine's colours, and the error box.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "engine/pytanie.h"

class QKeyEvent;
class QWidget;

namespace drobinek {

// "MS Sans Serif" at a character height in pixels, with DejaVu Sans and Liberation
// Sans standing in for it (main window, about box).
QFont SansSerif(int pixels, bool bold = false);
// The settings dialog's face: Liberation Sans, metric-compatible with Arial, at the
// same pixel heights as the design's "MS Sans Serif" (12 pixels by default).
inline constexpr int kDialogPixels = 12;
QFont DialogFont(int pixels = kDialogPixels, bool bold = false);
// "Tahoma" with the same stand-ins (the about box's text).
QFont Tahoma(int pixels);

// An engine colour (0xBBGGRR) as a Qt colour.
QColor ToQColor(TColor c);

// The error box: the toolkit's error title and icon, one OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

// Escape with no modifier: the dialogs end only by their own buttons or the title bar.
bool IsPlainEscape(const QKeyEvent* event);

}  // namespace drobinek
