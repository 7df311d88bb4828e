#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "shell/Settings.h"

int main(int argc, char** argv) {
    Aplikacja app(argc, argv);
    OpcjeOkna opcje;
    opcje.Start.PlikUstawien = nemb::PlikUstawien();
    MainWindow w(opcje);
    w.show();
    return app.exec();
}
