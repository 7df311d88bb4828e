#pragma once
// The debug window's operations without the window: placing, removing and
// re-railing trains, confirming a passage in the running register, the
// filtered log and its clearing, unlocking the engine's main loop, the
// track under a click in the terrain view, and which module pictures the
// window shows and where their parts go.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Srk.h"
#include "line/RysunekPrzejazdu.h"
#include "posts/PostD.h"
#include "posts/Rozklad.h"
#include "posts/Sepe.h"
#include "shell/Log.h"
#include "shell/UserInterface.h"

namespace nemb {

class Plotno;
class Station;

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

    // A click in the terrain view at the world point (x, y): the nearest
    // track's index for "tn:" and the distance along it for "d:"; none when
    // no track is near.
    struct TOdczytToru {
        std::string Tor, Odleglosc;
    };
    std::optional<TOdczytToru> OdczytToru(float x, float y) const;

private:
    TSRK& srk_;
    TRejestrSepe& rejestr_;
    const std::vector<TParamPoc>& parametry_;
    Log& dziennik_;
    bool& uruchomiony_;
};

// ---- The module pictures of "Kontrolki stanu modułów" ----

// Where a part of a module's picture goes on the image.
enum class TMiejsceCzesci { Calosc, Gorna, Dolna, Lewa, Prawa };
struct TProstokatCzesci {
    int x = 0, y = 0, szer = 0, wys = 0;
    bool operator==(const TProstokatCzesci&) const = default;
};
// The part's box on an image of that size: a half is exactly half (rounded
// down) and the second half the rest.
TProstokatCzesci ProstokatCzesci(TMiejsceCzesci m, int szer, int wys);

// One part: the module draws itself on the canvas its kind of picture uses
// (the neighbouring stations, the line posts, the blocks and crossings).
using TRysunekCzesci = std::variant<std::function<void(Plotno&)>, std::function<void(TPlotnoPostuD&)>,
                                    std::function<void(TPlotnoPrzejazdu&)>>;
struct TCzescModulu {
    TMiejsceCzesci Miejsce;
    TRysunekCzesci Rysuj;
};
struct TModulDebugowania {
    std::string Nazwa;  // the radio button's caption
    int Szerokosc = 0, Wysokosc = 0;
    std::vector<TCzescModulu> Czesci;
};
// The ten modules in the order of their radio buttons.
std::vector<TModulDebugowania> ModulyDebugowania(const Station& st);
// The image's size: the module's, enlarged to the visible area.
inline std::pair<int, int> RozmiarObrazuModulu(const TModulDebugowania& m, int szerWidoku, int wysWidoku) {
    return {std::max(m.Szerokosc, szerWidoku), std::max(m.Wysokosc, wysWidoku)};
}

}  // namespace nemb
