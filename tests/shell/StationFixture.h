#pragma once
// A station started headless: a scripted user, a fixed seed, a settings file
// of the test's choosing and a one-track layout in place of the built-in
// one; the other texts are the program's own unless a test replaces or
// removes them in `zasoby`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "common/Resources.h"
#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

namespace nemb {

class StationTest : public ::testing::Test {
protected:
    StationTest() {
        ini = std::filesystem::path(::testing::TempDir()) /
              (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()) + ".ini");
        std::filesystem::remove(ini);
        opcje.PlikUstawien = ini;
        opcje.Ziarno = 1;
        zasoby["UTR"] = {"track 0 0 33,3 0 66,7 0 99,98 0 0 -1 0 1"};
        opcje.Zasob = [this](const std::string& nazwa) -> std::optional<std::vector<std::string>> {
            zadaneZasoby.push_back(nazwa);
            if (brakujace.count(nazwa)) return std::nullopt;
            auto it = zasoby.find(nazwa);
            if (it != zasoby.end()) return it->second;
            if (!findResource(nazwa)) return std::nullopt;
            return resourceLines(nazwa);
        };
    }
    ~StationTest() override { std::filesystem::remove(ini); }

    void UstawIni(const std::string& tekst) { std::ofstream(ini) << tekst; }
    // Start-up with the surname set, so that no prompt waits in the queue.
    bool UruchomBezPytania() {
        UstawIni("[Ustawienia]\nNazwisko=Nastawniczy\n");
        return st.Uruchom(opcje);
    }
    // Start-up without its own notices waiting.
    bool UruchomBezKomunikatow() {
        bool ok = UruchomBezPytania();
        st.Komunikaty.Komunikaty.clear();
        return ok;
    }
    std::vector<std::string> Tytuly() const {
        std::vector<std::string> t;
        for (const auto& k : st.Komunikaty.Komunikaty) t.push_back(k.Tytul);
        return t;
    }
    bool Zalogowano(const std::string& fragment) const {
        for (const auto& l : st.Dziennik.Linie)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    ScriptedUserInterface ui;
    Station st{ui};
    std::filesystem::path ini;
    TOpcjeStartu opcje;
    std::map<std::string, std::vector<std::string>> zasoby;
    std::set<std::string> brakujace;  // texts the program is to lack
    std::vector<std::string> zadaneZasoby;
};

}  // namespace nemb
