#pragma once
// "Rozkład jazdy": the timetable sheet and the train list SWDR, switched by
// two buttons. The list shows the running register through its filters,
// with the description of the highlighted train beside it.
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;

#include "app/TabPage.h"
#include "app/TrainListModel.h"
#include "posts/Rozklad.h"
#include "posts/RysunekTabelki.h"
#include "posts/SepeWykaz.h"
#include "posts/TabelkaRozkladu.h"

// The timetable sheet in its scroll box. A picture of it whole would take
// tens of megabytes (a row per train): the sheet is laid out when it is
// shown after a change, and only the part in sight is painted.
class ObrazTabelki : public QWidget {
public:
    explicit ObrazTabelki(QWidget* parent = nullptr);
    // The sheet's rows and data and the scroll box's client width: laid
    // out now if the sheet is in sight, else when it is next shown.
    void ustaw(const std::vector<nemb::TRJItem>* pozycje, const nemb::TTabelkaRozkladu* tabelka, int szerokoscPola);
    // Whether the layout is built for what was set last.
    bool ulozona() const { return ulozona_; }
    const nemb::TRysunekTabelki& rysunek() const { return rysunek_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void uloz();
    // Paints the part of the laid out sheet within `obszar`.
    void rysuj(QPainter& p, const QRect& obszar) const;

    const std::vector<nemb::TRJItem>* pozycje_ = nullptr;
    const nemb::TTabelkaRozkladu* tabelka_ = nullptr;
    int szerokoscPola_ = 0;
    nemb::TRysunekTabelki rysunek_;
    bool ulozona_ = false;
};

class TimetablePage : public TabPage {
    Q_OBJECT
public:
    TimetablePage(const Nazwy& nazwy, nemb::TWykazPociagow& wykaz, QWidget* parent = nullptr);

    // The tick: the grid follows the list when it changed.
    void pokazWidok();
    // The list view is shown (true) or the sheet.
    bool widokWykazu() const { return wykaz_.WidokWykazu; }
    QScrollArea* tabelka() {
        zbuduj();
        return tabelka_;
    }

    // The timetable sheet's font: its texts' widths lay the sheet out.
    static QFont czcionkaTabelki();
    // The sheet's rows and data, kept by the station; laid out anew
    // whenever the sheet is shown or the scroll box's width changes.
    void pokazTabelke(const std::vector<nemb::TRJItem>& pozycje, const nemb::TTabelkaRozkladu& tabelka);
    // Draws the sheet anew (after a state was loaded), once it is in sight.
    void rysujTabelke();
    ObrazTabelki* obrazTabelki() {
        zbuduj();
        return obraz_;
    }
    QTableView* siatka() {
        zbuduj();
        return siatka_;
    }
    // Whether the page's controls were made: the bottom row is made with the
    // page, the rest when the page is first shown or asked for.
    bool zbudowana() const { return zbudowana_; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void showEvent(QShowEvent* e) override;

private:
    // Makes the controls, once, and shows in them the list and sheet as
    // they are now.
    void zbuduj();
    void pokazWykaz(bool wykaz);
    // A filter control changed: the list is refilled at once.
    void filtr();
    void pokazOpis();
    void pokazFiltry();

    nemb::TWykazPociagow& wykaz_;
    TrainListModel* model_ = nullptr;
    QScrollArea* tabelka_ = nullptr;  // ScrollBox2
    ObrazTabelki* obraz_ = nullptr;   // Image2
    const std::vector<nemb::TRJItem>* pozycje_ = nullptr;
    const nemb::TTabelkaRozkladu* daneTabelki_ = nullptr;
    int szerokoscPola_ = -1;
    QWidget* lista_ = nullptr;        // PageControl2
    QTableView* siatka_ = nullptr;    // StringGrid1
    std::array<QRadioButton*, 9> radio_{};  // RadioButton1..8 at [1]..[8]
    QLineEdit* numer_ = nullptr;      // Edit7
    std::array<QLineEdit*, 11> opis_{};
    QCheckBox* skrajnia_ = nullptr;
    QCheckBox* twr_ = nullptr;
    std::uint64_t wersja_ = ~std::uint64_t{0};
    bool wypelnianie_ = false;
    bool zbudowana_ = false;
};
