#pragma once
// The crossings' two small dialogs: the fault-place window "Usterka SSP",
// from which the telephone dialogue takes the crossing a fault is reported
// at, and the RASP-UZK terminal's confirmation window, shown without
// waiting, whose "Dalej" confirms the terminal's pending command.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "app/CrossingDialogChoices.h"

class Form9 : public QDialog {
    Q_OBJECT
public:
    explicit Form9(QWidget* parent = nullptr);

    // Fills the list, shows the window modally and gives the chosen entry;
    // nothing when none was chosen.
    std::optional<std::string> wybierz(const std::vector<std::string>& pozycje);
    QListWidget* lista() const { return lista_; }
    QPushButton* ok() const { return ok_; }

private:
    QListWidget* lista_;
    QPushButton* ok_;
};

class RASPForm : public QDialog {
    Q_OBJECT
public:
    // `potwierdzenie` is the terminal's confirmation flag, set by "Dalej".
    RASPForm(bool& potwierdzenie, QWidget* parent = nullptr);

    // Shows the terminal's three warning lines (497 x 81) and returns at once.
    void pokaz(const QImage& ostrzezenie);
    QPushButton* dalej() const { return dalej_; }
    QPushButton* anuluj() const { return anuluj_; }
    QLabel* obraz() const { return obraz_; }

private:
    bool& potwierdzenie_;
    QLabel* obraz_;
    QPushButton* dalej_;
    QPushButton* anuluj_;
};
