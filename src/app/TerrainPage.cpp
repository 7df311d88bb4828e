/*
 * Shows the terrain view with its popup menus and the controls for tracking a train, with
 * HostWidoku holding the state behind them. A mouse event is turned into world coordinates by
 * doSwiata() and handed to the host, which on a right release answers which popup to open. In the
 * other direction pokazWidok() copies the host's fields into the controls, blocking their signals
 * so that the copy is not taken for user input. wpisy_ and lista_ remember what was last shown, so
 * an unchanged state costs little.
 */
#include "app/TerrainPage.h"

#include <QSignalBlocker>
#include <algorithm>
#include <functional>

#include "shell/Station.h"
#include "view/qt/ZmianaNazwy.h"

namespace {

using namespace nemb;

QString q(const std::string& s) { return QString::fromStdString(s); }

// One entry of a popup: its place (separators count), its text, its action.
struct Wpis {
    int pozycja;
    const char* tekst;
    std::function<void(HostWidoku&)> akcja;
};

// Adds the entries in order, a separator where a place has no entry; places
// past the last entry stay empty.
template <std::size_t N>
QMenu* Menu(QWidget* rodzic, const char* nazwa, std::array<QAction*, N>& akcje, HostWidoku& host,
            std::initializer_list<Wpis> wpisy, std::initializer_list<int> separatory) {
    auto* m = new QMenu(rodzic);
    m->setObjectName(nazwa);
    // One cursor runs through the entries, so they must be listed by rising place. An entry placed
    // on a separator, or below a place already passed, would stop the cursor and lose all entries
    // after it. With separators at 1 and 6, entries can stand at 0, 2 to 5 and from 7 on.
    auto w = wpisy.begin();
    for (int i = 0; i < static_cast<int>(N); ++i) {
        if (std::find(separatory.begin(), separatory.end(), i) != separatory.end()) {
            akcje[static_cast<std::size_t>(i)] = m->addSeparator();
        } else if (w != wpisy.end() && w->pozycja == i) {
            QAction* a = m->addAction(QString::fromUtf8(w->tekst));
            // The list of entries lives only for this call, so the connection keeps a copy of the
            // action. The host is held by reference.
            QObject::connect(a, &QAction::triggered, m, [&host, f = w->akcja] { f(host); });
            akcje[static_cast<std::size_t>(i)] = a;
            ++w;
        }
    }
    return m;
}

}  // namespace

TerrainPage::TerrainPage(const Nazwy& nazwy, const TSRK& srk, HostWidoku& host, UserInterface& ui, QWidget* parent)
    : TabPage(nazwy, parent),
      host_(host),
      ui_(ui),
      widok_(new WidokTerenu(srk, host.Nawigacja, this)),
      krok_(new QPushButton(QStringLiteral("Krok"), this)),
      centruj_(new QPushButton(QStringLiteral("Centruj widok"), this)),
      sledzenie_(new QCheckBox(QStringLiteral("śledzenie składu:"), this)),
      pociagi_(new QComboBox(this)),
      predkoscPociagu_(new QLabel(this)) {
    widok_->setObjectName("PaintBox1");
    wypelnij(widok_);
    krok_->setObjectName("Button60");
    krok_->resize(46, 25);
    // Stays hidden until pokazWidok() is called with debug on.
    krok_->hide();
    dodajDoWiersza(krok_, 356, 7);
    centruj_->setObjectName("Button41");
    centruj_->resize(88, 25);
    dodajDoWiersza(centruj_, 406, 7);
    sledzenie_->setObjectName("CheckBox1");
    // As wide as its caption needs: the list and the speed move right.
    sledzenie_->resize(std::max(116, sledzenie_->sizeHint().width()), 25);
    dodajDoWiersza(sledzenie_, 500, 7);
    const int lewoListy = 500 + sledzenie_->width() + 2;
    // The speed's label is as wide as the speed it shows (see pokazWidok).
    // The list gives up what the widest speed needs to stay whole within
    // the smallest page, 792 px wide; a six-digit train number still fits.
    predkoscPociagu_->setObjectName("Label60");
    // A sample text measures the room a three-digit speed needs. The label then goes back to empty
    // and zero width until there is a speed to show.
    predkoscPociagu_->setText(QStringLiteral("v = 888 km/h"));
    const int najszerszaPredkosc = predkoscPociagu_->sizeHint().width();
    predkoscPociagu_->setText({});
    predkoscPociagu_->resize(0, 25);
    // If the check box needs 130 px, the list starts at 632; with a widest speed of 80 px it gets
    // min(86, 792 - 80 - 4 - 632) = 76 px.
    const int szerokoscListy = std::min(86, 792 - najszerszaPredkosc - 4 - lewoListy);
    pociagi_->setObjectName("ComboBox1");
    pociagi_->setEditable(true);
    // The user may type a number that is not listed. Enter must not add it, since pokazListe()
    // alone fills the list.
    pociagi_->setInsertPolicy(QComboBox::NoInsert);
    pociagi_->resize(szerokoscListy, 25);
    dodajDoWiersza(pociagi_, lewoListy, 7);
    dodajDoWiersza(predkoscPociagu_, lewoListy + szerokoscListy + 4, 7);

    connect(centruj_, &QPushButton::clicked, this, [this] {
        host_.Button41Click();
        widok_->update();
    });
    connect(sledzenie_, &QCheckBox::toggled, this, [this](bool t) { host_.Sledzenie = t; });
    // Fires for typing and also when a pick changes the text. Code that sets the text itself has
    // to block signals, as pokazListe() and pokazWidok() do.
    connect(pociagi_, &QComboBox::editTextChanged, this, [this](const QString& t) { host_.ComboBox1Change(t.toStdString()); });
    connect(pociagi_, &QComboBox::activated, this, [this] { host_.ComboBox1Click(); });
    connect(pociagi_, &QComboBox::highlighted, this, [this] { host_.ComboBox1Click(); });

    // A press of any button counts, and the host hears of it before wcisnietoWTerenie() goes out.
    connect(widok_, &WidokTerenu::wcisnieto, this, [this](Qt::MouseButton, QPoint p) {
        host_.PaintBox1MouseDown();
        float x = 0, y = 0;
        widok_->doSwiata(p, x, y);
        emit wcisnietoWTerenie(x, y);
    });
    connect(widok_, &WidokTerenu::puszczono, this, [this](Qt::MouseButton b, QPoint p) {
        if (b == Qt::RightButton) {
            otworzMenu(p);
        } else {
            float x = 0, y = 0;
            widok_->doSwiata(p, x, y);
            host_.PaintBox1MouseUp(false, x, y);
        }
    });
    // The menu key brings no mouse press, so one is reported here first. The host then gets the
    // same press and release as from a right click.
    connect(widok_, &WidokTerenu::menuKlawisza, this, [this](QPoint p) {
        host_.PaintBox1MouseDown();
        otworzMenu(p);
    });
    utworzMenu();
}

void TerrainPage::utworzMenu() {
    using namespace nemb::MenuPojazdu;
    // rozkazy_ and the chosen train are read when the entry is clicked, not when the menu is
    // built. While rozkazy_ is null the entry does nothing.
    auto rozkaz = [this](nemb::TRodzajRozkazu r) {
        return [this, r](HostWidoku& h) {
            if (rozkazy_) rozkazy_->RozkazPrzyPojezdzie(r, h.WybranyPociag);
        };
    };
    // The constants are places in the menu and indexes into pojazd_ at once, and pokazWpisy()
    // pairs them with the same indexes of host_.Pojazd. Moving an entry means keeping all three in
    // step.
    menuPojazdu_ = Menu(this, "PopupMenu1", pojazd_, host_,
                        {{Nazwa, "Nazwa", [this](HostWidoku&) { zmienNazwe(); }},
                         {Polacz, "Połącz", &HostWidoku::Pocz1Click},
                         {Rozlacz, "Rozłącz", &HostWidoku::Rozcz1Click},
                         {RozlaczOdhamowane, "Rozłącz odhamowane", &HostWidoku::Rozczodhamowane1Click},
                         {ZahamujOdprzeg, "Zahamuj odprzęg", &HostWidoku::Zahamujodprzg1Click},
                         {Rd1, "Rd1 „Nakaz jazdy”", &HostWidoku::Rd1Nakazjazdy1Click},
                         {D2, "D2 „Stój”", &HostWidoku::D2Stj1Click},
                         {Rm1, "Rm1 „Do mnie”", &HostWidoku::Rm1Domnie1Click},
                         {Rm2, "Rm2 „Ode mnie”", &HostWidoku::Rm2Odemnie1Click},
                         {Rm3, "Rm3 „Zwolnij”", &HostWidoku::Rm3Zwolnij1Click},
                         {Rm4, "Rm4 „Stój”", &HostWidoku::Rm4Stj1Click},
                         {Rm5, "Rm5 „Odrzucić”", &HostWidoku::Rm5Odrzuci1Click},
                         {Rm6, "Rm6 „Docisnąć”", &HostWidoku::Rm6Docisn1Click},
                         {ManewrZaS1, "Manewr za S1/Ms1...",
                          [this](HostWidoku& h) { h.ManewrzaS1Ms11Click(ui_.askLine("Nazwa sygnalizatora:", "")); }},
                         {ManewrZaW5, "Manewr za W5", &HostWidoku::ManewrzaW51Click},
                         {RozkazO, "Rozkaz pisemny „O”...", rozkaz(nemb::TRodzajRozkazu::O)},
                         {RozkazS, "Rozkaz pisemny „S”...", rozkaz(nemb::TRodzajRozkazu::S)},
                         {RozkazN, "Rozkaz pisemny „N”...", rozkaz(nemb::TRodzajRozkazu::N)},
                         {OdwolajPolecenia, "Odwołaj polecenia", &HostWidoku::Odwoajpolecenie1Click}},
                        {1, 6});
    using namespace nemb::MenuZwrotnicy;
    menuZwrotnicy_ = Menu(this, "PopupMenu2", zwrotnica_, host_,
                          {{Plus, "Plus", &HostWidoku::Plus1Click},
                           {Minus, "Minus", &HostWidoku::Minus1Click},
                           {KorbowaniePlus, "Korbowanie plus", &HostWidoku::Korbowanieplus1Click},
                           {KorbowanieMinus, "Korbowanie minus", &HostWidoku::Korbowanieminus1Click},
                           {ZalozSpone, "Załóż sponę", &HostWidoku::Zaspon1Click},
                           {ZdejmijSpone, "Zdejmij sponę", &HostWidoku::Zdejmijspon1Click}},
                          {2});
    menuD1_ = Menu(this, "PopupMenu3", d1_, host_,
                   {{MenuD1::Postaw, "Postaw D1", &HostWidoku::PostawD11Click},
                    {MenuD1::Usun, "Usuń D1", &HostWidoku::UsuD11Click}},
                   {});
}

void TerrainPage::otworzMenu(QPoint p) {
    float x = 0, y = 0;
    widok_->doSwiata(p, x, y);
    QMenu* m = nullptr;
    switch (host_.PaintBox1MouseUp(true, x, y)) {
        case TMenuTerenu::Pojazd: m = menuPojazdu_; break;
        case TMenuTerenu::Zwrotnica: m = menuZwrotnicy_; break;
        case TMenuTerenu::D1: m = menuD1_; break;
        case TMenuTerenu::Brak: return;
    }
    // The host may just have picked another target, so the entries are brought up to date before
    // the menu is seen instead of at the next tick.
    pokazWpisy();
    // popup() returns at once, so ticks go on while the menu is open and may change its entries.
    m->popup(widok_->mapToGlobal(p));
}

void TerrainPage::pokazWpisy() {
    // Asked on every tick: nothing to do while the entries stand as shown.
    if (wpisy_ && wpisy_->pojazd == host_.Pojazd && wpisy_->zwrotnica == host_.Zwrotnica && wpisy_->d1 == host_.D1 &&
        wpisy_->nazwa == host_.NazwaWybranego)
        return;
    // On the first call wpisy_ is empty, so the entries are set whatever the host holds. The copy
    // must cover the same values as the comparison above, or a change in one of them would go
    // unnoticed.
    wpisy_ = Wpisy{host_.Pojazd, host_.Zwrotnica, host_.D1, host_.NazwaWybranego};
    // Places without an action and separators are passed over. The host's array must be at least
    // as long as the actions' array, since both are read by the same index.
    auto ustaw = [](auto& akcje, const auto& wlaczone) {
        for (std::size_t i = 0; i < akcje.size(); ++i)
            if (akcje[i] && !akcje[i]->isSeparator() && akcje[i]->isEnabled() != wlaczone[i])
                akcje[i]->setEnabled(wlaczone[i]);
    };
    ustaw(pojazd_, host_.Pojazd);
    ustaw(zwrotnica_, host_.Zwrotnica);
    ustaw(d1_, host_.D1);
    // The entry's caption is the chosen vehicle's name, or "Nazwa" when that is empty.
    const QString nazwa = host_.NazwaWybranego.empty() ? QStringLiteral("Nazwa") : q(host_.NazwaWybranego);
    QAction* a = pojazd_[MenuPojazdu::Nazwa];
    if (a->text() != nazwa) a->setText(nazwa);
}

// The answer goes to the host as it came, even without a value, so the host decides what that
// means. A name it rejects comes back as BladNazwy and is shown as an error message.
void TerrainPage::zmienNazwe() {
    const std::optional<std::string> tekst = ZmianaNazwy::Zapytaj(this, host_.NazwaWybranego);
    try {
        host_.Nazwa1Click(tekst);
    } catch (const BladNazwy& e) {
        ui_.inform(NazwaStacji, e.what(), MessageIcon::Error);
    }
}

void TerrainPage::pokazListe() {
    std::string lista = host_.ListaPociagow();
    // While the user is in the box and BlokadaListy is above 0, the new list waits. lista_ is left
    // as it was, so a later call sees the difference again.
    if (lista == lista_ || (pociagi_->hasFocus() && host_.BlokadaListy > 0)) return;
    lista_ = std::move(lista);
    // The edit text is the user's: a new list leaves it as it was.
    const QSignalBlocker cisza(pociagi_);
    const QString tekst = pociagi_->currentText();
    QStringList numery = q(lista_).split(QStringLiteral("\r\n"));
    // Each number is expected to end with a line break, so the split leaves an empty last part:
    // "101\r\n202\r\n" gives "101", "202" and "". An empty list splits into one empty part, and
    // dropping it leaves no items.
    numery.removeLast();
    pociagi_->clear();
    pociagi_->addItems(numery);
    // Has to come last, since clear() and addItems() both change the edit text.
    pociagi_->setEditText(tekst);
}

void TerrainPage::pokazWidok(bool debug, int fps) {
    // The two are equal just when the button is in the wrong state: hidden with debug on, or shown
    // with it off. isHidden() reads the button's own flag, whereas isVisible() would also be false
    // on a page in the background.
    if (krok_->isHidden() == debug) krok_->setVisible(debug);
    pokazListe();
    // What a state file or "Centruj widok" set.
    if (sledzenie_->isChecked() != host_.Sledzenie) {
        const QSignalBlocker cisza(sledzenie_);
        sledzenie_->setChecked(host_.Sledzenie);
    }
    // Comes after pokazListe(), which puts the old text back, so the host's text wins. With the
    // focus in the box the text is left to the user.
    if (!pociagi_->hasFocus() && pociagi_->currentText() != q(host_.TekstSledzenia)) {
        const QSignalBlocker cisza(pociagi_);
        pociagi_->setEditText(q(host_.TekstSledzenia));
    }
    // Only a visible page follows the train and repaints. On a hidden page the speed is cleared
    // when tracking is off, and otherwise keeps its last text.
    if (isVisible()) {
        host_.Sledz();
        widok_->ustawFps(fps);
        widok_->Odswiez();
    } else if (!host_.Sledzenie) {
        host_.OpisPredkosci.clear();
    }
    // Read after Sledz(), which may have changed it. The label is in no layout, so its width has
    // to be set by hand with each new text.
    const QString v = q(host_.OpisPredkosci);
    if (predkoscPociagu_->text() != v) {
        predkoscPociagu_->setText(v);
        predkoscPociagu_->resize(predkoscPociagu_->sizeHint().width(), predkoscPociagu_->height());
    }
    pokazWpisy();
}
