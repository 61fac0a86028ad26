// Linux: the page opens through xdg-open, the address one argument of it (no shell).
#include "web_page.h"

#include <QDebug>
#include <QProcess>

#include "u_oprogramie.h"

namespace drobinek {

QString HomepageAddress(const QString& built) { return built; }

std::optional<QString> OpenWebAddress(const QString& address) {
    const TFOprogramie::Browser browser = TFOprogramie::DefaultBrowser();
    qDebug().noquote() << QStringLiteral("Path=") + browser.path + QStringLiteral(" Params=") + browser.params;
    if (browser.path.isEmpty())
        return QStringLiteral("Nie znaleziono programu xdg-open, który otwiera strony w domyślnej przeglądarce.");
    // No shell: the program gets the address as its own argument, whatever it contains.
    if (!QProcess::startDetached(browser.path, TFOprogramie::BuildArguments(browser.params, address)))
        return QStringLiteral("Nie udało się uruchomić polecenia:\n") + browser.path + QLatin1Char(' ') +
               TFOprogramie::BuildParams(browser.params, address);
    return std::nullopt;
}

}  // namespace drobinek
