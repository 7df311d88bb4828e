#pragma once
// The one application of the test program, made by the first test that
// needs it and kept to the end, offscreen unless the environment chose.
#include <QApplication>
#include <cstdlib>

#include "app/Aplikacja.h"

namespace nemb::test {

inline void ZapewnijAplikacje() {
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    new Aplikacja(argc, argv);
}

}  // namespace nemb::test
