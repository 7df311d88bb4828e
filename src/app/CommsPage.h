#pragma once
#include <QGroupBox>
#include <QScrollArea>

#include "app/TabPage.h"
#include "desk/qt/DeskWidget.h"

// "Łączność": the telephone group with its key panel at the left and the
// train radio group with its panel at the right, sharing the page's width.
class CommsPage : public TabPage {
    Q_OBJECT
public:
    explicit CommsPage(const Nazwy& nazwy, QWidget* parent = nullptr);

    // Shows the telephone keys and the radio panel; a desk the program
    // lacks the picture of gives nothing.
    nemb::DeskWidget* pokazKlawisze(nemb::TPulpit& pulpit);
    nemb::DeskWidget* pokazRadio(nemb::TPulpit& pulpit);
    // The colour the radio panel stands on, which its surround takes: the
    // inside of the radio's group box as the style draws it (a style may
    // shade it against the window's face).
    QColor kolorTla() const;

protected:
    void ulozObszar() override;

private:
    QGroupBox* telefon_;      // GroupBox1
    QGroupBox* radio_;        // GroupBox2
    QScrollArea* klawisze_;   // ScrollBox1, the telephone keys
    QWidget* pulpitRadia_ = nullptr;
};
