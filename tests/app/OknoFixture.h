#pragma once
// The whole window over a station started headless: a scripted user, a
// fixed seed and a settings file of the test's own in which no bulb burns out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSize>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "shell/ScriptedUserInterface.h"

namespace nemb::test {

class OknoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_app";
            static char* argv[] = {name, nullptr};
            new Aplikacja(argc, argv);
        }
    }
    // `nazwa` names the settings file; a valid `rozmiar` is the window's before it is shown.
    explicit OknoTest(const std::string& nazwa, QSize rozmiar = {}) {
        ini_ = std::filesystem::path(::testing::TempDir()) / (nazwa + "-" + std::to_string(getpid()) + ".ini");
        std::ofstream(ini_) << "[Ustawienia]\nNazwisko=Nastawniczy\nUsterki=0\n";
        OpcjeOkna o;
        o.Start.PlikUstawien = ini_;
        o.Start.Ziarno = 1;
        o.Ui = &ui_;
        o.Dzwiek = false;
        okno_ = std::make_unique<MainWindow>(o);
        if (rozmiar.isValid()) okno_->resize(rozmiar);
        okno_->show();
    }
    ~OknoTest() override {
        st().Komunikaty.Komunikaty.clear();
        ui_.answer(MessageAnswer::Ok);
        okno_->close();
        okno_.reset();
        std::filesystem::remove(ini_);
    }

    Station& st() { return okno_->stacja(); }

    ScriptedUserInterface ui_;
    std::filesystem::path ini_;
    std::unique_ptr<MainWindow> okno_;
};

}  // namespace nemb::test
