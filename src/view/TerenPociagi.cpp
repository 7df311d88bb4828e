// Trains: bodies with the lines between vehicles, end lamps, labels.
#include <algorithm>
#include <array>
#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

namespace {

// Points across and along a heading h (radians, world y up).
TPunkt Prawo(const TAxle& o, float d) { return {o.X + d * std::sin(o.KatRysunku), o.Y - d * std::cos(o.KatRysunku)}; }
// A negative distance goes behind the axle point. With KatRysunku 0 the heading runs along +x, so
// d = 2.5 adds 2.5 to X and leaves Y as it is.
TPunkt Wzdluz(const TAxle& o, float d) { return {o.X + d * std::cos(o.KatRysunku), o.Y + d * std::sin(o.KatRysunku)}; }
// The same offset for a point that is no axle, with the heading passed in; a negative d lands on
// the left. For h = 0 and d = 1.5 the result lies 1.5 below p in world y.
TPunkt Prawo(const TPunkt& p, float h, float d) { return {p.x + d * std::sin(h), p.y - d * std::cos(h)}; }
TPunkt Srodek(const TPunkt& a, const TPunkt& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

// The highest layer among the axles stands for the whole train, so a train spanning two layers is
// drawn once, entirely in the upper one.
int TRysowanieTerenu::WarstwaPociagu(const TTrain& p) {
    int w = -1;
    for (std::size_t i = 0; i < p.Osie.size(); ++i) w = i == 0 ? p.Osie[i].Warstwa : std::max<int>(w, p.Osie[i].Warstwa);
    return w;
}

// The two end axles stand for the whole train, and one of them within reach is enough.
bool TRysowanieTerenu::PociagWZasiegu(const TTrain& p) const {
    if (p.Osie.empty()) return false;  // nothing to draw it by
    return WZasiegu(p.Osie.front().X, p.Osie.front().Y, 1500) || WZasiegu(p.Osie.back().X, p.Osie.back().Y, 1500);
}

// Each sub-pass goes through all trains before the next one starts, so no body covers a
// neighbour's lamps and no lamp covers a label drawn in the last pass.
void TRysowanieTerenu::RysujPociagi(int warstwa) {
    for (int przejscie = 0; przejscie < 3; ++przejscie)
        for (std::size_t i = 0; i < srk_.Pociagi.size(); ++i) {
            const TTrain& p = srk_.Pociagi[i];
            // The drawing routines called below take the first and last axle without a check of
            // their own; a train without axles must be dropped here.
            if (p.Osie.empty() || WarstwaPociagu(p) != warstwa || !PociagWZasiegu(p)) continue;
            if (przejscie == 0)
                RysujPudlo(p);
            else if (przejscie == 1)
                RysujLatarnie(p);
            else
                RysujOpisyPociagu(static_cast<int>(i));
        }
}

// The outline runs down the right side from front to rear and back up the left side, so it closes
// without crossing itself. It is 3 m wide and reaches 2.5 m beyond the end axles. Four axles give
// 2 * 4 + 4 = 12 corners.
void TRysowanieTerenu::RysujPudlo(const TTrain& p) {
    const std::vector<TAxle>& o = p.Osie;
    const std::size_t n = o.size();
    const TAxle &przod = o.front(), &tyl = o.back();
    const TPunkt pp = Wzdluz(przod, 2.5f), pt = Wzdluz(tyl, -2.5f);
    std::vector<TPiksel> w;
    w.reserve(2 * n + 4);
    auto dodaj = [&](const TPunkt& q) { w.push_back(Ekran(q.x, q.y)); };
    dodaj(Prawo(pp, przod.KatRysunku, 1.5f));
    for (std::size_t i = 0; i < n; ++i) dodaj(Prawo(o[i], 1.5f));
    dodaj(Prawo(pt, tyl.KatRysunku, 1.5f));
    dodaj(Prawo(pt, tyl.KatRysunku, -1.5f));
    // The test comes before the decrement, so the unsigned index visits n - 1 down to 0 and stops
    // without wrapping.
    for (std::size_t i = n; i-- > 0;) dodaj(Prawo(o[i], -1.5f));
    dodaj(Prawo(pp, przod.KatRysunku, -1.5f));
    p_.pioro = {p.Wykolejony ? KolorCzerwony : KolorCzarny, 1, true};
    p_.pedzel = {0xE0E0E0, true};
    p_.Wielokat(w);

    p_.pioro.kolor = p.Wykolejony ? 0x8080FF : 0x808080;
    p_.pedzel = {KolorBialy, true};
    std::size_t k = 0;
    // One line per pair of neighbours, none behind the last vehicle. k counts the axle points
    // passed so far: with vehicles of 4 and 4 points it is 4, and the line falls between o[3] and
    // o[4].
    for (std::size_t v = 0; v + 1 < p.PunktyPojazdu.size(); ++v) {
        k += p.PunktyPojazdu[v];
        // k = 0 would make k - 1 wrap around, and k = n would read past the last axle, so counts
        // that don't fit the axle list end the lines.
        if (k == 0 || k >= n) break;
        const TAxle &a = o[k - 1], &b = o[k];
        const TPunkt l = Srodek(Prawo(a, -1.5f), Prawo(b, -1.5f)), r = Srodek(Prawo(a, 1.5f), Prawo(b, 1.5f));
        const TPiksel el = Ekran(l.x, l.y), er = Ekran(r.x, r.y);
        p_.Linia(el.x, el.y, er.x, er.y);
        // Only the sign matters to the picture: positive is uncoupling, negative coupling. The
        // frame digest relies on this and hashes just the sign, so showing the value here would
        // need a change there too.
        const std::int16_t timer = v < p.TimeryRozprzegu.size() ? p.TimeryRozprzegu[v] : 0;
        if (s_ > 4 && timer != 0) {
            const std::string t = timer > 0 ? "rozłączanie..." : "łączenie...";
            p_.czcionka.rozmiar = 7;
            const TPiksel e = Ekran((a.X + b.X) / 2, (a.Y + b.Y) / 2);
            p_.Tekst(e.x - p_.SzerokoscTekstu(t) / 2, e.y - p_.WysokoscTekstu(t) / 2, t);
            p_.czcionka.rozmiar = 8;
        }
    }
}

std::array<TRysowanieTerenu::TLampa, 4> TRysowanieTerenu::LampyPociagu(const TTrain& p, bool czerwonaCzola) {
    // Front left, front right, rear left, rear right.
    std::array<TLampa, 4> l = {TLampa::Ciemna, TLampa::Ciemna, TLampa::Ciemna, TLampa::Ciemna};
    // At exactly 9000 the lamps are still dark.
    if ((p.Stan != StanZMaszynista && p.Stan != StanElektryczny) || p.CzasTrybuPociagu <= 9000) return l;
    // Both ramps have a dead band: from -1000 to 1000 SR lights nothing, so the lamps go out while
    // it passes from one mode to the other.
    const int SR = p.RampaManewru, DR = p.RampaKierunku;
    if (SR < -1000) {
        // The red lamp of the leading end stands on its left, seen in the
        // running direction: front left forwards, rear right backwards.
        if (DR > 1000) {
            l = {TLampa::Biala, TLampa::Biala, TLampa::Czerwona, TLampa::Czerwona};
            if (czerwonaCzola) l[0] = TLampa::Czerwona;
        } else if (DR < -1000) {
            l = {TLampa::Czerwona, TLampa::Czerwona, TLampa::Biala, TLampa::Biala};
            if (czerwonaCzola) l[3] = TLampa::Czerwona;
        }
    } else if (SR > 1000 && !p.NazwyPojazdow.empty()) {
        // Lights one white lamp at an end. A tag in the vehicle's name decides first, whatever the
        // size of DR; with both tags [1k] wins for negative DR and [-1k] otherwise. Without a tag
        // DR picks the side, and between -1000 and 1000 the end stays dark.
        auto koniec = [&](const std::string& nazwa, TLampa& lewa, TLampa& prawa) {
            const bool jeden = nazwa.find("[1k]") != std::string::npos;
            const bool minusJeden = nazwa.find("[-1k]") != std::string::npos;
            if (DR < 0 ? jeden : (!minusJeden && jeden))
                prawa = TLampa::Biala;
            else if (minusJeden)
                lewa = TLampa::Biala;
            else if (DR < -1000)
                lewa = TLampa::Biala;
            else if (DR > 1000)
                prawa = TLampa::Biala;
        };
        // The first vehicle sets the front pair and the last one the rear pair; a single vehicle
        // sets both, so [1k] alone lights l[1] and l[3].
        koniec(p.NazwyPojazdow.front(), l[0], l[1]);
        koniec(p.NazwyPojazdow.back(), l[2], l[3]);
    }
    // A wagon at an end shows nothing there but a pair of red lamps.
    if (!p.RodzajPojazdu.empty()) {
        auto wagon = [](TLampa& lewa, TLampa& prawa) {
            if (!(lewa == TLampa::Czerwona && prawa == TLampa::Czerwona)) lewa = prawa = TLampa::Ciemna;
        };
        // This must follow the choice of lamps, as it takes them away again. A mixed pair, red
        // with white, goes dark on a wagon too.
        if (p.RodzajPojazdu.front() == RodzajWagon) wagon(l[0], l[1]);
        if (p.RodzajPojazdu.back() == RodzajWagon) wagon(l[2], l[3]);
    }
    return l;
}

void TRysowanieTerenu::RysujLatarnie(const TTrain& p) {
    // The engine keeps no red lamp of the leading end: it never shows.
    const std::array<TLampa, 4> l = LampyPociagu(p, false);
    // The lamps sit on the body's end edges, so the 2.5 m here must match RysujPudlo. The order of
    // the places must match the order of LampyPociagu.
    const TAxle &przod = p.Osie.front(), &tyl = p.Osie.back();
    const TPunkt pp = Wzdluz(przod, 2.5f), pt = Wzdluz(tyl, -2.5f);
    const TPunkt miejsca[4] = {Prawo(pp, przod.KatRysunku, -0.75f), Prawo(pp, przod.KatRysunku, 0.75f),
                               Prawo(pt, tyl.KatRysunku, -0.75f), Prawo(pt, tyl.KatRysunku, 0.75f)};
    const double r = s_ / 3.0;
    for (int i = 0; i < 4; ++i) {
        if (l[i] == TLampa::Ciemna) continue;
        const bool biala = l[i] == TLampa::Biala;
        p_.pioro = {biala ? 0x80E0FF : KolorCzerwony, 1, true};
        p_.pedzel = {biala ? 0xC0FFFF : KolorCzerwony, true};
        // The box around the unrounded screen point.
        const double X = w_ / 2.0 + (static_cast<double>(miejsca[i].x) - cx_) * s_;
        const double Y = h_ / 2.0 - (static_cast<double>(miejsca[i].y) - cy_) * s_;
        // The near edges round to the nearest pixel, the far ones up: X = 100.3 and r = 4 give 96
        // and 105.
        p_.Elipsa(static_cast<int>(roundEven(X - r)), static_cast<int>(roundEven(Y - r)),
                  static_cast<int>(std::ceil(X + r)), static_cast<int>(std::ceil(Y + r)));
    }
    p_.pioro = {KolorCzarny, 1, true};
}

// Each tag is cut together with everything after it, so "X[1k]Y" becomes "X". LampyPociagu needs
// the tags and therefore reads the full name.
std::string TRysowanieTerenu::NazwaPojazduNaMapie(const std::string& nazwa) {
    std::string n = TSRK::NazwaPojazdu(nazwa);
    for (const char* znacznik : {"[vm=", "[1k]", "[-1k]"}) {
        const std::size_t k = n.find(znacznik);
        if (k != std::string::npos) n.erase(k);
    }
    return n;
}

void TRysowanieTerenu::RysujOpisyPociagu(int i) {
    const TTrain& p = srk_.Pociagi[static_cast<std::size_t>(i)];
    const std::vector<TAxle>& o = p.Osie;
    p_.pedzel = {KolorBialy, true};
    p_.czcionka.kolor = KolorCzarny;
    if (s_ > 3 || srk_.Debugmode) {
        std::size_t a = 0;
        for (std::size_t v = 0; v < p.NazwyPojazdow.size() && v < p.PunktyPojazdu.size(); ++v) {
            const std::size_t c = p.PunktyPojazdu[v];
            // An empty vehicle has no middle, and a count running past the axles would read
            // outside the list; either ends the names.
            if (c == 0 || a + c > o.size()) break;
            // The two middle points, which coincide for an odd count: c = 4 takes a + 1 and a + 2,
            // c = 3 takes a + 1 twice.
            const TAxle &m1 = o[a + (c - 1) / 2], &m2 = o[a + c / 2];
            std::string t;
            if (srk_.Debugmode) {
                const std::uint8_t r = v < p.RodzajPojazdu.size() ? p.RodzajPojazdu[v] : 255;
                t = "[" + std::to_string(v) + "] " + p.NazwyPojazdow[v] +
                    (r == RodzajWagon ? " typ=W" : r == RodzajSpalinowy ? " typ=NE" : r == RodzajElektryczny ? " typ=E" : " typ=?");
            } else {
                t = NazwaPojazduNaMapie(p.NazwyPojazdow[v]);
            }
            Etykieta((m1.X + m2.X) / 2, (m1.Y + m2.Y) / 2, t);
            a += c;
        }
    }
    const TAxle& m = o[(o.size() - 1) / 2];
    const TPiksel e = Ekran(m.X, m.Y);
    if (s_ > 1 || srk_.Debugmode) {
        const std::string t = srk_.Debugmode ? EtykietaPociagu(i) : p.Numer;
        // The number rises with the scale by half the body's width, plus a fixed 14 pixels: at 4
        // pixels per metre it starts 20 above the middle axle.
        p_.Tekst(e.x - p_.SzerokoscTekstu(t) / 2, e.y - static_cast<int>(roundEven(1.5 * s_)) - 14, t);
    }
    if (srk_.Debugmode) {
        int j = 0;
        for (const std::string& linia : p.DebugLinie) p_.Tekst(e.x - 20, e.y + 10 + 15 * j++, linia);
    }
}

std::string TRysowanieTerenu::EtykietaPociagu(int i) const {
    const TTrain& p = srk_.Pociagi[static_cast<std::size_t>(i)];
    auto r = [](float v) { return std::to_string(roundEven(v)); };
    std::string e = "[" + std::to_string(i) + "] " + p.Numer + " mode=" + std::to_string(p.Stan);
    // The speeds are compared before rounding, so two slightly different ones can print as the
    // same number on both sides of the arrow.
    e += p.Predkosc == p.PredkoscZadana ? " v=" + r(p.Predkosc) : " v=" + r(p.Predkosc) + "->" + r(p.PredkoscZadana);
    if (p.OpoznienieReakcji != -1)
        e += " (" + r(p.PredkoscDocelowa) + " za " + std::to_string(p.OpoznienieReakcji / 1000) + ")";
    e += " km=" + formatNumber(p.Kilometr, 2, ',');
    e += p.RampaManewru == 3000 ? " tryb=M" : p.RampaManewru == -3000 ? " tryb=P" : " tryb=...";
    e += p.Manewr ? " (M)" : " (P)";
    e += std::abs(p.RampaKierunku) >= 3000 ? " kier=" + std::to_string(p.RampaKierunku > 0 ? 1 : -1) : " kier=0";
    // Whole thousands above 15000, never negative: 17500 shows 2, and 15999 or less shows 0.
    e += " akt=" + std::to_string(std::max(0, p.CzasTrybuPociagu - 15000) / 1000);
    if (!p.ManewrZa.empty()) e += " minS1=" + p.ManewrZa;
    e += " prf=" + std::to_string(p.Kierunek);
    // Zero counters and unset flags leave no trace, which keeps the label short; a missing entry
    // means zero or false.
    auto liczba = [&e](const char* nazwa, std::int64_t v) {
        if (v != 0) e += nazwa + std::to_string(v);
    };
    auto flaga = [&e](const char* nazwa, bool f) {
        if (f) e += nazwa;
    };
    // Signal limits after a train was seen close behind a shunting or a
    // train signal.
    liczba(" mstop=", p.TimerOgrSygnalu1);
    liczba(" pstop=", p.TimerOgrSygnalu2);
    flaga(" sz20", p.MinalW40);
    flaga(" minW5", p.ManewrZaW5);
    flaga(" minsbl", p.MinalSBL);
    liczba(" stopr=", p.BlokadaRuszenia);
    if (p.CzekajNa != "none") e += " \"" + p.CzekajNa + "\"";
    flaga(" gotow", p.Odjechal);
    if (!p.SygnalyDozwolone.empty()) e += " RozS=" + p.SygnalyDozwolone;
    liczba(" rcount=", p.TimerRozkazuS);
    liczba(" nakazj=", p.TimerStartu);
    liczba(" dykt=", p.TimerZapowiedzi);
    liczba(" confr=", p.TimerPowtorz);
    if (p.OgraniczenieManewru != 0)
        e += " vmax=" + r(p.OgraniczenieManewru);
    else if (p.RozkazO)
        e += " vmax=20 (na zaj.)";
    else if (p.RozkazSPrzejechal)
        e += " (vmax=30) (na zaj.)";
    else if (p.RozkazS)
        e += " vmax=30 (na zaj.)";
    // Restrictions are listed in their stored order; one with Flaga set shows a dash in place of
    // its speed.
    if (!p.Ograniczenia.empty()) {
        e += " RozO=[";
        for (std::size_t k = 0; k < p.Ograniczenia.size(); ++k) {
            const TRestriction& o = p.Ograniczenia[k];
            if (k) e += ", ";
            e += LiczbaDoCzterech(o.KmOd) + "->" + LiczbaDoCzterech(o.KmDo) + (o.Flaga ? " v=-" : " v=" + LiczbaDoCzterech(o.Predkosc));
        }
        e += "]";
    }
    if (!p.PunktyZatrzymania.empty()) {
        e += " post=[";
        for (std::size_t k = 0; k < p.PunktyZatrzymania.size(); ++k) {
            const TLineStop& s = p.PunktyZatrzymania[k];
            if (k) e += ", ";
            e += LiczbaDoCzterech(s.Km) + " t=" + LiczbaDoCzterech(s.Postoj) + " v=" + LiczbaDoCzterech(s.Predkosc);
        }
        e += "]";
    }
    return e;
}

}  // namespace nemb
