#include "pulpit.h"

#include "focus_ring.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QList>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "engine/miejsce.h"
#include "jedna_kopia.h"

namespace drobinek {

namespace {

const QString kPrzewijanie = QStringLiteral("przewijanie");

Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The window manager's frame around a shown window; none (all zero) before the first
// showing and without a window manager.
QMargins Ramka(const QWidget& w) {
    const QRect f = w.frameGeometry();
    const QRect g = w.geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Moves the dialog's controls into a scroll area that fills the dialog (the focus ring
// stays over it all); the tab order stays as it was.  The scroll area keeps the focused control in view as the focus
// moves: Tab, arrow keys and mnemonics all reach every control.
QScrollArea* Przewijanie(QDialog& d, QSize design) {
    QList<QWidget*> order;
    for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order.append(w);

    QList<QWidget*> controls;
    for (QObject* o : d.children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !IsFocusRing(w)) controls.append(w);

    auto* scroll = new QScrollArea(&d);
    scroll->setObjectName(kPrzewijanie);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("zawartosc"));
    content->setFixedSize(design);
    scroll->setWidget(content);
    // Inside the same window all the time, so nothing leaves the dialog's focus chain;
    // a control hidden on purpose stays hidden, the others show with the dialog.
    for (QWidget* w : controls) w->setParent(content);
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // Only a move inside the dialog scrolls: the focus it gets when it opens (on OK)
    // leaves the view at the top, where the first row is.  A control counts as in view
    // only with its focus ring around it: one whose edge touches the view's edge is
    // brought in as well (with the same 50-pixel margin as one out of view).
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll, content](QWidget* old, QWidget* now) {
        if (!now || !old || !content->isAncestorOf(now) || !content->isAncestorOf(old)) return;
        const int ring = RingWidth(1.5);
        const QRect r(now->mapTo(content, QPoint(0, 0)), now->size());
        const QRect seen(-content->pos(), scroll->viewport()->size());
        if (seen.contains(r.adjusted(-ring, -ring, ring, ring))) return;
        const QRect f = r.adjusted(-std::min(50, seen.width() / 2), -std::min(50, seen.height() / 2),
                                   std::min(50, seen.width() / 2), std::min(50, seen.height() / 2));
        const auto bring = [](QScrollBar* bar, int from, int to, int first, int last, int size) {
            if (to - from + 1 > size)
                bar->setValue((from + to) / 2 - size / 2);
            else if (to > last)
                bar->setValue(to - size + 1);
            else if (from < first)
                bar->setValue(from);
        };
        bring(scroll->horizontalScrollBar(), f.left(), f.right(), seen.left(), seen.right(), seen.width());
        bring(scroll->verticalScrollBar(), f.top(), f.bottom(), seen.top(), seen.bottom(), seen.height());
    });
    return scroll;
}

}  // namespace

bool WczytajTlumaczenieQt(QCoreApplication& app) {
    auto qt = std::make_unique<QTranslator>();
    if (!qt->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt.get()))
        return false;
    qt.release()->setParent(&app);  // lives as long as the application
    return true;
}

QRect ObszarEkranu(const QWidget& w) {
    const QScreen* s = w.screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
}

void UmiescDialog(QDialog& d, const QWidget& main, QPoint offset) {
    auto* scroll = d.findChild<QScrollArea*>(kPrzewijanie, Qt::FindDirectChildrenOnly);
    const QSize design = scroll ? scroll->widget()->size() : d.size();
    // The dialog's own frame once it has been shown; before that the main window's is
    // the best guess (the same window manager draws both).
    QMargins m = Ramka(d);
    if (m.isNull()) m = Ramka(main);
    Rect frame{0, 0, design.width() + m.left() + m.right(), design.height() + m.top() + m.bottom()};
    const Rect area = ToRect(ObszarEkranu(main));
    const auto place = [&] { return MiejsceDialogu(area, {main.x(), main.y()}, {offset.x(), offset.y()}, frame); };
    Rect at = place();
    // Cut along one axis only, the dialog makes room for that axis's scroll bar along
    // the other, where there is room for it.
    const int bar = d.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &d);
    if ((at.Height < frame.Height) != (at.Width < frame.Width)) {
        (at.Height < frame.Height ? frame.Width : frame.Height) += bar;
        at = place();
    }
    const QSize client(std::max(at.Width - m.left() - m.right(), 1), std::max(at.Height - m.top() - m.bottom(), 1));
    if (client != design && !scroll) scroll = Przewijanie(d, design);
    if (scroll) {
        d.setFixedSize(client);
        scroll->setGeometry(0, 0, client.width(), client.height());
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
    }
    d.move(at.Left, at.Top);
}

// The later start's guard (jedna_kopia.h) calls this on every system.
void NaPrzod(QWidget& main, const QString& token) {
    (void)token;  // see jedna_kopia.h: no environment change while threads run
    if (main.isMinimized()) main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    main.show();
    main.raise();
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = &main;
    front->raise();
    front->activateWindow();
}

}  // namespace drobinek
