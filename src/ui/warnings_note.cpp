/*
 * Shows a one-line rich-text note in a container when this run has written warnings to a log file,
 * and hides it otherwise. ShowWarningsNote finds the label by object name among the container's
 * direct children and makes it only the first time, so repeated calls reuse one label. Each call
 * drops the earlier link connection and key filter before wiring new ones, so a click, Enter or
 * Space calls the latest `open` once with the file's path.
 */
#include "warnings_note.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QWidget>

#include "log/warnings.h"
#include "settings/text.h"
#include "tlumaczenia.h"

namespace drobinek {

namespace {

// Enter, keypad Enter or Space on the note open the file, as a click on its link does
// (the label alone opens a link from the keyboard only once Tab has stepped onto it).
class OpenOnKey final : public QObject {
public:
    // Parented to the note, so the filter dies with it and can be found again among its direct
    // children.
    OpenOnKey(QLabel* note, std::function<void()> open) : QObject(note), open_(std::move(open)) {
        note->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Keypad Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter or
        // Shift+Space pass through untouched.
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Space) return false;
        if (open_) open_();
        // Consuming the key keeps the label from also handling it.
        return true;
    }

private:
    std::function<void()> open_;
};

}  // namespace

void OpenWithSystem(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QLabel* ShowWarningsNote(QWidget& container, const QRect& place, std::function<void(const QString&)> open) {
    // The object name, searched among direct children only, is how later calls find the same
    // label.
    auto* note = container.findChild<QLabel*>(QStringLiteral("LUwagi"), Qt::FindDirectChildrenOnly);
    const int count = WarningsWritten();
    const QString path = QString::fromStdString(WarningsFile());
    // Returns null here when no note was ever made.
    if (count == 0 || path.isEmpty()) {
        if (note) note->hide();
        return note;
    }
    if (!note) {
        note = new QLabel(&container);
        note->setObjectName(QStringLiteral("LUwagi"));
        note->setTextFormat(Qt::RichText);
        note->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        note->setFocusPolicy(Qt::StrongFocus);
    }
    // Without this disconnect and delete, every call would add a handler and one click would open
    // the file once per earlier call.
    QObject::disconnect(note, &QLabel::linkActivated, nullptr, nullptr);
    delete note->findChild<OpenOnKey*>(QString(), Qt::FindDirectChildrenOnly);
    const auto openIt = [open = std::move(open), path] {
        if (open) open(path);
    };
    QObject::connect(note, &QLabel::linkActivated, note, [openIt](const QString&) { openIt(); });
    new OpenOnKey(note, openIt);  // owned by the note
    // Escaped because it goes into rich text; the accessible names take the plain full path.
    const QString name = QFileInfo(path).fileName().toHtmlEscaped();
    if (KodTekstow() == QLatin1String("pl")) {
        // Polish agrees with the number as it always has; another language takes its
        // plural forms from its translation.
        const QString uwagi = QString::fromStdString(std::string(PolishPlural(count, "uwagę", "uwagi", "uwag")));
        note->setText(QStringLiteral("Program zapisał %1 %2 dla dorosłych w pliku <a href=\"log\">%3</a>.")
                          .arg(count)
                          .arg(uwagi, name));
        note->setAccessibleName(QStringLiteral("Program zapisał %1 %2 w pliku %3").arg(count).arg(uwagi, path));
    } else {
        note->setText(QCoreApplication::translate(
                          "WarningsNote", "Program zapisał %n uwag dla dorosłych w pliku <a href=\"log\">%1</a>.",
                          nullptr, count)
                          .arg(name));
        note->setAccessibleName(
            QCoreApplication::translate("WarningsNote", "Program zapisał %n uwag w pliku %1", nullptr, count).arg(path));
    }
    note->setAccessibleDescription(QCoreApplication::translate("WarningsNote", "Enter otwiera plik"));
    note->setToolTip(path);
    note->setGeometry(place);
    note->show();
    return note;
}

}  // namespace drobinek
