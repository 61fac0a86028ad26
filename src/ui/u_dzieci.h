// The window "Dzieci": an adult adds, renames and removes the children who play, each
// with a first name and a picture.  Removing asks first, saying that the child's
// settings and results go too.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "children/children.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace drobinek {

class TFDzieci final : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TFDzieci)

public:
    // A yes-or-no question to the adult (true: yes); a message to the adult.  By
    // default message boxes; tests answer themselves.
    using Ask = std::function<bool(const QString& question)>;
    using Tell = std::function<void(const QString& text)>;
    // `children` outlives the window.
    TFDzieci(Children& children, QWidget* parent = nullptr, Ask ask = {}, Tell tell = {});

    // Called after each change of the list: the id of the child added, changed or
    // removed.
    void SetOnChanged(std::function<void(const std::string& id)> f) { onChanged_ = std::move(f); }

    // The buttons' actions: a new child from the name and the picture, the selected
    // child renamed (and its picture changed), the selected child removed (after the
    // question).
    void Add();
    void Change();
    void Remove();

    QListWidget* list() const { return list_; }
    QLineEdit* nameField() const { return name_; }
    QLabel* note() const { return note_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* removeButton() const { return remove_; }
    // The picture chosen (always one).
    Picture ChosenPicture() const;
    void ChoosePicture(Picture p);

private:
    void Fill(const std::string& select);
    void Selected();
    std::string SelectedId() const;
    // Shows the outcome: a name's problem under the field, a file's failure in a box.
    bool Shown(const ChildrenOutcome& o);

    Children& children_;
    Ask ask_;
    Tell tell_;
    std::function<void(const std::string&)> onChanged_;
    QListWidget* list_;
    QLineEdit* name_;
    QButtonGroup* pictures_;
    QLabel* note_;
    QPushButton* add_;
    QPushButton* change_;
    QPushButton* remove_;
};

}  // namespace drobinek
