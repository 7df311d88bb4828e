#pragma once
// TPulpit: one control desk (main relay desk, telephone keys, radio panel,
// crossing panel). It owns its pictures as plain rasters, draws every lamp,
// counter, gauge, animation, seal and hand into its desk picture as they
// change, and reports buttons and levers through its events by index. No
// windowing library is involved: a view shows Tlo() (or Obraz() when plates
// hang) and forwards the mouse through the input operations.
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <string_view>
#include <vector>

#include "desk/PulpitElementy.h"
#include "desk/Raster.h"
#include "desk/Rysowanie.h"

namespace nemb {

class Random;
class ByteReader;
class ByteWriter;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys the desk reads at the moment it handles a mouse event.
struct TKlawisze {
    bool ctrl = false;   // breaks a seal
    bool shift = false;  // keeps a released button held
    bool k = false;      // leaves the right button to the host's cap menu
};

// The pointer the desk wants shown: the default arrow, the pointing hand, or
// the push-hand ("CHANDPUSH") and pull-hand ("CHANDPULL") cursors.
enum class TKursor { crDefault, crHandPoint, crPush, crPull };

class TPulpit {
public:
    // Random draws (bulb faults, resealing) come from the host's one generator.
    explicit TPulpit(Random& los);
    TPulpit(const TPulpit&) = delete;
    TPulpit& operator=(const TPulpit&) = delete;

    // ---- Pictures -------------------------------------------------------
    // The desk picture. Setting it also keeps it as the clean background that
    // every later WczytajUklad starts from.
    void SetTlo(Raster tlo);
    // The same from a source that makes the picture anew each time it is
    // called (a built-in picture, decoded): the clean background is not
    // kept as a second copy but made again, with the changes since, only
    // when a later WczytajUklad needs it.
    void SetTloZeZrodla(std::function<Raster()> zrodlo);
    const Raster& Tlo() const { return tlo_; }
    // Changes the desk picture and its clean background alike (a panel's
    // surround filled with the window's colour, say); the change is kept
    // across later layout loads. With a source it is applied again to each
    // clean background made, so it must give the same result each time.
    void ZmienTlo(const std::function<void(Raster&)>& zmiana);
    void SetDodatki(Raster r) { dodatki_ = std::move(r); }    // plates, caps, frames, covers
    void SetPodswSz(Raster r) { podswSz_ = std::move(r); wzory_.clear(); }  // big lamps, 37-pixel cells
    void SetPodswKn(Raster r) { podswKn_ = std::move(r); wzory_.clear(); }  // small lamps, 13-pixel cells, digits
    void SetPlomby(Raster r) {  // 250x31
        plomby_ = std::move(r);
        plombyCaleP_.assign(plombyCaleP_.size(), -1);
        odcinkiPlomb_.clear();
    }
    void SetDlonPush(Raster r) { dlonPush_ = std::move(r); }  // over a held pulled-out button
    void SetDlonPull(Raster r) { dlonPull_ = std::move(r); }  // over a held pushed-in button
    const Raster& Dodatki() const { return dodatki_; }
    const Raster& PodswSz() const { return podswSz_; }
    const Raster& PodswKn() const { return podswKn_; }
    const Raster& Plomby() const { return plomby_; }
    // The seal sheet and the two hand pictures from the built-in data
    // ("pictures/PLOMBY", "pictures/BHANDPUSH", "pictures/BHANDPULL").
    void WczytajObrazyStale();

    // ---- Properties -----------------------------------------------------
    bool LosoweSz = true;  // big lamps lit with their fixed shade
    int OpSz = 30;         // ms before a big lamp or group switched on shows its state
    bool DwaNaraz = true;  // Shift at release keeps a button held
    float PrUst = 0;       // chance that a bulb burns when its lamp comes on

    // ---- Events (the desk itself is the first argument) -----------------
    std::function<void(TPulpit&, int)> OnWcisn;   // button pushed in
    std::function<void(TPulpit&, int)> OnWyc;     // button pulled out
    std::function<void(TPulpit&, int)> OnZwoln;   // button back at rest
    std::function<void(TPulpit&, int, float, float, float, float)> OnDzwignia;  // lever n; x, y; xs, ys
    std::function<void(TPulpit&)> OnUsterka;      // a bulb burnt out
    std::function<void(TPulpit&, TMouseButton, int, int)> OnMouseDown;  // after a press was handled
    std::function<void(TPulpit&, TMouseButton, int, int)> OnMouseUp;    // after a release was handled
    std::function<void(TPulpit&, int, int)> OnMouseMove;
    std::function<void(TPulpit&)> OnMouseEnter, OnMouseLeave;
    // The desk picture changed and should be shown again (ZmianyDoPokazania()).
    std::function<void(TPulpit&)> OnPaint;

    // ---- Layout ---------------------------------------------------------
    // Loads a layout text (one element per line). A line that cannot be read
    // throws BladUkladu and leaves the desk untouched. Drawing starts again
    // from the clean background given to SetTlo.
    void WczytajUklad(const std::vector<std::string>& lines, std::string_view label = {});

    static int PunktPola(int v);    // fine grid to pixels (centre of a button or small lamp)
    static int PunktModulu(int v);  // module grid to pixels (top-left of a big lamp)

    // ---- Lamps, counters, animations, gauges (bad indices are ignored) --
    void ZapalS(int n);
    void ZgasS(int n);
    void MigajS(int n, int phase = -1);
    void ZapalD(int n, int s);
    void ZgasD(int n);
    void MigajD(int n, int s, int phase = -1);
    void ZapalG(int n, int s);
    void ZgasG(int n);
    void MigajG(int n, int s, int phase = -1);
    bool FazaMigania(int phase, bool fast) const;

    void LicznikStart(int n);
    void LicznikKrok(int n);
    void AnimacjaKlatka(int n, int k);
    void AnimacjaWlacz(int n) { AnimacjaKlatka(n, 1); }
    void AnimacjaWylacz(int n) { AnimacjaKlatka(n, 0); }
    void AnimacjaMigaj(int n, bool fast, int phase = -1);
    void UstawWskaznik(int n, float v);

    // The per-tick step: dt simulated milliseconds, czas the simulated time in days.
    void Krok(int dt, double czas);

    // ---- Bulb faults ----------------------------------------------------
    void UsterkaS(int n, int s);
    void UsterkaD(int n, int k);
    void UsterkaG(int n, int m, int k);
    // Marks bulb k; true when the mask changed (bulbs 1..8 exist).
    static bool UszkodzZarowke(std::uint8_t& mask, int k);
    static bool ZarowkaUszkodzona(std::uint8_t mask, int k);
    static int WidokSLight(int s, std::uint8_t mask, bool twoColour);
    static int WidokDLight(int s, std::uint8_t mask);

    // ---- Mouse input (desk pixels) ----------------------------------------
    void MouseDown(TMouseButton button, int x, int y, TKlawisze keys);
    void MouseUp(TMouseButton button, int x, int y, TKlawisze keys);
    // left, right, middle: which mouse buttons are down during the move.
    void MouseMove(int x, int y, bool left, bool right, bool middle, TKlawisze keys);
    void MouseEnter();
    void MouseLeave();
    TKursor Kursor() const { return kursor_; }

    // ---- Buttons ------------------------------------------------------------
    bool Wcisniety(int n) const;
    bool Wyciagniety(int n) const;
    bool CosTrzymane() const;
    // The buttons a hand keeps pushed in or pulled out now: neither held
    // with Shift nor of two positions, they spring back once let go.
    std::vector<int> WRece() const;
    // Button n springs back, reported as when the mouse leaves the desk,
    // unless it is held with Shift or of two positions.
    void Pusc(int n) { puscNietrzymany(n); }
    bool NadPrzyciskiem(int n, int x, int y) const;
    bool BliskoPrzycisku(int n, int x, int y) const;
    bool ElementW(int x, int y) const;
    // A round button of radius 5 (not a slide button) under the point: the
    // point moves to its centre and the answer is true.
    bool PrzyciskDoKapturka(int& x, int& y) const;

    // ---- State block ----------------------------------------------------------
    void ZapiszStan(ByteWriter& out) const;
    // Reads a block written by ZapiszStan for the same layout. The block is
    // read whole and checked before anything is applied: on false nothing of
    // the desk has changed and `powod` (when given) says why.
    bool WczytajStan(ByteReader& in, std::string* powod = nullptr);
    // Reads and checks a block as WczytajStan does, changing nothing of the
    // desk; on true `in` stands after the block.
    bool SprawdzStan(ByteReader& in, std::string* powod = nullptr);

    // ---- Faults and seals -------------------------------------------------------
    void LosowaUsterka();
    bool JestUsterka() const;
    void NaprawWszystko();
    bool ZaplombujWszystko();

    // ---- Composite indications (-1 = no such lamp) ----------------------------
    void PokazZwrotnice(int gA, int gB, int gC, int L1, int L2, bool plus, bool minus, bool steady, bool free,
                        bool locked, bool runThrough, bool moving, bool small);
    void PokazOdcinek(int g, bool free, bool locked);
    void PokazSygnal(int a, int b, int c, int phase, bool fa, bool fb, bool cSteady, bool cBlink);
    void PokazBlokade(int d1, int d2, int d3, int d4, int s1, int s2, int s3, bool f1, bool f2, bool f3, bool f4,
                      bool f5, bool f6, bool f7);
    void PokazBlokadeEap(int d1, int d2, int d3, int s1, int s2, int s3, int s4, int s5, bool e1, bool e2, bool e3,
                         bool e4, bool e5, bool e6, bool e7, bool e8, bool e9, bool e10, bool e11, bool e12, bool e13);

    // ---- Plates and caps hung by the user --------------------------------
    void DodajTabliczke(int x, int y, int w, int h, int sx, int sy, int dx, int dy);
    void UsunTabliczke(int n);
    int TabliczkaW(int x, int y) const;
    int RodzajTabliczkiW(int x, int y) const;  // 0 nothing, 1 only caps, 2 a plate

    // ---- What a view needs -----------------------------------------------
    // The desk picture with the plates and caps composed over it.
    Raster Obraz() const;
    // The areas of the picture drawn since the last call (plates count as the
    // whole picture). A view repaints just these.
    std::vector<TProstokat> ZmianyDoPokazania();

    // ---- Read access to the elements --------------------------------------
    const std::vector<TDeskButton>& Przyciski() const { return przyciski_; }
    const std::vector<TSLight>& LampyS() const { return lampyS_; }
    const std::vector<TDeskCounter>& Liczniki() const { return liczniki_; }
    const std::vector<TDLight>& LampyD() const { return lampyD_; }
    const std::vector<TDLightGroup>& GrupyD() const { return grupy_; }
    const std::vector<TGauge>& Wskazniki() const { return wskazniki_; }
    const std::vector<TDeskAnimation>& Animacje() const { return animacje_; }
    const std::vector<TLever>& Dzwignie() const { return dzwignie_; }
    const std::vector<TPlate>& Tabliczki() const { return tabliczki_; }
    const Raster& TloPrzyciskow() const { return tloPrzyciskow_; }  // clean cell per button
    double CzasPulpitu() const { return czas_; }
    bool Zapowiedz() const { return zapowiedz_; }  // set until the first step after a load
    bool Brudny() const { return brudny_; }

private:
    bool czytajStan(ByteReader& in, std::string* powod, bool przejmij);
    // Mouse (PulpitMysz.cpp)
    void WcisnijW(int x, int y, TKlawisze keys);
    void WyciagnijW(int x, int y, TKlawisze keys);
    void ruszPrzyciskiW(int x, int y, TKlawisze keys, bool wcisnij);
    void puscNietrzymany(int n);
    void PuscLewyW(int x, int y, TKlawisze keys);
    void PuscPrawyW(int x, int y, TKlawisze keys);
    void puscPrzyciskW(int x, int y, TKlawisze keys, bool wcisniety);
    void dzwignieW(int x, int y);
    void zdejmijTrzymanie(int n);
    void zerwijPlombe(int n);
    bool dwuPolozeniowy(int n) const { return przyciski_[n].dwuPolozeniowy(); }
    void usterkaSZarowki(int n, int bulb);

    // Drawing (PulpitRysowanie.cpp)
    void rysujWzor(const Raster& arkusz, int sx, int sy, int x, int y, int size, int orientation, int shade);
    void rysujLampeS(const TSLight& l);
    void rysujLampeSZPlombami(const TSLight& l);
    void rysujLampeD(const TDLight& l, int s);
    void rysujLampeDZPlombami(const TDLight& l, int s);
    void RysujLicznik(int n);
    void rysujKlatke(const TDeskAnimation& a, int k);
    void rysujWskaznik(TGauge& g);
    void RysujPlombe(int n);
    void OdswiezPlomby(int x, int y, int margin);
    void OdswiezWokol(int x, int y);
    void RysujDlonie();
    void przywrocTloPrzycisku(int n);
    const Raster& plombaCala(int n);
    struct TOdcinekPlomby {
        int j, i0, i1;  // row j, columns i0..i1-1
    };
    const std::vector<TOdcinekPlomby>& odcinkiPlomby(int p);
    bool ciemneTlo(int px, int py) const;
    void zrobTloPrzyciskow();

    void zmieniono(int x, int y, int w, int h);
    void zmienionoWszystko();
    void odmaluj();

    int milisekunda() const;
    int fazaStartu(int phase) const;
    bool losujUsterke();

    Random& los_;

    void ustawTlo(Raster tlo);
    // The clean background as the next WczytajUklad starts from it.
    Raster czysteTlo() const;

    // tlo_ is still the clean background (set without a layout): tloCzyste_ is empty.
    bool czysteWTle_ = false;
    // With a source the clean background is made anew: tloCzyste_ stays empty.
    std::function<Raster()> zrodloTla_;
    std::vector<std::function<void(Raster&)>> zmianyTla_;
    Raster tlo_, tloCzyste_, dodatki_, podswSz_, podswKn_, plomby_, dlonPush_, dlonPull_;
    Raster tloPrzyciskow_, tloWskaznikow_;

    std::vector<TDeskButton> przyciski_;
    std::vector<TSLight> lampyS_;
    std::vector<TDeskCounter> liczniki_;
    std::vector<TDLight> lampyD_;
    std::vector<TDLightGroup> grupy_;
    std::vector<TGauge> wskazniki_;
    std::vector<TDeskAnimation> animacje_;
    std::vector<TLever> dzwignie_;
    std::vector<TPlate> tabliczki_;

    // Lamp cells already shaded and turned: a desk shows few distinct ones.
    std::map<std::tuple<const Raster*, int, int, int, int, int>, TWzor> wzory_;
    // Pixel centre of each button, and the buttons that can wear a seal.
    std::vector<std::pair<int, int>> punktyPrzyciskow_;
    std::vector<int> przyciskiNaPlomby_;
    // Those buttons by the pixel row of their centre, for finding the seals
    // near a change without looking at every button.
    std::vector<std::pair<int, int>> plombyWgY_;
    std::vector<int> plombyWPoblizu_;  // scratch of OdswiezPlomby
    // Per seal picture, the runs of its rows where the mask lets the seal
    // show (the rest of the 25 x 31 cell leaves the desk as it is).
    std::vector<std::vector<TOdcinekPlomby>> odcinkiPlomb_;
    // Per button, its seal as it looks intact over the clean background, and
    // the seal picture it was made for (-1 none yet).
    std::vector<Raster> plombyCale_;
    std::vector<int> plombyCaleP_;

    TKursor kursor_ = TKursor::crDefault;
    double czas_ = 0;
    bool brudny_ = true;
    bool zapowiedz_ = true;
    std::vector<TProstokat> zmiany_;
};

}  // namespace nemb
