// The focus ring of a dialog, checked in its pixels: walked with Tab over every control
// that takes the focus, each must be surrounded by the whole ring (RingWidth(1.5) pixels
// of RingColour, nothing of it cut off by the dialog's edge), at least 3:1 against what
// those pixels show without the ring (WCAG's contrast of the focus indicator).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ui/focus_ring.h"

namespace drobinek::test {

// WCAG's relative luminance and contrast ratio.
inline double Luminance(QColor c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
inline double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline std::string Describe(const QWidget* w) {
    if (!w) return "(none)";
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " \"" +
           w->accessibleName().toStdString() + "\"";
}

// The ring around the dialog's focused control, checked in a screenshot of the dialog.
inline void ExpectRingAroundFocus(QDialog& dialog) {
    auto* ring = static_cast<FocusRing*>(dialog.findChild<QWidget*>(QStringLiteral("FocusRing")));
    ASSERT_NE(ring, nullptr) << "the dialog has no ring";
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ring->Shown()) << "the keyboard is in use: the ring shows";
    const int width = ring->Width();
    EXPECT_EQ(width, RingWidth(1.5));
    const QImage with = dialog.grab().toImage();
    ring->SetShown(false);
    const QImage without = dialog.grab().toImage();
    ring->SetShown(true);
    const QRect control(f->mapTo(&dialog, QPoint(0, 0)), f->size());
    const QRect outer = control.adjusted(-width, -width, width, width);
    EXPECT_TRUE(dialog.rect().contains(outer)) << Describe(f) << ": the ring is cut off by the dialog's edge";
    // In the screen's pixels; on a scaled screen the pixels the ring's edges cut in part
    // are left out.
    const qreal dpr = with.devicePixelRatio();
    const int edge = qFuzzyCompare(dpr, std::round(dpr)) ? 0 : 1;
    const auto device = [dpr](const QRect& r) {
        return QRect(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
                     QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
    };
    const QRect inner = device(control).adjusted(-edge, -edge, edge, edge);
    const QRect band = device(outer).adjusted(edge, edge, -edge, -edge);
    int wrong = 0, faint = 0, pixels = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            if (inner.contains(x, y) || !with.rect().contains(x, y)) continue;
            ++pixels;
            const QColor c = with.pixelColor(x, y);
            if (c.rgb() != RingColour().rgb()) ++wrong;
            if (Contrast(c, without.pixelColor(x, y)) < 3.0) ++faint;
        }
    EXPECT_GT(pixels, 0);
    EXPECT_EQ(wrong, 0) << Describe(f) << ": " << wrong << " of the ring's " << pixels << " pixels are not its colour";
    EXPECT_EQ(faint, 0) << Describe(f) << ": " << faint << " of the ring's " << pixels
                        << " pixels are below 3:1 against the dialog without the ring";
}

// Shows the dialog, turns the keyboard on with a Tab and checks the ring around every
// control Tab reaches until the focus comes round again.  Returns the controls seen.
inline std::vector<QWidget*> ExpectRingOnEveryControl(QDialog& dialog) {
    std::vector<QWidget*> seen;
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) {
        ADD_FAILURE() << "the dialog did not become active";
        return seen;
    }
    for (int i = 0; i < 40; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before ? before : &dialog, Qt::Key_Tab);
        QCoreApplication::processEvents();  // a focus moved by a queued call lands
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != &dialog) {
            ADD_FAILURE() << "Tab left the dialog: " << Describe(f);
            break;
        }
        if (std::find(seen.begin(), seen.end(), f) != seen.end()) break;
        seen.push_back(f);
        ExpectRingAroundFocus(dialog);
    }
    return seen;
}

}  // namespace drobinek::test
