#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <vector>

#include "shell/Debugowanie.h"
#include "shell/Station.h"

// The debug window "Debugowanie", kept above the main window: consists
// placed, removed and re-railed by hand, passages confirmed, the filtered
// log with its switches, the engine's main loop unlocked, and the picture
// of one module's inner state, which can be saved as a bitmap file.
class DebugWindow : public QDialog {
    Q_OBJECT
public:
    // Binds the station's debug phase and new log lines to the window; the
    // owner unbinds them before the station goes.
    DebugWindow(nemb::Station& stacja, nemb::UserInterface& ui, QWidget* parent = nullptr);
    // Menu "Debugowanie...": the check boxes from the logging switch and the
    // engine's debug mode, then shown.
    void pokaz();
    // Rebuilds the memo from the whole log under the filter.
    void odbudujLog();
    // The phase "debug" while the window is shown: the chosen module's picture.
    void rysujObraz();
    // A press in the terrain view at the world point (x, y), while shown:
    // "tn:" and "d:" get the nearest track and the distance along it.
    void wcisnietoWTerenie(float x, float y);

    QLineEdit* nazwa() const { return nazwa_; }
    QLineEdit* tor() const { return tor_; }
    QLineEdit* odleglosc() const { return odl_; }
    QLineEdit* filtr() const { return filtr_; }
    QPlainTextEdit* log() const { return log_; }
    QGroupBox* logowanie() const { return logowanie_; }
    QGroupBox* moduly() const { return moduly_; }
    QScrollArea* przewijanie() const { return przewijanie_; }
    QRadioButton* modul(int i) const { return radia_[static_cast<std::size_t>(i)]; }
    QLineEdit* plik() const { return plik_; }
    QPushButton* zrzut() const { return zrzut_; }
    const QImage& obraz() const { return obraz_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void utworzSklady();
    void utworzLogowanie();
    void utworzModuly();
    // The groups' sizes from the window's.
    void rozmiesc();
    nemb::TPolaSkladu pola() const;
    // Runs a button's action; its error goes to the user as the program's
    // default handler would show it.
    void wykonaj(const std::function<void()>& f);
    void zapiszObraz();

    nemb::Station& st_;
    nemb::UserInterface& ui_;
    nemb::TDebugowanie d_;
    std::vector<nemb::TModulDebugowania> modulyStacji_;
    QGroupBox *sklady_ = nullptr, *logowanie_ = nullptr, *moduly_ = nullptr;
    QLineEdit *nazwa_ = nullptr, *sklad_ = nullptr, *tor_ = nullptr, *odl_ = nullptr, *filtr_ = nullptr;
    QCheckBox *manewr_ = nullptr, *odwr_ = nullptr, *loguj_ = nullptr, *debug_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    std::vector<QRadioButton*> radia_;
    QScrollArea* przewijanie_ = nullptr;
    QLabel* obrazModulu_ = nullptr;
    QLineEdit* plik_ = nullptr;
    QPushButton* zrzut_ = nullptr;
    QImage obraz_;
    bool wysrodkowane_ = false;
};
