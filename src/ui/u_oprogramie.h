// The about box: title line, description, logo and link to the help page.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace drobinek {

class AdultGate;

class TFOprogramie : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TFOprogramie)

public:
    // Shows an error in a modal box; replaceable so tests can read the text.
    using ShowError = std::function<void(QWidget* parent, const QString& text)>;

    // The program that opens web addresses and its parameter template, in which the
    // first "%s" marks where the address goes.  Path is empty when none is known.
    struct Browser {
        QString path;
        QString params;
    };

    explicit TFOprogramie(QWidget* parent = nullptr);

    // Line 0 of Memo1, written by the main window at its first show.
    void SetTitleLine(const QString& line);
    // The logo, also the window icon of the main window and of this box.
    static QIcon Logo();

    // The address the logo and the link open (DROBINEK_HOMEPAGE unless replaced).
    // Also sets the logo's tooltip and the link's caption.
    void SetWebAddress(const QString& address);
    QString WebAddress() const { return webAddress_; }

    void SetShowError(ShowError showError) { showError_ = std::move(showError); }
    // The logo and the link pass this gate first (none: they open at once).  Not owned.
    void SetGate(AdultGate* gate) { gate_ = gate; }

    // The parameters with the address put in: the first "%s" of templ is replaced by
    // the address; without "%s" the address goes first, directly followed by templ.
    static QString BuildParams(const QString& templ, const QString& address);
    // The same parameters as separate program arguments: templ is split at blanks,
    // the address is never split (it stays glued to the template text touching it).
    static QStringList BuildArguments(const QString& templ, const QString& address);
    // Caption of the link: the host name of the address, or "pomoc" for a local page.
    static QString LinkCaption(const QString& address);
    // The help page in the windows' language: a local "pomoc.html" becomes the page of
    // that language beside it ("pomoc.uk.html", "pomoc.en.html") where that page
    // exists; any other address stays as it is.
    static QString HelpPage(const QString& address);
    // The default browser on Linux: xdg-open found on PATH, with the template "%s".
    static Browser DefaultBrowser();

    // Handlers.
    void Button1Click();
    // A click or Enter on the logo or the link: Image1Click behind the gate.
    void LinkClick();
    void Image1Click();
    void Image1MouseEnter();
    void Image1MouseLeave();
    void LWebLinkMouseEnter();
    void LWebLinkMouseLeave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The box is ended by its OK button or its title bar only: Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QLabel* Image1;
    QLabel* LWebLink;
    QString webAddress_;
    ShowError showError_;
    AdultGate* gate_ = nullptr;
};

}  // namespace drobinek
