// The look the windows share: the fonts standing in for the Windows faces, the
// mapping of the engine's colours, and the error box.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "engine/pytanie.h"

class QApplication;
class QKeyEvent;
class QWidget;

namespace drobinek {

// Every face asked for is a scalable one that exists: where the design names a bitmap
// family ("MS Sans Serif"), a scalable face of the system stands in.
//
// "MS Sans Serif" at a character height in pixels (main window, about box): DejaVu Sans
// or Liberation Sans on Linux; Segoe UI or Arial on Windows.
QFont SansSerif(int pixels, bool bold = false);
QStringList SansSerifFamilies();
// The settings dialog's face: Liberation Sans, or Arial whose metrics it shares, at the
// same pixel heights as the design's "MS Sans Serif" (12 pixels by default).
inline constexpr int kDialogPixels = 12;
QFont DialogFont(int pixels = kDialogPixels, bool bold = false);
QStringList DialogFamilies();
// "Tahoma" with the same stand-ins as SansSerif (the about box's text).
QFont Tahoma(int pixels);
QStringList TahomaFamilies();
// The application's default face (menus, key digits, message boxes): the system's own,
// with SansSerif's faces behind it for a system that lacks it (Wine without its fonts,
// which would fall back to a serif face).
void UseFontsThatExist(QApplication& app);

// An engine colour (0xBBGGRR) as a Qt colour.
QColor ToQColor(TColor c);

// The error box: the toolkit's error title and icon, one OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

// Escape with no modifier: the dialogs end only by their own buttons or the title bar.
bool IsPlainEscape(const QKeyEvent* event);

}  // namespace drobinek
