#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <array>
#include <cstdint>

#include "app/DopisywanyLog.h"
#include "app/TabPage.h"
#include "desk/qt/DeskWidget.h"

namespace nemb {
class HostTelefonu;
class HostRadia;
class HostRozkazow;
}
class WidokRadia;

// "Łączność": the telephone group with its key panel at the left and the
// train radio group with its panel at the right, sharing the page's width.
// Under the telephone's conversation log stand the four fields and the
// twenty phrase buttons; the page passes what the user does to the
// telephone and shows what the telephone says.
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
    // The same read from a box of the kind drawn by the style.
    QColor kolorTlaRysowany() const;

    // Joins the log, the fields and the buttons to the telephone.
    void pokazTelefon(nemb::HostTelefonu& telefon);
    // The telephone's log, fields or talk button changed.
    void odswiezTelefon();

    // Joins the radio's log, number field and command buttons to the radio.
    void pokazRadioTelefon(nemb::HostRadia& radio);
    void pokazRozkazy(nemb::HostRozkazow& rozkazy);
    // The radio's log or number field changed.
    void odswiezRadio();
    WidokRadia* radio() const { return widokRadia_; }

    QTextEdit* logTelefonu() const { return log_; }
    QLineEdit* pole(int i) const { return pola_[static_cast<std::size_t>(i)]; }
    QPushButton* przycisk(int akcja) const { return przyciski_[static_cast<std::size_t>(akcja)]; }

protected:
    void ulozObszar() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void dopiszLog();

    QGroupBox* telefon_;      // GroupBox1
    QGroupBox* radio_;        // GroupBox2
    QScrollArea* klawisze_;   // ScrollBox1, the telephone keys
    QWidget* pulpitRadia_ = nullptr;
    QTextEdit* log_;          // RichEdit1
    std::array<QLabel*, 4> etykiety_{};
    std::array<QLineEdit*, 4> pola_{};          // Edit1..Edit4
    std::array<QPushButton*, 20> przyciski_{};  // by action
    nemb::HostTelefonu* tel_ = nullptr;
    DopisywanyLog dopisywany_;
    WidokRadia* widokRadia_;  // the radio's log, field and buttons
};
