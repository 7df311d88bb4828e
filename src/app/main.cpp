#include <clocale>

#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "shell/Settings.h"

int main(int argc, char** argv) {
    Aplikacja app(argc, argv);
    // QApplication sets the C locale from the environment; numbers written
    // with printf must keep the point whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    OpcjeOkna opcje;
    opcje.Start.PlikUstawien = nemb::PlikUstawien();
    MainWindow w(opcje);
    w.show();
    return app.exec();
}
