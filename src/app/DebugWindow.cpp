#include "app/DebugWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DebugWindow::DebugWindow(nemb::Station& stacja, nemb::UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      st_(stacja),
      ui_(ui),
      d_(stacja.SRK1, stacja.Sepe.Rejestr, stacja.ParametryPociagow, stacja.Dziennik, stacja.Uruchomiony) {
    setWindowTitle(QStringLiteral("Debugowanie"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(663, 471);
    setMinimumSize(548, 447);
    const nemb::TPolaSkladu domyslne;
    auto* uklad = new QHBoxLayout(this);

    auto* sklady = new QGroupBox(QStringLiteral("Składy"), this);
    auto* s = new QGridLayout(sklady);
    nazwa_ = new QLineEdit(QString::fromStdString(domyslne.Nazwa), sklady);
    manewr_ = new QCheckBox(QStringLiteral("manewr"), sklady);
    sklad_ = new QLineEdit(QString::fromStdString(domyslne.Sklad), sklady);
    tor_ = new QLineEdit(QString::fromStdString(domyslne.Tor), sklady);
    odl_ = new QLineEdit(QString::fromStdString(domyslne.Odleglosc), sklady);
    odwr_ = new QCheckBox(QStringLiteral("odwr."), sklady);
    s->addWidget(new QLabel(QStringLiteral("nazwa:")), 0, 0);
    s->addWidget(nazwa_, 0, 1);
    s->addWidget(manewr_, 1, 1);
    s->addWidget(new QLabel(QStringLiteral("skład:")), 2, 0);
    s->addWidget(sklad_, 2, 1);
    s->addWidget(new QLabel(QStringLiteral("tn:")), 3, 0);
    s->addWidget(tor_, 3, 1);
    s->addWidget(new QLabel(QStringLiteral("d:")), 4, 0);
    s->addWidget(odl_, 4, 1);
    s->addWidget(odwr_, 5, 1);
    const char* przyciski[] = {"Ustaw", "Usuń", "Wkolej", "Potw."};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(przyciski[i]), sklady);
        s->addWidget(b, 6 + i / 2, i % 2);
        connect(b, &QPushButton::clicked, this, [this, i] {
            wykonaj([this, i] {
                const std::string n = nazwa_->text().toStdString();
                if (i == 0) d_.Ustaw(pola());
                else if (i == 1) d_.Usun(n);
                else if (i == 2) d_.Wkolej(n);
                else {
                    std::string m = n;
                    d_.Potwierdz(m, ui_);
                    nazwa_->setText(QString::fromStdString(m));
                }
            });
        });
    }
    uklad->addWidget(sklady);

    auto* logowanie = new QGroupBox(QStringLiteral("Logowanie"), this);
    auto* l = new QVBoxLayout(logowanie);
    auto* gora = new QHBoxLayout;
    loguj_ = new QCheckBox(QStringLiteral("loguj"), logowanie);
    loguj_->setChecked(true);
    auto* czysc = new QPushButton(QStringLiteral("Czyść"), logowanie);
    filtr_ = new QLineEdit(logowanie);
    gora->addWidget(loguj_);
    gora->addWidget(czysc);
    gora->addWidget(new QLabel(QStringLiteral("filtr:")));
    gora->addWidget(filtr_);
    l->addLayout(gora);
    log_ = new QPlainTextEdit(logowanie);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(log_);
    auto* dol = new QHBoxLayout;
    debug_ = new QCheckBox(QStringLiteral("TSRK debug"), logowanie);
    auto* odblokuj = new QPushButton(QStringLiteral("Odblok. TSRK"), logowanie);
    dol->addWidget(debug_);
    dol->addWidget(odblokuj);
    l->addLayout(dol);
    uklad->addWidget(logowanie, 1);

    connect(loguj_, &QCheckBox::toggled, this, [this](bool v) { st_.Dziennik.Logowanie = v; });
    connect(debug_, &QCheckBox::toggled, this, [this](bool v) { st_.SRK1.Debugmode = v; });
    connect(filtr_, &QLineEdit::textChanged, this, &DebugWindow::odbudujLog);
    connect(czysc, &QPushButton::clicked, this, [this] {
        if (d_.Czysc(ui_)) log_->clear();
    });
    connect(odblokuj, &QPushButton::clicked, this, [this] { d_.Odblokuj(ui_); });
}

void DebugWindow::pokaz() {
    loguj_->setChecked(st_.Dziennik.Logowanie);
    debug_->setChecked(st_.SRK1.Debugmode);
    odbudujLog();
    show();
    raise();
}

void DebugWindow::odbudujLog() {
    QStringList linie;
    for (const std::string& s : d_.LiniePoFiltrze(filtr_->text().toStdString())) linie << QString::fromStdString(s);
    log_->setPlainText(linie.join('\n'));
}

nemb::TPolaSkladu DebugWindow::pola() const {
    nemb::TPolaSkladu p;
    p.Nazwa = nazwa_->text().toStdString();
    p.Sklad = sklad_->text().toStdString();
    p.Tor = tor_->text().toStdString();
    p.Odleglosc = odl_->text().toStdString();
    p.Odwrotnie = odwr_->isChecked();
    p.Manewr = manewr_->isChecked();
    return p;
}

void DebugWindow::wykonaj(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ui_.ask(nemb::NazwaStacji, e.what(), nemb::MessageButtons::Ok, nemb::MessageIcon::Error);
    }
}
