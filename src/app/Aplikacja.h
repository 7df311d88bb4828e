#pragma once
#include <QApplication>
#include <functional>
#include <string>

// The application object. An error that leaves an event handler (a click,
// a key, a timer) is shown to the user, and the program goes on with its
// next event instead of ending.
class Aplikacja : public QApplication {
public:
    Aplikacja(int& argc, char** argv);

    bool notify(QObject* odbiorca, QEvent* zdarzenie) override;

    // Shows an error that left an event handler; a message box unless replaced.
    std::function<void(const std::string& tekst)> OnBlad;
};
