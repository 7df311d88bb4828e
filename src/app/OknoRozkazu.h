#pragma once
// The blanks of written orders "O", "S" and "N": modal tool windows that
// show the host's blank, take what the signaller writes and give it back
// after "OK". They validate nothing; the host decides what is an order.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <functional>
#include <vector>

#include "comms/HostRozkazow.h"

class OknoRozkazu : public QDialog {
    Q_OBJECT
public:
    OknoRozkazu(nemb::TRodzajRozkazu rodzaj, nemb::HostRozkazow& host, QWidget* rodzic = nullptr);

    // Shows the host's blank under the header, modally; after "OK" the
    // blank holds what was written. True only for "OK".
    bool pokaz(const nemb::TNaglowekBlankietu& n);

    // The restriction rows of "S" and "N" fold away under their button.
    bool zwiniete() const { return zwiniete_; }
    void przelaczZwiniecie();
    // The blank's whole height, as tall as its printed form; the window is
    // lower where the screen is, its form then scrolls above the foot.
    int wysokoscBlankietu() const;
    QScrollArea* przewijanie() const { return przewijanie_; }
    // An archived order: "Zamknij" only, nothing can be changed.
    void tylkoDoOdczytu(bool tak);

    QPushButton* ok() const { return ok_; }
    QPushButton* anuluj() const { return anuluj_; }
    QPushButton* ograniczenia() const { return ograniczenia_; }
    // Controls by their names ("Edit1", "CheckBox9", "ComboBox1", "Memo1").
    QWidget* kontrolka(const char* nazwa) const;
    const QImage& pasek() const { return pasek_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct TBudowa;
    // The form's height and the foot below it, within the screen.
    void uloz();
    void wypelnijZBlankietu();
    void zapiszDoBlankietu();
    void rysujPasek(const std::string& seria);
    void strzezCombo(QComboBox* c);
    // A combo or spin box of the form.
    static bool wybor(const QObject* o);
    // The form's first field in tab order that takes the keyboard and is no
    // choice field (nor part of one).
    QWidget* pierwszePole() const;

    nemb::TRodzajRozkazu rodzaj_;
    QLabel* pociag_;       // Label1
    QLabel* miejsce_;      // place and time
    QLabel* dyzurny_;      // operator
    QLabel* obrazPaska_;   // Image1
    QPushButton* ok_;
    QPushButton* anuluj_;
    QPushButton* ograniczenia_ = nullptr;  // Button3
    QImage pasek_;
    bool zwiniete_ = false;
    std::vector<QWidget*> wiersze_;  // folded away on "S" and "N"
    QScrollArea* przewijanie_;
    QWidget* tresc_;  // the form above the foot
    std::string seria_;
    // Both directions between the blank and the controls.
    std::vector<std::function<void()>> doKontrolek_, zKontrolek_;
};
