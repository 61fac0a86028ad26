// Checks of the settings dialog shared by its offscreen and its real-screen tests:
// every text shown whole, and the tab stops in the order the screen shows them.
#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/focus_ring.h"

namespace drobinek::test {

namespace detail {

// The dialog's own controls: named, not the toolkit's parts of a control.
inline std::vector<QWidget*> Controls(const QWidget& dialog) {
    std::vector<QWidget*> out;
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->isVisibleTo(&dialog) && !IsFocusRing(w))
            out.push_back(w);
    return out;
}

inline QRect InDialog(const QWidget& dialog, const QWidget* w) {
    return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
}

}  // namespace detail

// Every text of the dialog that is not shown whole: a caption that does not fit its
// control (a label, a spin box or a box's title larger than its size hint allows; a
// check box's or radio button's text past its contents; a button's text and margins
// wider than the button), or that reaches under the border of the box it stands in; and
// every control of a box clear of the box's title.
// One line each; empty when every text is whole.
inline QStringList ClippedTexts(const QWidget& dialog) {
    QStringList out;
    for (QWidget* w : detail::Controls(dialog)) {
        const QFontMetrics fm(w->font());
        const QString name = w->objectName();
        QRect text;  // where the text is drawn, in w
        auto* ab = qobject_cast<QAbstractButton*>(w);
        if (ab && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
            QStyleOptionButton opt;
            opt.initFrom(ab);
            opt.text = ab->text();
            const QRect contents = w->style()->subElementRect(
                qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
            text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                       QSize(fm.horizontalAdvance(ab->text()), fm.height()), contents);
            if (!contents.contains(text)) out << name + QStringLiteral(": the text runs past its control");
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                       QSize(fm.horizontalAdvance(p->text()), fm.height()), w->rect());
            if (text.width() + margin > w->width() || text.height() > w->height())
                out << name + QStringLiteral(": the text and its margins are wider than the button");
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            const QSize hint = w->sizeHint();
            text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, hint, w->rect());
            if (hint.width() > w->width() || hint.height() > w->height())
                out << name + QStringLiteral(": size hint %1 x %2 in %3 x %4")
                                  .arg(hint.width())
                                  .arg(hint.height())
                                  .arg(w->width())
                                  .arg(w->height());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            text = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            if (fm.horizontalAdvance(g->title()) > text.width() || !g->rect().contains(text))
                out << name + QStringLiteral(": the title does not fit the box");
            for (QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisibleTo(g) && child->y() <= text.bottom())
                    out << child->objectName() + QStringLiteral(": under the title of ") + name;
        } else {
            continue;
        }
        // Not under the border of its box, nor past the window's edge.
        const QWidget* parent = w->parentWidget();
        const QRect inParent = text.translated(w->pos());
        if (qobject_cast<const QGroupBox*>(parent) && !parent->contentsRect().contains(inParent))
            out << name + QStringLiteral(": the text reaches under the border of ") + parent->objectName();
        if (!dialog.rect().contains(text.translated(w->mapTo(&dialog, QPoint(0, 0)))))
            out << name + QStringLiteral(": the text runs off the window");
    }
    return out;
}

// The dialog's texts drawn with the given hinting, as a desktop's font settings (or
// Windows, which hints fully) draw them: full hinting widens many texts by a few pixels.
inline void UseHinting(QWidget& dialog, QFont::HintingPreference hinting) {
    QFont f = dialog.font();
    f.setHintingPreference(hinting);  // the controls' own fonts leave the hinting to the window's
    dialog.setFont(f);
}

// The dialog's tab stops in the order the screen shows them: the controls that take
// the focus, each in the smallest group box that holds it on screen; a box's controls,
// and the boxes and controls of the window, row by row (a row: tops less than half a
// control's height apart), left to right in a row, a box's controls where the box
// stands.  The radio buttons that follow each other in one box are one stop, at the
// checked one.
inline std::vector<QWidget*> ScreenOrder(const QWidget& dialog) {
    const std::vector<QWidget*> all = detail::Controls(dialog);
    const auto box = [&](const QWidget* w) -> const QWidget* {
        const QRect r = detail::InDialog(dialog, w);
        const QWidget* best = &dialog;
        for (QWidget* g : all)
            if (g != w && qobject_cast<QGroupBox*>(g) && detail::InDialog(dialog, g).contains(r) &&
                (best == &dialog || detail::InDialog(dialog, best).contains(detail::InDialog(dialog, g))))
                best = g;
        return best;
    };
    const auto stop = [](const QWidget* w) {
        return w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
    };
    std::vector<QWidget*> out;
    const auto walk = [&](const auto& self, const QWidget* container) -> void {
        std::vector<QWidget*> items;
        for (QWidget* w : all)
            if (box(w) == container && (qobject_cast<QGroupBox*>(w) || stop(w))) items.push_back(w);
        const auto at = [&](const QWidget* w) { return detail::InDialog(dialog, w); };
        std::ranges::stable_sort(items, {}, [&](const QWidget* w) { return at(w).top(); });
        std::vector<std::vector<QWidget*>> rows;
        for (QWidget* w : items) {
            if (rows.empty()) {
                rows.emplace_back();
            } else {
                const QRect first = at(rows.back().front());
                if (at(w).top() - first.top() >= std::min(at(w).height(), first.height()) / 2) rows.emplace_back();
            }
            rows.back().push_back(w);
        }
        for (auto& row : rows) {
            std::ranges::stable_sort(row, {}, [&](const QWidget* w) { return at(w).left(); });
            for (QWidget* w : row) {
                if (qobject_cast<QGroupBox*>(w)) {
                    self(self, w);
                } else if (auto* rb = qobject_cast<QRadioButton*>(w); rb && !out.empty() &&
                           qobject_cast<QRadioButton*>(out.back()) && box(out.back()) == container) {
                    if (rb->isChecked()) out.back() = w;  // one stop: the checked choice
                } else {
                    out.push_back(w);
                }
            }
        }
    };
    walk(walk, &dialog);
    return out;
}

}  // namespace drobinek::test
