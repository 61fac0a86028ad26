/*
 * Finds texts a window would show cut off or overlapping by measuring each widget's text with its
 * font and comparing it with the geometry its style and layout give it. TextOf works out, for a
 * label, button or group box, the room the style leaves for the text and the rectangle the text
 * takes inside that room. Check tests one widget on its own: layout minimum, text in its room,
 * menu bar items, plain text lines and table headers. UnfittedTexts runs Check over the top widget
 * and every descendant visible to it. It then compares each parent's direct children with one
 * another and with the parent, appending every finding as one line to a shared vector.
 */
#include "fits.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>

namespace drobinek::test {

namespace {

// The text as drawn: no mnemonic marks ("&Zamknij" shows "Zamknij", "&&" shows "&").
QString Shown(QString text) {
    // The double ampersand is parked as \x01 first, so the mnemonic removal below keeps the
    // literal ampersand: "A&&&B" becomes "A\x01&B", then "A\x01B", then "A&B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Width is the widest line; height is one line's height plus a line spacing for each further line,
// so three lines at height 15 and spacing 17 give 15 + 2*17 = 49.
QSize TextSize(const QFontMetrics& fm, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
    return {width, fm.height() + fm.lineSpacing() * static_cast<int>(lines.size() - 1)};
}

std::string Name(const QWidget& w) {
    // Falls back to the class name when the widget has no object name, so every report line names
    // something.
    const QString n = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    return n.toStdString();
}

std::string Describe(const QWidget& w, const QString& text) {
    QString t = text;
    // Newlines are written as backslash-n so each finding stays on one line.
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return Name(w) + " '" + t.toStdString() + "'";
}

std::string Px(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()) + " px"; }

// Fills a style option with the button's own state, text, icon and icon size, so subElementRect
// sees the button as it is painted.
QStyleOptionButton ButtonOption(const QAbstractButton& b) {
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    return opt;
}

// Where the widget draws its text, in its own coordinates, and the text (as shown);
// nullopt for a widget without a text of its own.
struct Text {
    QString text;
    QRect room;   // what the style gives the text
    QRect drawn;  // where the text itself stands inside the room
};

std::optional<Text> TextOf(const QWidget& w) {
    const QFontMetrics fm(w.font());
    // Aligns the measured text size inside the room for the widget's layout direction; a text
    // larger than the room sticks out of it, which Check's contains test then reports.
    const auto place = [&](const QString& t, const QRect& room, Qt::Alignment a) {
        const QSize size = TextSize(fm, t);
        return Text{t, room, QStyle::alignedRect(w.layoutDirection(), a, size, room)};
    };
    if (const auto* l = qobject_cast<const QLabel*>(&w)) {
        // Rich text is skipped, since its drawn size is not what plain font metrics give.
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return std::nullopt;
        // Ampersands are treated as mnemonics only when the label has a buddy; otherwise the text
        // is measured as written.
        const QString t = l->buddy() ? Shown(l->text()) : l->text();
        const int m = l->margin();
        // The margin is taken off every side of the contents rectangle, and the indent only off
        // the left.
        QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        if (l->indent() > 0) room.adjust(l->indent(), 0, 0, 0);
        if (l->wordWrap())  // the text takes the width and as many lines as it needs
            return Text{t, room, QRect(room.topLeft(), QSize(room.width(), l->heightForWidth(l->width()) - 2 * m))};
        return place(t, room, l->alignment());
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) {
        if (b->text().isEmpty()) return std::nullopt;
        const QStyleOptionButton opt = ButtonOption(*b);
        QStyle::SubElement part = QStyle::SE_PushButtonContents;
        Qt::Alignment align = Qt::AlignCenter;
        // Check boxes and radio buttons draw the text after their indicator, left-aligned; push
        // buttons centre it in the whole contents rectangle.
        if (qobject_cast<const QCheckBox*>(b)) part = QStyle::SE_CheckBoxContents, align = Qt::AlignLeft | Qt::AlignVCenter;
        if (qobject_cast<const QRadioButton*>(b))
            part = QStyle::SE_RadioButtonContents, align = Qt::AlignLeft | Qt::AlignVCenter;
        QRect room = b->style()->subElementRect(part, &opt, b);
        if (part == QStyle::SE_PushButtonContents) {
            // Half the button margin comes off each side, and an icon pushes the text right by its
            // width plus 4 px.
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 2;
            room.adjust(margin, 0, -margin, 0);
            if (!b->icon().isNull()) room.adjust(b->iconSize().width() + 4, 0, 0, 0);
        }
        return place(Shown(b->text()), room, align);
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(&w)) {
        if (g->title().isEmpty()) return std::nullopt;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // A checkable box has its check box in the option, so the style can place the label beside
        // it.
        if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The label's rectangle is made for the text; it is cut where the box ends.
        return Text{Shown(g->title()), label.intersected(g->rect()), label};
    }
    return std::nullopt;
}

// True only when w is the scroll area's own content widget, whose parent is the viewport and
// grandparent the area.
bool InScrollArea(const QWidget& w) {
    const QWidget* p = w.parentWidget();
    const QWidget* pp = p ? p->parentWidget() : nullptr;
    const auto* area = pp ? qobject_cast<const QScrollArea*>(pp) : nullptr;
    return area && area->widget() == &w;
}

void Check(const QWidget& w, std::vector<std::string>& out) {
    // A widget smaller than its layout needs squeezes its children over each other.
    if (const QLayout* l = w.layout()) {
        // For example, a 200x100 widget whose layout needs 220x90 is reported because 200 < 220,
        // even though its height suffices.
        const QSize least = l->totalMinimumSize();
        if (w.width() < least.width() || w.height() < least.height())
            out.push_back(Name(w) + ": " + Px(w.size()) + ", its layout needs " + Px(least));
    }
    if (const auto t = TextOf(w)) {
        const QSize need = t->drawn.size();
        // A word-wrapped label is judged by height alone, since its drawn rectangle always takes
        // the room's full width.
        if (const auto* l = qobject_cast<const QLabel*>(&w); l && l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                out.push_back(Describe(w, t->text) + ": wrapped text needs " + std::to_string(l->heightForWidth(l->width())) +
                              " px of height, has " + std::to_string(l->height()));
        } else if (!t->room.contains(t->drawn)) {
            out.push_back(Describe(w, t->text) + ": text " + Px(need) + " in " + Px(t->room.size()));
        }
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(&w)) {
        // Every item on the bar itself: none pushed into the bar's overflow.
        for (QAction* a : bar->actions())
            if (a->isVisible() && !bar->rect().contains(bar->actionGeometry(a)))
                out.push_back(Describe(w, a->text()) + ": the menu item does not fit the bar");
    }
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(&w)) {
        // A block laid out over more than one line has wrapped; a block without a layout is
        // skipped.
        for (QTextBlock b = e->document()->firstBlock(); b.isValid(); b = b.next())
            if (b.layout() && b.layout()->lineCount() > 1)
                out.push_back(Describe(w, b.text()) + ": the line wraps");
        // Any scroll range at all means some text lies outside the viewport.
        if (e->verticalScrollBar()->maximum() > 0 || e->horizontalScrollBar()->maximum() > 0)
            out.push_back(Name(w) + ": not every line shows");
    }
    if (const auto* table = qobject_cast<const QTableView*>(&w)) {
        const QHeaderView* h = table->horizontalHeader();
        const QFontMetrics fm(h->font());
        // The header margin is counted on both sides of the measured text width.
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // The visibility test sits in the loop condition, so a hidden header checks no section.
        for (int i = 0; h->isVisible() && i < h->count(); ++i) {
            const QString text = table->model()->headerData(i, Qt::Horizontal).toString();
            const QSize need = TextSize(fm, text) + QSize(2 * margin, 0);
            // Height is compared with the header as a whole, since all sections share its height.
            if (need.width() > h->sectionSize(i) || need.height() > h->height())
                out.push_back(Describe(w, text) + " header: text " + Px(need) + " in " +
                              Px(QSize(h->sectionSize(i), h->height())));
        }
    }
}

}  // namespace

std::vector<std::string> UnfittedTexts(const QWidget& top) {
    std::vector<std::string> out;
    Check(top, out);
    // findChildren searches recursively, so every descendant visible to top is checked, not only
    // direct children.
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&top)) continue;
        Check(*w, out);
    }
    // Texts reaching outside their parent or over a sibling's text.
    QList<const QWidget*> parents{&top};
    // Top and each of its descendants is taken in turn as the parent whose direct children are
    // compared.
    for (const QWidget* w : top.findChildren<QWidget*>()) parents.push_back(w);
    for (const QWidget* p : parents) {
        // Top is kept even when not shown itself, so a window not yet shown can still be checked.
        if (!p->isVisibleTo(&top) && p != &top) continue;
        std::vector<std::pair<const QWidget*, QRect>> texts;
        // Widgets a layout places never lie over each other, unless squeezed (a layer
        // laid over the others by hand, like the focus ring, is not the layout's).
        if (const QLayout* l = p->layout()) {
            std::vector<const QWidget*> placed;
            for (const QObject* o : p->children()) {
                const auto* w = qobject_cast<const QWidget*>(o);
                if (!w || w->isWindow() || !w->isVisibleTo(&top)) continue;
                // Only children the layout manages, or its menu bar, are compared; each is tested
                // against those placed before it, so a pair is reported once.
                if (l->indexOf(w) < 0 && l->menuBar() != w) continue;
                for (const QWidget* other : placed)
                    if (w->geometry().intersects(other->geometry()))
                        out.push_back(Name(*w) + ": over " + Name(*other));
                placed.push_back(w);
            }
        }
        for (const QObject* o : p->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(&top)) continue;
            const auto t = TextOf(*w);
            if (!t) continue;
            // The text rectangle is moved from the child's coordinates into the parent's by the
            // child's position.
            const QRect drawn = t->drawn.translated(w->pos());
            // A scroll area's content widget may be larger than its viewport, so it is not tested
            // against that parent.
            if (!InScrollArea(*w) && !p->rect().contains(drawn))
                out.push_back(Describe(*w, t->text) + ": reaches outside " + Name(*p));
            // Each text is compared only with the texts of earlier siblings, so an overlapping
            // pair is reported once.
            for (const auto& [other, rect] : texts)
                if (rect.intersects(drawn))
                    out.push_back(Describe(*w, t->text) + ": over the text of " + Name(*other));
            texts.emplace_back(w, drawn);
        }
    }
    return out;
}

}  // namespace drobinek::test
