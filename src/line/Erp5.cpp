/*
 * Keeps the panel's state record, drives lamps, counters and sounds from it, and turns it into
 * bytes and back. The crossing's status and the buttons mostly just write into the shared Stan;
 * KrokERP5 then advances the timers, compares the result with what the record says was last set,
 * and acts on the differences. A status change therefore shows at the next step. InicjujERP5
 * replaces the whole record, so a saved one has to be loaded after it.
 */
#include "line/Erp5.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "common/PolaStanu.h"
#include "common/Random.h"
#include "common/Rounding.h"

namespace nemb {

namespace {

// One field list for the writer and the reader.
template <class A, class S>
void PolaERP5(A& a, S& s) {
    a.Rekord("rekord ERP5", 0);
    a.flaga(s.Ostrzeganie);
    a.flaga(s.Usterka);
    a.flaga(s.Alarm);
    a.flaga(s.Odwroc);
    a.flaga(s.Lampa);
    a.flaga(s.LicznikW);
    // Two zero bytes bring the six flags up to 8, so Faza starts at byte 8 and the later numbers
    // at 12, 16, 20 and 24, the offsets ZBajtow reports. The total is 28, and the order here is
    // the saved format.
    a.zera(2);
    a.i32(s.Faza);
    a.i32(s.Czestosc);
    a.i32(s.Cykl);
    a.i32(s.CzasUsterki);
    a.i32(s.Los);
}

// The millisecond of the simulated time of day.
std::int64_t MsDoby(double czas) {
    double cale;
    // The sign is dropped, so a negative time counts by the size of its fraction: 0.25 and -0.25
    // both give 21600000. A NaN ends as 0 in the next line.
    const double ulamek = std::fabs(std::modf(czas, &cale));
    if (!std::isfinite(ulamek)) return 0;
    return roundEven(ulamek * 86400000.0);
}

// The surround's key colour.
constexpr Rgb KolorOtoczenia{0, 255, 128};

}  // namespace

std::array<std::uint8_t, StanERP5::Rozmiar> StanERP5::Bajty() const {
    ByteWriter w;
    PisarzPol a(w);
    PolaERP5(a, *this);
    std::array<std::uint8_t, Rozmiar> b{};
    // The copy relies on PolaERP5 writing no more than Rozmiar bytes; a new field there needs
    // Rozmiar raised with it.
    std::copy(w.data().begin(), w.data().end(), b.begin());
    return b;
}

StanERP5 StanERP5::ZBajtow(const std::array<std::uint8_t, Rozmiar>& b) {
    ByteReader r{std::span<const std::uint8_t>(b)};
    CzytnikPol a(r);
    StanERP5 s;
    PolaERP5(a, s);
    // Values the step divides by or counts within: anything else could not
    // have come from the panel.
    if (s.Czestosc < 1 || s.Czestosc > 60000) a.Blad("błysków na minutę: " + std::to_string(s.Czestosc), 12);
    // The full 120000 is valid, because KrokERP5 wraps the cycle only once it is above that value.
    if (s.Cykl < 0 || s.Cykl > TPanelERP5::DlugoscCyklu) a.Blad("cykl spoczynkowy: " + std::to_string(s.Cykl), 16);
    if (s.CzasUsterki < 0) a.Blad("czas usterki: " + std::to_string(s.CzasUsterki), 20);
    if (s.Los < 0 || s.Los > 2) a.Blad("losowanie zerowania: " + std::to_string(s.Los), 24);
    return s;
}

void WypelnijRogiERP5(Raster& r, Rgb tlo) {
    const int w = r.width(), h = r.height();
    std::vector<char> wypelniony(static_cast<std::size_t>(w) * h, 0);
    auto idx = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    // One seed lies near each corner of the picture, and the fill spreads from them through exact
    // matches of the key colour, so the same colour enclosed elsewhere is left alone.
    std::vector<std::pair<int, int>> stos{{1, 1}, {121, 1}, {1, 230}, {121, 230}};
    std::vector<std::pair<int, int>> obszar;
    while (!stos.empty()) {
        const auto [x, y] = stos.back();
        stos.pop_back();
        // The bounds are tested first, since idx and pixel need coordinates inside the picture.
        if (x < 0 || y < 0 || x >= w || y >= h || wypelniony[idx(x, y)] || r.pixel(x, y) != KolorOtoczenia) continue;
        wypelniony[idx(x, y)] = 1;
        obszar.emplace_back(x, y);
        stos.insert(stos.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    // The picture's rounded corners are smoothed into the key colour: each
    // pixel next to the filled area gets the key's share (green above red)
    // replaced, so no greenish rim stays.
    auto skladowa = [](int p, double a, int z, int na) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(p + a * (na - z)), 0L, 255L));
    };
    for (const auto& [x, y] : obszar) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || wypelniony[idx(nx, ny)]) continue;
            // Marking the edge pixel keeps it from being blended again when it touches a second
            // filled pixel.
            wypelniony[idx(nx, ny)] = 1;
            const Rgb p = r.pixel(nx, ny);
            // The excess of green over red measures the key's share: the key itself gives 1, a
            // grey gives 0. A pixel with red 98 and green 200 gives 0.4; for a background of 200
            // in both, red becomes 98 + 0.4 * 200 = 178 and green 200 - 0.4 * 55 = 178, so the
            // tint is gone.
            const double a = std::clamp((p.g - p.r) / 255.0, 0.0, 1.0);
            r.setPixel(nx, ny, {skladowa(p.r, a, KolorOtoczenia.r, tlo.r), skladowa(p.g, a, KolorOtoczenia.g, tlo.g),
                                skladowa(p.b, a, KolorOtoczenia.b, tlo.b)});
        }
        r.setPixel(x, y, tlo);
    }
}

TPanelERP5::TPanelERP5(TPulpit& panel, TSSP& przejazd, UslugiZaleznosci& uslugi, Random& los, TDzwiekiERP5 dzwieki)
    : Panel(panel), Przejazd(przejazd), Uslugi(uslugi), Los(los), Dzwieki(dzwieki) {}

void TPanelERP5::InicjujERP5(int czestosc, Rgb tlo) {
    Panel.ZmienTlo([tlo](Raster& r) { WypelnijRogiERP5(r, tlo); });
    Stan = {};
    // The rate must lie in 1..60000, as lampaSwieci divides by it and ZBajtow refuses a record
    // outside that range.
    Stan.Czestosc = czestosc;
    Stan.Cykl = Los.next(DlugoscCyklu);
    // A fresh record has Lampa true, so lighting K here keeps the two in step; KrokERP5 touches
    // the lamp only on a change.
    Panel.ZapalS(LampkaK);
    Panel.ZapalS(LampkaU);
    Panel.ZapalS(LampkaS);
}

void TPanelERP5::StanERP5(bool os, bool usterka, double czas) {
    if (os != Stan.Ostrzeganie) {
        Stan.Ostrzeganie = os;
        // The phase, 500 to 1499 ms, is taken only as a warning begins; taking it on each call
        // would disturb the flashing.
        if (os) Stan.Faza = static_cast<std::int32_t>(MsDoby(czas) % 1000) + 500;
    }
    Stan.Usterka = usterka;
}

// A fault outranks a warning, and a warning outranks the idle cycle.
bool TPanelERP5::lampaSwieci(double czas) const {
    if (Stan.Usterka) return false;
    if (!Stan.Ostrzeganie) return Stan.Cykl < CiemnoOd;
    // At 50 flashes a minute the period is 1200 ms, lit for the first 600.
    const std::int64_t okres = std::max<std::int64_t>(1, roundEven(60000.0 / Stan.Czestosc));
    const std::int64_t m = MsDoby(czas) % 60000;
    // The second remainder keeps f in 0..okres-1 even for a negative Faza, which ZBajtow does not
    // check.
    const std::int64_t f = ((Stan.Faza + m) % okres + okres) % okres;
    return f < okres / 2;
}

void TPanelERP5::KrokERP5(int dt, double czas, float tempo) {
    Panel.Krok(dt, czas);

    Stan.Cykl += dt;
    // One subtraction is enough only while dt is no longer than a whole cycle.
    if (Stan.Cykl > DlugoscCyklu) Stan.Cykl -= DlugoscCyklu;

    const bool swieci = lampaSwieci(czas);
    if (swieci != Stan.Lampa) {
        Stan.Lampa = swieci;
        if (swieci) Panel.ZapalS(LampkaK);
        else Panel.ZgasS(LampkaK);
        if (tempo <= 1.0f) Uslugi.GrajDzwiek(swieci ? Dzwieki.Klik1 : Dzwieki.Klik2);
    }

    if (Stan.Usterka) {
        // True in the single step that crosses the limit, for instance from 5990 with dt 20, so
        // each fault is counted and drawn for once.
        if (Stan.CzasUsterki < UsterkaLiczona && Stan.CzasUsterki + dt >= UsterkaLiczona) {
            Panel.ZgasS(LampkaU);
            Panel.LicznikStart(LicznikLU);
            Stan.Los = Los.next(3);
        }
        // A fault that lasts weeks keeps its alarm rather than wrapping round.
        Stan.CzasUsterki = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), std::int64_t{Stan.CzasUsterki} + dt));
    } else {
        // The time must be tested before it is cleared: only a fault that reached 6000 ms started
        // this counter.
        if (Stan.CzasUsterki >= UsterkaLiczona) Panel.LicznikKrok(LicznikLU);
        Stan.CzasUsterki = 0;
    }

    if (Stan.LicznikW && !Stan.Ostrzeganie && !Stan.Usterka) {
        Stan.LicznikW = false;
        Panel.LicznikKrok(LicznikLW);
    }

    // The switch inverts the comparison: in its second position the alarm sounds without a fault
    // and falls silent once one has lasted more than 120000 ms.
    const bool alarm = (Stan.CzasUsterki > UsterkaAlarm) != Stan.Odwroc;
    if (Stan.Alarm && !alarm) Uslugi.ZatrzymajDzwiek(Dzwieki.Alarm);
    if (!Stan.Alarm && alarm) Uslugi.GrajDzwiek(Dzwieki.Alarm);
    Stan.Alarm = alarm;
}

void TPanelERP5::ERP5Wcisniety(int n) {
    switch (n) {
        case PrzyciskW:
            Panel.AnimacjaKlatka(AnimacjaW, 1);
            // Without a fault the button only moves. The draw is made once per counted fault, so
            // pressing again during it gives the same outcome.
            if (Stan.Usterka) {
                Panel.LicznikStart(LicznikLW);
                Stan.LicznikW = true;
                Przejazd.Zeruj();
                // One reset in three clears the system fault.
                if (Stan.Los == 0) Przejazd.KasujUsterke();
            }
            break;
        case PrzyciskU:
            Panel.AnimacjaKlatka(AnimacjaU, 1);
            // Lamp U, put out by a counted fault, stays dark until this button is pressed with the
            // fault gone.
            if (!Stan.Usterka) Panel.ZapalS(LampkaU);
            break;
        case PrzelacznikWD:
            Panel.AnimacjaKlatka(AnimacjaD, 0);
            Stan.Odwroc = false;
            break;
        case PrzelacznikOD:
            Panel.AnimacjaKlatka(AnimacjaD, 1);
            Stan.Odwroc = true;
            break;
        default:
            break;
    }
}

void TPanelERP5::ERP5Zwolniony(int n) {
    // Only the two buttons spring back; the switch keeps its position.
    if (n == PrzyciskW) Panel.AnimacjaKlatka(AnimacjaW, 0);
    if (n == PrzyciskU) Panel.AnimacjaKlatka(AnimacjaU, 0);
}

bool TPanelERP5::WczytajRekord(const std::array<std::uint8_t, nemb::StanERP5::Rozmiar>& b, bool przejmij,
                               std::string* powod) {
    try {
        nemb::StanERP5 s = nemb::StanERP5::ZBajtow(b);
        // Reached only after every check in ZBajtow has passed, so a refused record leaves Stan as
        // it was.
        if (przejmij) Stan = s;
    } catch (const std::exception& e) {
        if (powod) *powod = e.what();
        return false;
    }
    return true;
}

}  // namespace nemb
