/*
 * Builds the fixed-size about box: an OK button, read-only text, a logo and a link label, with the
 * link's address set once in the constructor through SetWebAddress. The logo and the link share
 * one event filter: hover swaps the cursor, and a left-button release inside either one, or a
 * press key on the focused link, goes to LinkClick. LinkClick runs Image1Click directly or behind
 * the optional gate, and Image1Click reports a failed open through the replaceable showError_. The
 * static helpers BuildParams, BuildArguments, LinkCaption, HelpPage and DefaultBrowser keep no
 * state and can be tested alone.
 */
#include "u_oprogramie.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

#include "adult_gate.h"
#include "appearance.h"
#include "focus_ring.h"
#include "web_page.h"

#ifndef DROBINEK_HOMEPAGE
#error "DROBINEK_HOMEPAGE is set by the build (CMake cache variable of the same name)"
#endif

// The logo lives in a resource file of a static library: pull it in by name.
static void InitLogoResource() { Q_INIT_RESOURCE(logo); }

namespace drobinek {

namespace {

const QString kLogoPath = QStringLiteral(":/drobinek/logo/logo.png");

// The text below the title line; line 0 is the title, written by the main window.
QStringList MemoLines() {
    // The first empty entry becomes block 0, which SetTitleLine later fills; the second keeps a
    // blank line under the title.
    return {
        QString(),
        QString(),
        TFOprogramie::tr("Pomoc w kształtowaniu pojęcia liczby."),
        QString(),
        TFOprogramie::tr("Program jest przeznaczony dla dzieci, które poznają liczby od 0 do 6."),
        TFOprogramie::tr("Dziecko słucha liczby i wybiera klawisz z tyloma kształtami, ile wynosi liczba."),
        TFOprogramie::tr("Najlepiej ćwiczyć razem z rodzicem lub nauczycielem, którzy w oknie"),
        TFOprogramie::tr("ustawień dobiorą liczbę klawiszy, kształty i nagrody do dziecka."),
        QString(),
        TFOprogramie::tr("Głos czytający liczby został zsyntetyzowany programem espeak-ng."),
        QString(),
        TFOprogramie::tr("Licencja: GNU General Public License w wersji 3 lub późniejszej (GPL-3.0-or-later)."),
    };
}

QStringList SplitAtBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // SkipEmptyParts drops the empty pieces that leading, trailing or doubled blanks would give,
    // so "  -a  b " yields just "-a" and "b".
    return text.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace

TFOprogramie::TFOprogramie(QWidget* parent)
    : QDialog(parent),
      Button1(new QPushButton(this)),
      Memo1(new QPlainTextEdit(this)),
      Image1(new QLabel(this)),
      LWebLink(new QLabel(this)),
      showError_(ShowErrorBox) {
    setWindowTitle(tr("  O programie..."));
    // Same size on every screen: the box is not scaled.
    setFixedSize(671, 357);

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(tr("OK"));
    Button1->setGeometry(277, 318, 111, 28);
    Button1->setFont(SansSerif(11, true));
    connect(Button1, &QPushButton::clicked, this, &TFOprogramie::Button1Click);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(24, 8, 616, 216);
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setFont(Tahoma(13));
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(MemoLines().join(QLatin1Char('\n')));
    setTabOrder(Button1, Memo1);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(308, 239, 49, 40);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAutoFillBackground(false);
    const qreal ratio = devicePixelRatioF();
    // The logo is scaled to the label's size in device pixels and then tagged with the ratio, so
    // it draws sharp at 49x40 logical pixels; at ratio 2 the pixmap is 98x80.
    QPixmap logo = Logo().pixmap(QSize(150, 150)).scaled(
        Image1->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(ratio);
    Image1->setPixmap(logo);
    Image1->installEventFilter(this);

    LWebLink->setObjectName(QStringLiteral("LWebLink"));
    LWebLink->setGeometry(275, 282, 115, 23);
    LWebLink->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont linkFont = LWebLink->font();
    linkFont.setPixelSize(19);
    linkFont.setUnderline(true);
    LWebLink->setFont(linkFont);
    QPalette linkPalette = LWebLink->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    LWebLink->setPalette(linkPalette);
    LWebLink->installEventFilter(this);
    // The link takes the focus by Tab, after OK; Enter or Space opens it.
    LWebLink->setFocusPolicy(Qt::TabFocus);
    // A second setTabOrder from Button1 puts the link between OK and Memo1, so Tab goes OK, link,
    // text.
    setTabOrder(Button1, LWebLink);

    // HelpPage only changes a local pomoc.html address; a web address passes through unchanged.
    SetWebAddress(HelpPage(HomepageAddress(QStringLiteral(DROBINEK_HOMEPAGE))));
    Button1->setFocus();
    AddDialogRing(this);
}

void TFOprogramie::SetTitleLine(const QString& line) {
    // Selecting to the end of the first block and inserting replaces its old text, so a repeated
    // call does not add to the title.
    QTextCursor cursor(Memo1->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
}

QIcon TFOprogramie::Logo() {
    InitLogoResource();
    return QIcon(kLogoPath);
}

void TFOprogramie::SetWebAddress(const QString& address) {
    webAddress_ = address;
    Image1->setToolTip(address);
    LWebLink->setText(LinkCaption(address));
    LWebLink->setAccessibleName(LinkCaption(address));
    LWebLink->setAccessibleDescription(address);
}

QString TFOprogramie::BuildParams(const QString& templ, const QString& address) {
    QString params = templ;
    const qsizetype pos = params.indexOf(QStringLiteral("%s"));
    if (pos >= 0)
        params.replace(pos, 2, address);
    else
        params.prepend(address);
    return params;
}

QStringList TFOprogramie::BuildArguments(const QString& templ, const QString& address) {
    const qsizetype pos = templ.indexOf(QStringLiteral("%s"));
    const QString before = pos >= 0 ? templ.left(pos) : QString();
    // Without "%s", the whole template counts as the text after the address, which matches
    // BuildParams putting the address first.
    const QString after = pos >= 0 ? templ.mid(pos + 2) : templ;

    QStringList args = SplitAtBlanks(before);
    QStringList rest = SplitAtBlanks(after);
    // Template text that touches the address belongs to the same argument.
    QString withAddress = address;
    // For example, "--url=%s --new" with the address "a b" gives "--url=a b" and "--new": the
    // address is not split, and "--url=" touches it while " --new" does not.
    if (!before.isEmpty() && !before.back().isSpace() && !args.isEmpty())
        withAddress.prepend(args.takeLast());
    if (!after.isEmpty() && !after.front().isSpace() && !rest.isEmpty())
        withAddress.append(rest.takeFirst());
    args << withAddress << rest;
    return args;
}

QString TFOprogramie::LinkCaption(const QString& address) {
    const QUrl url(address);
    // Both checks are needed: a "file" URL with a host is not isLocalFile, yet it still gets the
    // help caption.
    if (url.isLocalFile() || url.scheme() == QLatin1String("file"))
        return tr("pomoc");
    const QString host = url.host();
    // An address with no host, such as plain text that is not a URL, is shown whole.
    return host.isEmpty() ? address : host;
}

QString TFOprogramie::HelpPage(const QString& address) {
    const QUrl url(address);
    if (!url.isLocalFile()) return address;
    const QFileInfo page(url.toLocalFile());
    //: The help page's file in this language, beside the Polish pomoc.html.
    const QString own = tr("pomoc.html");
    // The address is kept when the file is not pomoc.html, when the language has no name of its
    // own for the page, or when the translated name contains a path.
    if (page.fileName() != QLatin1String("pomoc.html") || own == page.fileName() || own.contains(QLatin1Char('/')))
        return address;
    const QFileInfo translated(page.dir(), own);
    // A missing translated page falls back to the Polish one rather than giving a dead link.
    return translated.isFile() ? QUrl::fromLocalFile(translated.absoluteFilePath()).toString() : address;
}

TFOprogramie::Browser TFOprogramie::DefaultBrowser() {
    // findExecutable returns an empty path when xdg-open is not on PATH, which is the "none known"
    // case in Browser.
    return {QStandardPaths::findExecutable(QStringLiteral("xdg-open")), QStringLiteral("%s")};
}

void TFOprogramie::Button1Click() { close(); }

void TFOprogramie::Image1Click() {
    const std::optional<QString> problem = OpenWebAddress(webAddress_);
    // No value means the page opened; an empty string still shows the main message, just without
    // the detail.
    if (!problem) return;
    QString text = tr("Nie można otworzyć strony\n%1").arg(webAddress_);
    if (!problem->isEmpty()) text += QStringLiteral("\n\n") + *problem;
    showError_(this, text);
}

void TFOprogramie::LinkClick() {
    // The gate decides whether the callback runs, so opening the page may never happen.
    if (gate_)
        gate_->Run(this, [this] { Image1Click(); });
    else
        Image1Click();
}

void TFOprogramie::Image1MouseEnter() { Image1->setCursor(Qt::PointingHandCursor); }
void TFOprogramie::Image1MouseLeave() { Image1->unsetCursor(); }
void TFOprogramie::LWebLinkMouseEnter() { LWebLink->setCursor(Qt::PointingHandCursor); }
void TFOprogramie::LWebLinkMouseLeave() { LWebLink->unsetCursor(); }

void TFOprogramie::keyPressEvent(QKeyEvent* event) {
    if (IsPlainEscape(event)) return event->accept();
    QDialog::keyPressEvent(event);
}

bool TFOprogramie::eventFilter(QObject* watched, QEvent* event) {
    // Only the logo and the link are handled here; events for any other watched object go straight
    // to QDialog.
    if (watched == Image1 || watched == LWebLink) {
        const bool image = watched == Image1;
        switch (event->type()) {
        case QEvent::Enter:
            image ? Image1MouseEnter() : LWebLinkMouseEnter();
            break;
        case QEvent::Leave:
            image ? Image1MouseLeave() : LWebLinkMouseLeave();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A frame marks the focused link.
            if (!image) LWebLink->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain
                                                                                 : QFrame::NoFrame);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Only the link reacts to keys; returning true keeps the press from also reaching the
            // dialog, such as a default button.
            if (!image && IsPressKey(key)) {
                LinkClick();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* label = static_cast<QWidget*>(watched);
            // The release must fall inside the label, so a press that is dragged off before
            // release opens nothing.
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
                LinkClick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace drobinek
