// The settings dialog: edits the one settings record live.
//
// Every control shows one field of the record.  A user action writes its field at
// once; a change of the record made anywhere (the plus and minus rules, the defaults,
// a restore, the reward check) comes back through the record's change notification
// and is shown at once.  The controls are found by their object names ("BPlus",
// "CBNoRepeat", "RGPronounce", ...).
//
// One table in u_parametry.cpp (`kKontrolki`) describes every control: its name, kind,
// group box, row and column on screen, design place, caption, font, the field it
// shows and its handlers.  The dialog is built, wired and shown from it, and its tab
// order follows the rows and columns: row by row, left to right, a group box's
// controls together, a group of choices one stop (the arrow keys move inside it).
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <cstddef>
#include <functional>
#include <memory>

#include "settings/ustawienia.h"
#include "ui/appearance.h"

namespace drobinek {

class TFParametry : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TFParametry)

public:
    // Shows a refusal (M1, M2, M3) in a modal box titled "Drobinek - Komunikat".
    using ShowMessage = std::function<void(QWidget* parent, const QString& text)>;
    // Shows an error in a modal box with the toolkit's error title and icon.
    using ShowError = std::function<void(QWidget* parent, const QString& text)>;

    // mainWindow: placed relative to it on every show.  bDalejClick: the main window's
    // next question, called by OK.  shoutAvailable: whether the shout file exists.
    TFParametry(TUstawienia& ustawienia, QWidget* mainWindow, std::function<void()> bDalejClick,
                std::function<bool()> shoutAvailable);
    ~TFParametry() override;

    // The real boxes are the defaults; tests put readers in their place.
    void SetShowMessage(ShowMessage f) { showMessage_ = std::move(f); }
    void SetShowError(ShowError f) { showError_ = std::move(f); }
    static void DefaultShowMessage(QWidget* parent, const QString& text);
    // Keeping the settings ("Zapamiętaj ustawienia"): `zapisz` is called when the dialog
    // closes by OK or by its title bar while the option is on; `usun` (which keeps only
    // the adults' standing decisions) when the user switches the option off and when
    // the dialog closes with it off.  Neither is called when not given.
    void SetPamiec(std::function<void()> zapisz, std::function<void()> usun) {
        zapisz_ = std::move(zapisz);
        usun_ = std::move(usun);
    }

    // A failed save of the settings file: shown through the error box, at most once
    // for each opening of the dialog (a save at unticking and one at closing may both
    // fail).
    void ReportSaveFailure(const QString& text);

    // Asked each time the dialog opens: a problem with the results for the adult (empty:
    // none), shown once through the error box when the dialog is on the screen.
    void SetResultsProblem(std::function<QString()> f) { resultsProblem_ = std::move(f); }

    // The text of the missing-shout error.
    static QString BrakPlikuText();

    // Handlers, named after their control and event.
    void FormShow();
    void ENPLiczbaChange();   // a watched control changed its value
    void CBZeroChange();
    void CBPoziomAutomatycznyChange();  // greys what the ladder sets, then as a watched control
    void CBNoRepeatEnter();   // the focus entered CBNoRepeat
    void RBOkrzykMouseUp();   // a mouse button was released over RBOkrzyk
    void RBOkrzykChosen();    // the user checked RBOkrzyk: by the mouse, Space, an arrow key or assistive technology
    void BPlusClick();
    void BMinusClick();
    void BPlus1Click();
    void BMinus1Click();
    void BDomyslneClick();
    void BAnulujClick();
    void BOKClick();

    // Showing places the dialog 8 pixels right of and 33 below the main window's frame
    // (inside the screen's free area) before it appears.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Kontrolki;

    void Zbuduj();                  // creates the controls of the table in their design state
    void Polacz();                  // connects controls and record, as the table says
    void Pokaz(Pole pole);          // shows one field of the record in its control(s)
    void PokazWszystko();           // shows every field, Pronounce too
    void PokazKontrolke(std::size_t i);       // shows its field in the table's control i
    void Zmiana(std::size_t i, int value);    // control i changed to `value`: writes its field, runs its handler
    void PrzeliczPronounce();       // RGPronounce enabled iff CBGlos && CBZero
    // While CBPoziomAutomatyczny is checked the controls a rung sets are greyed (the
    // values they show stay in the record) and the ladder's limits enabled; otherwise
    // the other way round.  Each greyed one says why in its tooltip and its accessible
    // description.
    void PrzeliczPoziomAutomatyczny();
    void SprawdzOkrzyk();           // the shout chosen without its file: the error, back to applause
    void Odmowa(const EditResult& r);  // shows a refusal's message, if any

    TUstawienia& u_;
    QWidget* mainWindow_;
    std::function<void()> bDalejClick_;
    std::function<bool()> shoutAvailable_;
    ShowMessage showMessage_ = &TFParametry::DefaultShowMessage;
    ShowError showError_ = &ShowErrorBox;
    std::function<void()> zapisz_;
    std::function<void()> usun_;
    bool saveFailureShown_ = false;  // in this opening
    std::function<QString()> resultsProblem_;
    bool pokazuje_ = false;          // the controls are being set to the record's values
    std::unique_ptr<Kontrolki> k_;
    Subscription subscription_;  // ends with the dialog, whichever of dialog and record goes first
};

}  // namespace drobinek
