// Windows: the page opens in the default browser through the shell (ShellExecute), the
// address one argument.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "web_page.h"

namespace drobinek {

QString HomepageAddress(const QString& built) {
    // A relative address is a page beside the program (the help page it is installed with).
    const QUrl homepage(built);
    if (!homepage.isRelative()) return homepage.toString();
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + homepage.path()).toString();
}

std::optional<QString> OpenWebAddress(const QString& address) {
    if (QDesktopServices::openUrl(QUrl(address))) return std::nullopt;
    return QString();
}

}  // namespace drobinek
