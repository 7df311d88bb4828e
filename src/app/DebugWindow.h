#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "shell/Debugowanie.h"
#include "shell/Station.h"

// The debug window "Debugowanie", kept above the main window: consists
// placed, removed and re-railed by hand, passages confirmed, the filtered
// log with its switches, and the engine's main loop unlocked.
class DebugWindow : public QDialog {
    Q_OBJECT
public:
    DebugWindow(nemb::Station& stacja, nemb::UserInterface& ui, QWidget* parent = nullptr);
    // Menu "Debugowanie...": the check boxes from the logging switch and the
    // engine's debug mode, then shown.
    void pokaz();
    // Rebuilds the memo from the whole log under the filter.
    void odbudujLog();

    QLineEdit* nazwa() const { return nazwa_; }
    QLineEdit* filtr() const { return filtr_; }
    QPlainTextEdit* log() const { return log_; }

private:
    nemb::TPolaSkladu pola() const;
    // Runs a button's action; its error goes to the user as the program's
    // default handler would show it.
    void wykonaj(const std::function<void()>& f);

    nemb::Station& st_;
    nemb::UserInterface& ui_;
    nemb::TDebugowanie d_;
    QLineEdit *nazwa_, *sklad_, *tor_, *odl_, *filtr_;
    QCheckBox *manewr_, *odwr_, *loguj_, *debug_;
    QPlainTextEdit* log_;
};
