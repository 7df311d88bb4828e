#pragma once
// The one Qt application of the test program, made on first use: fonts
// and widgets need it, and Qt allows one per process.
#include <QApplication>

namespace nemb::testing_view {

inline QApplication& Aplikacja() {
    static int argc = 1;
    static char nazwa[] = "test_view";
    static char* argv[] = {nazwa, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace nemb::testing_view
