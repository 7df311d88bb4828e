#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

// A plain first window: it will own the station and show its clock.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

private:
    QLabel* clock_;
    QTimer timer_;
};
