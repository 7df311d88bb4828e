#include "app/Aplikacja.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

#include "app/MiejsceNaEkranie.h"
#include "app/QtUserInterface.h"
#include "app/StylAplikacji.h"
#include "shell/Station.h"
#include "view/qt/Czcionki.h"

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {
    // The style chosen for the platform (or by the user), wrapped.
    setStyle(new StylAplikacji(style()));
    setFont(nemb::CzcionkaAplikacji(font()));
    // Qt's own buttons and dialogs ("Tak", "Anuluj", the file dialog) speak
    // Polish whatever the user's locale; without the translation installed
    // they stay in English.
    auto* tlumacz = new QTranslator(this);
    if (tlumacz->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(tlumacz);
    OnBlad = [](const std::string& tekst) {
        QtUserInterface(activeWindow())
            .ask(nemb::NazwaStacji, tekst, nemb::MessageButtons::Ok, nemb::MessageIcon::Error);
    };
}

bool Aplikacja::notify(QObject* odbiorca, QEvent* zdarzenie) {
    try {
        if (zdarzenie->type() == QEvent::Show && odbiorca->isWidgetType()) {
            // Every dialog, ours or Qt's, comes up with its title bar and
            // buttons on the screen, however small the screen.
            auto* okno = static_cast<QWidget*>(odbiorca);
            const bool wynik = QApplication::notify(odbiorca, zdarzenie);
            if (okno->isWindow() && qobject_cast<QDialog*>(okno)) UmiescNaEkranie(okno, false);
            return wynik;
        }
        return QApplication::notify(odbiorca, zdarzenie);
    } catch (const std::exception& e) {
        if (OnBlad) OnBlad(e.what());
    } catch (...) {
        if (OnBlad) OnBlad("Nieznany błąd");
    }
    return false;
}
