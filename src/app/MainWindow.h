#pragma once
#include <QAction>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/BlankietyRozkazow.h"
#include "app/CommsPage.h"
#include "app/DeskPage.h"
#include "app/TabPage.h"
#include "app/TerrainPage.h"
#include "common/Clock.h"
#include "shell/Station.h"

class SettingsDialog;
class FaultDialog;
class DebugWindow;

// What the window is started with.
struct OpcjeOkna {
    nemb::TOpcjeStartu Start;           // settings file, seed, data
    nemb::UserInterface* Ui = nullptr;  // the user; Qt dialogs when none is given
    bool Dzwiek = true;                 // open the audio output
};

// The main window: a frame that owns the running station, presents it on
// eight tab pages (each a class of its own) and forwards the user's input to
// it. It binds only the station's events for the window, never a
// component's. Two timers drive the station: the engine's 10 ms main steps
// and the notice display; at 1x and below they wake every 20 ms, while the
// clock stands every 50 ms.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const OpcjeOkna& opcje);
    ~MainWindow() override;

    nemb::Station& stacja() { return *stacja_; }
    QTabWidget* strony() const { return strony_; }
    // The pages in tab order.
    const std::array<TabPage*, 8>& zakladki() const { return zakladki_; }
    QAction* pauza() const { return pauza_; }
    QAction* dzwiek() const { return dzwiek_; }
    QAction* dzwonek() const { return dzwonek_; }  // "Wyłącz dzwonek"
    // The fault dialog "Usterki" (menu "Narzędzia"), made when first asked for.
    FaultDialog* usterki();
    // The debug window "Debugowanie" (menu "Opcje").
    DebugWindow* debug() const { return debugDialog_; }
    // The written order's blank of a kind, made when first asked for.
    OknoRozkazu* blankiet(nemb::TRodzajRozkazu rodzaj) { return blankiety_(rodzaj); }

    // Milliseconds between the station's steps while the clock runs, and
    // while it stands; the period the timers run at now.
    static constexpr int Takt = 10;
    static constexpr int TaktPostoju = 50;
    // At 1x and below the window wakes every 20 ms and runs the two 10 ms
    // steps due, as a wake every 10 ms would have: a wake costs the event
    // loop about as much as a step, and input waits at most 20 ms. Faster
    // speeds wake every 10 ms, one step each.
    static constexpr int TaktBudzenia = 20;
    int okresTaktu() const { return takt_.interval(); }
    // How many steps a wake runs after `uplynelo` ms at the timers' period
    // `okres`: the steps due, at most those of one period.
    static int krokiBudzenia(std::uint32_t uplynelo, int okres);

    // The smallest page control: the window's smallest client area less the menu.
    static constexpr QSize NajmniejszeStrony{792, 554};

    // Page indices in tab order.
    enum Strona { PodgladTerenu, PulpitNastawczy, Rezerwa1, Lacznosc, RozkladJazdy, Rezerwa2, UrzadzeniaDodatkowe,
                  RaspUzk };

protected:
    void closeEvent(QCloseEvent* e) override;
    // The first paint of the pages opens the audio output.
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void utworzStrony();
    void utworzMenu(const nemb::TOpcjeStartu& start);
    void powiazStacje();
    void pokazPredkosc();
    void pokazWidok();
    void pokazZmianyPulpitu(nemb::TPulpit& pulpit);
    void krok();
    // The timers' period for the speed the engine runs at.
    void ustawTakt();
    void pokazPulpity();

    std::unique_ptr<nemb::UserInterface> wlasneUi_;
    nemb::UserInterface* ui_;
    std::unique_ptr<nemb::Station> stacja_;
    QTabWidget* strony_ = nullptr;
    std::array<TabPage*, 8> zakladki_{};
    TerrainPage* teren_ = nullptr;
    DeskPage* pulpit_ = nullptr;
    CommsPage* lacznosc_ = nullptr;
    // The views of the station's desks, which repaint what their desk reports.
    std::vector<nemb::DeskWidget*> widokiPulpitow_;
    QAction* pauza_ = nullptr;
    QAction* dzwiek_ = nullptr;  // "Dźwięk", checked while the volume is above 0
    QAction* dzwonek_ = nullptr;  // "Wyłącz dzwonek", checked while the bell is off
    SettingsDialog* ustawieniaDialog_ = nullptr;
    FaultDialog* usterkiDialog_ = nullptr;
    DebugWindow* debugDialog_ = nullptr;
    Blankiety blankiety_;

    // The day and clock as the pages' labels show them: written only when
    // the text changes, once a simulated second, not on every tick.
    std::string dzienPokazany_;
    std::string zegarPokazany_;

    nemb::SteadyClock zegar_;
    std::uint32_t ostatniTakt_ = 0;
    bool stalZegar_ = false;  // the last step was taken with the clock standing
    bool wKroku_ = false;     // a wake's steps are running
    bool widokCzeka_ = false;  // a step among them asked to show the view
    QTimer takt_;
    QTimer komunikaty_;
};
