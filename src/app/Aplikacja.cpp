#include "app/Aplikacja.h"

#include <QMessageBox>
#include <exception>

#include "shell/Station.h"
#include "view/qt/Czcionki.h"

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {
    setFont(nemb::CzcionkaAplikacji(font()));
    OnBlad = [](const std::string& tekst) {
        QMessageBox::critical(activeWindow(), QString::fromUtf8(nemb::NazwaStacji), QString::fromStdString(tekst));
    };
}

bool Aplikacja::notify(QObject* odbiorca, QEvent* zdarzenie) {
    try {
        return QApplication::notify(odbiorca, zdarzenie);
    } catch (const std::exception& e) {
        if (OnBlad) OnBlad(e.what());
    } catch (...) {
        if (OnBlad) OnBlad("Nieznany błąd");
    }
    return false;
}
