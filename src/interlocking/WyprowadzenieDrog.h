#pragma once
// How the routes' paths are derived from the track layout: the walk of
// each alternative (DrogiMarsz.cpp), its flank and the clearance it needs
// (DrogiBoki.cpp), its end and overlap (DrogiZakladki.cpp), and what the
// rows' further conditions say (DrogiRzedy.cpp). Private to the
// derivation; it fills the route types (DrogaPrzebiegu.h) that TDrogi
// (Drogi.h) holds.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Srk.h"
#include "interlocking/DrogaPrzebiegu.h"
#include "interlocking/MiejsceNaTorach.h"
#include "interlocking/Skrajnia.h"
#include "interlocking/Warunki.h"

namespace nemb::drogi {

using warunki::TAlternatywa;
using warunki::TAtom;
using warunki::TTest;
using Wejscie = TIndeksDrogi::Wejscie;
using TMiejsce = TMiejsceNaTorach;

// A walk that has not ended after this many elements has lost its way.
inline constexpr int NajwiecejElementow = 200;
// How far behind its start signal a route's own movement may stand.
inline constexpr float DlugoscPodejscia = 50.0f;
// How far beyond a point's leg a movement it leads away is followed, to see
// whether the leg leads into a path.
inline constexpr float DlugoscBoku = 50.0f;
// How far beyond a flank point's toe the elements that protect its leg in
// turn are looked for.
inline constexpr float DlugoscOslony = 400.0f;

inline std::uint8_t Kod(TRodzajOsi r) { return static_cast<std::uint8_t>(r); }
inline bool NaTorze(const TMiejsce& p) { return p.rodzaj == OsNaTorze; }
inline int ObwodElementu(const TModelStacji& m, TRodzajOsi r, std::uint16_t e) {
    return r == OsNaTorze ? m.Tory[e].Obwod : m.Zwrotnice[e].Obwod;
}

// The switch thrown together with n by the engine, -1 none: the partner it
// names, or the one that names it.
int PartnerZwrotnicy(const TModelStacji& m, int n);
int JednostkaElementu(TElementPola::Rodzaj rodzaj, int n);
// The unit of switch n (a slip's fourth record by its engine partner).
int JednostkaZwrotnicy(const TModelStacji& m, int n);
// Adds p unless its unit is there already; false when it is there the other way.
bool DodajPunkt(std::vector<TPunktDrogi>& v, TPunktDrogi p);
void DodajObwod(std::vector<int>& v, int c);
std::string NazwaPunktu(const TPunktDrogi& p);

// What ends a route ahead on a track.
struct TKoniecDrogi {
    enum Rodzaj { Brak, Sygnal, W5 } rodzaj = Brak;
    int sygnal = -1;
    float t = 0.0f;
};

// One branch being walked: the record so far and what the walk carries.
struct TMarsz {
    TGalazDrogi g;
    std::vector<int> linie;             // the stretches walked, for the clearance (in the registry)
    std::vector<int> obwodyLinii;       // the circuit of each
    std::vector<std::uint16_t> zwrotnice;  // switch elements walked
    std::vector<int> cele;              // circuits where a shunting movement may end
    bool zakladka = false;
    int obwodKonca = -1;
    int obwodZakladki = -1;             // the circuit beyond the end signal's
    bool mozliwa = true;                // its points can all lie at once
    std::string uwagi;
};

// Walks every alternative of the tables over one layout, keeping what the
// walks share: the registry of stretches walked and the candidate lines
// near which a path may pass, each pair measured once.
class Wyprowadzenie {
public:
    Wyprowadzenie(const TModelStacji& m, const warunki::TWarunki& w);
    TDrogaPrzebiegu Idz(const TAlternatywa& a);

private:
    // ---- The walk (DrogiMarsz.cpp) ----
    // The branch walked to its end: where it ends, its clearance and flank,
    // the overlap's points, what must be free and where a movement is
    // inside the route.
    void Dokoncz(TMarsz& l, const std::set<int>& wymienione);
    // A shunting movement may go into its end circuit occupied, on sight,
    // only where it is plain track beyond the branch's last points: over
    // points of that circuit a vehicle standing there may foul the way. A
    // train route's last circuit is where it leaves the station: the line's,
    // answered for by the line block, not by this route.
    bool WolnyKoniec(const TMarsz& l, int c) const;
    // What must be free beyond the row, and where a movement is inside the route.
    void UstalWolne(TMarsz& l, const std::set<int>& wymienione) const;
    // The circuit the movement starts from reaches behind the signal: a
    // vehicle on it may be the movement itself. Else it lies wholly ahead.
    bool StartZaSygnalem(const TSignalL& s) const;
    // What every branch shares, for reading and for the conflicts.
    static void Podsumuj(TDrogaPrzebiegu& d);
    void Zapisz(TMarsz& w, int c, bool wstecz);
    // The signal (or, shunting, the W5 sign) that ends the route ahead on
    // track p, the nearest.
    TKoniecDrogi KoniecNaTorze(const TMiejsce& p) const;
    void Zakoncz(TMarsz&& w);
    // Walks on from p. A shunting path forks at facing points its row
    // leaves open and goes down both branches; a train path ends there.
    void Krocz(TMarsz w, TMiejsce p);
    // The element at p taken into the branch: its circuit, the overlap, the
    // signal that ends the route ahead and the stretch walked. False where
    // the branch ends on it.
    bool Przyjmij(TMarsz& w, const TMiejsce& p, bool& wKolei);
    enum class TDalej { Idz, Koniec, Rozwidlenie };
    // The step from p onto the next element: over points the row names or
    // the movement trails, which the branch (or its overlap) then needs.
    // Rozwidlenie: facing points a shunting row leaves open, p their toe.
    TDalej Przejdz(TMarsz& w, TMiejsce& p);
    // Facing switch e met: the way the row names; else the overlap, or a
    // train path, ends there, and a shunting path forks.
    TDalej Pod(TMarsz& w, TMiejsce& p, std::uint16_t e);
    // The points a movement beyond facing switch e trails, within the
    // overlap's circuits, in the same position whichever way it goes.
    std::vector<TPunktDrogi> WleczoneZaIglica(const TMarsz& w, std::uint16_t e) const;
    // The movement goes on whichever way facing switch e lies: a branch for
    // each way, the points held as they lie.
    void Rozwidl(TMarsz w, std::uint16_t e);
    // The row's position of switch e (or of its engine partner).
    std::map<int, bool>::const_iterator ZwrotnicaRzedu(std::uint16_t e) const;
    // A unit the branch needs; a branch that needs one both ways can never lie.
    static void Dodaj(TMarsz& w, TPunktDrogi p);
    // Circuit c is the overlap's: the end signal's, or the one beyond it.
    static bool WZakladce(const TMarsz& w, int c);
    // A point of the overlap, unless the path has it already.
    static void DodajZakladke(TMarsz& w, TPunktDrogi p);
    // The circuits within `zostalo` metres of p walking as p does, every way.
    void Podejscie(TMiejsce p, float zostalo, std::set<int>& obwody) const;
    // A stretch walked, kept once however many paths walk it.
    int Odcinek(TRodzajOsi r, std::uint16_t e, float t0, float t1);

    // ---- Flank and clearance (DrogiBoki.cpp) ----
    // A switch's two legs whole, its toe, and each leg with the track beyond
    // it as far as a flank movement is followed (lines in kandydaci_).
    struct TNogi {
        int prosto = -1, bocznie = -1, iglica = -1;
        int jednostka = -1;  // the point unit it belongs to
        std::vector<int> dalejProsto, dalejBocznie;
        std::vector<TPunktDrogi> zaIglica;  // what protects the way in through its toe, outwards
    };
    // The box of the whole branch.
    TLinia Obrys(const TMarsz& l) const;
    // Flank protection guards the way ahead of the movement, not circuit c.
    bool Strzezony(const TMarsz& l, int c) const;
    // Some of `linie` (a leg and the track beyond it) comes within the
    // clearance of a stretch of the branch, one on `gdzie`'s circuits if given.
    bool BliskoDalej(const TMarsz& l, const TLinia& calosc, const std::vector<int>& linie,
                     const std::vector<int>* gdzie);
    // Candidate line k comes within the clearance of the whole branch.
    bool BliskoCalej(const TMarsz& l, const TLinia& calosc, int kandydat);
    // The points within the clearance of the path that it does not run over.
    void ZbierzNakladajace(TMarsz& l, const TLinia& calosc);
    // Its flank points: the nearest on each leg leading into it, and what
    // protects each leg further out.
    void ZbierzBoki(TMarsz& l, const TLinia& calosc);
    // The elements that protect the way in through switch e's toe, walking
    // out from it: points it meets at a leg (wanted on the other leg) and
    // derailers (wanted on), nearest first, up to facing points, the
    // station's edge or DlugoscOslony.
    std::vector<TPunktDrogi> ZaIglica(std::uint16_t e) const;
    int Kandydat(TLinia l, int obwod = -1);
    // Stretch o and candidate line k come within the clearance; each pair
    // measured once.
    bool Blisko(int o, int k);
    // The leg entered at p, and the track beyond it for DlugoscBoku metres,
    // up to the next facing points.
    std::vector<int> Dalej(TMiejsce p, int noga);

    // ---- The end and the overlap (DrogiZakladki.cpp) ----
    // The circuit it ends on, its length, and with the overlap's circuits
    // where its train may still run once the route is released.
    void UstalKoniec(TMarsz& l) const;
    // Every other point of the overlap's circuits is held as it lies.
    void TrzymajZakladke(TMarsz& l) const;

    // ---- The row's further conditions (DrogiRzedy.cpp) ----
    // The point positions the row's further conditions name, each a unit
    // in one position ("3_wk1-", "23cd-" of "O locked → 26ab_27cd- or
    // 23cd-", "22a-" of "23cd- and 22a-"): where the signal engineer
    // guarded a leg, against every movement or against a route locked, the
    // leg is his.
    std::vector<TPunktDrogi> OslonyRzedu(const TAlternatywa& a) const;

    const TModelStacji& m_;
    const warunki::TWarunki& w_;
    TIndeksDrogi indeks_;
    std::map<int, std::vector<int>> sygnalyToru_;
    std::map<int, std::vector<int>> wykolejniceToru_;  // track -> units of the derailers on it
    std::set<int> pociagowe_, manewrowe_;
    std::vector<TNogi> nogi_;  // per switch, its two legs whole
    std::vector<TLinia> kandydaci_;  // lines near which a path may pass: legs, toes, the track beyond
    std::vector<int> obwodyKandydatow_;  // the circuit of each line of the track beyond a leg, -1 else
    std::map<std::tuple<std::uint8_t, std::uint16_t, float, float>, int> rejestr_;
    std::vector<TLinia> odcinki_;  // the stretches paths walk
    std::vector<std::vector<std::int8_t>> bliskie_;  // stretch -> candidate -> near (-1 not yet measured)
    // The alternative being walked.
    bool manewrowa_ = false;
    int sygnalStartu_ = -1;
    std::map<int, bool> zwrotniceRzedu_;
    std::vector<TPunktDrogi> oslonyRzedu_;
    int obwodStartu_ = -1;
    bool startZaSygnalem_ = true;
    std::set<int> zaStartem_;
    std::vector<TMarsz> liscie_;
};

// What the row's further conditions say of route y locked ("O locked →
// 26ab_27cd- or 23cd-"): nothing, or whether y's own points answer them,
// each clause naming y's group having a term that y's points make hold.
enum class TZdanieRzedu { Milczy, Dopuszcza, Zabrania };
TZdanieRzedu ZdanieRzedu(const TModelStacji& m, const warunki::TWarunki& w, const TAlternatywa& a,
                         const TDrogaPrzebiegu& y);

}  // namespace nemb::drogi
