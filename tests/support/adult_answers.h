// Answers the adults' box from the keyboard while a test waits in a modal loop: each
// time the box is the modal window the next answer is typed into its field and Enter
// pressed ("Escape" presses Escape instead).  A box still open when the answers have run
// out is counted and closed; any other modal window is recorded by its object name (or
// its class for a message box) and closed, so the test never hangs.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ui/adult_gate.h"

namespace drobinek::test {

class AdultAnswers final : public QObject {
public:
    explicit AdultAnswers(QStringList answers) : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, &AdultAnswers::Tick);
        timer_.start(5);
    }

    int boxes = 0;            // adults' boxes seen
    int leftOpen = 0;         // boxes still open when the answers ran out
    QStringList opened;       // the other modal windows, in order
    QStringList sums;         // the question each box asked ("Ile to jest 14 + 17?")

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = dynamic_cast<AdultQuestion*>(modal)) {
            if (box != last_) {
                last_ = box;
                ++boxes;
                sums << box->Field()->accessibleDescription();
            }
            if (answers_.isEmpty()) {
                ++leftOpen;
                box->reject();
                return;
            }
            const QString answer = answers_.takeFirst();
            if (answer == QLatin1String("Escape")) {
                QTest::keyClick(box->Field(), Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(box->Field(), answer);
            QTest::keyClick(box->Field(), Qt::Key_Return);
            return;
        }
        opened << (qobject_cast<QMessageBox*>(modal) ? QStringLiteral("QMessageBox") : modal->objectName());
        modal->close();
    }

    QStringList answers_;
    QTimer timer_;
    QPointer<QWidget> last_;
};

}  // namespace drobinek::test
