// Re-railing: a derailed train is laid on the track again, in line around
// one reference point, and slid clear of the trains it would stand in.
#include <cmath>
#include <limits>
#include <numbers>

#include "common/Rounding.h"
#include "engine/Contacts.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

constexpr float OdstepOsi = 5.0f;
constexpr int NajwiecejPrzesuniec = 11;

}  // namespace

// Length along which a point's t runs: the track's, or the switch's straight
// branch, also for a point on the diverging branch; 0 off the track.
float TSRK::DlugoscElementu(const TAxle& os) const {
    if (os.NaTorze() && os.Element < Tory.size()) return Tory[os.Element].Dlugosc;
    if (os.NaZwrotnicy() && os.Element < Zwrotnice.size()) return Zwrotnice[os.Element].Dlugosc;
    return 0.0f;
}

void TSRK::PrzesunWzdluz(int n, bool kuOstatniej) {
    TTrain& p = Pociagi[n];
    for (std::size_t i = 0; i < p.Osie.size(); ++i) {
        TAxle& os = p.Osie[i];
        const float s = DlugoscElementu(os);
        if (!(s > 0.0f)) continue;  // off the track, or on an element without length
        // Towards the last point is against the point's forward direction.
        const bool wzrost = kuOstatniej == os.Odwrotnie;
        os.T += (wzrost ? OdstepOsi : -OdstepOsi) / s;
        Przesun(os, n, static_cast<int>(i), 0, 0.0f, false);
    }
}

void TSRK::WkolejPociag(int n) {
    if (!PociagIstnieje(n) || Pociagi[n].Osie.empty()) return;
    // The laying out goes by the headings of this train's and the others' points.
    PrzeliczKierunkiOsi();
    TBlokadaTabeli blokada(blokadaTabeli_);
    std::vector<TAxle>& osie = Pociagi[n].Osie;
    const std::size_t L = osie.size();
    auto naElemencie = [this](const TAxle& os) {
        return (os.NaTorze() && os.Element < Tory.size()) ||
               (os.NaZwrotnicy() && os.Element < Zwrotnice.size());
    };

    std::size_t a = L;
    for (std::size_t i = 0; i < L && a == L; ++i)
        if (naElemencie(osie[i])) a = i;

    if (a == L) {
        // Nothing on the track: the middle point goes to the nearest point
        // of any track, sampled every metre.
        if (Tory.empty()) return;
        a = (L - 1) / 2;
        const TAxle stara = osie[a];
        double najblizej = std::numeric_limits<double>::infinity();
        int tor = 0;
        float t = 0.0f;
        for (int i = 0; i < static_cast<int>(Tory.size()); ++i) {
            const float dlugosc = Tory[i].Dlugosc;
            const std::int64_t probki = dlugosc > 0.0f ? roundEven(dlugosc) : 0;
            for (std::int64_t k = 0; k <= probki; ++k) {
                TAxle probka;
                probka.Element = static_cast<std::uint16_t>(i);
                probka.Rodzaj = OsNaTorze;
                probka.T = dlugosc > 0.0f ? static_cast<float>(k) / dlugosc : 0.0f;
                float x, y, kat;
                PunktNaTorze(probka, x, y, kat);
                const double d = std::hypot(static_cast<double>(x) - stara.X, static_cast<double>(y) - stara.Y);
                if (d < najblizej) {
                    najblizej = d;
                    tor = i;
                    t = probka.T;
                }
            }
        }
        TAxle& os = osie[a];
        os.Element = static_cast<std::uint16_t>(tor);
        os.T = t;
        os.Rodzaj = OsNaTorze;
        os.Odwrotnie = false;
        Przesun(os, n, static_cast<int>(a), 0, 0.0f, false);
        // The vehicle keeps the direction in which it stood.
        double d = std::fabs(static_cast<double>(os.Kierunek) - stara.Kierunek);
        while (d > std::numbers::pi) d -= 2.0 * std::numbers::pi;
        if (std::fabs(d) > std::numbers::pi / 2.0) {
            os.Odwrotnie = true;
            Przesun(os, n, static_cast<int>(a), 0, 0.0f, false);
        }
        DodajOs(ObwodOsi(os));
    }

    // The axle counters follow the points: out of the circuits they stood
    // in, into the ones the laid-out points end on.
    for (std::size_t i = 0; i < L; ++i)
        if (i != a && naElemencie(osie[i])) OdejmijOs(ObwodOsi(osie[i]));
    const TAxle wzor = osie[a];
    const float s = DlugoscElementu(wzor);
    for (std::size_t j = 0; j < L; ++j) {
        if (j == a) continue;
        TAxle& os = osie[j];
        os = wzor;
        if (s > 0.0f) {
            const float krok = (static_cast<float>(j) - static_cast<float>(a)) * OdstepOsi / s;
            os.T = wzor.T + (wzor.Odwrotnie ? krok : -krok);
        }
        DodajOs(ObwodOsi(os));
        Przesun(os, n, static_cast<int>(j), 0, 0.0f, false);
    }

    // Clear of other trains: until the end point touches nothing, and then
    // once more, at most eleven moves each way.
    auto dotyka = [this, n](const TAxle& koniec) {
        for (int m = 0; m < LiczbaPociagow(); ++m) {
            if (m == n) continue;
            for (const TAxle& os : Pociagi[m].Osie)
                if (StykOsi(koniec, os).dotyka) return true;
        }
        return false;
    };
    for (bool kuOstatniej : {true, false}) {
        bool przesunieto = false;
        for (int proba = 0; proba < NajwiecejPrzesuniec; ++proba) {
            const TAxle& koniec = kuOstatniej ? Pociagi[n].Osie.front() : Pociagi[n].Osie.back();
            const bool styk = dotyka(koniec);
            if (styk || przesunieto) {
                PrzesunWzdluz(n, kuOstatniej);
                przesunieto = true;
            }
            if (!styk) break;
        }
    }

    TTrain& p = Pociagi[n];
    p.LicznikKrokow = 20;
    p.Wykolejony = false;
}

}  // namespace nemb
