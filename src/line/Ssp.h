#pragma once
// The automatic level-crossing system of one road crossing over one or two
// tracks. It reads the axle sensors of its tracks, warns road traffic with
// its lights (and bell), closes and opens its barrier groups on timers,
// drives the warning discs that tell drivers whether the crossing protects
// the road, checks its equipment once a second and reports its visible state
// whenever that changes. Everything it commands or asks about the field goes
// through its events, which the host answers; an unassigned command is not
// sent and a check whose query is unassigned is skipped.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "line/RysunekPrzejazdu.h"

namespace nemb {

// How sensor pulses are read.
enum class TTypSSP : std::int32_t {
    Polozenie = 0,  // three sensors per track, direction from the sensor's position
    Znak = 1,       // three sensors per track, direction from the pulse's sign
    Osie = 5,       // four sensors per track, axle counting
};

// The crossing's published properties.
struct TUstawieniaSSP {
    std::int32_t Typ = 0;  // TTypSSP; any other value leaves the sensors without effect
    float OpoznZmk = 8.0f;     // s, warning start to group P commanded closed
    float OpoznOtw = 0.0f;     // s, warning end to the first group commanded open
    float OpoznToP = 0.0f;     // s, a warning disc leaving the dark state
    float CzasPracyRg = 8.0f;  // s, the barrier drives' working time
    bool ZsynchrToP = false;   // every disc follows one common condition
    // Element lists, split at commas without trimming; entries that are not
    // integers are skipped.
    std::string RogatkiP, RogatkiL, SygnD, Czujniki1, Czujniki2;
};

// The status report: the whole visible state of the crossing.
struct TRaportUZK {
    bool os = false;      // warning, or the lights still on after it
    bool popos = false;   // os at the report before
    bool zamyk = false;   // barriers closing
    bool otwier = false;  // barriers opening
    bool zmk = false;     // barriers closed
    bool ust1 = false, ust2 = false, ustsys = false;
    std::string ustsda, ustsdb, ustrg, ustct, usttopb, usttopp;
    // Per track, per section: the section's axle count is 0 (always for
    // crossings without axle counting).
    std::array<std::array<bool, 3>, 2> it{};
};

using TOnSterSSP = std::function<void(int n, bool zmk)>;
using TOnSterDzwSSP = std::function<void(bool dzw)>;
using TOnSterToPSSP = std::function<void(int tor, int osp)>;
using TOnSprSSP = std::function<bool(int n)>;
using TOnUZK = std::function<void(const TRaportUZK&)>;

// One track of the crossing.
struct TSSPTor {
    bool Strefa = false;  // the warning zone is occupied
    bool Zbliz = false;   // a train approaches and has not reached the road yet
    bool KierP = false, KierN = false;
    bool CzujnikiWl = true;
    std::array<bool, 4> UsterkaCz{};  // sensor faults by position
    std::int32_t lnToPP = 0, lnToPN = 0;
    std::int32_t ToPP = 0, ToPN = 0;  // 0 dark, 1 orange, 2 white
    std::array<std::int32_t, 3> lnCz{};  // hold times of the positions 0..2
    // Axle counts of the sections between positions 0-1, 1-2, 2-3; a count
    // that went wrong is locked at ZlaLiczbaOsi.
    std::array<std::int32_t, 3> LOsi{};
    std::array<bool, 3> ZajSekc{};
};

// Everything the state block holds.
struct TStanSSP {
    bool Ostrzeganie = false;
    bool PopOs = false;
    bool Dzwonek = false;
    bool Ust1 = false, Ust2 = false;
    bool UstSys = false;
    bool UsterkaRgI = false, UsterkaRgII = false, UsterkaSD = false, UsterkaToP = false;
    bool UsterkaCtI = false, UsterkaCtII = false;
    std::string ListaCt, ListaRg, ListaSDA, ListaSDB, ListaToPb, ListaToPp;
    std::string StanUZK;
    std::int32_t lnzmkp = 0, lnzmkl = 0, lnotwp = 0, lnotwl = 0, lnzgsg = 0, lnzmk = 0;
    std::int32_t lnKontrola = -1;
    std::array<TSSPTor, 2> Tory{};
};

class TSSP : public TStanSSP {
public:
    static constexpr std::size_t RozmiarStanu = 481;
    static constexpr std::int32_t ZlaLiczbaOsi = 1000;
    // Longest fault list and the longest status key the state block holds.
    static constexpr std::size_t DlugoscListy = 32;
    static constexpr std::size_t DlugoscKlucza = 128;
    static constexpr std::int32_t Karencja = 3000;

    TSSP() = default;
    explicit TSSP(TUstawieniaSSP u) : U(std::move(u)) {}

    TUstawieniaSSP U;

    // ---- Events ----
    TOnSterSSP OnSterRg, OnSterSD;
    TOnSterDzwSSP OnSterDzw;
    TOnSterToPSSP OnSterToPP, OnSterToPN;
    TOnSprSSP OnSprRgZmk, OnSprRgOtw, OnSprSygnDrog, OnSprUsterkaRg;
    TOnSprSSP OnSprUsterkaSDA, OnSprUsterkaSDB, OnSprUsterkaToPb, OnSprUsterkaToPp;
    TOnUZK OnUZK;

    // ---- Operations ----
    void Krok(int dt);
    // An axle passed engine sensor n with signed speed v.
    void Czujnik(int n, float v);
    void Zeruj();
    // Track t is 1 or 2; any other t is ignored.
    void WlaczCzujniki(int t);
    void WylaczCzujniki(int t);
    void UstawUsterke() { UstSys = true; }
    void KasujUsterke() { UstSys = false; }

    // ---- Queries ----
    bool Usterka() const { return UstSys; }
    bool Ostrzega() const { return Ostrzeganie || lnzgsg > 0; }
    bool Zamyka() const { return lnzmk > 0 && MaRogatki(); }
    bool Otwiera() const { return lnzgsg > 0 && MaRogatki(); }
    bool Zamkniety() const { return Ostrzeganie && lnzmk == 0 && MaRogatki(); }
    bool MaRogatki() const { return !(U.RogatkiP + U.RogatkiL).empty(); }
    bool TrzyCzujniki() const { return U.Typ == Typ(TTypSSP::Polozenie) || U.Typ == Typ(TTypSSP::Znak); }
    bool LiczyOsie() const { return U.Typ == Typ(TTypSSP::Osie); }
    static constexpr std::int32_t Typ(TTypSSP t) { return static_cast<std::int32_t>(t); }
    // The grace counter of the check; not part of the state block.
    std::int32_t lnKarencja() const { return karencja_; }
    // The report as it would go out now.
    TRaportUZK Raport() const;
    // The status key of the report now.
    std::string KluczUZK() const;
    void KluczUZK(std::string& k) const;

    // ---- State block and debug picture ----
    void ZapiszStan(ByteWriter& out) const;
    // Changes nothing when the block does not fit; `powod` then says why.
    bool WczytajStan(ByteReader& in, std::string* powod = nullptr);
    void Rysuj(TPlotnoPrzejazdu& p, const std::string& tytul) const;

private:
    // Position of a sensor on the crossing's tracks.
    struct TMiejsce {
        int tor = -1;  // 0 or 1
        int poz = -1;
    };
    TMiejsce ZnajdzCzujnik(int n) const;
    void czujnikPolozenie(TSSPTor& t, int poz, float v);
    void czujnikOsie(TSSPTor& t, int poz, float v);
    void krokCzasowCzujnikow(TSSPTor& t, int dt);
    void krokStrefOsi(TSSPTor& t);
    void krokRogatek(int dt);
    void krokOstrzegania();
    void krokToP(int t, int dt);
    void StartOstrzegania();
    void KoniecOstrzegania();
    void ZgasSygnalizacje();
    void SterujRogatkami(const std::string& lista, bool zmk);
    void SterujSygnalizacja(bool swiatla, bool dzwonek);
    bool StanToP(int t, int rodzaj) const;
    void SterujToP(int tor, int osp, bool p, bool n);

    // The self-check and the report (SspKontrola.cpp).
    void krokKontroli(int dt);
    void kategorieCzujnikow();
    void Kontrola();
    void Raportuj();
    // A counted section of track t as the report gives it: true unless it
    // counts axles and holds some.
    bool OdcinekUZK(int t, int s) const { return !LiczyOsie() || Tory[t].LOsi[s] == 0; }

    std::int32_t karencja_ = Karencja;
    // The last check saw a mismatch between command and detection.
    bool niezgodnosc_ = false;
    // The key came from a state block that cut it: a new key that begins
    // with it counts as unchanged once.
    bool kluczObciety_ = false;
    // Where the next key is built; holds no state between steps.
    std::string kluczRoboczy_;
};

// The entries of an element list as written (none for an empty list), and
// its integer entries, in order.
std::vector<std::string> WpisySSP(const std::string& lista);
std::vector<int> ElementySSP(const std::string& lista);

}  // namespace nemb
