#pragma once
// The debug window's operations without the window: placing, removing and
// re-railing trains, confirming a passage in the running register, the
// filtered log and its clearing, and unlocking the engine's main loop.
#include <string>
#include <vector>

#include "engine/Srk.h"
#include "posts/Rozklad.h"
#include "posts/Sepe.h"
#include "shell/Log.h"
#include "shell/UserInterface.h"

namespace nemb {

// The "Składy" group's fields as the user typed them.
struct TPolaSkladu {
    std::string Nazwa = "123";
    std::string Sklad = "SM42[1k],3,1,mieszany[vm=70],14,0";
    std::string Tor = "0";
    std::string Odleglosc = "0";
    bool Odwrotnie = false;
    bool Manewr = false;
};

class TDebugowanie {
public:
    TDebugowanie(TSRK& srk, TRejestrSepe& rejestr, const std::vector<TParamPoc>& parametry, Log& dziennik,
                 bool& uruchomiony)
        : srk_(srk), rejestr_(rejestr), parametry_(parametry), dziennik_(dziennik), uruchomiony_(uruchomiony) {}

    // "Ustaw": a taken number or a track that does not exist throws
    // std::runtime_error with the user's message, and nothing changes.
    void Ustaw(const TPolaSkladu& p);
    // "Usuń" and "Wkolej": a name that matches no train does nothing.
    void Usun(const std::string& nazwa);
    void Wkolej(const std::string& nazwa);
    // "Potw.": the first running entry of that number is passed at the next
    // refresh and the name field goes back to "123"; none: a message box.
    void Potwierdz(std::string& nazwa, UserInterface& ui);
    // The log lines the filter shows.
    std::vector<std::string> LiniePoFiltrze(const std::string& filtr) const;
    // "Czyść": asks, then empties the log.
    bool Czysc(UserInterface& ui);
    // "Odblok. TSRK": asks, then lets the main loop run again at 1.0.
    bool Odblokuj(UserInterface& ui);

private:
    TSRK& srk_;
    TRejestrSepe& rejestr_;
    const std::vector<TParamPoc>& parametry_;
    Log& dziennik_;
    bool& uruchomiony_;
};

}  // namespace nemb
