// "Kto gra?": the first window when children have been added.  Each child's picture,
// large, with the name under it, and "Gość" (the shared settings, nothing recorded).
// A click, the keyboard (arrows or Tab, then Space or Enter) or the switch scan picks.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "children/children.h"
#include "engine/scanner.h"
#include "engine/timer.h"
#include "settings/ustawienia.h"

namespace drobinek {

class SwitchKeys;

// One choice: a picture (none: the guest's figure) with the name under it.  Its text,
// and so its name for screen readers, is the child's name.
class ChildButton final : public QPushButton {
public:
    ChildButton(const QString& name, std::optional<Picture> picture, int side, QWidget* parent);
    std::optional<Picture> picture() const { return picture_; }
    // The scan's highlight: a thick orange ring.
    void SetHighlighted(bool on);
    bool Highlighted() const { return highlighted_; }
    // The name as painted under the picture: in a smaller font where the whole name
    // would not fit, cut with "…" only where even the smallest is too wide.
    QFont NameFont() const;
    QString ShownName() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<Picture> picture_;
    bool highlighted_ = false;
};

class KtoGra final : public QDialog, private ScanView {
    Q_DECLARE_TR_FUNCTIONS(KtoGra)

public:
    // The child's id; empty for the guest.
    using Picked = std::function<void(const std::string& id)>;
    // `settings` (the shared ones: scanning and its step) outlives the window.
    // `timers`: the scan's; the event loop's when empty.
    KtoGra(TUstawienia& settings, const std::vector<Child>& children, Picked picked, QWidget* parent = nullptr,
           TimerFactory timers = {});
    ~KtoGra() override;

    // The choices: the children in their order, then the guest.
    const std::vector<ChildButton*>& Buttons() const { return buttons_; }
    const Scanner& scanner() const { return *scan_; }
    // Escape closes the window only when it may be closed without a pick (when it was
    // opened from the game; at the start the program has nothing else to show).
    void SetEscapeCloses(bool on) { escapeCloses_ = on; }

protected:
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    // The arrows, Home and End move among the pictures as they stand on the screen
    // (a button alone would treat them as Tab).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pick(int i);
    bool Move(int key);  // true when `key` moved the focus
    int ScanCount() const override { return static_cast<int>(buttons_.size()); }
    bool ScanEnabled(int) const override { return true; }
    void ScanHighlight(int i) override;
    void ScanPick(int i) override { Pick(i); }

    std::vector<std::string> ids_;
    std::vector<ChildButton*> buttons_;
    Picked picked_;
    int columns_ = 1;
    bool escapeCloses_ = false;
    std::unique_ptr<Scanner> scan_;
    SwitchKeys* switches_ = nullptr;
    Subscription scanChanged_;
};

}  // namespace drobinek
