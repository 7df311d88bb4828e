#pragma once
// The whole window over a station started headless: a scripted user, a
// fixed seed and a settings file of the test's own in which no bulb burns out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "AplikacjaTestu.h"
#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "shell/ScriptedUserInterface.h"

namespace nemb::test {

// A settings file of the test's own, named after `nazwa` and the process, in
// which no bulb burns out.
inline std::filesystem::path PlikUstawienOkna(const std::string& nazwa) {
    auto ini = std::filesystem::path(::testing::TempDir()) / (nazwa + "-" + std::to_string(getpid()) + ".ini");
    std::ofstream(ini) << "[Ustawienia]\nNazwisko=Nastawniczy\nUsterki=0\n";
    return ini;
}

// The window over a station started headless from `ini`, with a fixed seed,
// the scripted user `ui` and no sound.
inline std::unique_ptr<MainWindow> OknoNaStacji(const std::filesystem::path& ini, ScriptedUserInterface& ui) {
    OpcjeOkna o;
    o.Start.PlikUstawien = ini;
    o.Start.Ziarno = 1;
    o.Ui = &ui;
    o.Dzwiek = false;
    return std::make_unique<MainWindow>(o);
}

// Runs `f` on the modal dialog once it is up (a question waits for the main
// window first). A dialog that `f` leaves open, as a failed assertion does,
// is closed, so the test goes on.
inline void GdyModalny(std::function<void(QWidget*)> f, int proby = 200) {
    QTimer::singleShot(10, [f, proby] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && proby > 0) return GdyModalny(f, proby - 1);
        ASSERT_NE(w, nullptr);
        const QPointer<QWidget> okno(w);
        f(w);
        if (auto* d = qobject_cast<QDialog*>(okno.data()); d && d->isVisible()) d->reject();
    });
}

class OknoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZapewnijAplikacje();
    }
    // `nazwa` names the settings file; a valid `rozmiar` is the window's before it is shown.
    explicit OknoTest(const std::string& nazwa, QSize rozmiar = {}) {
        ini_ = PlikUstawienOkna(nazwa);
        okno_ = OknoNaStacji(ini_, ui_);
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
