// Semaphores and shunting discs of the terrain view: side views laid flat on
// the map, the mast along the heading, arms and discs following `Ramie`.
#include <cmath>
#include <vector>

#include "common/Rounding.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr TKolor KolorSzary = 0x808080;

int Zaokr(double v) { return static_cast<int>(roundEven(v)); }

}  // namespace

// The foot is placed `a` metres away from the beam line, which lies Wartosc2 ahead of the gantry
// point along Kat. With Wartosc2 = 10 and a = 5.3, a d of zero or more puts the foot at 4.7, and a
// negative d puts it at 15.3 facing back, so both masts meet the beam at 10. The caller must have
// checked `brama` against the size of Bramy.
void TRysowanieTerenu::NaBramie(std::uint16_t brama, float d, float a, float& x, float& y, float& h) const {
    const TGantry& g = srk_.Bramy[brama];
    // The sign alone of Wartosc1 matters: it picks the side on which the offset is laid off, and
    // zero drops the offset altogether. For a negative d the opposite perpendicular cancels its
    // sign, so the distance still goes to the same side.
    const float sg = g.Wartosc1 > 0 ? 1.0f : g.Wartosc1 < 0 ? -1.0f : 0.0f;
    const double kat = g.Kat, wys = g.Wartosc2;
    // The element reaches the beam `a` metres along its heading; a negative
    // offset hangs it from the beam's other face, turned round.
    if (d >= 0) {
        x = static_cast<float>(g.X + std::cos(kat) * (wys - a) + std::cos(kat + Pi / 2) * d * sg);
        y = static_cast<float>(g.Y + std::sin(kat) * (wys - a) + std::sin(kat + Pi / 2) * d * sg);
        h = g.Kat;
    } else {
        x = static_cast<float>(g.X + std::cos(kat) * (wys + a) + std::cos(kat - Pi / 2) * d * sg);
        y = static_cast<float>(g.Y + std::sin(kat) * (wys + a) + std::sin(kat - Pi / 2) * d * sg);
        h = static_cast<float>(kat + Pi);
    }
}

// Draws with whatever pen and brush are set. The two variants round the bounding box differently:
// a scaled radius of 2.6 gives -3 to +3 around c for a chamber, and -2 to +4 otherwise.
void TRysowanieTerenu::Kolo(TPiksel c, double r, bool jakKomora) {
    const double rs = r * s_;
    if (jakKomora)
        p_.Elipsa(c.x - Zaokr(rs), c.y - Zaokr(rs), c.x + static_cast<int>(std::floor(rs)) + 1,
                  c.y + static_cast<int>(std::floor(rs)) + 1);
    else
        p_.Elipsa(c.x - static_cast<int>(std::floor(rs)), c.y - static_cast<int>(std::floor(rs)),
                  c.x + static_cast<int>(std::ceil(rs)) + 1, c.y + static_cast<int>(std::ceil(rs)) + 1);
}

// The point (u0, v0) is the middle of the plate's bottom edge in the signal's frame. Outlines take
// the caller's pen, and the brush is left white on return.
void TRysowanieTerenu::TabliczkaTrojkatow(float u0, float v0, float x, float y, float h) {
    // A black plate 1.2 by 1.7 with four white triangles pointing at its middle.
    auto W = [&](std::initializer_list<TPunkt> q) {
        std::vector<TPiksel> w;
        for (const TPunkt& t : q) w.push_back(Obr(u0 + t.x, v0 + t.y, x, y, h));
        p_.Wielokat(w);
    };
    p_.pedzel = {KolorCzarny, true};
    W({{-0.6f, 0}, {0.6f, 0}, {0.6f, 1.7f}, {-0.6f, 1.7f}});
    p_.pedzel = {KolorBialy, true};
    W({{-0.5f, 1.6f}, {0, 0.85f}, {-0.5f, 0.1f}});
    W({{0.5f, 1.6f}, {0, 0.85f}, {0.5f, 0.1f}});
    W({{-0.3f, 1.6f}, {0, 1.15f}, {0.3f, 1.6f}});
    W({{-0.3f, 0.1f}, {0, 0.55f}, {0.3f, 0.1f}});
}

// Fills x, y and h even when it returns false, but sets the pen and brush only on true. Callers
// have to stop on false, or they would paint with the colours of whatever was drawn before. A
// negative offset goes to the other side of the track.
bool TRysowanieTerenu::PodstawaSygnalu(std::uint16_t tor, float t, bool zwrot, float przesuniecie, float& x, float& y,
                                       float& h) {
    srk_.PunktNaTorze(TAxle{tor, t, zwrot, OsNaTorze}, x, y, h);
    x += static_cast<float>(std::cos(h - Pi / 2) * przesuniecie);
    y += static_cast<float>(std::sin(h - Pi / 2) * przesuniecie);
    if (!WZasiegu(x, y, 20)) return false;
    p_.pioro = {KolorCzarny, 1, true};
    p_.pedzel = {KolorBialy, true};
    return true;
}

// Every branch works in a frame with u across the mast and v up it from the foot, and leaves a
// black one-pixel pen for the shared tail. A type above 13 gets no shape of its own but still
// reaches the label.
void TRysowanieTerenu::RysujSemafor(int i) {
    const TSignalM& m = srk_.SygnalyM[static_cast<std::size_t>(i)];
    float x, y, h;
    if (!PodstawaSygnalu(m.Tor, m.T, m.Zwrot, m.Przesuniecie, x, y, h)) return;
    const int zestaw = Zaokr(m.Wartosc1);
    int typ = m.Typ;
    const bool krzyz = typ >= 100;
    // Code 104 becomes type 4 plus a cross, so all the tests below see the plain type.
    if (krzyz) typ -= 100;
    const float A = m.Ramie;
    const int gruby = Zaokr(0.1 * s_);
    const bool naBramie = typ == 4 || typ == 5 || typ == 8 || typ == 9;
    // The gantry arm masts start at v = 5.3, so this distance makes their lower end fall on the
    // beam line. With an index past the end of Bramy the signal stays at its place by the track.
    if (naBramie && m.Brama < srk_.Bramy.size()) NaBramie(m.Brama, m.Przesuniecie, 5.3f, x, y, h);

    auto L = [&](float u1, float v1, float u2, float v2) { LiniaObr(u1, v1, u2, v2, x, y, h); };
    auto G = [&](float u, float v) { return Obr(u, v, x, y, h); };
    // A shape in the arm frame: pivot P on the mast, turned by a.
    auto wRamieniu = [&](std::initializer_list<TPunkt> q, float P, double a) {
        // Points are turned about the origin first and P is added afterwards; the other order
        // would swing the shape around the foot of the mast.
        std::vector<TPiksel> w;
        for (const TPunkt& t : q)
            w.push_back(G(ObrotX(t.x, t.y, static_cast<float>(a)), ObrotY(t.x, t.y, static_cast<float>(a)) + P));
        p_.Wielokat(w);
    };
    auto liniaWRamieniu = [&](float p1, float q1, float p2, float q2, float P, double a) {
        const float k = static_cast<float>(a);
        L(ObrotX(p1, q1, k), ObrotY(p1, q1, k) + P, ObrotX(p2, q2, k), ObrotY(p2, q2, k) + P);
    };
    auto krzyzWRamieniu = [&](float p, float q, float P, double a) {
        liniaWRamieniu(-p, q, p, -q, P, a);
        liniaWRamieniu(-p, -q, p, q, P, a);
    };
    auto kolor = [&](int k) { return KolorKomory(m.KomoryWidoczne[k], m.Faza, m.FazaSz, m.ZmianaKomory[k], srk_.Czas()); };

    if (typ <= 5) {
        struct TWymiary {
            float dol, gora, dolne, sz, w5;
            bool stopa, zielone;
        };
        // Indexed by typ. A `dolne` of 0 means there is no lower arm; otherwise it sits 3.5 below
        // the upper one, as in 8.8 and 5.3. Types 4 and 5 have no foot bar.
        static constexpr TWymiary wym[6] = {{0, 8.8f, 0, 3.8f, 2.3f, true, false},    {0, 8.8f, 5.3f, 3.8f, 2.3f, true, false},
                                            {0, 10.8f, 0, 5.8f, 4.3f, true, true},    {0, 10.8f, 7.3f, 5.8f, 4.3f, true, true},
                                            {5.3f, 10.8f, 0, 6.3f, 4.8f, false, false}, {5.3f, 10.8f, 7.3f, 6.3f, 4.8f, false, false}};
        const TWymiary& t = wym[typ];
        if (t.stopa) L(-0.5f, 0, 0.5f, 0);
        L(0, t.dol, 0, t.gora);
        auto ramie = [&](float P, double a) {
            wRamieniu({{-0.14f, 0.25f}, {2.56f, 0.25f}, {2.56f, -0.25f}, {-0.14f, -0.25f}}, P, a);
            Kolo(G(static_cast<float>(2.56 * std::cos(a)), static_cast<float>(2.56 * std::sin(a) + P)), 0.4, false);
        };
        p_.pioro = {KolorCzerwony, gruby, true};
        p_.pedzel = {KolorBialy, true};
        // Either sign of A lifts the upper arm, but only a negative A moves the lower one. A = 1
        // gives 45 degrees above and leaves the lower arm along the mast at 90; A = -1 puts both
        // at 45.
        const double gorne = std::fabs(A) * Pi / 4;
        ramie(t.gora, gorne);
        if (t.dolne > 0) ramie(t.dolne, Pi / 2 - std::max(0.0f, -A) * Pi / 4);
        p_.pioro.kolor = KolorCzarny;
        // The cross lies on the upper arm alone, centred 1.4 from the pivot, and turns with it.
        // krzyzWRamieniu would not do here, because it centres its cross on the pivot.
        if (krzyz) {
            p_.pioro.szerokosc = gruby;
            liniaWRamieniu(0.4f, 0.5f, 2.4f, -0.5f, t.gora, gorne);
            liniaWRamieniu(0.4f, -0.5f, 2.4f, 0.5f, t.gora, gorne);
        }
        p_.pioro.szerokosc = 1;
        auto lampa = [&](float c, TKolor k) {
            p_.pedzel = {k, true};
            Kolo(G(0, c), 0.6, true);
        };
        // Code 10 in chamber k makes the stroke white. The pen is replaced for the stroke and must
        // be put back to thin black for whatever is drawn next.
        auto lampaW = [&](float c, int k) {
            p_.pedzel = {KolorCzarny, true};
            WielokatObr({{-0.4f, c - 0.4f}, {0.4f, c - 0.4f}, {0.4f, c + 0.4f}, {-0.4f, c + 0.4f}}, x, y, h);
            p_.pioro = {m.KomoryWidoczne[k] == 10 ? KolorBialy : KolorSzary, Zaokr(0.15 * s_), true};
            L(-0.23f, c + 0.23f, 0.23f, c - 0.23f);
            p_.pioro = {KolorCzarny, 1, true};
        };
        // Sets above 3 give chamber 0 to a lamp that shows either white or dark, which moves the
        // remaining lamps on to chamber 1 and up.
        if (zestaw > 3) lampa(t.sz, kolor(0) == KolorBialy ? KolorBialy : KolorZgaszony);
        if (zestaw == 1) {
            lampaW(t.sz, 0);
        } else if (zestaw == 5) {
            // The box centred at 4.8 reaches only to 5.2 while the mast ends at 5.3, so a stub
            // joins them. The box is painted after it and covers the stub's lower end.
            if (typ >= 4) L(0, 5.3f, 0, 5.03f);
            lampaW(t.w5, 1);
        } else if (t.zielone && (zestaw == 2 || zestaw == 3 || zestaw == 6 || zestaw == 7)) {
            // Set 3 reads chambers 0 and 1, set 7 reads 1 and 2, since the lamp above has already
            // taken chamber 0.
            const int k = zestaw >= 6 ? 1 : 0;
            lampa(4.3f, kolor(k));
            if (zestaw == 3 || zestaw == 7) lampa(3.1f, kolor(k + 1));
        }
    } else if (typ <= 9) {
        struct TTarcza {
            float dol, gora, c, skrzydlo;
            bool stopa;
        };
        static constexpr TTarcza tar[4] = {{0, 5, 5, 0, true}, {0, 6, 6, 3.7f, true}, {4.1f, 6, 4.1f, 0, false}, {1.5f, 6, 1.5f, 4, false}};
        const TTarcza& t = tar[typ - 6];
        // Tipping the disc is drawn as flattening by cos(phi). A = 0.5 gives 45 degrees, so the
        // disc of radius 0.8 reaches about 0.57 above and below its centre; at A = 1 it is
        // edge-on. A negative A leaves it facing the viewer and turns the wing instead.
        const double phi = std::max(0.0, A * Pi / 2);
        if (t.stopa) L(-0.5f, 0, 0.5f, 0);
        L(0, t.dol, 0, t.gora);
        auto tarcza = [&](double r) {
            std::vector<TPiksel> w;
            for (int k = 0; k < 36; ++k) {
                // Dividing by 35 makes the last of the 36 points fall on the first, which closes
                // the outline.
                const double a = 2 * Pi * k / 35;
                w.push_back(G(static_cast<float>(r * std::cos(a)), static_cast<float>(t.c + r * std::sin(a) * std::cos(phi))));
            }
            p_.Wielokat(w);
        };
        p_.pedzel = {KolorBialy, true};
        tarcza(1.0);
        p_.pedzel = {0x0080FF, true};
        // At exactly A = 1 the disc collapses to a line, and a thin pen keeps that line thin. The
        // cross below is drawn with the same width.
        p_.pioro.szerokosc = A == 1.0f ? 1 : gruby;
        tarcza(0.8);
        if (krzyz) {
            p_.pioro.kolor = KolorCzarny;
            const float c = static_cast<float>(0.5 * std::cos(phi));
            L(-1, t.c + c, 1, t.c - c);
            L(-1, t.c - c, 1, t.c + c);
        }
        if (t.skrzydlo > 0) {
            p_.pedzel = {KolorBialy, true};
            p_.pioro = {KolorCzerwony, gruby, true};
            // The wing turns about its own pivot on the mast, reaching 45 degrees at A = -1. Types
            // without a wing have 0 in the table and skip this.
            wRamieniu({{-0.2f, 1}, {0.2f, 1}, {0.2f, -1}, {0, -1.2f}, {-0.2f, -1}}, t.skrzydlo, std::max(0.0f, -A) * Pi / 4);
            p_.pioro.kolor = KolorCzarny;
        }
        p_.pioro.szerokosc = 1;
    } else if (typ == 10) {
        // The bar lies level for A at or below zero and reaches 45 degrees at A = 1. Box, white
        // disc and bar must be painted in this order, as each covers part of the one before.
        const double a = std::max(0.0f, A) * Pi / 4;
        L(-0.5f, 0, 0.5f, 0);
        L(0, 0, 0, 4.3f);
        p_.pedzel = {KolorCzarny, true};
        WielokatObr({{-0.7f, 4.3f}, {0.7f, 4.3f}, {0.7f, 5.7f}, {-0.7f, 5.7f}}, x, y, h);
        p_.pedzel = {KolorBialy, true};
        Kolo(G(0, 5), 0.5, false);
        p_.pedzel = {KolorCzarny, true};
        wRamieniu({{-0.6f, 0.15f}, {-0.6f, -0.15f}, {0.6f, -0.15f}, {0.6f, 0.15f}}, 5, a);
        if (krzyz) {
            p_.pioro.szerokosc = gruby;
            krzyzWRamieniu(1, 0.5f, 5, a);
        }
        p_.pioro.szerokosc = 1;
    } else if (typ == 11) {
        const double phi = std::max(0.0, A * Pi / 2);
        L(-0.5f, 0, 0.5f, 0);
        L(0, 0, 0, 5);
        auto romb = [&](float d) {
            // Only the height shrinks: at A = 0.5 the inner lozenge still reaches 1.0 to either
            // side, but about 0.71 up and down.
            const float z = static_cast<float>(d * std::cos(phi));
            WielokatObr({{-d, 5}, {0, 5 + z}, {d, 5}, {0, 5 - z}}, x, y, h);
        };
        p_.pedzel = {KolorBialy, true};
        romb(1.2f);
        p_.pedzel = {0xFF8000, true};
        romb(1.0f);
        if (krzyz) {
            p_.pioro.szerokosc = A == 1.0f ? 1 : gruby;
            const float c = static_cast<float>(0.5 * std::cos(phi));
            L(-1, 5 + c, 1, 5 - c);
            L(-1, 5 - c, 1, 5 + c);
        }
        p_.pioro.szerokosc = 1;
    } else if (typ <= 13) {
        const double a = std::max(0.0f, A) * Pi / 4;
        L(-0.5f, 0, 0.5f, 0);
        // The mast stops at the disc's rim: centre 9 less radius 0.85.
        L(0, 0, 0, 8.15f);
        p_.pedzel = {KolorCzarny, true};
        Kolo(G(0, 9), 0.85, false);
        p_.pioro.szerokosc = gruby;
        p_.pedzel = {KolorBialy, true};
        wRamieniu({{-1.5f, 0.25f}, {-1.5f, -0.25f}, {1.5f, -0.25f}, {1.5f, 0.25f}}, 9, a);
        if (krzyz) krzyzWRamieniu(1, 0.5f, 9, a);
        p_.pioro.szerokosc = 1;
    }

    // The tail, whatever the type.
    const bool tabliczkaNisko = (typ < 4 && (zestaw == 2 || zestaw == 3 || zestaw == 6 || zestaw == 7)) || typ == 6 || typ == 7;
    // Low plates stand 0.2 above the foot. Types 8 and 9 have no foot bar, and their plate starts
    // at the top of the mast, 6.0.
    if (tabliczkaNisko)
        TabliczkaTrojkatow(0, 0.2f, x, y, h);
    else if (typ == 8 || typ == 9)
        TabliczkaTrojkatow(0, 6.0f, x, y, h);
    p_.pedzel = {KolorBialy, true};
    if (!(s_ > 3.0f || srk_.Debugmode)) return;
    std::string t = m.Nazwa;
    if (srk_.Debugmode)
        t += " [" + std::to_string(i) + "] p1=" + LiczbaDoCzterech(m.Wartosc1) + " p2=" + LiczbaDoCzterech(m.Wartosc2) +
             " sign=" + std::to_string(static_cast<std::int16_t>(m.Wskazanie));
    // Signals hung on a gantry have nothing drawn at their foot, so the label moves up to the
    // drawn part. For type 8 that is the disc's lower edge, 4.1 less 1.0.
    const TPiksel kotwica = typ == 4 || typ == 5 ? G(0, 5.3f) : typ == 8 ? G(0, 3.1f) : typ == 9 ? G(0, 0.6f) : Ekran(x, y);
    NazwaSygnalu(indeksyM_, i, kotwica, h, t);
}

}  // namespace nemb

namespace nemb {

// The gantry's Typ is read as a signed byte, so 255 counts as -1. A missing gantry gives 1000,
// which no signed byte can hold, so it never equals a real gantry's layer.
int TRysowanieTerenu::WarstwaSemafora(const TSignalM& m) const {
    // The stored code: a crossed-out 104 stands on the gantry but keeps its track's layer.
    if (m.Typ == 4 || m.Typ == 5 || m.Typ == 8 || m.Typ == 9)
        return m.Brama < srk_.Bramy.size() ? static_cast<std::int8_t>(srk_.Bramy[m.Brama].Typ) : 1000;
    return WarstwaToru(m.Tor);
}

}  // namespace nemb
