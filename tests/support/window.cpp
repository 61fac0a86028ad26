/*
 * Helpers for tests of the TFOperacje window. The target number is read from its label, and keys
 * are picked by whether their value matches it. A key is clicked at a point inside its face. A
 * whole layout is checked against a ScreenLayout, a key's visible shapes are ordered as a reader
 * would see them, and a window is saved as a PNG picture.
 */
#include "support/window.h"

#include <QDir>
#include <QPixmap>
#include <QSaveFile>
#include <QTest>
#include <algorithm>
#include <utility>

#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include "support/screens.h"
#include "ui/u_operacje.h"

namespace drobinek::test {

// toInt gives 0 when the label holds no number.
int Target(const TFOperacje& w) { return w.LLiczba().toInt(); }

// The first key, in keys() order, whose value equals the target; nullptr when none does.
TMojPanel* RightKey(const TFOperacje& w) {
    for (TMojPanel* k : w.keys())
        if (k->GetValue() == Target(w)) return k;
    return nullptr;
}

// The first key whose value differs from the target; nullptr when every key matches.
TMojPanel* WrongKey(const TFOperacje& w) {
    for (TMojPanel* k : w.keys())
        if (k->GetValue() != Target(w)) return k;
    return nullptr;
}

// Four pixels in from the bottom-right corner, so the click lands inside the key.
QPoint Face(const TMojPanel& k) { return {k.width() - 4, k.height() - 4}; }

void ClickFace(TMojPanel* k) { QTest::mouseClick(k, Qt::LeftButton, {}, Face(*k)); }

namespace {
QRect ToQRect(const Rect& r) { return {r.Left, r.Top, r.Width, r.Height}; }
}  // namespace

void ExpectLayout(const TFOperacje& w, const ScreenLayout& e) {
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(e.window.Left, e.window.Top));
    EXPECT_EQ(w.size(), QSize(e.window.Width, e.window.Height)) << "the height includes the menu bar";
    // ASSERT stops the check here, because the loop below indexes six keys.
    ASSERT_EQ(w.keys().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const TMojPanel* k = w.keys()[i];
        EXPECT_EQ(k->geometry(), QRect(45, e.keyTops[i], e.keyWidth, e.keyHeight)) << "key " << i + 1;
        EXPECT_EQ(k->Cyfra->pos(), QPoint(10, e.digitTop)) << "key " << i + 1;
        EXPECT_EQ(k->parentWidget(), w.klient());
        if (i > 0) {
            // QRect::bottom() is top + height - 1, so keys that touch pass and only overlapping
            // ones fail.
            EXPECT_LT(w.keys()[i - 1]->geometry().bottom(), k->geometry().top())
                << "keys " << i << " and " << i + 1 << " overlap";
        }
    }
    EXPECT_EQ(w.bDalej()->geometry(), ToQRect(e.bDalej));
    EXPECT_EQ(w.bGraj()->geometry(), ToQRect(e.bGraj));
    // The speaker is not clipped: it fits the inside of the replay button.
    QStyleOptionButton option;
    option.initFrom(w.bGraj());
    const QRect inside = w.bGraj()->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w.bGraj());
    EXPECT_LE(w.bGraj()->iconSize().width(), inside.width());
    EXPECT_LE(w.bGraj()->iconSize().height(), inside.height());
    EXPECT_GE(w.bGraj()->iconSize().width(), 1);
    EXPECT_EQ(w.NumberPlace(), QPoint(e.numberLeft, e.numberTop));
    EXPECT_EQ(w.NumberFont().pointSize(), e.numberPoints);
}

std::vector<int> ReadingOrder(const TMojPanel* k) {
    std::vector<int> v;
    for (int d = 0; d < 9; ++d)
        if (k->Shapy[static_cast<std::size_t>(d)]->GetSlot().visible) v.push_back(d);
    // Sorted by top, then by left: two slots with Top 10 are ordered by their Left.
    std::sort(v.begin(), v.end(), [k](int a, int b) {
        const Rect& ra = k->Shapy[static_cast<std::size_t>(a)]->SlotRect();
        const Rect& rb = k->Shapy[static_cast<std::size_t>(b)]->SlotRect();
        return std::pair(ra.Top, ra.Left) < std::pair(rb.Top, rb.Left);
    });
    return v;
}

bool SaveShot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("DROBINEK_ARTIFACTS", QDir::tempPath());
    if (!QDir().mkpath(dir)) return false;
    const QPixmap shot = w.grab();
    if (shot.isNull()) return false;
    QSaveFile file(QDir(dir).filePath(name));
    // QSaveFile replaces the file only on commit, so a failed save leaves no partial PNG.
    return file.open(QIODevice::WriteOnly) && shot.save(&file, "PNG") && file.commit();
}

}  // namespace drobinek::test
