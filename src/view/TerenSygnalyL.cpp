// Colour-light signals of the terrain view: heads on masts, brackets, host
// masts and gantries, ground signals, crossing discs and the seven-lamp
// signal, with the lower group, the plates and the labels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Rounding.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr TKolor KolorSzary = 0x808080;
constexpr TKolor KolorTarczy = 0x0080FF;  // the crossing discs' orange

int Zaokr(double v) { return static_cast<int>(roundEven(v)); }

}  // namespace

// Only the last digit decides, so 6, 36 and 136 all take the gantry's layer. An index past the end
// of Bramy gives 1000, outside the signed byte range of the others.
int TRysowanieTerenu::WarstwaSygnaluL(const TSignalL& s) const {
    if (s.Typ % 10 == 6)
        return s.Brama < srk_.Bramy.size() ? static_cast<std::int8_t>(srk_.Bramy[s.Brama].Typ) : 1000;
    return WarstwaToru(s.Tor);
}

void TRysowanieTerenu::RysujSygnalL(int i) {
    const TSignalL& s = srk_.SygnalyL[static_cast<std::size_t>(i)];
    // The type is read digit by digit: 136 means mounting M = 6, family F = 3 and a cross over the
    // head.
    const int M = s.Typ % 10, F = s.Typ / 10 % 10;
    const bool krzyz = s.Typ / 100 == 1;
    float x, y, h;
    if (!PodstawaSygnalu(s.Tor, s.T, s.Zwrot, s.Przesuniecie, x, y, h)) return;
    // The units digit n is the index of the last head chamber, so a head has n + 1 of them; the
    // rest, g, selects the lower group. For 32 the fraction times ten comes out only close to 2,
    // hence the rounding; n = 2 and g = 3 follow.
    const int n = Zaokr((s.UkladKomor / 10.0 - std::trunc(s.UkladKomor / 10.0)) * 10);
    const int g = static_cast<int>(std::trunc(s.UkladKomor / 10.0));

    // Chambers past the table show dark rather than read beyond it.
    auto kod = [&](int k) { return k >= 0 && k < 9 ? s.KomoryWidoczne[static_cast<std::size_t>(k)] : 0; };
    // The lower group can ask for chambers up to n + 3, which passes the nine stored ones when n
    // is large; those come out dark.
    auto kolor = [&](int k) {
        if (k < 0 || k >= 9) return KolorZgaszony;
        return KolorKomory(s.KomoryWidoczne[static_cast<std::size_t>(k)], s.Faza, s.FazaSz,
                           s.ZmianaKomory[static_cast<std::size_t>(k)], srk_.Czas());
    };
    // The signal glyph's own frame: a along the heading, r to its right.
    auto G = [&](float a, float r) { return Obr(r, a, x, y, h); };
    auto L = [&](float a1, float r1, float a2, float r2) { LiniaObr(r1, a1, r2, a2, x, y, h); };
    auto W = [&](std::initializer_list<TPunkt> q) {
        std::vector<TPiksel> w;
        for (const TPunkt& t : q) w.push_back(G(t.x, t.y));
        p_.Wielokat(w);
    };
    auto komora = [&](int k, float a, float r) {
        const TPiksel c = G(a, r);
        RysujKomore(c.x, c.y, 0.6f * s_, h, kolor(k));
    };
    auto tarcza = [&](float a, float r, TKolor k) {
        p_.pedzel = {k, true};
        Kolo(G(a, r), 0.6, true);
    };
    auto krzyzyk = [&](float a, float r) {
        if (!krzyz) return;
        // The pen width must go back to 1 afterwards, because the lower group is drawn later with
        // the same pen.
        p_.pioro.szerokosc = Zaokr(0.1 * s_);
        L(a + 0.5f, r - 1, a - 0.5f, r + 1);
        L(a + 0.5f, r + 1, a - 0.5f, r - 1);
        p_.pioro.szerokosc = 1;
    };
    auto stopaIMaszt = [&](float gora) {
        L(0, -0.5f, 0, 0.5f);
        L(0, 0, gora, 0);
    };
    auto naBramie = [&] {
        if (s.Brama < srk_.Bramy.size()) NaBramie(s.Brama, s.Przesuniecie, 11.5f, x, y, h);
    };

    if (F <= 5) {
        // For mountings 4 and 5 Brama is an index into SygnalyL, naming the host signal rather
        // than a gantry. The host's own offset is applied across its track, this signal's along
        // the heading, and h becomes the host's heading. No mast is drawn for these mountings,
        // only the bracket.
        if ((M == 4 || M == 5) && s.Brama < srk_.SygnalyL.size()) {
            const TSignalL& j = srk_.SygnalyL[s.Brama];
            float x0, y0;
            srk_.PunktNaTorze(TAxle{j.Tor, j.T, j.Zwrot, OsNaTorze}, x0, y0, h);
            x = static_cast<float>(x0 + std::cos(h - Pi / 2) * j.Przesuniecie + std::cos(h) * s.Przesuniecie);
            y = static_cast<float>(y0 + std::sin(h - Pi / 2) * j.Przesuniecie + std::sin(h) * s.Przesuniecie);
        } else if (M == 6) {
            naBramie();
        }
        if (M == 0) {
            // Mounting 0 is invisible in normal use; debug mode shows it as a dotted outline. The
            // dots are switched off again so that they don't spread to later drawing.
            if (srk_.Debugmode) {
                p_.pioro.kropki = true;
                stopaIMaszt(4);
                p_.pedzel = {KolorBialy, true};
                Kolo(G(4.6f, 0), 0.6, false);
                p_.pioro.kropki = false;
            }
        } else if (M >= 1 && M <= 6) {
            const float r = M == 2 || M == 4 ? -0.85f : M == 3 || M == 5 ? 0.85f : 0.0f;
            if (M <= 3) {
                L(0, -0.5f, 0, 0.5f);
                // A head beside the mast with four or more chambers gets a mast as tall as itself:
                // for n = 3 the top chamber is centred at 8.2 and the mast ends at its upper edge,
                // 8.8. Otherwise 4.0 is the lower edge of the lowest chamber.
                L(0, 0, M >= 2 && n >= 3 ? 5.2f + 1.2f * n : 4.0f, 0);
            }
            if (M >= 2 && M <= 5) {
                L(3.4f, 0, 3.4f, r);
                L(3.4f, r, 4, r);
            }
            if (M == 6) {
                L(10, 0, 11.5f, 0);
                // Gantry heads grow downwards from a fixed top chamber, so n moves the lower end.
                // Heads on masts do the reverse: their last chamber stays at 4.6 and the first
                // rises with n.
                for (int k = 0; k <= n; ++k) komora(k, 9.4f - 1.2f * k, 0);
                krzyzyk(9.4f - 0.6f * n, 0);
            } else {
                for (int k = 0; k <= n; ++k) komora(k, 4.6f + 1.2f * (n - k), r);
                krzyzyk(4.6f + 0.6f * n, r);
            }
        } else if (M == 7) {
            // Ground signal: rows from the foot bar up, one column or two.
            auto wiersz = [](int q) { return 0.6f + 1.2f * q; };
            if (n < 3) {
                L(0, -0.6f, 0, 0.6f);
                for (int k = 0; k <= n; ++k) komora(k, wiersz(n - k), 0);
                krzyzyk(0.6f + 0.6f * n, 0);
            } else {
                L(0, -1.2f, 0, 1.2f);
                // With n = 3 the columns hold chambers 0-1 and 2-3, with n = 4 they hold 0-1 and
                // 2-4, and with n = 5 they hold 0-2 and 3-5. Each column is numbered from the top
                // down.
                const int lewa = n >= 5 ? 3 : 2;
                for (int k = 0; k < lewa; ++k) komora(k, wiersz(lewa - 1 - k), -0.6f);
                for (int k = lewa; k <= n; ++k) komora(k, wiersz(n - k), 0.6f);
                // The integer division puts the cross midway up the taller column: 1.2 for n = 3,
                // 1.8 for n = 4 or 5.
                krzyzyk(0.6f + 0.6f * (n / 2), 0);
            }
        }
    } else if (F == 6 && (M == 1 || M == 2)) {
        const float c = M == 1 ? -1.2f : 1.2f;
        stopaIMaszt(4);
        L(3.4f, 0, 3.4f, c);
        L(3.4f, c, 4, c);
        // These discs test the raw chamber codes, 8 for white and 5 for orange, so the phase and
        // change time that kolor passes on play no part.
        tarcza(7.0f, c, kod(0) == 8 ? KolorBialy : KolorZgaszony);
        tarcza(5.8f, c, kod(1) == 8 ? KolorBialy : KolorZgaszony);
        tarcza(4.6f, c, kod(2) == 5 ? KolorTarczy : KolorZgaszony);
        tarcza(4.6f, 0, kod(3) == 5 ? KolorTarczy : KolorZgaszony);
        krzyzyk(6.4f + 0.6f * (n / 2), c);
    } else if (F == 7) {
        naBramie();
        if (M == 1 || M == 2) {
            const float c = M == 1 ? -1.2f : 1.2f;
            // The hangers end at the upper edges of the discs, 10.3 + 0.6 and 7.9 + 0.6, and the
            // lines at 6.7 tie the two lower discs together from beneath.
            L(11.5f, c, 10.9f, c);
            L(11.5f, 0, 8.5f, 0);
            L(7.3f, c, 6.7f, c);
            L(6.7f, c, 6.7f, 0);
            L(6.7f, 0, 7.3f, 0);
            tarcza(10.3f, c, kod(0) == 8 ? KolorBialy : KolorZgaszony);
            tarcza(9.1f, c, kod(1) == 8 ? KolorBialy : KolorZgaszony);
            tarcza(7.9f, c, kod(2) == 5 ? KolorTarczy : KolorZgaszony);
            tarcza(7.9f, 0, kod(3) == 5 ? KolorTarczy : KolorZgaszony);
            krzyzyk(8.5f + 0.6f * (n / 2), c);
        }
    } else if (F == 8 && (M == 1 || M == 2)) {
        stopaIMaszt(7.8f);
        p_.pedzel = {KolorCzarny, true};
        W({{7.8f, -0.6f}, {7.8f, 0.6f}, {8.4f, 1.2f}, {9.6f, 1.2f}, {10.2f, 0.6f}, {10.2f, -0.6f}, {9.6f, -1.2f}, {8.4f, -1.2f}});
        static constexpr TPunkt lampy[7] = {{9.77f, 0}, {9.6f, 0.6f}, {9.0f, -0.77f}, {9.0f, 0},
                                            {9.0f, 0.77f}, {8.4f, -0.6f}, {8.23f, 0}};
        for (int k = 0; k < 7; ++k) {
            // A lamp is either white or grey here; any other colour from kolor counts as unlit.
            p_.pedzel = {kolor(k) == KolorBialy ? KolorBialy : KolorSzary, true};
            Kolo(G(lampy[k].x, lampy[k].y), 0.25, false);
        }
        krzyzyk(9.0f, 0);
    }

    // The lower group, by the mounting whatever the family.
    auto pasek = [&](int k, float a1, float a2) {
        p_.pedzel = {kolor(k), true};
        W({{a1, -0.6f}, {a1, 0.6f}, {a2, 0.6f}, {a2, -0.6f}});
    };
    auto lampaW = [&](int k, float b) {
        p_.pedzel = {KolorCzarny, true};
        W({{b, -0.4f}, {b, 0.4f}, {b + 0.8f, 0.4f}, {b + 0.8f, -0.4f}});
        p_.pioro = {kod(k) == 10 ? KolorBialy : KolorSzary, Zaokr(0.15 * s_), true};
        L(b + 0.63f, -0.23f, b + 0.17f, 0.23f);
        p_.pioro = {KolorCzarny, 1, true};
    };
    // g = 1 or 2 gives that many strips, 3 a lamp alone, 4 one strip and a lamp, 5 two strips and
    // a lamp. Their chambers follow the head's from n + 1 on, strips first.
    const bool pasek1 = g == 1 || g == 2 || g == 4 || g == 5, pasek2 = g == 2 || g == 5;
    if (M >= 1 && M <= 3) {
        if (pasek1) pasek(n + 1, 3.2f, 3.6f);
        if (pasek2) pasek(n + 2, 2.7f, 3.1f);
        if (g == 3) lampaW(n + 1, 2.4f);
        if (g == 4) lampaW(n + 2, 2.0f);
        if (g == 5) lampaW(n + 3, 1.5f);
    } else if (M == 6) {
        // The head's lower edge is at 8.8 - d, so the strips and their links slide down as
        // chambers are added. For n = 2 the first strip spans 5.6 to 6.0.
        const float d = 1.2f * n;
        if (pasek1) {
            L(8.8f - d, 0, 8.4f - d, 0);
            pasek(n + 1, 8.0f - d, 8.4f - d);
        }
        if (pasek2) {
            L(8.0f - d, 0, 7.9f - d, 0);
            pasek(n + 2, 7.5f - d, 7.9f - d);
        }
        // The index n + g - 2 skips the strips: n + 1 for g = 3, n + 3 for g = 5. The lamp sits on
        // the hanger above the head, clear of the strips.
        if (g >= 3 && g <= 5) lampaW(n + g - 2, 10.35f);
    } else if (M == 7 && g >= 3 && g <= 5) {
        // The lamp rests on the top row: 2.4 for n = 1 in one column, 2.4 for n = 3 in two, and
        // 3.6 from n = 4 on.
        lampaW(n + g - 2, n < 3 ? 1.2f * (n + 1) : 1.2f * std::min(3, n - 1));
    }

    // Plates of the distant signals and the crossing discs.
    if ((F == 3 && M >= 1 && M <= 3) || (F == 6 && (M == 1 || M == 2)))
        TabliczkaTrojkatow(0, 0.2f, x, y, h);
    else if (F == 3 && M == 6)
        TabliczkaTrojkatow(0, 11.4f, x, y, h);
    else if (F == 7 && (M == 1 || M == 2))
        TabliczkaTrojkatow(M == 1 ? -0.6f : 0.6f, 11.4f, x, y, h);

    // The steps above leave different brushes behind, so white is set before the early return and
    // holds on both ways out.
    p_.pedzel = {KolorBialy, true};
    if (!(s_ > 3.0f || srk_.Debugmode)) return;
    std::string t = s.Nazwa;
    if (srk_.Debugmode)
        t += " [" + std::to_string(i) + "] p1=" + LiczbaDoCzterech(s.UkladKomor) + " p2=" + LiczbaDoCzterech(s.Vmax) +
             " sign=" + std::to_string(static_cast<std::int16_t>(s.Wskazanie));
    // The foot is the default anchor. Gantry heads move it to the lower end of the head or its
    // strips, which for g = 5 and n = 2 is 7.5 - 2.4 = 5.1, and bracket mountings 4 and 5 move it
    // one metre to their own side.
    TPiksel kotwica = Ekran(x, y);
    if (s.Typ == 71 || s.Typ == 72)
        kotwica = G(6.6f, -0.6f);
    else if (F <= 5 && M == 6)
        kotwica = G((g == 1 || g == 4 ? 8.0f : g == 2 || g == 5 ? 7.5f : 8.9f) - 1.2f * n, 0);
    else if (M == 4)
        kotwica = G(0, -1);
    else if (M == 5)
        kotwica = G(0, 1);
    NazwaSygnalu(indeksyL_, i, kotwica, h, t);
}

}  // namespace nemb
