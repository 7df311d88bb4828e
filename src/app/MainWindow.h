#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>

#include <string>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

// A plain first window: it owns the engine, steps it from a 10 ms timer and
// shows the simulated weekly clock and the log.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

private:
    void krok();
    void loguj(const std::string& zrodlo, const std::string& tekst);
    void wczytajUklad();

    nemb::SteadyClock zegar_;
    nemb::Random los_;
    nemb::TSRK srk_;
    QLabel* dzien_;
    QLabel* zegarSymulacji_;
    QPlainTextEdit* log_;
    QTimer timer_;
};

// Two-letter day of the simulated week and the clock text hh:nn:ss.
QString DzienTygodnia(double czas);
QString CzasZSekundami(double czas);
