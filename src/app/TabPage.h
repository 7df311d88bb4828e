#pragma once
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QWidget>
#include <vector>

namespace nemb {
class DeskWidget;
class TPulpit;
}  // namespace nemb

// One tab page of the main window: a main area above and the bottom row
// with the day and clock labels and the speed control. The page lays its
// controls out by fixed pixel rules whenever it is resized: the main area
// ends 40 px above the page's bottom edge and the row follows it. A page
// with contents of its own is a class of its own deriving from this one.
class TabPage : public QWidget {
    Q_OBJECT
public:
    // The names of the row's controls as the program knows them, used as object names.
    struct Nazwy {
        const char* dzien;
        const char* zegar;
        const char* suwak;
        const char* predkosc;
        const char* stop;
        const char* jedenX;
    };
    TabPage(const Nazwy& nazwy, QWidget* parent = nullptr);

    // Height of the main area: the page's height less the bottom row.
    int obszar() const { return height() - 40; }
    // The speed label's room between the track bar and "Stop".
    static constexpr int SzerokoscPredkosci = 30;

    QLabel* dzien() const { return dzien_; }
    QLabel* zegar() const { return zegar_; }
    QSlider* suwak() const { return suwak_; }
    QLabel* predkosc() const { return predkosc_; }
    QPushButton* stop() const { return stop_; }
    QPushButton* jedenX() const { return jedenX_; }

    // A widget that fills the main area (the view, the desk's scroll box).
    void wypelnij(QWidget* w) { wypelniajace_.push_back(w); }
    // A control of the bottom row at a fixed left, `odGory` px below the main area.
    void dodajDoWiersza(QWidget* w, int lewo, int odGory) { wiersz_.push_back({w, lewo, odGory}); }

    // A scroll box that keeps its widget's own size.
    static QScrollArea* przewijanyObszar(const char* nazwa, QWidget* rodzic);
    // A view of a desk; nothing when the program lacks the desk's picture.
    static nemb::DeskWidget* widokPulpitu(nemb::TPulpit& pulpit, QWidget* rodzic);

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Places the row and the main area by the page's size now.
    void ulozStrone();
    // Further rules of the page's own main area, run after the row is placed.
    virtual void ulozObszar() {}

private:
    struct WWierszu {
        QWidget* w;
        int lewo;
        int odGory;
    };
    QLabel* dzien_;
    QLabel* zegar_;
    QSlider* suwak_;
    QLabel* predkosc_;
    QPushButton* stop_;
    QPushButton* jedenX_;
    std::vector<QWidget*> wypelniajace_;
    std::vector<WWierszu> wiersz_;
};
