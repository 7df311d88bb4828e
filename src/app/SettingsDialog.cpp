/*
 * Builds the settings window and carries values both ways between its controls and the settings
 * object. pokaz() and wypelnij() copy settings into the controls, stan() gathers the controls into
 * one TStanDialogu, and ok() and zapamietaj() hand that over. The level bars bypass this path: a
 * move is applied at once through UstawPoziom(). Changes made by the user end in zmieniono(),
 * while pokazPoziom() moves a bar silently.
 */
#include "app/SettingsDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/QtUserInterface.h"

using nemb::TPoziom;
using nemb::TStanDialogu;

SettingsDialog::SettingsDialog(nemb::UstawieniaProgramu& ustawienia, std::filesystem::path plik, QWidget* parent)
    : QDialog(parent, Qt::Tool), ustawienia_(ustawienia), plik_(std::move(plik)) {
    setWindowTitle(QStringLiteral("Ustawienia"));
    auto* layout = new QVBoxLayout(this);

    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(new QLabel(QStringLiteral("Dyżurny ruchu:"), this));
    nazwisko_ = new QLineEdit(this);
    wiersz->addWidget(nazwisko_, 1);
    layout->addLayout(wiersz);

    potwTel_ = new QCheckBox(QStringLiteral("Potwierdzanie treści telefonogramu w oknie dialogowym"), this);
    bezzwlUsuwUst_ = new QCheckBox(QStringLiteral("Bezzwłoczne usuwanie usterek"), this);
    bezTelKoniec_ = new QCheckBox(QStringLiteral("Bez telefonogramu \"Koniec\""), this);
    bezPowtTel_ = new QCheckBox(QStringLiteral("Bez powtarzania telefonogramów"), this);
    for (QCheckBox* c : {potwTel_, bezzwlUsuwUst_, bezTelKoniec_, bezPowtTel_}) layout->addWidget(c);

    auto* zapis = new QHBoxLayout;
    zapisujStan_ = new QCheckBox(QStringLiteral("Zapisuj stan co:"), this);
    minuty_ = new QLineEdit(QStringLiteral("15"), this);
    minuty_->setMaximumWidth(60);
    zapis->addWidget(zapisujStan_);
    zapis->addWidget(minuty_);
    zapis->addWidget(new QLabel(QStringLiteral("min"), this));
    zapis->addStretch(1);
    layout->addLayout(zapis);

    // The order here is only the order on screen. Each bar is stored under its TPoziom value, and
    // stan() reads all four, so a level left out would leave a null pointer there.
    const std::pair<TPoziom, const char*> grupy[] = {{TPoziom::Usterki, "Usterki"},
                                                     {TPoziom::Opoznienia, "Opóźnienia"},
                                                     {TPoziom::Glosnosc, "Głośność"},
                                                     {TPoziom::RuchDod, "Ruch pociągów dodatkowych"}};
    for (const auto& [poziom, tytul] : grupy) {
        auto* grupa = new QGroupBox(QString::fromUtf8(tytul), this);
        auto* g = new QVBoxLayout(grupa);
        auto* s = new QSlider(Qt::Horizontal, grupa);
        s->setRange(0, 10);
        s->setPageStep(1);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(1);
        g->addWidget(s);
        layout->addWidget(grupa);
        suwaki_[static_cast<std::size_t>(poziom)] = s;
        // The connection outlives this array of groups, so the lambda holds its own copy of the
        // level.
        const TPoziom p = poziom;
        connect(s, &QSlider::valueChanged, this, [this, p](int v) {
            ustawienia_.UstawPoziom(p, v);
            emit zmieniono();
        });
    }

    auto* przyciski = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* zapamietaj = new QPushButton(QStringLiteral("Zapamiętaj"), this);
    przyciski->addStretch(1);
    przyciski->addWidget(ok);
    przyciski->addWidget(zapamietaj);
    layout->addLayout(przyciski);
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::ok);
    connect(zapamietaj, &QPushButton::clicked, this, &SettingsDialog::zapamietaj);
}

// Filling again on each call drops edits that were typed but not confirmed, even when the window
// is already open.
void SettingsDialog::pokaz() {
    wypelnij(ustawienia_.StanDialogu(), true);
    show();
    raise();
    activateWindow();
}

void SettingsDialog::wypelnij(const TStanDialogu& s, bool zSuwakami) {
    nazwisko_->setText(QString::fromStdString(s.Nazwisko));
    potwTel_->setChecked(s.PotwTel);
    bezzwlUsuwUst_->setChecked(s.BezzwlUsuwUst);
    bezTelKoniec_->setChecked(s.BezTelKoniec);
    bezPowtTel_->setChecked(s.BezPowtTel);
    zapisujStan_->setChecked(s.ZapisujStan);
    minuty_->setText(QString::fromStdString(s.Minuty));
    if (!zSuwakami) return;
    // The bars show the levels in force, so there is nothing to apply.
    pokazPoziom(TPoziom::Glosnosc, s.Glosnosc);
    pokazPoziom(TPoziom::Usterki, s.Usterki);
    pokazPoziom(TPoziom::RuchDod, s.RuchDod);
    pokazPoziom(TPoziom::Opoznienia, s.Opoznienia);
}

TStanDialogu SettingsDialog::stan() const {
    TStanDialogu s;
    s.Nazwisko = nazwisko_->text().toStdString();
    s.PotwTel = potwTel_->isChecked();
    s.BezzwlUsuwUst = bezzwlUsuwUst_->isChecked();
    s.BezTelKoniec = bezTelKoniec_->isChecked();
    s.BezPowtTel = bezPowtTel_->isChecked();
    s.ZapisujStan = zapisujStan_->isChecked();
    // The minutes go over as text, unparsed, so an empty entry reaches the settings as typed.
    s.Minuty = minuty_->text().toStdString();
    s.Glosnosc = suwak(TPoziom::Glosnosc)->value();
    s.Usterki = suwak(TPoziom::Usterki)->value();
    s.RuchDod = suwak(TPoziom::RuchDod)->value();
    s.Opoznienia = suwak(TPoziom::Opoznienia)->value();
    return s;
}

// The blocker keeps valueChanged from calling UstawPoziom() again and lifts on return; the bar
// still repaints. The slider clamps to its range, so 12 would show as 10.
void SettingsDialog::pokazPoziom(TPoziom poziom, int wartosc) {
    QSlider* s = suwak(poziom);
    if (s->value() == wartosc) return;
    QSignalBlocker blokada(s);
    s->setValue(wartosc);
}

// Only this button and "Zapamiętaj" hand over the text and check boxes. Closing the window by its
// frame leaves those edits unapplied, while bar moves are in force already.
void SettingsDialog::ok() {
    ustawienia_.ZatwierdzDialog(stan());
    emit zmieniono();
    close();
}

// The window stays open afterwards, unlike with OK. zmieniono() is emitted after a failed write
// too, so listeners read whatever the settings hold by then.
void SettingsDialog::zapamietaj() {
    try {
        ustawienia_.ZapamietajDialog(stan(), plik_);
    } catch (const std::exception& e) {
        QtUserInterface(this).ask("Ustawienia", e.what(), nemb::MessageButtons::Ok, nemb::MessageIcon::Error);
    }
    emit zmieniono();
}
