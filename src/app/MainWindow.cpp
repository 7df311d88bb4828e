#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "app/QtUserInterface.h"
#include "app/SettingsDialog.h"
#include "app/ShellActions.h"
#include "desk/qt/DeskWidget.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

struct OpisStrony {
    const char* nazwa;
    const char* tytul;
    TabPage::Nazwy wiersz;
};

// The pages in tab order with the names of their bottom rows.
const OpisStrony Strony[8] = {
    {"TabSheet1", "Podgląd terenu", {"Label1", "Label2", "TrackBar1", "Label3", "Button1", "Button2"}},
    {"TabSheet2", "Pulpit nastawczy", {"Label4", "Label5", "TrackBar2", "Label6", "Button3", "Button4"}},
    {"TabSheet10", "(rezerwa 1)", {"Label61", "Label62", "TrackBar6", "Label63", "Button53", "Button54"}},
    {"TabSheet4", "Łączność", {"Label10", "Label11", "TrackBar4", "Label12", "Button7", "Button8"}},
    {"TabSheet5", "Rozkład jazdy", {"Label13", "Label14", "TrackBar5", "Label15", "Button9", "Button10"}},
    {"TabSheet11", "(rezerwa 2)", {"Label64", "Label65", "TrackBar7", "Label66", "Button55", "Button56"}},
    {"TabSheet8", "Urządzenia dodatkowe", {"Label7", "Label8", "TrackBar3", "Label9", "Button5", "Button6"}},
    {"TabSheet3", "RASP-UZK", {"Label67", "Label68", "TrackBar8", "Label69", "Button57", "Button58"}},
};

// What a window manager usually adds around the window: borders and title bar.
const QSize RamkaOkna(16, 64);

QScrollArea* PrzewijanyObszar(const char* nazwa, QWidget* rodzic) {
    auto* s = new QScrollArea(rodzic);
    s->setObjectName(nazwa);
    s->setWidgetResizable(false);
    return s;
}

}  // namespace

MainWindow::MainWindow(const OpcjeOkna& opcje) {
    if (opcje.Ui) {
        ui_ = opcje.Ui;
    } else {
        wlasneUi_ = std::make_unique<QtUserInterface>(this);
        ui_ = wlasneUi_.get();
    }
    stacja_ = std::make_unique<nemb::Station>(*ui_);

    setWindowTitle(QString::fromUtf8(nemb::NazwaStacji));
    utworzStrony();
    utworzMenu(opcje.Start);
    powiazPredkosc();
    stacja_->OnWidok = [this] { pokazWidok(); };

    // 1024 x 768 where the screen has room for it and the window's frame;
    // a smaller screen gets the smallest window.
    QSize rozmiar(1024, 768);
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        rozmiar = rozmiar.boundedTo(ekran->availableGeometry().size() - RamkaOkna);
    resize(rozmiar.expandedTo(minimumSizeHint()));

    if (opcje.Dzwiek) stacja_->Dzwiek.Inicjuj();
    nemb::TOpcjeStartu start = opcje.Start;
    const QColor przycisk = palette().color(QPalette::Button);
    start.KolorPrzycisku = {static_cast<std::uint8_t>(przycisk.red()), static_cast<std::uint8_t>(przycisk.green()),
                            static_cast<std::uint8_t>(przycisk.blue())};
    stacja_->Uruchom(start);
    // The menus show the settings read at start-up.
    dzwiek_->setChecked(stacja_->Ustawienia.DzwiekZaznaczony());
    pokazPulpity();
    pokazPredkosc();

    ostatniTakt_ = zegar_.nowMs();
    connect(&takt_, &QTimer::timeout, this, &MainWindow::krok);
    connect(&komunikaty_, &QTimer::timeout, this, [this] { stacja_->Timer1Timer(); });
    takt_.start(10);
    komunikaty_.start(10);
}

MainWindow::~MainWindow() {
    takt_.stop();
    komunikaty_.stop();
    // The pages show the station's desks and the dialog edits its settings:
    // both go before the station does.
    delete strony_;
    delete ustawieniaDialog_;
}

void MainWindow::pokazPulpity() {
    nemb::Station& st = *stacja_;
    // A desk whose data the program lacks has no picture and is not shown.
    auto widok = [](nemb::TPulpit& p, QWidget* rodzic) -> QWidget* {
        if (p.Tlo().empty()) return nullptr;
        return new nemb::DeskWidget(p, rodzic);
    };
    if (QWidget* w = widok(st.Pulpit, pulpitPrzewijany_)) pulpitPrzewijany_->setWidget(w);
    if (QWidget* w = widok(st.PulpitTel, klawiszeTel_)) klawiszeTel_->setWidget(w);
    pulpitRadia_ = widok(st.PulpitRadio, radio_);
    if (QWidget* w = widok(st.erp5p, zakladki_[UrzadzeniaDodatkowe])) w->move(8, 8);
    ulozLacznosc(*zakladki_[Lacznosc]);
}

void MainWindow::utworzStrony() {
    strony_ = new QTabWidget(this);
    strony_->setObjectName("PageControl1");
    // With the menu and a usual frame the window is then at least 800 x 600.
    strony_->setMinimumSize(NajmniejszeStrony);
    strony_->setDocumentMode(true);
    // All eight tabs stay in sight at the smallest window: a little smaller
    // text, and names shortened rather than scrolled away.
    QFont czcionkaZakladek = strony_->tabBar()->font();
    if (czcionkaZakladek.pointSizeF() > 0) czcionkaZakladek.setPointSizeF(czcionkaZakladek.pointSizeF() * 0.9);
    strony_->tabBar()->setFont(czcionkaZakladek);
    strony_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 7px; margin-right: 1px; border: 1px solid palette(mid);"
        " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: palette(button); }"
        "QTabBar::tab:selected { background: palette(base); }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    strony_->setUsesScrollButtons(false);
    strony_->setElideMode(Qt::ElideRight);
    setCentralWidget(strony_);

    for (int i = 0; i < 8; ++i) {
        auto* s = new TabPage(Strony[i].wiersz, strony_);
        s->setObjectName(Strony[i].nazwa);
        strony_->addTab(s, QString::fromUtf8(Strony[i].tytul));
        zakladki_[static_cast<std::size_t>(i)] = s;
    }

    // The terrain view draws into this area.
    auto* teren = new QWidget(zakladki_[PodgladTerenu]);
    teren->setObjectName("PaintBox1");
    zakladki_[PodgladTerenu]->wypelnij(teren);
    krokPojedynczy_ = new QPushButton(QStringLiteral("Krok"), zakladki_[PodgladTerenu]);
    krokPojedynczy_->setObjectName("Button60");
    krokPojedynczy_->resize(46, 25);
    krokPojedynczy_->hide();
    zakladki_[PodgladTerenu]->dodajDoWiersza(krokPojedynczy_, 356, 7);
    connect(krokPojedynczy_, &QPushButton::clicked, this, [this] { stacja_->Button60Click(); });

    // The main desk is shown in this scroll box once the desk component is
    // part of the station.
    pulpitPrzewijany_ = PrzewijanyObszar("ScrollBox3", zakladki_[PulpitNastawczy]);
    zakladki_[PulpitNastawczy]->wypelnij(pulpitPrzewijany_);
    zakladki_[Rezerwa1]->wypelnij(PrzewijanyObszar("ScrollBox5", zakladki_[Rezerwa1]));
    zakladki_[RozkladJazdy]->wypelnij(PrzewijanyObszar("ScrollBox2", zakladki_[RozkladJazdy]));
    zakladki_[RaspUzk]->wypelnij(PrzewijanyObszar("ScrollBox6", zakladki_[RaspUzk]));

    telefon_ = new QGroupBox(QStringLiteral("Łączność telefoniczna"), zakladki_[Lacznosc]);
    telefon_->setObjectName("GroupBox1");
    radio_ = new QGroupBox(QStringLiteral("Radiołączność pociągowa"), zakladki_[Lacznosc]);
    radio_->setObjectName("GroupBox2");
    klawiszeTel_ = PrzewijanyObszar("ScrollBox1", telefon_);
    zakladki_[Lacznosc]->uloz = [this](TabPage& s) { ulozLacznosc(s); };

    // A resize that scrolls the desk is not the user's scrolling: the
    // position a new range leaves is taken as seen. (The scroll box takes
    // its new size only when its page is shown, so the page's own resize
    // comes too early for this.)
    QScrollBar* pasek = pulpitPrzewijany_->horizontalScrollBar();
    connect(pasek, &QScrollBar::rangeChanged, this,
            [this, pasek](int od, int doK) { pozycjaPulpitu_ = std::clamp(pasek->value(), od, doK); });
}

void MainWindow::ulozLacznosc(TabPage& s) {
    // The telephone and the radio share the page's width: the telephone
    // takes (width + 260) / 2, the radio the rest up to 6 px from the edge.
    const int g = (s.width() + 260) / 2;
    const int h = s.height() - 45;
    telefon_->setGeometry(4, 4, g, h);
    radio_->setGeometry(g + 11, 4, g - 277, h);
    // The telephone keys stand in their scroll box at the group's left; the
    // radio panel is centred under the radio's log, which ends 328 px above
    // the group's bottom.
    klawiszeTel_->setGeometry(8, 18, 272, h - 24);
    if (pulpitRadia_) {
        const int r2 = radio_->width() - 16;
        const int e2 = radio_->height() - 328;
        pulpitRadia_->move(r2 / 2 + 8 - pulpitRadia_->width() / 2, e2 + 29);
    }
}

void MainWindow::utworzMenu(const nemb::TOpcjeStartu& start) {
    nemb::Station& st = *stacja_;
    ustawieniaDialog_ = new SettingsDialog(st.Ustawienia, start.PlikUstawien, this);
    ShellActions a = utworzShellActions(this, st.Ustawienia, *ustawieniaDialog_, st.Szanse, *ui_, {});
    dzwiek_ = a.dzwiek;
    st.Ustawienia.OnPokazPoziom = [this](nemb::TPoziom p, int v) {
        ustawieniaDialog_->pokazPoziom(p, v);
        dzwiek_->setChecked(stacja_->Ustawienia.DzwiekZaznaczony());
    };
    // The debug window comes later; until then its menu item stays disabled.
    a.debugowanie->setEnabled(false);

    pauza_ = new QAction(QStringLiteral("Pauza"), this);
    pauza_->setCheckable(true);
    connect(pauza_, &QAction::triggered, this, [this] { stacja_->Predkosc.Pauza(); });
    auto* zakoncz = new QAction(QStringLiteral("Zakończ"), this);
    connect(zakoncz, &QAction::triggered, this, &QWidget::close);

    QMenu* symulacja = menuBar()->addMenu(QStringLiteral("Symulacja"));
    symulacja->addAction(pauza_);
    symulacja->addSeparator();
    symulacja->addAction(zakoncz);
    QMenu* opcje = menuBar()->addMenu(QStringLiteral("Opcje"));
    opcje->addAction(a.ustawienia);
    opcje->addAction(a.dzwiek);
    opcje->addAction(a.debugowanie);
    QMenu* narzedzia = menuBar()->addMenu(QStringLiteral("Narzędzia"));
    narzedzia->addAction(a.symulujDefekt);
    QMenu* pomoc = menuBar()->addMenu(QStringLiteral("Pomoc"));
    pomoc->addAction(a.obsluga);
    pomoc->addAction(a.oProgramie);
}

void MainWindow::powiazPredkosc() {
    nemb::TPredkosc& p = stacja_->Predkosc;
    for (TabPage* s : zakladki_) {
        // Every track bar passes the user's move to the one master position.
        connect(s->suwak(), &QSlider::valueChanged, this, [&p](int v) { p.UstawPozycje(v); });
        connect(s->stop(), &QPushButton::clicked, this, [&p] { p.Stop(); });
        connect(s->jedenX(), &QPushButton::clicked, this, [&p] { p.JedenRaz(); });
    }
    p.OnZmiana = [this] { pokazPredkosc(); };
}

void MainWindow::pokazPredkosc() {
    const nemb::TPredkosc& p = stacja_->Predkosc;
    const QString tekst = q(p.Tekst());
    for (TabPage* s : zakladki_) {
        if (s->suwak()->value() != p.Pozycja()) s->suwak()->setValue(p.Pozycja());
        if (s->predkosc()->text() != tekst) s->predkosc()->setText(tekst);
    }
    pauza_->setChecked(p.PauzaZaznaczona());
}

void MainWindow::pokazWidok() {
    const nemb::Station& st = *stacja_;
    const QString dzien = q(st.TekstDnia), zegar = q(st.TekstZegara);
    for (TabPage* s : zakladki_) {
        if (s->dzien()->text() != dzien) s->dzien()->setText(dzien);
        if (s->zegar()->text() != zegar) s->zegar()->setText(zegar);
    }
    if (krokPojedynczy_->isHidden() == st.SRK1.Debugmode) krokPojedynczy_->setVisible(st.SRK1.Debugmode);
    // A scroll of the desk by the user gives its box the keyboard, so the
    // keys scroll on.
    int pozycja = pulpitPrzewijany_->horizontalScrollBar()->value();
    if (pozycja != pozycjaPulpitu_) {
        if (!pulpitPrzewijany_->hasFocus()) pulpitPrzewijany_->setFocus();
        pozycjaPulpitu_ = pozycja;
    }
}

void MainWindow::krok() {
    const std::uint32_t teraz = zegar_.nowMs();
    const std::uint32_t uplynelo = teraz - ostatniTakt_;
    ostatniTakt_ = teraz;
    stacja_->Krok(uplynelo);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!stacja_->FormClose()) {
        e->ignore();
        return;
    }
    takt_.stop();
    komunikaty_.stop();
    e->accept();
}
