#pragma once
// The fault-place window "Usterka SSP", from which the telephone dialogue
// takes the crossing a fault is reported at. (The RASP-UZK terminal's
// confirmation window lives with its page, RaspPage.)
#include <QDialog>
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
