#include "app/MainWindow.h"

#include "app/OknoArchiwum.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <algorithm>

#include "app/ExtraDevicesPage.h"
#include "app/DebugWindow.h"
#include "app/FaultDialog.h"
#include "app/QtUserInterface.h"
#include "app/RaspPage.h"
#include "app/ScrollPage.h"
#include "app/SettingsDialog.h"
#include "app/ShellActions.h"
#include "app/StateActions.h"
#include "app/TimetableActions.h"
#include "app/TimetablePage.h"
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
    powiazStacje();
    // The blanks of written orders.
    blankiety_ = PodlaczBlankiety(this, *stacja_);

    // 1024 x 768 where the screen has room for it and the window's frame;
    // a smaller screen gets the smallest window.
    QSize rozmiar(1024, 768);
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        rozmiar = rozmiar.boundedTo(ekran->availableGeometry().size() - RamkaOkna);
    resize(rozmiar.expandedTo(minimumSizeHint()));

    if (opcje.Dzwiek) {
        // Opening the audio output (the sound server, its bus) takes a
        // while: it waits until the window has been painted once. A sound
        // played sooner opens it first.
        stacja_->Dzwiek.InicjujPozniej();
        strony_->installEventFilter(this);
    }
    nemb::TOpcjeStartu start = opcje.Start;
    const QColor tlo = lacznosc_->kolorTla();
    start.KolorPrzycisku = {static_cast<std::uint8_t>(tlo.red()), static_cast<std::uint8_t>(tlo.green()),
                            static_cast<std::uint8_t>(tlo.blue())};
    const QColor okno = zakladki_[UrzadzeniaDodatkowe]->palette().color(QPalette::Window);
    start.KolorOkna = {static_cast<std::uint8_t>(okno.red()), static_cast<std::uint8_t>(okno.green()),
                       static_cast<std::uint8_t>(okno.blue())};
    // The timetable sheet is laid out in its own font.
    start.SzerokoscTekstuTabelki = [miary = QFontMetrics(TimetablePage::czcionkaTabelki())](std::string_view t) {
        return miary.horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    };
    stacja_->Uruchom(start);
    pokazStanyStartowe(this, *stacja_);
    static_cast<TimetablePage*>(zakladki_[RozkladJazdy])->pokazTabelke(stacja_->PozycjeRozkladu, stacja_->Tabelka);
    // The menus show the settings read at start-up.
    dzwiek_->setChecked(stacja_->Ustawienia.DzwiekZaznaczony());
    dzwonek_->setChecked(stacja_->Ustawienia.W.WylDzw);
    pokazPulpity();
    pokazPredkosc();

    ostatniTakt_ = zegar_.nowMs();
    connect(&takt_, &QTimer::timeout, this, &MainWindow::krok);
    connect(&komunikaty_, &QTimer::timeout, this, [this] { stacja_->Timer1Timer(); });
    takt_.start(Takt);
    komunikaty_.start(Takt);
    ustawTakt();
}

MainWindow::~MainWindow() {
    takt_.stop();
    komunikaty_.stop();
    // The pages show the station's desks and the dialog edits its settings:
    // both go before the station does, and the station stops calling them.
    stacja_->OnWidok = nullptr;
    stacja_->OnZmianaPredkosci = nullptr;
    stacja_->OnPokazPoziom = nullptr;
    stacja_->OnOdswiezPulpit = nullptr;
    stacja_->OnTelefon = nullptr;
    stacja_->OnRadio = nullptr;
    stacja_->UslugiRozkazy.Blankiet = nullptr;
    stacja_->OnDebug = nullptr;
    stacja_->Dziennik.OnNowaLinia = nullptr;
    widokiPulpitow_.clear();
    delete strony_;
    delete ustawieniaDialog_;
}

bool MainWindow::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == strony_ && zdarzenie->type() == QEvent::Paint) {
        strony_->removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, [this] { stacja_->Dzwiek.OtworzZamowione(); });
    }
    return QMainWindow::eventFilter(obiekt, zdarzenie);
}

FaultDialog* MainWindow::usterki() {
    if (!usterkiDialog_) {
        usterkiDialog_ = new FaultDialog(stacja_->Kontrola, this);
        // The lists as the control has them now, not a refresh period later.
        usterkiDialog_->sprawdzZmiany();
    }
    return usterkiDialog_;
}

void MainWindow::pokazPulpity() {
    nemb::Station& st = *stacja_;
    auto* urzadzenia = static_cast<ExtraDevicesPage*>(zakladki_[UrzadzeniaDodatkowe]);
    for (nemb::DeskWidget* w : {pulpit_->pokazPulpit(st.Pulpit), lacznosc_->pokazKlawisze(st.PulpitTel),
                                lacznosc_->pokazRadio(st.PulpitRadio), urzadzenia->pokazPrzejazd(st.erp5p)})
        if (w) widokiPulpitow_.push_back(w);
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

    teren_ = new TerrainPage(Strony[PodgladTerenu].wiersz, stacja_->SRK1, stacja_->Widok, *ui_, strony_);
    pulpit_ = new DeskPage(Strony[PulpitNastawczy].wiersz, stacja_->Los, strony_);
    lacznosc_ = new CommsPage(Strony[Lacznosc].wiersz, strony_);
    zakladki_ = {teren_,
                 pulpit_,
                 new ScrollPage(Strony[Rezerwa1].wiersz, "ScrollBox5", strony_),
                 lacznosc_,
                 new TimetablePage(Strony[RozkladJazdy].wiersz, stacja_->Sepe.Wykaz, strony_),
                 new TabPage(Strony[Rezerwa2].wiersz, strony_),
                 new ExtraDevicesPage(Strony[UrzadzeniaDodatkowe].wiersz, strony_),
                 new RaspPage(Strony[RaspUzk].wiersz, stacja_->Rasp, strony_)};
    for (int i = 0; i < 8; ++i) {
        TabPage* s = zakladki_[static_cast<std::size_t>(i)];
        s->setObjectName(Strony[i].nazwa);
        strony_->addTab(s, QString::fromUtf8(Strony[i].tytul));
    }
    connect(teren_->krok(), &QPushButton::clicked, this, [this] { stacja_->Button60Click(); });
    // The crossing terminal takes input and paints only while its page is shown.
    connect(strony_, &QTabWidget::currentChanged, this, [this](int i) { stacja_->Rasp.StronaPokazana = i == RaspUzk; });
}

void MainWindow::utworzMenu(const nemb::TOpcjeStartu& start) {
    nemb::Station& st = *stacja_;
    ustawieniaDialog_ = new SettingsDialog(st.Ustawienia, start.PlikUstawien, this);
    debugDialog_ = new DebugWindow(st, *ui_, this);
    // A press in the terrain view fills the debug window's "tn:" and "d:".
    connect(teren_, &TerrainPage::wcisnietoWTerenie, debugDialog_, &DebugWindow::wcisnietoWTerenie);
    ShellActions a = utworzShellActions(this, st.Ustawienia, *ustawieniaDialog_, st.Szanse, *ui_,
                                        [this] { debugDialog_->pokaz(); });
    dzwiek_ = a.dzwiek;

    pauza_ = new QAction(QStringLiteral("Pauza"), this);
    pauza_->setCheckable(true);
    connect(pauza_, &QAction::triggered, this, [this] { stacja_->Predkosc.Pauza(); });
    auto* zakoncz = new QAction(QStringLiteral("Zakończ"), this);
    connect(zakoncz, &QAction::triggered, this, &QWidget::close);

    StateActions stan = utworzStateActions(this, st, [this] {
        pokazPredkosc();
        dzwiek_->setChecked(stacja_->Ustawienia.DzwiekZaznaczony());
        dzwonek_->setChecked(stacja_->Ustawienia.W.WylDzw);
        static_cast<TimetablePage*>(zakladki_[RozkladJazdy])->rysujTabelke();
    });

    QMenu* symulacja = menuBar()->addMenu(QStringLiteral("Symulacja"));
    symulacja->addAction(stan.zapisz);
    symulacja->addAction(stan.zapiszJako);
    symulacja->addAction(stan.wczytaj);
    if (!stan.rozpocznij.isEmpty()) {
        symulacja->addSeparator();
        symulacja->addActions(stan.rozpocznij);
    }
    symulacja->addSeparator();
    symulacja->addAction(pauza_);
    symulacja->addSeparator();
    symulacja->addAction(zakoncz);
    QMenu* opcje = menuBar()->addMenu(QStringLiteral("Opcje"));
    opcje->addAction(a.ustawienia);
    opcje->addAction(a.dzwiek);
    opcje->addAction(a.debugowanie);
    QMenu* narzedzia = menuBar()->addMenu(QStringLiteral("Narzędzia"));
    narzedzia->addAction(QStringLiteral("Usterki..."), this, [this] {
        usterki()->show();
        usterki()->raise();
    });
    narzedzia->addAction(QStringLiteral("Generuj losową usterkę"), this,
                         [this] { stacja_->Kontrola.Generujlosowusterk1Click(*ui_); });
    narzedzia->addAction(a.symulujDefekt);
    dzwonek_ = narzedzia->addAction(QStringLiteral("Wyłącz dzwonek"), this, [this] {
        stacja_->Ustawienia.Wyczdzwonek1Click();
        dzwonek_->setChecked(stacja_->Ustawienia.W.WylDzw);
    });
    dzwonek_->setCheckable(true);
    // The archive of written orders.
    auto* archiwum = new OknoArchiwum(stacja_->Rozkazy, *ui_, this);
    narzedzia->addAction(QString::fromStdString(nemb::HostRozkazow::TytulArchiwum() + "..."), archiwum,
                         &OknoArchiwum::otworz);
    narzedzia->addSeparator();
    dodajPoleceniaRozkladu(this, narzedzia, st, *ui_);
    QMenu* pomoc = menuBar()->addMenu(QStringLiteral("Pomoc"));
    pomoc->addAction(a.obsluga);
    pomoc->addAction(a.oProgramie);
}

void MainWindow::powiazStacje() {
    nemb::Station& st = *stacja_;
    nemb::TPredkosc& p = st.Predkosc;
    for (TabPage* s : zakladki_) {
        // Every track bar passes the user's move to the one master position.
        connect(s->suwak(), &QSlider::valueChanged, this, [&p](int v) { p.UstawPozycje(v); });
        connect(s->stop(), &QPushButton::clicked, this, [&p] { p.Stop(); });
        connect(s->jedenX(), &QPushButton::clicked, this, [&p] { p.JedenRaz(); });
    }
    // The point drives' feed, groups 1 and 2 together.
    connect(pulpit_->wN(), &QPushButton::clicked, this, [&st] { st.USRK.Button43Click(); });
    connect(pulpit_->oN(), &QPushButton::clicked, this, [&st] { st.USRK.Button48Click(); });
    st.OnWidok = [this] { pokazWidok(); };
    st.OnZmianaPredkosci = [this] { pokazPredkosc(); };
    st.OnPokazPoziom = [this](nemb::TPoziom p, int v) {
        ustawieniaDialog_->pokazPoziom(p, v);
        dzwiek_->setChecked(stacja_->Ustawienia.DzwiekZaznaczony());
    };
    st.OnOdswiezPulpit = [this](nemb::TPulpit& p) { pokazZmianyPulpitu(p); };
    // The telephone: its log, fields and buttons, and whether its page is shown.
    lacznosc_->pokazTelefon(st.Telefon);
    st.OnTelefon = [this] { lacznosc_->odswiezTelefon(); };
    // The radio: its log, number field and command buttons.
    lacznosc_->pokazRadioTelefon(st.Radio);
    lacznosc_->pokazRozkazy(st.Rozkazy);
    teren_->pokazRozkazy(st.Rozkazy);
    st.OnRadio = [this] { lacznosc_->odswiezRadio(); };
    connect(strony_, &QTabWidget::currentChanged, this, [this](int i) {
        stacja_->Telefon.PageControl1Change(i == Lacznosc, i == Lacznosc || i == RozkladJazdy);
        stacja_->Radio.StronaLacznosci = i == Lacznosc;
    });
}

void MainWindow::pokazZmianyPulpitu(nemb::TPulpit& pulpit) {
    for (nemb::DeskWidget* w : widokiPulpitow_)
        if (&w->desk() == &pulpit) w->pokazZmiany();
}

void MainWindow::pokazPredkosc() {
    const nemb::TPredkosc& p = stacja_->Predkosc;
    const QString tekst = q(p.Tekst());
    for (TabPage* s : zakladki_) {
        if (s->suwak()->value() != p.Pozycja()) s->suwak()->setValue(p.Pozycja());
        if (s->predkosc()->text() != tekst) s->predkosc()->setText(tekst);
    }
    pauza_->setChecked(p.PauzaZaznaczona());
    ustawTakt();
}

// A step of a standing clock moves nothing: it only answers what the user
// did, and a twentieth of a second is soon enough for that. Fewer wakes
// leave the processor idle while the simulation waits.
void MainWindow::ustawTakt() {
    const float tempo = stacja_->SRK1.Tempo;
    const int okres = tempo > 1.0f ? Takt : tempo > 0.0f ? TaktBudzenia : TaktPostoju;
    if (!takt_.isActive() || takt_.interval() == okres) return;
    takt_.start(okres);
    komunikaty_.start(okres);
}

void MainWindow::pokazWidok() {
    // The steps of one wake are shown once, after the last: nothing is
    // painted between them.
    if (wKroku_) {
        widokCzeka_ = true;
        return;
    }
    const nemb::Station& st = *stacja_;
    if (st.TekstDnia != dzienPokazany_ || st.TekstZegara != zegarPokazany_) {
        dzienPokazany_ = st.TekstDnia;
        zegarPokazany_ = st.TekstZegara;
        const QString dzien = q(dzienPokazany_), zegar = q(zegarPokazany_);
        for (TabPage* s : zakladki_) {
            if (s->dzien()->text() != dzien) s->dzien()->setText(dzien);
            if (s->zegar()->text() != zegar) s->zegar()->setText(zegar);
        }
    }
    teren_->pokazWidok(st.SRK1.Debugmode, st.FPS);
    pulpit_->pokazWidok();
    static_cast<TimetablePage*>(zakladki_[RozkladJazdy])->pokazWidok();
}

void MainWindow::krok() {
    const std::uint32_t teraz = zegar_.nowMs();
    std::uint32_t uplynelo = teraz - ostatniTakt_;
    ostatniTakt_ = teraz;
    // The first step after the clock started may come a standing step's
    // period after the last: no more than a running step counts at the new speed.
    const bool biegnie = stacja_->SRK1.Tempo > 0.0f;
    if (stalZegar_ && biegnie) uplynelo = std::min<std::uint32_t>(uplynelo, Takt);
    stalZegar_ = !biegnie;
    const int kroki = biegnie ? krokiBudzenia(uplynelo, takt_.interval()) : 1;
    std::uint32_t zrobione = 0;
    wKroku_ = kroki > 1;
    for (int i = 0; i < kroki; ++i) {
        const std::uint32_t ms = i + 1 < kroki ? static_cast<std::uint32_t>(Takt) : uplynelo - zrobione;
        stacja_->Krok(ms);
        zrobione += ms;
        // "Krok" or a notice stopped the clock: the rest is a standing clock's.
        if (!(stacja_->SRK1.Tempo > 0.0f)) break;
    }
    wKroku_ = false;
    if (widokCzeka_) {
        widokCzeka_ = false;
        pokazWidok();
    }
    ustawTakt();
    // An output left playing silence would cost the processor all the time.
    stacja_->Dzwiek.DXSound1.ZamknijPoCiszy();
}

int MainWindow::krokiBudzenia(std::uint32_t uplynelo, int okres) {
    const int nalezne = static_cast<int>(std::min<std::uint32_t>((uplynelo + Takt / 2) / Takt, okres / Takt));
    return std::max(nalezne, 1);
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
