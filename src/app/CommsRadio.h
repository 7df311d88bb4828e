#pragma once
// The train radio's half of the page "Łączność": its log, the number field
// and the command buttons in the group "Radiołączność pociągowa"; the
// panel "RADIO" stands among them, placed by the page.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTextEdit>
#include <array>
#include <cstdint>

#include "app/DopisywanyLog.h"
#include "comms/HostRadia.h"
#include "comms/HostRozkazow.h"

class WidokRadia : public QObject {
    Q_OBJECT
public:
    explicit WidokRadia(QGroupBox* grupa);

    // Joins the log, the field and the buttons to the radio.
    void pokaz(nemb::HostRadia& radio);
    // Joins the three written-order buttons to the orders.
    void pokazRozkazy(nemb::HostRozkazow& rozkazy);
    // The radio's log or number field changed.
    void odswiez();
    // The log is r2 x e2 at the group's top left; the field and the buttons
    // stand below it in two columns.
    void uloz(int r2, int e2);

    QTextEdit* log() const { return log_; }
    QLineEdit* numer() const { return numer_; }
    QPushButton* przycisk(nemb::TPolecenieRadiowe p) const { return przyciski_[static_cast<std::size_t>(p)]; }
    QPushButton* przyciskRozkazu(nemb::TRodzajRozkazu r) const { return rozkazy_[static_cast<std::size_t>(r)]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void dopiszLog();

    QTextEdit* log_;      // RichEdit2
    QLabel* etykieta_;    // Label20
    QLineEdit* numer_;    // Edit5
    std::array<QPushButton*, nemb::LiczbaPolecenRadiowych> przyciski_{};
    std::array<QPushButton*, 3> rozkazy_{};  // Button33..Button35: orders O, S, N
    nemb::HostRadia* radio_ = nullptr;
    DopisywanyLog dopisywany_;
};
