#pragma once
// A post on the open line between the station and a neighbour: a crossing
// keeper working the barriers and road signals of its level crossings, a
// block post with block signals on its tracks, or both. It has no timetable:
// it learns of trains from the telephone, from the engine and from its line
// blocks, and talks to the station through a queue of timed dialogue events.
// Like every component it never calls another one: it asks and reports
// through its events, which the station binds.
// Behaviour areas live in their own files: PostD.cpp (the model, its
// configuration, the small operations), PostDKrok.cpp (the step and the
// dialogue events), PostDRozmowa.cpp (the call state, the repeat-back list
// and the phrase methods), PostDPociagi.cpp (the train lists), PostDStan.cpp
// (the state block), PostDPanel.cpp (the status panel).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ByteStream.h"
#include "common/Random.h"
#include "desk/Raster.h"
#include "posts/PostR.h"

namespace nemb {

// One train known to the post.
struct TPociagD {
    std::string number;  // string[64]; "nieznany" for an unnamed train
    std::int32_t track = -1;
    // > 0: ms until the post starts closing for it; 0: it holds its
    // crossings' requests; -1: it waits at the block signal of its track;
    // -2: it has passed and its arrival at the next station is awaited.
    std::int32_t approach = 0;
    std::int32_t drop = 0;   // > 0: ms until the train is given up
    std::int32_t query = 0;  // > 0: ms until the post asks what happened to it
    bool unnamed = false;    // added by the post itself, removed when the station names a train
};

// One timed dialogue event.
struct TZdarzenieTelD {
    std::int32_t kind = 0;  // TRodzajZdarzeniaD
    std::int32_t delay = 0;
    std::string s1, s2;  // string[64] each
};

// The kinds of the dialogue events, by what they do when due.
enum TRodzajZdarzeniaD : std::int32_t {
    ZdDOdbierz = 1,         // answers the telephone
    ZdDZrozumial = 2,       // confirms what it was told
    ZdDJakiNr = 3,          // asks which number
    ZdDJakiTor = 4,         // asks which track
    ZdDBLPoKo = 5,          // works its line block after a train passed
    ZdDoWbl = 6,            // withdraws the line request
    ZdDZBlok = 7,           // asks for the start block
    ZdDPodajSemafor = 8,    // clears a block signal
    ZdDRozkazS = 9,         // dictates written order "S"
    ZdDKontrolaPrzejazdu = 10,
    ZdDKontrolaSemafora = 11,
    ZdDZapowiadanie = 12,   // telephone announcing on a track on or off
    ZdDDwukierunkowy = 13,  // two-way working
    ZdDZamkniecie = 14,     // track closed or opened
    ZdDSkpToru = 15,        // end-of-train reporting on a track
    ZdDSkpPostu = 16,       // end-of-train reporting on the whole post
    ZdDZezwolenie = 17,     // a number leaves the stop list
    ZdDNiePrzejechal = 18,  // refuses to open: these trains have not passed
    ZdDSkpP = 19,           // end-of-train confirmation of a train passed in P
    ZdDSkpN = 20,
};

// Block-signal states of a track.
enum TStanSemaforaD : std::uint8_t { SemDStoj = 0, SemDP = 1, SemDN = 255 };

// One line track of the post.
struct TTorD {
    std::string name;
    bool sem = false;  // has block signals
    std::uint8_t stan = SemDStoj;
    bool occP = false, occN = false;  // its detection point is occupied in P / N
    bool TZP = false, R2K = false, ZMK = false, SKP = false;
    bool zblokAsked = false;  // the post asked for the start block for the train at its signal
    bool lastSZP = false, lastSZN = false;
    std::string lastConfirmed;  // string[64]
};

// One level crossing of the post.
struct TPrzejazdD {
    std::vector<std::int32_t> L, P, SD;  // left and right barriers, road signals
    // Pending reasons for it to be closed; 10000 or more: closed until opened.
    std::int32_t requests = 0;
    // 0 open; rises while closing, falls while opening; above T2 a hold.
    std::int32_t phase = 0;
};

// The status panel's canvas: the debug view implements it, tests record it.
class TPlotnoPostuD {
public:
    struct Punkt {
        int x, y;
    };
    virtual ~TPlotnoPostuD() = default;
    virtual int Szerokosc() const = 0;
    virtual void Pogrubienie(bool b) = 0;
    virtual int SzerokoscTekstu(const std::string& t) = 0;
    // Text with its top-left corner at (x, y).
    virtual void Tekst(int x, int y, const std::string& t) = 0;
    // The fill of the shapes below, outlined in black.
    virtual void Pedzel(Rgb k) = 0;
    virtual void Prostokat(int x1, int y1, int x2, int y2) = 0;
    virtual void Wielokat(std::span<const Punkt> p) = 0;
    virtual void Elipsa(int x1, int y1, int x2, int y2) = 0;
};

// How many surnames the line posts' duty pool holds.
inline constexpr int LiczbaDyzurnychD = 294;
// The train number of a train the post knows nothing about.
inline constexpr const char* NieznanyPociag = "nieznany";
// A request count from which a crossing is closed until further notice.
inline constexpr std::int32_t ZamknietyStale = 10000;

class TPostD {
public:
    explicit TPostD(Random& los);

    // ---- Configuration (set before the first step) ----
    float OpoznienieP = 0.0f;  // minutes from an announcement in P until closing; negative: at once
    float OpoznienieN = 0.0f;
    float CzasPracyRg = 8.0f;  // barrier working time, s
    std::int32_t NumGl = 0;    // the post's own crossing, at its detection point and block signals
    std::string DomyslnyTorP, DomyslnyTorN;
    bool WymogPodaniaToru = false;
    // Track names separated by ','; a trailing '*' marks block signals, a
    // second one switches telephone announcing on. Rebuilds the tracks.
    void SetTory(const std::string& tory);
    // Crossings separated by ';', each a ','-list of engine indices.
    void SetRogatkiL(const std::string& s);
    void SetRogatkiP(const std::string& s);
    void SetSygnD(const std::string& s);
    const std::string& Tory() const { return tory_; }
    const std::string& RogatkiL() const { return rogatkiL_; }
    const std::string& RogatkiP() const { return rogatkiP_; }
    const std::string& SygnD() const { return sygnD_; }

    // ---- Events ----
    std::function<void(const std::string& msg)> OnLog;
    // Barrier or road signal n closes / lights (true) or opens / goes out.
    std::function<void(int n, bool zmk)> OnSterRg;
    std::function<void(int n, bool zmk)> OnSterSD;
    // Keep crossing n closed although no train needs it (default false).
    std::function<bool(int n)> OnSprUtw;
    std::function<void()> OnTelZglos;
    std::function<void()> OnTelZrozum;
    std::function<void()> OnTelKoniec;
    std::function<void()> OnTelJakiNr;
    std::function<void()> OnTelJakiTor;
    using TOnTelPrzejechal = std::function<void(const std::string& numer, const std::string& pmtor)>;
    TOnTelPrzejechal OnTelPrzejechalP;
    TOnTelPrzejechal OnTelPrzejechalN;
    TOnTelPrzejechal OnBLSKPP;
    TOnTelPrzejechal OnBLSKPN;
    std::function<void(int n)> OnTelZamkniety;
    std::function<void(const std::string& tor)> OnTelZBlok;
    std::function<void(const std::string& numer)> OnTelNiePrzejechal;
    std::function<void(const std::string& numer)> OnTelCoZ;
    std::function<void(int n, bool w)> OnSemOdsP;
    std::function<void(int n, bool w)> OnSemOdsN;
    using TOnRozkazS = std::function<void(const std::string& numer, std::int32_t nroz, std::int32_t nt)>;
    TOnRozkazS OnRozkazSP;
    TOnRozkazS OnRozkazSN;
    std::function<void(int n)> OnBLPoKoP;
    std::function<void(int n)> OnBLPoKoN;
    std::function<void(int n)> OnBLdPoKoP;
    std::function<void(int n)> OnBLdPoKoN;
    std::function<void(int n)> OnoWblP;
    std::function<void(int n)> OnoWblN;
    // Line-block queries of track n: may a train be sent, is the end block
    // expected (default true), is the line section occupied.
    std::function<bool(int n)> OnSprMPP;
    std::function<bool(int n)> OnSprMKP;
    std::function<bool(int n)> OnSprSZP;
    std::function<bool(int n)> OnSprMPN;
    std::function<bool(int n)> OnSprMKN;
    std::function<bool(int n)> OnSprSZN;
    std::function<bool(int n)> OnSprAwrRgSD;
    std::function<void(int n)> OnTelAwrRgSD;
    std::function<bool(int n)> OnSprAwrSemP;
    std::function<bool(int n)> OnSprAwrSemN;
    std::function<void(int n)> OnTelAwrSemP;
    std::function<void(int n)> OnTelAwrSemN;

    // ---- The step (PostDKrok.cpp) ----
    void Krok(std::int32_t dt, double t);

    // ---- Call state, repeat-back list, phrase methods (PostDRozmowa.cpp) ----
    void OtworzRozmowe();
    void UzbrojKoniecRozmowy();
    void PosterunekMowi(bool wzywa);
    void Wywolanie();
    void Przedstawienie();
    void KoniecRozmowy();
    void DodajPowtorzenie(const std::string& value, const std::string& kind);
    void UsunPowtorzenie(const std::string& kind);
    std::string TekstPowtorzenia() const;
    void WyczyscPowtorzenia() { powtorzenia_.clear(); }
    void Zatrzymac(const std::string& numer);
    void DaniePozwolenia(const std::string& numer);
    void PotwierdzeniePrzyjazdu(const std::string& numer, bool mow);
    void ZgloszenieZatrzymania(const std::string& numer);
    void ZamknieciePrzejazdu(const std::string& maska, std::int32_t n);
    void ZamknieciePrzejazduStale();
    void OtwarciePrzejazdu();
    void PotwierdzenieManewru();
    void ZapowiadanieTel(const std::string& tor, bool wl, float minuty);
    void RuchDwukierunkowy(const std::string& tor, bool wl, float minuty);
    void ZamkniecieToru(const std::string& tor, bool wl, float minuty);
    void WlaczenieSKP(const std::string& tor, bool wl, float minuty);
    bool CzyZapowiadanieTel(const std::string& tor) const;
    bool CzyRuchDwukierunkowy(const std::string& tor) const;
    bool CzyTorZamkniety(const std::string& tor) const;

    // ---- Train lists (PostDPociagi.cpp) ----
    void DodajPociagP(const std::string& numer, const std::string& tor, float minuty, bool mow);
    void DodajPociagN(const std::string& numer, const std::string& tor, float minuty, bool mow);
    void ZblizaSiePociagP(const std::string& numer, std::int32_t t);
    void ZblizaSiePociagN(const std::string& numer, std::int32_t t);
    void KorektaToru(const std::string& numer, std::int32_t t);
    void PociagPrzejechal(std::int32_t k, std::int32_t t, std::int32_t kierunek, bool pw1, bool pw2, bool w1, bool w2,
                          const std::string& numer);
    void UsunNieznane();

    // ---- State block (PostDStan.cpp) and status panel (PostDPanel.cpp) ----
    void ZapiszStan(ByteWriter& w) const;
    // Reads a block; on any failure nothing changes, the reader stays where
    // it was and `powod` says why.
    bool WczytajStan(ByteReader& r, std::string* powod = nullptr);
    bool SprawdzStan(ByteReader& r, std::string* powod = nullptr) const;
    void RysujStan(TPlotnoPostuD& p, const std::string& tytul) const;

    // ---- Small operations ----
    void Loguj(const std::string& msg) const {
        if (OnLog) OnLog(msg);
    }
    void ZapamietajNumer(const std::string& numer);
    void DodajZdarzenie(std::int32_t kind, std::int32_t delay, const std::string& s1 = "",
                        const std::string& s2 = "");
    std::string Dyzurny() const;
    void NowyDyzurny() { dyzurny_ = los_->next(LiczbaDyzurnychD); }
    void UstawCzas(double t) { czas_ = t; }
    double Czas() const { return czas_; }
    // The track of that name (case-insensitive, the last match); -1 when none.
    int IndeksToru(const std::string& tor) const;
    bool Odstepowy() const { return odstepowy_; }

    // ---- What the panel, the tools and the tests read ----
    const std::vector<TTorD>& TablicaTorow() const { return tory_t_; }
    const std::vector<TPrzejazdD>& Przejazdy() const { return przejazdy_; }
    const std::vector<TPociagD>& ListaP() const { return listaP_; }
    const std::vector<TPociagD>& ListaN() const { return listaN_; }
    const std::vector<TZdarzenieTelD>& Zdarzenia() const { return zdarzenia_; }
    const std::vector<TPowtTel>& Powtorzenia() const { return powtorzenia_; }
    const std::vector<std::string>& Historia() const { return historia_; }
    const std::string& ListaZatrzymania() const { return stop_; }
    std::int32_t KoniecRozmowyTimer() const { return koniec_; }
    std::int32_t LicznikNieznanego() const { return nieznany_; }
    std::int32_t LicznikRozkazow() const { return rozkazy_; }
    int IndeksDyzurnego() const { return dyzurny_; }
    bool SkpPostu() const { return skp_; }
    bool AwariaZgloszona() const { return awariaZgl_; }
    // Barrier working times in ms: the right group closes at T1, the left at T2.
    std::int32_t T1() const;
    std::int32_t T2() const;

private:
    friend struct PolaPostuD;  // the state block's field list
    friend class TPostDTest;   // tests set up inner state directly

    // The step's parts.
    void krokRozmowy(std::int32_t dt);
    void krokNieznanego(std::int32_t dt);
    void krokZdarzen(std::int32_t dt);
    void wykonajZdarzenie(TZdarzenieTelD& z);
    void krokPociagow(std::int32_t dt);
    void krokPrzejazdu(std::size_t k, std::int32_t dt);
    void krokSemaforow();
    void krokPotwierdzen();
    void krokOczekujacych();
    // Kinds 8, 9 and 11 on a block-signal code.
    void podajSemafor(TZdarzenieTelD& z);
    void rozkazS(const TZdarzenieTelD& z);
    void kontrolaSemafora(const TZdarzenieTelD& z);
    void kontrolaPrzejazdu(const TZdarzenieTelD& z);
    void usunZListyZatrzymania(const std::string& numer);
    // A train waiting at the block signal of its track may go.
    bool mozeOdjechac(const std::vector<TPociagD>& lista, std::size_t i, const std::vector<TPociagD>& druga) const;
    void wypuscPociag(TPociagD& p, bool kierP);
    // Requests: +1 on crossings [od, do], or -1 on all (one train gone).
    void zadajPrzejazdy(std::size_t od, std::size_t doWl);
    void zwolnijPrzejazdy();
    // Number on the stop list.
    bool zatrzymany(const std::string& numer) const;
    bool jestTor(int t) const { return t >= 0 && static_cast<std::size_t>(t) < tory_t_.size(); }
    bool semafor(int t) const { return jestTor(t) && tory_t_[static_cast<std::size_t>(t)].sem; }
    // Speaks (the flag) and raises the event, only when it is assigned.
    template <class E, class... A>
    void mowi(bool wzywa, const E& e, A&&... a) {
        if (!e) return;
        PosterunekMowi(wzywa);
        e(std::forward<A>(a)...);
    }
    std::int32_t losOdpowiedzi() { return 3000 + los_->next(2000); }
    // Announcement, approach, passing of one direction.
    void dodajPociag(bool kierP, const std::string& numer, const std::string& tor, float minuty, bool mow);
    void zblizaSie(bool kierP, const std::string& numer, std::int32_t t);
    void przejechal(bool kierP, std::int32_t t, const std::string& numer);
    // The repeat of ZapowiadanieTel and its three siblings.
    void flagaToru(std::int32_t kind, const std::string& tor, bool wl, float minuty, bool zawszePotwierdz);
    // Stores a crossing property's text and its groups, then resizes the crossings.
    void ustawGrupy(std::string& pole, std::vector<std::vector<std::int32_t>>& grupy, const std::string& s);

    Random* los_;
    std::string tory_, rogatkiL_ = " ", rogatkiP_ = " ", sygnD_ = " ";
    std::vector<std::vector<std::int32_t>> grupyL_, grupyP_, grupySD_;
    bool odstepowy_ = false;  // at least one track has block signals
    std::vector<TTorD> tory_t_;
    std::vector<TPrzejazdD> przejazdy_;
    std::string stop_;  // string[64]
    bool skp_ = false;
    bool awariaZgl_ = false;
    std::int32_t nieznany_ = 0;
    bool usunNieznane_ = false;
    std::int32_t rozkazy_ = 0;
    double czas_ = 0.0;
    int dyzurny_ = 0;
    std::int32_t koniec_ = BrakRozmowy;
    std::vector<std::string> historia_;  // 20 numbers, newest first
    std::vector<TPowtTel> powtorzenia_;
    std::vector<TPociagD> listaP_, listaN_;
    std::vector<TZdarzenieTelD> zdarzenia_;
};

}  // namespace nemb
