// Opening the about box's page, as each system does it: web_page.cpp on Linux (xdg-open,
// started without a shell), web_page_win.cpp on Windows (the shell's default browser).
#pragma once

#include <QString>
#include <optional>

namespace drobinek {

// The address the about box opens unless told another: `built` (DROBINEK_HOMEPAGE); on
// Windows a relative address names a page in the program's folder.
QString HomepageAddress(const QString& built);

// Opens `address` in the default browser.  Nullopt when it was handed over; else what
// went wrong, in Polish, for the box to show below the address (empty where the system
// tells nothing more).
std::optional<QString> OpenWebAddress(const QString& address);

}  // namespace drobinek
