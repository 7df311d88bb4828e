// Power and mass of the vehicles by kind and number of axle points, and the
// tractive force limited by power and by adhesion.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/Rounding.h"
#include "engine/Traction.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr float MocDuzegoPojazdu = 1000.0f;  // kW of a vehicle of more than 6 points

// Grows by 40 t per point between its bounds: 2 points give 20 t, 4 give 100 t, and 5 would give
// 140 t but are held at 120 t.
float MasaNapedowa(std::uint8_t punkty) { return std::clamp((punkty - 1.5f) * 40.0f, 20.0f, 120.0f); }

// Four decimals at most, no trailing zeros; the decimal comma of the
// program's locale.
void DopiszLiczbe(std::string& s, float v) {
    // Works on whole ten-thousandths so that rounding happens once: 2.05 becomes 20500, split into
    // 2 and 500.
    std::int64_t q = roundEven(static_cast<double>(v) * 10000.0);
    char bufor[32];
    char* k = bufor;
    if (q < 0) {
        *k++ = '-';
        q = -q;
    }
    k = std::to_chars(k, bufor + sizeof bufor, q / 10000).ptr;
    int ulamek = static_cast<int>(q % 10000);
    if (ulamek != 0) {
        *k++ = ',';
        // Starting at the thousands keeps leading zeros, and stopping at a zero remainder drops
        // trailing ones: 500 gives "05", so the text reads "2,05".
        for (int dzielnik = 1000; ulamek != 0; dzielnik /= 10) {
            *k++ = static_cast<char>('0' + ulamek / dzielnik);
            ulamek %= dzielnik;
        }
    }
    s.append(bufor, k);
}

}  // namespace

bool Zdefektowany(const std::string& nazwa) { return nazwa.find(ZnakDefektu) != std::string::npos; }

// Each vehicle fills just one of the two masses. With 4 points, a diesel gives 500 + (2500 - 500)
// / 2 = 1500 kW and an electric under power 6 * 500 = 3000 kW, both with 100 t.
TUdzialPojazdu UdzialPojazdu(std::uint8_t rodzaj, std::uint8_t punkty, std::uint8_t stan,
                             bool kontakt, bool zdefektowany) {
    TUdzialPojazdu u;
    const bool duzy = punkty > 6;
    if (rodzaj == RodzajSpalinowy && stan == StanZMaszynista) {
        u.masaCiagnaca = MasaNapedowa(punkty);
        u.moc = duzy ? MocDuzegoPojazdu
                     : 500.0f + (std::clamp((punkty - 1.5f) * 1000.0f, 500.0f, 5000.0f) - 500.0f) / 2.0f;
    } else if (rodzaj == RodzajElektryczny &&
               (stan == StanElektryczny || (stan == StanZMaszynista && kontakt))) {
        u.masaCiagnaca = MasaNapedowa(punkty);
        u.moc = duzy ? MocDuzegoPojazdu : std::clamp((punkty + 2.0f) * 500.0f, 500.0f, 5000.0f);
    } else if (rodzaj == RodzajElektryczny && stan == StanZMaszynista) {
        // Out of the catenary's reach: dead weight that still counts as pulling.
        u.masaCiagnaca = MasaNapedowa(punkty);
    } else {
        u.masaCiagniona = 10.0f * punkty;
    }
    // A defect leaves the mass as it is and cuts the power to a twentieth, 3000 kW to 150 kW.
    if (zdefektowany) u.moc /= 20.0f;
    return u;
}

void SilyTrakcji(TTrakcja& t, float predkosc, int punkty) {
    const double vm = std::fabs(predkosc) / 3.6;
    const double mL = t.mL, mS = t.mS;
    // The added 1 keeps the force finite at standstill, where the division would otherwise be by
    // zero.
    const double moc = t.P / (vm + 1.0);
    const double przyczepnosc = 9.81 * mL * 0.15 * (100.0 + vm) / (50.0 + vm);
    double Ft = std::min(moc, przyczepnosc);
    const double Fo = (0.5 + 0.8 * (vm / 30.0) * (vm / 30.0)) * punkty;
    // Resistance above the tractive force gives zero here, not braking.
    double a = std::max(0.0, Ft - Fo) / (mL + mS + 1.0);
    if (a > 1.0) {
        a = 1.0;
        // The force is worked back from the capped acceleration so that the three results agree.
        // For 1500 kW, 100 t and 4 points at standstill, adhesion allows 294.3 kN and resistance
        // is 2 kN; the acceleration of about 2.9 is cut to 1 and the force becomes 101 + 2 = 103
        // kN.
        Ft = mL + mS + 1.0 + Fo;
    }
    t.Ft = static_cast<float>(Ft);
    t.Fo = static_cast<float>(Fo);
    t.a = static_cast<float>(a);
}

TTrakcja ObliczTrakcje(const TTrain& p, bool kontakt) {
    TTrakcja t;
    // The three per-vehicle lists are read by the same index, so they must have equal length.
    for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k) {
        const TUdzialPojazdu u = UdzialPojazdu(p.RodzajPojazdu[k], p.PunktyPojazdu[k], p.Stan,
                                               kontakt, Zdefektowany(p.NazwyPojazdow[k]));
        t.P += u.moc;
        t.mL += u.masaCiagnaca;
        t.mS += u.masaCiagniona;
    }
    SilyTrakcji(t, p.Predkosc, static_cast<int>(p.Osie.size()));
    return t;
}

std::string LiniaDynamiki(const TTrakcja& t) {
    std::string s;
    s.reserve(80);
    s += "P=";
    DopiszLiczbe(s, t.P);
    s += " mL=";
    DopiszLiczbe(s, t.mL);
    s += " mS=";
    DopiszLiczbe(s, t.mS);
    s += " Ft=";
    DopiszLiczbe(s, t.Ft);
    s += " Fo=";
    DopiszLiczbe(s, t.Fo);
    s += " a=";
    DopiszLiczbe(s, t.a);
    // The line is plain ASCII, so cutting bytes equals cutting characters.
    if (s.size() > DlugoscPolaPociagu) s.resize(DlugoscPolaPociagu);
    return s;
}

}  // namespace nemb
