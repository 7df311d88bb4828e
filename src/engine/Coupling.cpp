// Coupling and uncoupling: joining two trains that stand buffer to buffer,
// uncoupling by the staff or at once, and splitting a train in two with the
// names and the shared state of both parts.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/LayoutText.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr double OdstepSprzegu = 5.0;      // m between the end points of coupled vehicles
constexpr double TolerancjaSprzegu = 0.01;  // m
// The same 5 m as OdstepSprzegu, in kilometres. The gap across a coupling counts as one more point
// step, so the two constants have to change together.
constexpr float KmNaPunkt = 0.005f;        // km between neighbouring axle points
// Compared for exact equality, so it has to be assigned as it stands and not arrived at by
// arithmetic.
constexpr float BrakKilometra = -100.0f;

// Relies on the numeric order of the Stan constants: StanZMaszynista and whatever lies above it
// count as manned.
bool Obsadzony(const TTrain& p) { return p.Stan >= StanZMaszynista; }

// A turned vehicle has its driving cab at the other end: "[1k]" and "[-1k]"
// swap.
std::string ZamienKabiny(const std::string& nazwa) {
    // The swap goes through "[+1k]" as a placeholder. Replacing "[-1k]" by "[1k]" directly would
    // make both cabs look alike, and the next step would then turn them all into "[-1k]".
    std::string s = ZamienWszystkie(nazwa, "[-1k]", "[+1k]");
    s = ZamienWszystkie(s, "[1k]", "[-1k]");
    return ZamienWszystkie(s, "[+1k]", "[1k]");
}

bool NaTorze(const TAxle& os) { return !os.PozaTorem(); }

// Both points must be on the track and 5 m apart to within 1 cm: 4.995 m passes, 5.02 m does not.
bool StojaNaSprzegu(const TAxle& a, const TAxle& b) {
    const double d = std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
    return NaTorze(a) && NaTorze(b) && std::fabs(d - OdstepSprzegu) < TolerancjaSprzegu;
}

// The lists of the absorbed train in the order they join: turned, they run
// backwards.
template <class T>
std::vector<T> WKolejnosci(std::vector<T> v, bool odwrocony) {
    // The list came in by value, so reversing it leaves the absorbed train's own list as it was.
    if (odwrocony) std::reverse(v.begin(), v.end());
    return v;
}

template <class T>
std::vector<T> Zlacz(const std::vector<T>& przod, const std::vector<T>& tyl) {
    std::vector<T> w = przod;
    w.insert(w.end(), tyl.begin(), tyl.end());
    return w;
}

// Permitted signals of both trains as one comma list.
std::string ZlaczSygnaly(const std::string& a, const std::string& b) {
    // Two empty lists stay empty without going through PolePociagu. Otherwise the texts are joined
    // with nothing between them, and a doubled comma, as where one list ends and the next begins
    // with one, becomes a single one.
    if (a.empty() && b.empty()) return a;
    return ZamienWszystkie(PolePociagu(a + b), ",,", ",");
}

std::int16_t Przeciwny(std::int16_t v) { return static_cast<std::int16_t>(-static_cast<int>(v)); }

// Kilometre of the joined train; -100 stands for none.
void KilometrPoLaczeniu(TTrain& n, const TTrain& m, TSRK::TPrzypadekLaczenia przypadek) {
    using P = TSRK::TPrzypadekLaczenia;
    // Kilometr belongs to the front point of a train. Each train gives its own estimate of where
    // the joined front stands: its kilometre moved by 5 m for every point step between its old
    // front point and the new one. With both known the result is the mean of the two estimates;
    // with one known it is that estimate alone.
    const float Kn = n.Kilometr, Km = m.Kilometr;
    // m's falling flag in the joined train's running direction: a turned m
    // runs the other way, so its kilometres fall where they rose.
    const bool odwrocony = przypadek == P::A || przypadek == P::D;
    const bool Mn = n.KilometrMalejaco, Mm = m.KilometrMalejaco != odwrocony;
    const float Ln = static_cast<float>(n.Osie.size()), Lm = static_cast<float>(m.Osie.size());
    // Steps from the first to the last point of the joined train. In case D the turned m has its
    // old front point at the very end, so its kilometre is moved by all of them: 6 and 10 points
    // give 15 steps.
    const float H = Ln + Lm - 1.0f;
    const bool maN = Kn != BrakKilometra, maM = Km != BrakKilometra;
    const float e = KmNaPunkt;
    if (maN && maM) {
        // The direction of n decides here. Case B, rising, Kn = 10.000, Km = 10.052 and 10 points
        // in m: n puts the new front at 10.050, m at 10.052, and the formula gives 10.051.
        switch (przypadek) {
            case P::A: n.Kilometr = Mn ? (Kn + Km + e) / 2 - e * Lm : (Kn + Km - e) / 2 + e * Lm; break;
            case P::B: n.Kilometr = Mn ? (Km + Kn - e * Lm) / 2 : (Km + Kn + e * Lm) / 2; break;
            case P::C: n.Kilometr = Mn ? (Kn + Km - e * Ln) / 2 : (Kn + Km + e * Ln) / 2; break;
            case P::D: n.Kilometr = Mn ? (Kn + Km - e * H) / 2 : (Kn + Km + e * H) / 2; break;
        }
    } else if (maN) {
        // In cases C and D the front point of n stays the front of the joined train, so its
        // kilometre holds unchanged.
        if (przypadek == P::A || przypadek == P::B) n.Kilometr = Mn ? Kn - e * Lm : Kn + e * Lm;
    } else if (maM) {
        // n has no kilometre of its own, so the direction comes from m as well, already adjusted
        // for turning.
        n.KilometrMalejaco = Mm;
        switch (przypadek) {
            case P::A: n.Kilometr = Mm ? Km + e - e * Lm : Km - e + e * Lm; break;
            case P::B: n.Kilometr = Km; break;
            case P::C: n.Kilometr = Mm ? Km - e * Ln : Km + e * Ln; break;
            case P::D: n.Kilometr = Mm ? Km - e * H : Km + e * H; break;
        }
    }
}

}  // namespace

// Counts up from 1 and takes the first free number, so gaps are filled: with 1 and 3 in use the
// result ends in 2.
std::string TSRK::NazwaZNumerem(const std::string& przedrostek) const {
    for (int k = 1;; ++k) {
        std::string nazwa = przedrostek + std::to_string(k);
        if (!IstniejePociag(nazwa)) return nazwa;
    }
}

// ---- Coupling ----

void TSRK::PolaczPociagi(int n, int koniec) {
    SprawdzZmianeTabeli("PolaczPociagi");
    // koniec is 0 for the front of n and 1 for its back. A train without points is turned away
    // because front() and back() need at least one.
    if (!PociagIstnieje(n) || (koniec != 0 && koniec != 1) || Pociagi[n].Osie.empty()) return;
    using P = TPrzypadekLaczenia;
    // The first train found at the chosen end is joined, its front being tried before its back.
    // The loop has to end there, since LaczPociagi takes an entry out of the table and may move n.
    for (int m = 0; m < LiczbaPociagow(); ++m) {
        if (m == n || Pociagi[m].Osie.empty()) continue;
        const TAxle& koniecN = koniec == 0 ? Pociagi[n].Osie.front() : Pociagi[n].Osie.back();
        if (StojaNaSprzegu(koniecN, Pociagi[m].Osie.front()))
            return LaczPociagi(n, m, koniec == 0 ? P::A : P::C);
        if (StojaNaSprzegu(koniecN, Pociagi[m].Osie.back()))
            return LaczPociagi(n, m, koniec == 0 ? P::B : P::D);
    }
}

// Joins the lists of m to those of n, lets ScalPociagi merge the remaining state, and only then
// takes m out of the table. ScalPociagi still reads m, so the removal cannot come earlier. Cases A
// and B put m in front; A and D turn it, because there two like ends meet.
void TSRK::LaczPociagi(int n, int m, TPrzypadekLaczenia przypadek) {
    using P = TPrzypadekLaczenia;
    TBlokadaTabeli blokada(blokadaTabeli_);
    const bool odwrocony = przypadek == P::A || przypadek == P::D;
    const bool mZPrzodu = przypadek == P::A || przypadek == P::B;
    {
        TTrain& a = Pociagi[n];
        const TTrain& b = Pociagi[m];
        const std::size_t Ln = a.Osie.size(), Lm = b.Osie.size();

        std::vector<TAxle> osieM = WKolejnosci(b.Osie, odwrocony);
        std::vector<std::string> nazwyM = WKolejnosci(b.NazwyPojazdow, odwrocony);
        if (odwrocony) {
            for (TAxle& os : osieM) os.Odwrotnie = !os.Odwrotnie;
            for (std::string& nazwa : nazwyM) nazwa = ZamienKabiny(nazwa);
        }
        const std::vector<std::uint8_t> punktyM = WKolejnosci(b.PunktyPojazdu, odwrocony);
        const std::vector<std::uint8_t> rodzajeM = WKolejnosci(b.RodzajPojazdu, odwrocony);
        const std::vector<std::int16_t> timeryM = WKolejnosci(b.TimeryRozprzegu, odwrocony);
        // Grows by 80 for each point: 20 points give 16600 plus the random part. The cap of 30000
        // keeps the value within 16 bits. It is stored negative for a coupling being made, while
        // RozlaczPociag stores a positive one for uncoupling.
        const int praca = std::min(30000, 15000 + 80 * static_cast<int>(Ln + Lm) + los_.next(3000));
        const std::vector<std::int16_t> nowy{static_cast<std::int16_t>(-praca)};

        // Has to come before the lists are joined, as it counts the points of each train from
        // Osie.
        KilometrPoLaczeniu(a, b, przypadek);
        if (mZPrzodu) {
            a.Osie = Zlacz(osieM, a.Osie);
            a.NazwyPojazdow = Zlacz(nazwyM, a.NazwyPojazdow);
            a.PunktyPojazdu = Zlacz(punktyM, a.PunktyPojazdu);
            a.RodzajPojazdu = Zlacz(rodzajeM, a.RodzajPojazdu);
            // One timer stands for each coupling, so the new one goes between the two lists: 3 and
            // 2 vehicles bring 2 and 1 timers, and with the new one the 5 vehicles have 4.
            a.TimeryRozprzegu = Zlacz(Zlacz(timeryM, nowy), a.TimeryRozprzegu);
        } else {
            a.Osie = Zlacz(a.Osie, osieM);
            a.NazwyPojazdow = Zlacz(a.NazwyPojazdow, nazwyM);
            a.PunktyPojazdu = Zlacz(a.PunktyPojazdu, punktyM);
            a.RodzajPojazdu = Zlacz(a.RodzajPojazdu, rodzajeM);
            a.TimeryRozprzegu = Zlacz(Zlacz(a.TimeryRozprzegu, nowy), timeryM);
        }
        // The turned points face the other way now: position and heading anew.
        if (odwrocony) {
            // The points that came from m begin at 0 when it joined in front, otherwise right
            // after the Ln points of n.
            const std::size_t od = mZPrzodu ? 0 : Ln;
            for (std::size_t p = od; p < od + Lm; ++p)
                Przesun(Pociagi[n].Osie[p], n, static_cast<int>(p), 0, 0.0f, false);
        }
    }

    ScalPociagi(n, m, odwrocony);

    // m leaves the table as any removed train does; its points now belong
    // to n, so the track circuits keep their counts.
    const int ostatni = LiczbaPociagow() - 1;
    // The last train fills the slot of m, which changes its index. If n itself was last it now
    // stands at m: with 5 trains, n = 4 and m = 1, the joined train ends up at k = 1. From here on
    // only k may be used.
    if (m != ostatni) Pociagi[m] = std::move(Pociagi[ostatni]);
    Pociagi.pop_back();
    const int k = n == ostatni ? m : n;

    if (odwrocony)
        for (std::size_t p = 0; p < Pociagi[k].Osie.size(); ++p)
            Przesun(Pociagi[k].Osie[p], k, static_cast<int>(p), 0, 0.0f, false);
    ObliczVmax(k);
}

// Merges everything but the vehicle lists and the kilometre into n. It runs while both trains are
// still in the table under their old indices.
void TSRK::ScalPociagi(int n, int m, bool odwrocony) {
    TTrain& a = Pociagi[n];
    const TTrain& b = Pociagi[m];
    const bool obsadzonyN = Obsadzony(a), obsadzonyM = Obsadzony(b);
    // A turned m runs the other way, so the sign of its value is reversed before n may take it
    // over.
    const std::int16_t rampaKierunkuM = odwrocony ? Przeciwny(b.RampaKierunku) : b.RampaKierunku;

    // With both trains manned, what either one holds is kept. With only m manned, n takes its
    // values whole; otherwise those of n stay.
    if (obsadzonyN && obsadzonyM) {
        a.ManewrZaW5 = a.ManewrZaW5 || b.ManewrZaW5;
        a.ZgodaSBL = a.ZgodaSBL || b.ZgodaSBL;
        a.RozkazO = a.RozkazO || b.RozkazO;
        a.RozkazS = a.RozkazS || b.RozkazS;
        a.RozkazSPrzejechal = a.RozkazSPrzejechal || b.RozkazSPrzejechal;
        // The crew that has been at work longer decides the mode.
        if (b.CzasTrybuPociagu > a.CzasTrybuPociagu) {
            a.Manewr = b.Manewr;
            a.RampaManewru = b.RampaManewru;
            a.RampaKierunku = rampaKierunkuM;
        }
    } else if (obsadzonyM) {
        a.ManewrZaW5 = b.ManewrZaW5;
        a.ZgodaSBL = b.ZgodaSBL;
        a.RozkazO = b.RozkazO;
        a.RozkazS = b.RozkazS;
        a.RozkazSPrzejechal = b.RozkazSPrzejechal;
        a.Manewr = b.Manewr;
        a.RampaManewru = b.RampaManewru;
        a.RampaKierunku = rampaKierunkuM;
    }

    a.ManewrZa.clear();
    a.ZgodaSygnal = false;
    a.Postoje = "none";
    a.CzekajNa = "none";
    a.SygnalWygasly.clear();
    a.SygnalCiemny.clear();
    a.TimerWygasl = 0;
    a.TimerWjazdu = 0;
    a.CzasPostoju = 0;
    a.MinalManewrPrzod = a.MinalManewrTyl = a.MinalW40 = a.Wjechal = false;
    a.CzasTrybuPociagu = std::max(a.CzasTrybuPociagu, b.CzasTrybuPociagu);
    a.Wykolejony = a.Wykolejony || b.Wykolejony;

    // An entry is skipped only if all its fields are equal. The search covers entries just added
    // too, so repeats within the list of m are dropped as well.
    for (const TRestriction& o : b.Ograniczenia) {
        const bool jest = std::any_of(a.Ograniczenia.begin(), a.Ograniczenia.end(), [&](const TRestriction& x) {
            return x.KmOd == o.KmOd && x.KmDo == o.KmDo && x.Predkosc == o.Predkosc && x.Flaga == o.Flaga;
        });
        if (!jest) a.Ograniczenia.push_back(o);
    }
    for (const TLineStop& z : b.PunktyZatrzymania) {
        const bool jest = std::any_of(a.PunktyZatrzymania.begin(), a.PunktyZatrzymania.end(), [&](const TLineStop& x) {
            return x.Km == z.Km && x.Postoj == z.Postoj && x.Predkosc == z.Predkosc;
        });
        if (!jest) a.PunktyZatrzymania.push_back(z);
    }

    a.SygnalyDozwolone = ZlaczSygnaly(a.SygnalyDozwolone, b.SygnalyDozwolone);
    a.SygnalyRozkazu = ZlaczSygnaly(a.SygnalyRozkazu, b.SygnalyRozkazu);

    if (a.TimerRozkazuS == 0) a.TimerRozkazuS = b.TimerRozkazuS;
    // A positive value from m replaces whatever n has, even a larger one; a negative one only
    // fills a zero. So 50 and -1 give 50, -1 and 50 give 50, 0 and -1 give -1.
    if (b.BlokadaRuszenia > 0 || (b.BlokadaRuszenia < 0 && a.BlokadaRuszenia == 0))
        a.BlokadaRuszenia = b.BlokadaRuszenia;
    a.TimerStartu = std::max(a.TimerStartu, b.TimerStartu);
    a.TimerDefekt = std::max(a.TimerDefekt, b.TimerDefekt);
    if (a.TimerZapowiedzi == 0) a.TimerZapowiedzi = b.TimerZapowiedzi;
    if (a.TimerSz == 0) a.TimerSz = b.TimerSz;

    // Only whether n was manned decides: the locomotive that came to the
    // wagons makes a shunting movement of them.
    a.Numer = NazwaZNumerem(obsadzonyN ? "MANEWR " : "WAGONY ");

    a.LicznikKrokow = 20;
    // The last train is about to change its index, unless it is m itself.
    Pociagi.back().LicznikKrokow = 20;
    // The first state in this order that either train has wins: a braked train joined to a loose
    // one gives a braked train.
    for (std::uint8_t s : {StanZMaszynista, StanElektryczny, StanZahamowany, StanLuzny}) {
        if (a.Stan == s || b.Stan == s) {
            a.Stan = s;
            break;
        }
    }

    const int ostatni = LiczbaPociagow() - 1;
    // The calls follow the order of the index changes: m becomes n first, and only then does the
    // last train become m. The other way round, whatever was just moved to m would be carried on
    // to n. When n is last, the two calls together lead back to m, where the joined train will
    // stand.
    if (OnZmianaNrSk) OnZmianaNrSk(m, n);
    if (m != ostatni && OnZmianaNrSk) OnZmianaNrSk(ostatni, m);
}

// ---- Uncoupling ----

void TSRK::RozlaczPociag(int n, int k, bool obsluga) {
    // Without the staff the train is split at once. With them only the timer of the coupling is
    // set here, and the train stays whole when this returns.
    if (!PociagIstnieje(n)) return;
    if (!obsluga) {
        OdczepWagony(n, k, false);
        return;
    }
    TTrain& p = Pociagi[n];
    const int pojazdy = static_cast<int>(p.NazwyPojazdow.size());
    // k is the number of vehicles in front of the coupling, so it runs from 1 to one less than the
    // vehicles, and its timer has index k - 1.
    if (k >= 1 && k <= pojazdy - 1 && static_cast<std::size_t>(k - 1) < p.TimeryRozprzegu.size()) {
        const int L = static_cast<int>(p.Osie.size());
        p.TimeryRozprzegu[k - 1] = static_cast<std::int16_t>(std::min(30000, 15000 + 80 * L + los_.next(3000)));
    }
    // The driver waits for the staff: what he was about to do comes later.
    if (p.TimerDefekt > 0) p.TimerDefekt = static_cast<std::uint16_t>(3000 + los_.next(3000));
    // Only a running timer is set anew, and it keeps its sign; zero stays zero.
    if (p.TimerRozkazuS != 0) p.TimerRozkazuS = (p.TimerRozkazuS > 0 ? 1 : -1) * (3000 + los_.next(3000));
    if (p.TimerStartu != 0) p.TimerStartu = 3000 + los_.next(3000);
}

void TSRK::OdczepWagony(int n, int k, bool hamuj) {
    SprawdzZmianeTabeli("OdczepWagony");
    if (!PociagIstnieje(n)) return;
    if (k < 1 || k >= static_cast<int>(Pociagi[n].NazwyPojazdow.size())) return;
    TBlokadaTabeli blokada(blokadaTabeli_);
    if (OnRozlacz) OnRozlacz(n);
    // The handler is called while the train is still whole and may change it, so n and k are
    // checked again before anything is cut.
    if (!PociagIstnieje(n) || k >= static_cast<int>(Pociagi[n].NazwyPojazdow.size())) return;

    const int m = LiczbaPociagow();
    // The new entry is added before the references are taken, because growing the table may move
    // the trains in memory. It goes at the end, so no other index changes.
    Pociagi.emplace_back();
    TTrain& a = Pociagi[n];
    TTrain& b = Pociagi[m];

    const std::size_t K = static_cast<std::size_t>(k);
    std::size_t P = 0;
    // P is the number of points in the first k vehicles: with 5, 4 and 4 points and k = 2 it is 9,
    // so the front part keeps points 0 to 8 and the rear gets the rest.
    for (std::size_t v = 0; v < K && v < a.PunktyPojazdu.size(); ++v) P += a.PunktyPojazdu[v];
    P = std::min(P, a.Osie.size());
    b.Osie.assign(a.Osie.begin() + static_cast<std::ptrdiff_t>(P), a.Osie.end());
    a.Osie.resize(P);
    auto podziel = [K](auto& z, auto& na, std::size_t od) {
        if (od < z.size()) na.assign(z.begin() + static_cast<std::ptrdiff_t>(od), z.end());
        z.resize(std::min(z.size(), K));
    };
    podziel(a.NazwyPojazdow, b.NazwyPojazdow, K);
    podziel(a.PunktyPojazdu, b.PunktyPojazdu, K);
    podziel(a.RodzajPojazdu, b.RodzajPojazdu, K);
    // The timer of the coupling taken apart goes with it.
    if (K < a.TimeryRozprzegu.size())
        b.TimeryRozprzegu.assign(a.TimeryRozprzegu.begin() + static_cast<std::ptrdiff_t>(K), a.TimeryRozprzegu.end());
    // The front part keeps K - 1 timers and the rear takes those from K on, which leaves out timer
    // K - 1. Five vehicles cut at K = 2 leave timer 0 in front and timers 2 and 3 behind. K is at
    // least 1 here, so the subtraction cannot wrap.
    a.TimeryRozprzegu.resize(std::min(a.TimeryRozprzegu.size(), K - 1));

    // Braked when asked, or when the whole train stood braked.
    const std::uint8_t s = (hamuj || a.Stan == StanZahamowany) ? StanZahamowany : StanLuzny;
    // The stock in each part decides its state, RodzajSpalinowy before RodzajElektryczny; a part
    // with neither gets s. That was worked out beforehand, because a.Stan is overwritten below.
    auto stan = [s](const TTrain& p) -> std::uint8_t {
        const auto& r = p.RodzajPojazdu;
        if (std::find(r.begin(), r.end(), RodzajSpalinowy) != r.end()) return StanZMaszynista;
        if (std::find(r.begin(), r.end(), RodzajElektryczny) != r.end()) return StanElektryczny;
        return s;
    };
    a.Stan = stan(a);
    b.Stan = stan(b);
    const bool obsadzonyN = Obsadzony(a), obsadzonyM = Obsadzony(b);

    // A copy, since a.Numer may be changed before the old name is used for the other part.
    const std::string stara = a.Numer;
    const std::optional<std::int32_t> numer = CzytajCalkowita(stara);
    const std::string od = "WAGONY OD " + stara;
    // The wagons left by a numbered train are named after it while no
    // other train is.
    auto nazwaWagonow = [&](bool drugiObsadzony) {
        if (drugiObsadzony && numer && *numer != -1 && !IstniejePociag(od)) return od;
        return NazwaZNumerem("WAGONY ");
    };
    // A moving train in train mode with a manned part leaves its name on both parts. In other
    // moving cases a manned part keeps the name and an unmanned one gets a new one. At a stand
    // both parts are renamed: 4321 with only its front manned leaves "WAGONY OD 4321" behind, if
    // that name is free.
    if (a.Predkosc != 0.0f) {
        if (!a.Manewr && (obsadzonyN || obsadzonyM)) {
            b.Numer = stara;
        } else {
            b.Numer = obsadzonyM ? stara : NazwaZNumerem("ODPRZĘG ");
            a.Numer = obsadzonyN ? stara : NazwaZNumerem("ODPRZĘG ");
        }
    } else {
        a.Numer = obsadzonyN ? NazwaZNumerem("MANEWR ") : nazwaWagonow(obsadzonyM);
        b.Numer = obsadzonyM ? NazwaZNumerem("MANEWR ") : nazwaWagonow(obsadzonyN);
    }

    // The rear part takes over the running state of the whole train. This has to come before the
    // clearing below, which for an unmanned front also wipes its restrictions and set speed.
    b.Predkosc = a.Predkosc;
    b.OgraniczenieManewru = a.OgraniczenieManewru;
    b.PredkoscZadana = a.PredkoscZadana;
    b.PoRozkazieS = a.PoRozkazieS;
    b.DoMnie = a.DoMnie;
    b.Manewr = a.Manewr;
    b.Dojechal = a.Dojechal;
    b.ZnacznikiTrasy = a.ZnacznikiTrasy;
    b.BlokadaRuszenia = a.BlokadaRuszenia;
    b.Ograniczenia = a.Ograniczenia;
    b.KilometrMalejaco = a.KilometrMalejaco;
    b.TimerPostoju = a.TimerPostoju;
    b.TimerOgrSygnalu1 = a.TimerOgrSygnalu1;
    b.TimerOgrSygnalu2 = a.TimerOgrSygnalu2;
    b.RozkazO = a.RozkazO;
    b.RozkazS = a.RozkazS;
    b.RozkazSPrzejechal = a.RozkazSPrzejechal;
    b.RampaManewru = a.RampaManewru;
    b.RampaKierunku = a.RampaKierunku;
    b.CzasTrybuPociagu = a.CzasTrybuPociagu;
    // Passes to the rear only when that is the sole manned part.
    b.ManewrZaW5 = a.ManewrZaW5 && obsadzonyM && !obsadzonyN;

    b.PredkoscDocelowa = 0.0f;
    b.KodPredkosci1 = b.KodPredkosci2 = -1.0f;
    b.Kierunek = 0;
    b.Postoje = b.CzekajNa = "none";
    b.OpoznienieReakcji = b.OpoznienieReakcji2 = -1;
    b.GranicaWyjazdu = -1;
    // The rear part has no timetable: no departure time of its own.
    b.Odjazd = -1.0f;
    // The new front point lies P steps behind the old one. With P = 9 that is 0.045 km: from
    // 12.000 the rear part gets 11.955 when kilometres rise along the run and 12.045 when they
    // fall.
    const float przesuniecie = KmNaPunkt * static_cast<float>(P);
    b.Kilometr = a.Kilometr == BrakKilometra ? BrakKilometra
                 : a.KilometrMalejaco        ? a.Kilometr + przesuniecie
                                             : a.Kilometr - przesuniecie;

    a.Postoje = a.CzekajNa = "none";
    a.SygnalyDozwolone.clear();
    a.SygnalyRozkazu.clear();
    a.TimerRozkazuS = a.TimerStartu = a.TimerZapowiedzi = 0;
    a.TimerSz = 0;
    a.OpoznienieReakcji2 = -1;
    a.PredkoscPo2 = a.PredkoscWarunek = 0.0f;
    a.PunktyZatrzymania.clear();

    for (TTrain* p : {&a, &b}) {
        p->ZgodaSygnal = false;
        p->LicznikKrokow = 20;
        p->CzasPostoju = 0;
        p->Wjechal = false;
        p->TimerPoZmianieNumeru = static_cast<std::uint16_t>(8000 + los_.next(7000));
        if (!Obsadzony(*p)) {
            // Loose stock keeps rolling but has nobody to drive it.
            p->ManewrZa.clear();
            p->ManewrZaW5 = false;
            p->PredkoscZadana = p->PredkoscDocelowa = 0.0f;
            p->SygnalyDozwolone.clear();
            p->SygnalyRozkazu.clear();
            p->Ograniczenia.clear();
        }
        // Worked out anew from the points each part now has, so a part with all its points on the
        // track does not inherit the flag.
        p->Wykolejony = std::any_of(p->Osie.begin(), p->Osie.end(), [](const TAxle& os) { return !NaTorze(os); });
    }

    ObliczVmax(m);
    ObliczVmax(n);
}

}  // namespace nemb
