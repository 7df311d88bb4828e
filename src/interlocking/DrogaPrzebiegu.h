#pragma once
// The route types: one alternative's path over the layout, the branches
// it may take, the points and circuits along them, its flank and overlap.
// The derivation (WyprowadzenieDrog.h) fills them, the table (Drogi.h)
// holds them, and the interlocking reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Elements.h"

namespace nemb {

// One circuit along a path, in the order of travel.
struct TOdcinekDrogi {
    int Obwod;
    bool Wstecz;    // walked towards decreasing t on the element that entered it
    bool Zakladka;  // beyond the end signal
    bool ZaRozgalezieniem = false;  // a shunting path's, on some of its branches only
};

// A point unit a path runs over (or a row names), in the position wanted.
struct TPunktDrogi {
    int Jednostka;  // index in Jednostki
    bool Plus;
    bool operator==(const TPunktDrogi&) const = default;
};

// One element walked, and which way.
struct TKrokDrogi {
    TRodzajOsi Rodzaj;
    std::uint16_t Element;
    bool Wstecz;
};

// One way a path goes: from its start signal to its end over the points as
// they lie for it. A train route has one; a shunting route one for every way
// the facing points its row leaves open can lie.
struct TGalazDrogi {
    int SygnalKonca = -1;        // -1: the path leaves the station or ends at a sign or a track end
    std::string NazwaKonca = "-";  // the end signal's layout name, "W5" or "-"
    std::vector<TOdcinekDrogi> Odcinki;
    std::vector<TKrokDrogi> Kroki;
    // Every unit the branch needs: the row's, those it runs over and, on a
    // shunting branch, the positions of the facing points that give it. They
    // must be detected so for the route to stand, and are held while it is
    // set or locked.
    std::vector<TPunktDrogi> Punkty;
    std::vector<int> Nakladajace;     // circuits where a vehicle fouls the branch
    std::vector<int> Wolne;           // must be free beyond what the row asks
    // Flank protection: the nearest unit on each leg leading into the
    // branch, wanted leading away. A leg whose point the row's further
    // conditions name in that position ("3_wk1- or 11_wk2+", "O locked →
    // 26ab_27cd- or 23cd-") is left to the row.
    std::vector<TPunktDrogi> Boczne;
    // For each of Boczne, the elements further out along its leg that
    // protect it in turn (points lying away, derailers on), nearest first:
    // the route takes the next one when a route set or locked needs the
    // nearer one the other way.
    std::vector<std::vector<TPunktDrogi>> BoczneDalej;
    // For each of Boczne, the switches of its unit whose leg leads into
    // the branch (a slip's records, each on its own).
    std::vector<std::vector<int>> ZwrotniceBoczne;
    // Of Boczne, those whose leg leads into the end circuit or the overlap:
    // they guard a train that runs on towards the end signal after its
    // route has been released behind it.
    std::vector<TPunktDrogi> BoczneKonca;
    // The points of the overlap: those it runs over, wanted as it runs, and
    // facing points it ends at, held as they lie.
    std::vector<TPunktDrogi> Zakladka;
    std::vector<int> ZakladkaJakLeza;
    // While a movement occupies one of these, the route is not released by
    // hand: the branch's circuits but the one it starts from, its end circuit
    // and the overlap.
    std::vector<int> Strefa;
    int Cel = -1;  // the circuit it ends on, -1 none
    float DlugoscCelu = 0.0f;  // that circuit's track, m
    // The end circuit and the overlap's circuits: where its train still runs
    // once the route is released behind it.
    std::vector<int> Koniec;

    // Flank leg i: Boczne[i], then what protects it further out.
    std::vector<TPunktDrogi> Noga(std::size_t i) const;
    // Unit j is in the overlap, or on a flank leg leading into the end
    // circuit or the overlap: what guards the train at its end, and what a
    // route onwards may take over.
    bool NaKoncu(int j) const;
};

// The flank a route takes against what is set: the elements it requires
// lying away and holds, and those it gave up to a route needing them the
// other way (in the position that would protect the leg), held as they lie
// while that route needs them.
struct TBokDrogi {
    std::vector<TPunktDrogi> Wymagane;
    std::vector<TPunktDrogi> JakLeza;
    // The facing points its overlap ends at, and those beyond, as they lay
    // when it came into use: one thrown since leads the overlap onto a route
    // onwards, whose way is then kept free.
    std::vector<TPunktDrogi> ZakladkaJakLezala;
    bool Ustalony = false;
    bool operator==(const TBokDrogi&) const = default;
};

struct TDrogaPrzebiegu {
    bool Manewrowa = false;
    int Grupa = 0;
    int Numer = 0;            // the alternative's number within its group
    int SygnalStartu = -1;    // light signal
    int SygnalKonca = -1;     // the first branch's
    std::string NazwaStartu, NazwaKonca;  // the signals' layout names ("-" none)
    std::vector<TGalazDrogi> Galezie;     // one at least

    // What every branch shares, or any branch has, for the conflicts and
    // for reading:
    std::vector<TOdcinekDrogi> Odcinki;  // every branch's, first seen first
    std::vector<TPunktDrogi> Punkty;     // wanted alike by every branch
    std::vector<int> Rozgalezienia;      // units the branches want differently, or some only
    std::vector<int> Wolne;              // free whichever branch
    std::vector<int> Nakladajace;        // any branch's
    std::vector<int> Konflikty;          // indices (in the alternatives' order) of the routes it meets
    // The train routes that go on from its end signal, following it: each
    // may take its overlap and flank over.
    std::vector<int> Nastepne;
    // The routes that meet its end circuit or overlap (and do not follow it).
    std::vector<int> KonfliktyKonca;
    std::string Uwagi;                   // what the walk could not settle
};

namespace drogi {
// The unit is in the list, whichever way.
inline bool Zawiera(const std::vector<TPunktDrogi>& v, int jednostka) {
    for (const TPunktDrogi& p : v)
        if (p.Jednostka == jednostka) return true;
    return false;
}
inline bool Jest(const std::vector<int>& v, int c) {
    for (int x : v)
        if (x == c) return true;
    return false;
}
}  // namespace drogi

}  // namespace nemb
