/*
 * Shows the timetable as a sheet or as a filtered train list, both made when first needed. The
 * list follows wykaz_: a filter or a pressed row changes it, and pokazWidok() copies it back into
 * the controls when its Wersja has moved. The sheet takes another path: the page keeps pointers to
 * the station's data and hands them with the viewport's width to ObrazTabelki, which puts off the
 * layout until it is visible or painted. Measuring and painting share one font, so the laid out
 * widths fit the drawn texts.
 */
#include "app/TimetablePage.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "posts/RysunekTabelki.h"
#include "view/qt/Czcionki.h"

namespace {

QString qRozkladu(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TimetablePage::TimetablePage(const Nazwy& nazwy, nemb::TWykazPociagow& wykaz, QWidget* parent)
    : TabPage(nazwy, parent), wykaz_(wykaz) {}

// The controls must exist before the base class handles the event; later shows find them already
// built.
void TimetablePage::showEvent(QShowEvent* e) {
    zbuduj();
    TabPage::showEvent(e);
}

void TimetablePage::zbuduj() {
    // The flag is raised before any control exists, so a nested call returns at once, and the
    // calls at the end of this method pass their own zbudowana() tests.
    if (zbudowana_) return;
    zbudowana_ = true;
    auto* obszar = new QWidget(this);
    auto* uklad = new QVBoxLayout(obszar);
    uklad->setContentsMargins(4, 4, 4, 4);
    auto* przyciski = new QHBoxLayout;
    auto* tabelkaPrzycisk = new QPushButton(QStringLiteral("tabelka"), obszar);
    tabelkaPrzycisk->setObjectName("Button40");
    auto* swdr = new QPushButton(QStringLiteral("SWDR"), obszar);
    swdr->setObjectName("Button59");
    przyciski->addWidget(tabelkaPrzycisk);
    przyciski->addWidget(swdr);
    przyciski->addStretch();
    uklad->addLayout(przyciski);

    // The sheet: a picture in its scroll box.
    tabelka_ = przewijanyObszar("ScrollBox2", obszar);
    obraz_ = new ObrazTabelki;
    obraz_->setObjectName("Image2");
    tabelka_->setWidget(obraz_);
    // The viewport's width also changes when a scroll bar comes or goes, which the page's own size
    // does not tell; eventFilter() watches for it.
    tabelka_->viewport()->installEventFilter(this);
    uklad->addWidget(tabelka_, 1);

    lista_ = new QWidget(obszar);
    lista_->setObjectName("PageControl2");
    uklad->addWidget(lista_, 1);
    auto* ukladListy = new QGridLayout(lista_);
    ukladListy->setContentsMargins(0, 0, 0, 0);

    // The filters, in two rows: in one they would not fit the smallest window.
    auto* filtry = new QHBoxLayout;
    auto* filtryRodzaju = new QHBoxLayout;
    // One number serves as the button's object name, its index in radio_ and the filter value kept
    // in wykaz_, so renumbering a button changes all three.
    auto grupa = [&](QHBoxLayout* wiersz, const char* tytul,
                     std::initializer_list<std::pair<int, const char*>> przyciski) {
        auto* g = new QGroupBox(QString::fromUtf8(tytul), lista_);
        auto* l = new QHBoxLayout(g);
        auto* wylaczne = new QButtonGroup(g);
        for (auto [n, napis] : przyciski) {
            auto* r = new QRadioButton(QString::fromUtf8(napis), g);
            r->setObjectName(QStringLiteral("RadioButton%1").arg(n));
            radio_[static_cast<std::size_t>(n)] = r;
            wylaczne->addButton(r);
            l->addWidget(r);
            // A switch within a group emits toggled twice, for the button going off and for the
            // one going on. Reacting to the second refills the list once.
            connect(r, &QRadioButton::toggled, this, [this](bool wlaczony) {
                if (wlaczony) filtr();
            });
        }
        wiersz->addWidget(g);
    };
    grupa(filtry, "", {{6, "wszystkie"}, {7, "potwierdz."}, {8, "nie potwierdz."}});
    grupa(filtryRodzaju, "",
          {{1, "wszystkie"}, {2, "uruch.+koń."}, {3, "uruchamian."}, {4, "kończące"}, {5, "kursujące"}});
    filtryRodzaju->addStretch();
    filtry->addWidget(new QLabel(QStringLiteral("Nr pociągu"), lista_));
    numer_ = new QLineEdit(lista_);
    numer_->setObjectName("Edit7");
    numer_->setMaximumWidth(90);
    filtry->addWidget(numer_);
    auto* czysc = new QToolButton(lista_);
    czysc->setObjectName("SpeedButton1");
    czysc->setText(QStringLiteral("×"));
    filtry->addWidget(czysc);
    filtry->addStretch();
    auto* wierszeFiltrow = new QVBoxLayout;
    wierszeFiltrow->addLayout(filtry);
    wierszeFiltrow->addLayout(filtryRodzaju);
    ukladListy->addLayout(wierszeFiltrow, 0, 0);
    connect(numer_, &QLineEdit::textChanged, this, [this] { filtr(); });
    connect(czysc, &QToolButton::clicked, numer_, &QLineEdit::clear);

    // The grid.
    siatka_ = new QTableView(lista_);
    siatka_->setObjectName("StringGrid1");
    model_ = new TrainListModel(wykaz_, siatka_);
    siatka_->setModel(model_);
    siatka_->setItemDelegate(new TrainListDelegate(siatka_));
    siatka_->setHorizontalHeader(new TrainListHeader(siatka_));
    siatka_->verticalHeader()->hide();
    siatka_->setShowGrid(false);
    siatka_->setSelectionMode(QAbstractItemView::NoSelection);
    siatka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    siatka_->verticalHeader()->setDefaultSectionSize(21);
    QPalette pal = siatka_->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 225));
    siatka_->setPalette(pal);
    for (int k = 0; k < nemb::TWykazPociagow::Kolumny; ++k)
        siatka_->setColumnWidth(k, nemb::TWykazPociagow::Szerokosci[static_cast<std::size_t>(k)]);
    // Row 0 is the heading, hidden in the grid, so trains start at row 1 and a press above that
    // selects nothing.
    connect(siatka_, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (i.row() >= 1) wykaz_.Wybierz(i.row());
        pokazWidok();
    });
    ukladListy->addWidget(siatka_, 1, 0);
    ukladListy->setRowStretch(1, 1);
    ukladListy->setColumnStretch(0, 1);

    auto* legenda = new QHBoxLayout;
    for (const char* t : {"K", "- Kursuje", "NK", "- Nie kursuje", "+/-", "- Opóźnienie"})
        legenda->addWidget(new QLabel(QString::fromUtf8(t), lista_));
    legenda->addStretch();
    ukladListy->addLayout(legenda, 2, 0);

    // The description pane.
    auto* opis = new QWidget(lista_);
    opis->setFixedWidth(240);
    auto* ukladOpisu = new QVBoxLayout(opis);
    ukladOpisu->setContentsMargins(4, 0, 0, 0);
    // The order must match the array t in pokazOpis(), which fills the fields by the same index.
    static const char* const Etykiety[11] = {"Numer pociągu",     "Nazwa pociągu",        "Rodzaj pociągu",
                                             "Przewoźnik",        "Typ pociągu",          "Stacja początkowa",
                                             "Stacja końcowa",    "Rodzaj Rozkładu Jazdy", "Informacje dodatkowe",
                                             "Ładunek",           "Uwagi eksploatacyjne"};
    // Each caption right above its field and a little air between the
    // pairs: so the eleven fields keep the height their font needs at the
    // smallest window instead of being squeezed below it.
    ukladOpisu->setSpacing(0);
    for (std::size_t k = 0; k < opis_.size(); ++k) {
        ukladOpisu->addWidget(new QLabel(QString::fromUtf8(Etykiety[k]), opis));
        opis_[k] = new QLineEdit(opis);
        opis_[k]->setReadOnly(true);
        ukladOpisu->addWidget(opis_[k]);
        ukladOpisu->addSpacing(3);
    }
    // The checks cannot be changed by the user: their panel is disabled.
    auto* panel = new QWidget(opis);
    panel->setEnabled(false);
    auto* ukladPanelu = new QHBoxLayout(panel);
    ukladPanelu->setContentsMargins(0, 0, 0, 0);
    skrajnia_ = new QCheckBox(QStringLiteral("Przekroczona skrajnia"), panel);
    twr_ = new QCheckBox(QStringLiteral("TWR"), panel);
    ukladPanelu->addWidget(skrajnia_);
    ukladPanelu->addWidget(twr_);
    ukladOpisu->addWidget(panel);
    ukladOpisu->addStretch();
    // The description takes the page's whole height beside the filters and
    // the grid: its eleven fields need it at the smallest window.
    ukladListy->addWidget(opis, 0, 1, 3, 1);

    wypelnij(obszar);
    connect(swdr, &QPushButton::clicked, this, [this] { pokazWykaz(true); });
    connect(tabelkaPrzycisk, &QPushButton::clicked, this, [this] { pokazWykaz(false); });
    // Filters first, then the view: pokazWykaz() also draws a sheet whose data came through
    // pokazTabelke() before the controls existed.
    pokazFiltry();
    pokazWykaz(wykaz_.WidokWykazu);
    // The page may be in sight already: laid out and shown at once.
    ulozStrone();
    // Qt leaves a child added to an already visible parent hidden until it is shown explicitly.
    if (isVisible()) obszar->show();
    pokazWidok();
}

// The choice is kept in the register, not in the page, so pokazWidok() can compare it with what is
// on screen.
void TimetablePage::pokazWykaz(bool wykaz) {
    wykaz_.WidokWykazu = wykaz;
    lista_->setVisible(wykaz);
    tabelka_->setVisible(!wykaz);
    if (!wykaz) rysujTabelke();
}

QFont TimetablePage::czcionkaTabelki() {
    QFont f = nemb::Czcionka(QStringLiteral("Verdana"));
    f.setPointSize(10);
    f.setItalic(true);
    return f;
}

// Only the addresses are kept, so both objects must outlive their use here. Before the controls
// are built nothing is drawn; zbuduj() makes up for it.
void TimetablePage::pokazTabelke(const std::vector<nemb::TRJItem>& pozycje, const nemb::TTabelkaRozkladu& tabelka) {
    pozycje_ = &pozycje;
    daneTabelki_ = &tabelka;
    rysujTabelke();
}

bool TimetablePage::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    // The layout depends on the width alone, so a change of height is passed over. The event still
    // goes on to the base class.
    if (tabelka_ && obiekt == tabelka_->viewport() && zdarzenie->type() == QEvent::Resize &&
        tabelka_->viewport()->width() != szerokoscPola_)
        rysujTabelke();
    return TabPage::eventFilter(obiekt, zdarzenie);
}

// The width is stored before ustaw(), because resizing the picture may toggle a scroll bar and
// bring another resize event, which must be compared with the new width.
void TimetablePage::rysujTabelke() {
    if (!pozycje_ || !daneTabelki_ || !zbudowana()) return;
    szerokoscPola_ = tabelka_->viewport()->width();
    obraz_->ustaw(pozycje_, daneTabelki_, szerokoscPola_);
}

ObrazTabelki::ObrazTabelki(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted: black between the cells draws the lines.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(1, 1);
}

// Sizes the widget even while it is hidden, so the scroll box knows its range. The wider of sheet
// and box wins: a sheet of 900 stays 900 in a box of 700 and scrolls, but grows to 1200 in a box
// of 1200.
void ObrazTabelki::ustaw(const std::vector<nemb::TRJItem>* pozycje, const nemb::TTabelkaRozkladu* tabelka,
                         int szerokoscPola) {
    // The same data may hold other rows (a state was loaded): laid out anew.
    pozycje_ = pozycje;
    tabelka_ = tabelka;
    szerokoscPola_ = szerokoscPola;
    ulozona_ = false;
    if (!tabelka_) return;
    // The same width and height as the layout will have; nothing else is
    // needed before the sheet is shown.
    resize(std::max(1, std::max(tabelka_->SzerTabelki, szerokoscPola_)), std::max(1, tabelka_->Wysokosc));
    if (isVisible()) {
        uloz();
        update();
    } else {
        // Until it is shown again the old layout is of no use.
        rysunek_ = {};
    }
}

// Runs once per ustaw(); further calls return on the flag, so showing and painting may both ask
// for it freely.
void ObrazTabelki::uloz() {
    if (ulozona_ || !pozycje_ || !tabelka_) return;
    const QFontMetrics miary(TimetablePage::czcionkaTabelki());
    rysunek_ = nemb::RysujTabelke(
        *pozycje_, *tabelka_, szerokoscPola_,
        [&miary](std::string_view t) {
            // A string_view need not end in a zero, so the length is passed along.
            return miary.horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        },
        miary.height());
    // Raised before resize(), so that a call coming back here through it does not lay the sheet
    // out again.
    ulozona_ = true;
    const QSize rozmiar(std::max(1, rysunek_.Szerokosc), std::max(1, rysunek_.Wysokosc));
    if (size() != rozmiar) resize(rozmiar);
}

void ObrazTabelki::showEvent(QShowEvent* e) {
    uloz();
    QWidget::showEvent(e);
}

void ObrazTabelki::paintEvent(QPaintEvent* e) {
    // Painted without being shown (a grab): laid out here.
    uloz();
    QPainter p(this);
    rysuj(p, e->rect());
}

void ObrazTabelki::rysuj(QPainter& p, const QRect& obszar) const {
    const nemb::TRysunekTabelki& r = rysunek_;
    p.fillRect(obszar, Qt::black);
    const QColor tlo(255, 250, 240);
    for (const nemb::TProstokatTabelki& t : r.Tla) {
        const QRect k(t.X, t.Y, t.W, t.H);
        if (k.intersects(obszar)) p.fillRect(k, tlo);
    }
    const QFont czcionka = TimetablePage::czcionkaTabelki();
    p.setFont(czcionka);
    const QFontMetrics miary(czcionka);
    // A text's glyphs may reach a little beyond its line (italics, accents):
    // a line's height of room on each side.
    const int h = miary.height();
    for (const nemb::TNapisTabelki& n : r.Napisy) {
        // With h = 20 and an area from 100 to 200, a text at Y = 59 is skipped (59 + 40 = 99) and
        // one at 60 is drawn; below, 220 is drawn and 221 skipped.
        if (n.Y + 2 * h < obszar.top() || n.Y - h > obszar.bottom()) continue;
        // Red is in the lowest byte, then green, then blue: 0x102030 gives red 48, green 32, blue
        // 16. Higher bits are masked off.
        const auto k = static_cast<std::uint32_t>(n.Kolor);
        p.setPen(QColor(static_cast<int>(k & 0xFFu), static_cast<int>((k >> 8) & 0xFFu),
                        static_cast<int>((k >> 16) & 0xFFu)));
        // drawText() takes the baseline, while Y is the top of the line: with an ascent of 15, Y =
        // 100 draws at 115.
        p.drawText(QPoint(n.X, n.Y + miary.ascent()), qRozkladu(n.Tekst));
    }
}

// Setting the controls emits the same signals as the user's input. Without wypelnianie_ the first
// button set would call filtr(), which would write the old number text back over wykaz_ and refill
// the list.
void TimetablePage::pokazFiltry() {
    wypelnianie_ = true;
    for (int n : {wykaz_.FiltrRodzaju, wykaz_.FiltrPotwierdzenia})
        if (n >= 1 && n <= 8) radio_[static_cast<std::size_t>(n)]->setChecked(true);
    // Typing comes back here through filtr() and pokazWidok(); setting an equal text again would
    // move the cursor to the end.
    if (numer_->text() != qRozkladu(wykaz_.FiltrNumeru)) numer_->setText(qRozkladu(wykaz_.FiltrNumeru));
    wypelnianie_ = false;
}

// Buttons 1 to 5 choose the kind and 6 to 8 the confirmation: with 3 and 7 checked, FiltrRodzaju
// becomes 3 and FiltrPotwierdzenia 7. A group with nothing checked keeps its former value.
void TimetablePage::filtr() {
    if (wypelnianie_) return;
    for (int n = 1; n <= 8; ++n) {
        if (!radio_[static_cast<std::size_t>(n)]->isChecked()) continue;
        (n <= 5 ? wykaz_.FiltrRodzaju : wykaz_.FiltrPotwierdzenia) = n;
    }
    wykaz_.FiltrNumeru = numer_->text().toStdString();
    wykaz_.Wypelnij(true);
    pokazWidok();
}

void TimetablePage::pokazOpis() {
    const nemb::TOpisPociagu o = wykaz_.Opis();
    const std::string* t[11] = {&o.Numer, &o.Nazwa, &o.Rodzaj, &o.Przewoznik, &o.Typ, &o.Skad,
                                &o.Dokad, &o.RodzajRozkladu, &o.Informacje, &o.Ladunek, &o.Uwagi};
    // Unchanged fields are left alone, so a selection made in one for copying survives a refresh.
    for (std::size_t k = 0; k < opis_.size(); ++k)
        if (opis_[k]->text() != qRozkladu(*t[k])) opis_[k]->setText(qRozkladu(*t[k]));
    skrajnia_->setChecked(o.Skrajnia);
    twr_->setChecked(o.TWR);
}

// Cheap to call at each tick, as an unchanged Wersja ends it. Before the controls exist the
// version is not noted, so zbuduj() still gets a full refresh. isVisibleTo() gives each view's own
// state even while the page is hidden.
void TimetablePage::pokazWidok() {
    if (!zbudowana() || wykaz_.Wersja == wersja_) return;
    wersja_ = wykaz_.Wersja;
    pokazFiltry();
    // A loaded state may have chosen the other view.
    if (lista_->isVisibleTo(this) != wykaz_.WidokWykazu || tabelka_->isVisibleTo(this) == wykaz_.WidokWykazu)
        pokazWykaz(wykaz_.WidokWykazu);
    model_->odswiez();
    siatka_->setRowHidden(0, true);  // the fixed header shows it
    // A value of 0 or less points at no train row, so the grid stays where it was scrolled.
    if (wykaz_.BiezacyWiersz > 0) siatka_->scrollTo(model_->index(wykaz_.BiezacyWiersz, 0));
    pokazOpis();
}
