#pragma once
#include <QAction>
#include <QGroupBox>
#include <QMainWindow>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <memory>

#include "app/TabPage.h"
#include "common/Clock.h"
#include "shell/Station.h"

class SettingsDialog;

// What the window is started with.
struct OpcjeOkna {
    nemb::TOpcjeStartu Start;           // settings file, seed, data
    nemb::UserInterface* Ui = nullptr;  // the user; Qt dialogs when none is given
    bool Dzwiek = true;                 // open the audio output
};

// The main window: it owns the running station, presents it on eight tab
// pages and forwards the user's input to it. Two 10 ms timers drive the
// station: the engine's main step and the notice display.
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

    // The smallest page control: the window's smallest client area less the menu.
    static constexpr QSize NajmniejszeStrony{792, 554};

    // Page indices in tab order.
    enum Strona { PodgladTerenu, PulpitNastawczy, Rezerwa1, Lacznosc, RozkladJazdy, Rezerwa2, UrzadzeniaDodatkowe,
                  RaspUzk };

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void utworzStrony();
    void utworzMenu(const nemb::TOpcjeStartu& start);
    void powiazPredkosc();
    void pokazPredkosc();
    void pokazWidok();
    void krok();
    void ulozLacznosc(TabPage& strona);
    void pokazPulpity();

    std::unique_ptr<nemb::UserInterface> wlasneUi_;
    nemb::UserInterface* ui_;
    std::unique_ptr<nemb::Station> stacja_;
    QTabWidget* strony_ = nullptr;
    std::array<TabPage*, 8> zakladki_{};
    QScrollArea* pulpitPrzewijany_ = nullptr;  // ScrollBox3, the main desk's scroll box
    QGroupBox* telefon_ = nullptr;              // GroupBox1
    QGroupBox* radio_ = nullptr;                // GroupBox2
    QScrollArea* klawiszeTel_ = nullptr;        // ScrollBox1, the telephone keys
    QWidget* pulpitRadia_ = nullptr;            // the radio panel's desk, when it has one
    QPushButton* krokPojedynczy_ = nullptr;     // "Krok", shown in the engine's debug mode
    QAction* pauza_ = nullptr;
    QAction* dzwiek_ = nullptr;  // "Dźwięk", checked while the volume is above 0
    SettingsDialog* ustawieniaDialog_ = nullptr;
    // The last seen horizontal scroll position of the desk's scroll box.
    int pozycjaPulpitu_ = 0;

    nemb::SteadyClock zegar_;
    std::uint32_t ostatniTakt_ = 0;
    QTimer takt_;
    QTimer komunikaty_;
};
