#pragma once
// One frame of the terrain view: the station's field drawn at a centre
// (cx, cy) in world metres and a scale s in pixels per metre, layer by
// layer and kind by kind. The drawing reads the engine's element tables and
// changes nothing in them; it keeps no state between frames.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Srk.h"
#include "engine/Geometry.h"
#include "view/Plotno.h"
#include "view/PlotnoObrysu.h"

namespace nemb {

// Colours of the view (0x00BBGGRR).
inline constexpr TKolor KolorBialy = 0xFFFFFF;
inline constexpr TKolor KolorCzarny = 0x000000;
inline constexpr TKolor KolorCzerwony = 0x0000FF;
inline constexpr TKolor KolorZgaszony = 0xC0C0C0;      // a dark lamp, a track without a circuit
inline constexpr TKolor KolorBezSieci = 0xA0A0A0;      // a track without an overhead line

// The lamp's colour now: a colour, or a symbol code 10..13. `czas` is the
// simulated time in days; blinking follows its millisecond within the second.
TKolor KolorKomory(int kod, int faza, int fazaBiala, int ciemna, double czas);
// A flashing road-signal lamp: red or dark by the millisecond of the minute.
TKolor KolorSD(int faza, int blyski, double czas);

// Pieces a curve with chord `cieciwa` metres is cut into at scale s: k is
// 0.04 for tracks and switches, 0.08 for drawn curves.
int LiczbaOdcinkow(float s, float cieciwa, float k);

// A value of a debug label: at most four decimals, no trailing zeros.
std::string LiczbaDoCzterech(float v);

class TRysowanieTerenu {
public:
    TRysowanieTerenu(const TSRK& srk, Plotno& p, float cx, float cy, float s);

    // The whole frame.
    void RysujTeren();

    // ---- the frame's routines ----
    std::int64_t EkranX(float x) const;
    std::int64_t EkranY(float y) const;
    // A point u metres to the right of heading a and v metres along it from (x0, y0).
    std::int64_t EkranXObr(float u, float v, float x0, float y0, float a) const;
    std::int64_t EkranYObr(float u, float v, float x0, float y0, float a) const;
    TPiksel Ekran(float x, float y) const;
    bool WWidoku(const TRamka& r, int margines) const;
    // The point lies within R(m) of the centre.
    bool WZasiegu(float x, float y, float m) const;
    void RysujOdcinek(float x1, float y1, float x2, float y2);
    void RysujOdcinekEkranu(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void RysujLinie(float x1, float y1, float x2, float y2, float kreska, float dlugosc, float faza);
    void RysujKrzywa(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3, float kreska,
                     float dlugosc, float faza);
    // A solid curve in its pieces.
    void RysujKrzywaCiagla(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3, float k);
    // The same in n pieces.
    void RysujKrzywaCiaglaN(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3, int n);
    void RysujKomore(int x, int y, float r, float kat, TKolor kolor);
    // A label centred on a world point, its top 6 pixels above it, on white.
    void Etykieta(float x, float y, const std::string& tekst);

    // ---- the kinds, one element each ----
    void RysujWielokat(int i);
    void RysujOkrag(int i);
    void RysujLamana(int i);
    void RysujKrzywaRysunku(int i);
    void RysujTekst(int i);
    void RysujTor(int i);
    void RysujZwrotnice(int i);
    void RysujCzujnik(int i);
    void RysujBrame(int i);
    void RysujWykolejnice(int i);
    void RysujWskaznik(int i);
    void RysujSygnalDrogowy(int i);
    void RysujRogatke(int i);
    void RysujSemafor(int i);
    void RysujSygnalL(int i);
    // The trains of one layer, in three sub-passes.
    void RysujPociagi(int warstwa);

    // Texts of the labels.
    std::string EtykietaToru(int i) const;
    std::string EtykietaZwrotnicy(int i) const;
    std::string EtykietaPociagu(int i) const;
    static std::string NazwaPojazduNaMapie(const std::string& nazwa);

    // What each of a train's four lamp places shows (front left, front
    // right, rear left, rear right); `czerwonaCzola`: the lamp on the left of
    // the leading end shows red.
    enum class TLampa { Ciemna, Biala, Czerwona };
    static std::array<TLampa, 4> LampyPociagu(const TTrain& p, bool czerwonaCzola);

private:
    // The layer of a train, -1 without axle points.
    static int WarstwaPociagu(const TTrain& p);
    bool PociagWZasiegu(const TTrain& p) const;
    void RysujPudlo(const TTrain& p);
    void RysujLatarnie(const TTrain& p);
    void RysujOpisyPociagu(int i);
    void RysujWyposazenie(const TTrack& t, int i);
    void Kwadrat(const TPunkt& p, int polowa);
    TKolor KolorToru(int obwod, bool siec) const;
    // The layer of an element standing on the track.
    int WarstwaToru(std::uint16_t tor) const;
    // Glyph points u metres right of heading a and v along it from (x0, y0).
    TPiksel Obr(float u, float v, float x0, float y0, float a) const;
    void LiniaObr(float u1, float v1, float u2, float v2, float x0, float y0, float a);
    void WielokatObr(std::initializer_list<TPunkt> punkty, float x0, float y0, float a);
    // A label behind an anchor, opposite heading h, clear of the element's foot.
    void EtykietaZaPunktem(TPiksel kotwica, float h, const std::string& tekst);
    // The name of signal i (of the table that `indeksy` maps into the
    // frame's signals) at its place found before the frame; a signal drawn
    // outside a frame puts it behind the anchor.
    void NazwaSygnalu(const std::vector<int>& indeksy, int i, TPiksel kotwica, float h, const std::string& tekst);
    // The name, after the index in debug mode.
    std::string NazwaZIndeksem(int n, const std::string& nazwa) const;
    // The base point and heading of an element on gantry `brama`, reaching
    // its beam `a` metres along, `d` metres along the beam.
    void NaBramie(std::uint16_t brama, float d, float a, float& x, float& y, float& h) const;
    // A circle of r metres about a screen point: the lamp chamber's box, or
    // the one a pixel wider to the right and below.
    void Kolo(TPiksel c, double r, bool jakKomora);
    void TabliczkaTrojkatow(float u0, float v0, float x, float y, float h);
    // The layer of a semaphore, of a light signal.
    int WarstwaSemafora(const TSignalM& m) const;
    // A signal's base point beside its track point, `przesuniecie` metres to
    // the right; false when it lies too far from the view to be drawn. Sets
    // the black pen and the white brush the pictures start from.
    bool PodstawaSygnalu(std::uint16_t tor, float t, bool zwrot, float przesuniecie, float& x, float& y, float& h);
    int WarstwaSygnaluL(const TSignalL& s) const;
    bool Zajety(int obwod) const;
    void PioroSzerokosci(float szerokosc, bool linia = false);
    void PrzywrocPioro();

    // A label's text with its top left corner near (x, y): one that would
    // cover a label already drawn in this frame, a signal or a signal's
    // name moves down or up by its height, or aside by half its width, to
    // the nearest place that is clear, so that close neighbours (the
    // switches of a double slip) stay readable and no signal is hidden.
    void PostawEtykiete(int x, int y, const std::string& tekst);
    // The place is clear of the frame's signals and their names, and with
    // `etykiety` of its labels so far.
    bool Wolne(const TProstokatEkranu& r, bool etykiety) const;

    // Before a frame: the signals it will draw, as outlines, and the places
    // of their names, each by its own signal (nearer to it than to any
    // other) and clear of the other signals and names where one is found.
    void ZnajdzSygnaly(int odWarstwy);

    const TSRK& srk_;
    Plotno& p_;
    float cx_, cy_, s_;
    int w_, h_;
    std::vector<TProstokatEkranu> etykiety_;  // the frame's labels so far
    struct TSygnalKlatki {
        std::string nazwa;
        TObrys obrys;
        bool maNazwe = false;
        TProstokatEkranu miejsceNazwy;
    };
    std::vector<TSygnalKlatki> sygnaly_;     // the frame's signals, in the order drawn
    std::vector<int> indeksyM_, indeksyL_;  // semaphore, light signal -> sygnaly_, or -1
};

}  // namespace nemb
