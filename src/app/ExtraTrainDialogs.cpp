/*
 * Builds the two modal forms for extra trains and hands their contents to a check supplied by the
 * caller. The constructor lays out the fields, `proponuj` may then fill in suggestions, and "OK"
 * runs `zatwierdz`, which packs the fields with `formularz`, calls the check and closes the dialog
 * only when no message comes back. The helpers at the top are shared by both forms, so lists,
 * buttons and refusals behave alike in each. Directions travel as list positions, everything else
 * as text or flags; nothing is parsed here.
 */
#include "app/ExtraTrainDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr const char* Tytul = "Ustalenie rozkładu jazdy";

// Both conversions go through UTF-8, so Polish letters survive the way to the fields and back.
QString qDodatkowe(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// Rows keep the order of `Kierunki`, so the chosen position is also the index of the direction
// there. Sorting or filtering the box would make the form name the wrong direction.
QComboBox* listaKierunkow(const nemb::TPolecenieDodatkowe& p, const char* nazwa, QWidget* rodzic) {
    auto* c = new QComboBox(rodzic);
    c->setObjectName(nazwa);
    for (const nemb::TKierunekDodatkowy& k : p.Kierunki) c->addItem(QString::fromUtf8(k.Nazwa));
    c->setCurrentIndex(0);
    return c;
}

// The category: a list to choose from, or a label with the fixed text.
QWidget* kategoria(const nemb::TPolecenieDodatkowe& p, const char* nazwaListy, const char* nazwaEtykiety,
                   QComboBox*& lista, QWidget* rodzic) {
    // With a fixed category `lista` is left untouched. The caller's pointer must therefore start
    // as null, which is how `wybranaKategoria` tells the label from the list. `Kategorie` must
    // hold at least one entry, since `front()` is read unchecked.
    if (!p.ListaKategorii) {
        auto* l = new QLabel(qDodatkowe(p.Kategorie.front() + " nr."), rodzic);
        l->setObjectName(nazwaEtykiety);
        return l;
    }
    lista = new QComboBox(rodzic);
    lista->setObjectName(nazwaListy);
    for (const std::string& k : p.Kategorie) lista->addItem(qDodatkowe(k));
    lista->setCurrentIndex(0);
    return lista;
}

// Falls back to the first category both when there is no list (a label was shown) and when the
// list has no current row.
std::string wybranaKategoria(const nemb::TPolecenieDodatkowe& p, const QComboBox* lista) {
    return lista && lista->currentIndex() >= 0 ? s(lista->currentText()) : p.Kategorie.front();
}

// A box without a current row reports -1; that becomes 0, so the form never carries a negative
// index. Position 2 stays 2.
int wybrany(const QComboBox* c) { return std::max(0, c->currentIndex()); }

void przyciski(QDialog* d, QGridLayout* uklad, int wiersz, const std::function<void()>& ok) {
    auto* rzad = new QHBoxLayout;
    auto* tak = new QPushButton(QStringLiteral("OK"), d);
    tak->setObjectName("Button1");
    tak->setDefault(true);
    auto* nie = new QPushButton(QStringLiteral("Anuluj"), d);
    nie->setObjectName("Button2");
    rzad->addStretch();
    rzad->addWidget(tak);
    rzad->addWidget(nie);
    uklad->addLayout(rzad, wiersz, 0, 1, 3);
    // The dialog is the context object of the connection, so `ok`, which captures the dialog,
    // cannot be called after the dialog is gone.
    QObject::connect(tak, &QPushButton::clicked, d, ok);
    QObject::connect(nie, &QPushButton::clicked, d, &QDialog::reject);
}

// A refusal is shown and keeps the dialog open; otherwise it is accepted.
bool zamknijGdyPoprawny(QDialog* d, nemb::UserInterface& ui, const std::optional<std::string>& blad) {
    // Here a value means failure: the optional holds the message to show, and an empty optional
    // means the contents passed.
    if (blad) {
        ui.inform(Tytul, *blad, nemb::MessageIcon::None);
        return false;
    }
    d->accept();
    return true;
}

QLineEdit* pole(const char* nazwa, QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    return e;
}

}  // namespace

// The order is kept by reference because `formularz` reads its categories again at "OK"; it must
// outlive the dialog. The check is moved in and must be callable, as `zatwierdz` calls it without
// testing it.
DialogPrzyjazdu::DialogPrzyjazdu(const nemb::TPolecenieDodatkowe& polecenie, Sprawdzenie sprawdz,
                                 nemb::UserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Tool), polecenie_(polecenie), sprawdz_(std::move(sprawdz)), ui_(ui) {
    setObjectName("Form12");
    setWindowTitle(QString::fromUtf8(Tytul));
    setModal(true);
    auto* u = new QGridLayout(this);
    auto* naglowek = new QLabel(QStringLiteral("Przyjazd"), this);
    naglowek->setObjectName("Label7");
    u->addWidget(naglowek, 0, 0, 1, 3);
    u->addWidget(new QLabel(QStringLiteral("z kier.:"), this), 1, 0);
    kierunek_ = listaKierunkow(polecenie, "ComboBox1", this);
    u->addWidget(kierunek_, 1, 1, 1, 2);
    // `kategoria` returns the widget for the layout and, only in the list case, also sets
    // `kategoria_`; the same holds for the return's row below.
    u->addWidget(kategoria(polecenie, "ComboBox3", "Label2", kategoria_, this), 2, 0);
    numer_ = pole("Edit1", this);
    u->addWidget(numer_, 2, 1, 1, 2);
    u->addWidget(new QLabel(QStringLiteral("godzina:"), this), 3, 0);
    godzina_ = pole("Edit2", this);
    u->addWidget(godzina_, 3, 1, 1, 2);
    zamkniety_ = new QCheckBox(QStringLiteral("jazda na zamknięty tor nr.:"), this);
    zamkniety_->setObjectName("CheckBox1");
    u->addWidget(zamkniety_, 4, 0, 1, 2);
    tor_ = pole("Edit3", this);
    tor_->setText(QStringLiteral("1"));
    u->addWidget(tor_, 4, 2);
    powrot_ = new QCheckBox(QStringLiteral("Powrót"), this);
    powrot_->setObjectName("CheckBox2");
    // A return is assumed until the user clears the box.
    powrot_->setChecked(true);
    u->addWidget(powrot_, 5, 0, 1, 3);
    u->addWidget(new QLabel(QStringLiteral("w kier.:"), this), 6, 0);
    kierunekPowrotu_ = listaKierunkow(polecenie, "ComboBox2", this);
    u->addWidget(kierunekPowrotu_, 6, 1, 1, 2);
    u->addWidget(kategoria(polecenie, "ComboBox4", "Label5", kategoriaPowrotu_, this), 7, 0);
    numerPowrotu_ = pole("Edit4", this);
    u->addWidget(numerPowrotu_, 7, 1, 1, 2);
    u->addWidget(new QLabel(QStringLiteral("godzina:"), this), 8, 0);
    godzinaPowrotu_ = pole("Edit5", this);
    u->addWidget(godzinaPowrotu_, 8, 1, 1, 2);
    przyciski(this, u, 9, [this] { zatwierdz(); });
}

// Replaces only the numbers and hours. Directions, categories and both check boxes keep their
// state, so calling it later overwrites what the user typed in these four fields.
void DialogPrzyjazdu::proponuj(const std::string& numer, const std::string& godzina, const std::string& numerPowrotu,
                               const std::string& godzinaPowrotu) {
    numer_->setText(qDodatkowe(numer));
    godzina_->setText(qDodatkowe(godzina));
    numerPowrotu_->setText(qDodatkowe(numerPowrotu));
    godzinaPowrotu_->setText(qDodatkowe(godzinaPowrotu));
}

// The values are matched by position, so their order must follow `TFormularzPrzyjazdu`; several
// neighbours are strings, and a swap would compile unnoticed. The return's fields are filled even
// when "Powrót" is clear, so the flag has to be consulted before they are used.
nemb::TFormularzPrzyjazdu DialogPrzyjazdu::formularz() const {
    return {wybrany(kierunek_),
            wybranaKategoria(polecenie_, kategoria_),
            s(numer_->text()),
            s(godzina_->text()),
            zamkniety_->isChecked(),
            powrot_->isChecked(),
            wybrany(kierunekPowrotu_),
            wybranaKategoria(polecenie_, kategoriaPowrotu_),
            s(numerPowrotu_->text()),
            s(godzinaPowrotu_->text())};
}

bool DialogPrzyjazdu::zatwierdz() { return zamknijGdyPoprawny(this, ui_, sprawdz_(formularz())); }

// Unlike the arrival form, this one reads the order only while it is being built and keeps no
// reference to it.
DialogOdjazdu::DialogOdjazdu(const nemb::TPolecenieDodatkowe& polecenie, Sprawdzenie sprawdz,
                             nemb::UserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Tool), sprawdz_(std::move(sprawdz)), ui_(ui) {
    setObjectName("Form13");
    setWindowTitle(QString::fromUtf8(Tytul));
    setModal(true);
    auto* u = new QGridLayout(this);
    auto* naglowek = new QLabel(QStringLiteral("Odjazd"), this);
    naglowek->setObjectName("Label1");
    u->addWidget(naglowek, 0, 0, 1, 3);
    u->addWidget(new QLabel(QStringLiteral("w kier.:"), this), 1, 0);
    kierunek_ = listaKierunkow(polecenie, "ComboBox1", this);
    u->addWidget(kierunek_, 1, 1, 1, 2);
    // The category is a free text field here, merely started with the first category, so the check
    // can receive a text that is not in `Kategorie`.
    kategoria_ = pole("Edit1", this);
    kategoria_->setText(qDodatkowe(polecenie.Kategorie.front()));
    u->addWidget(kategoria_, 2, 0);
    numer_ = pole("Edit2", this);
    u->addWidget(numer_, 2, 1, 1, 2);
    u->addWidget(new QLabel(QStringLiteral("godzina:"), this), 3, 0);
    godzina_ = pole("Edit3", this);
    u->addWidget(godzina_, 3, 1, 1, 2);
    u->addWidget(new QLabel(QStringLiteral("relacja końcowa:"), this), 4, 0);
    relacja_ = pole("Edit5", this);
    relacja_->setText(QStringLiteral("Ślemień"));
    u->addWidget(relacja_, 4, 1, 1, 2);
    przyciski(this, u, 5, [this] { zatwierdz(); });
}

// The category and the final destination keep their starting texts.
void DialogOdjazdu::proponuj(const std::string& numer, const std::string& godzina) {
    numer_->setText(qDodatkowe(numer));
    godzina_->setText(qDodatkowe(godzina));
}

// Matched by position as in the arrival form: four strings follow the direction's index, and their
// order matters.
nemb::TFormularzOdjazdu DialogOdjazdu::formularz() const {
    return {wybrany(kierunek_), s(kategoria_->text()), s(numer_->text()), s(godzina_->text()), s(relacja_->text())};
}

bool DialogOdjazdu::zatwierdz() { return zamknijGdyPoprawny(this, ui_, sprawdz_(formularz())); }
