// The driver's reading of the line: reaction delays and line stops, the
// look-aheads he makes, his line kilometre, and the rules that turn what he
// sees into the list of entries he obeys.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/Rounding.h"
#include "engine/TrainComposition.h"
#include "engine/DriverPass.h"

namespace nemb {

namespace {

constexpr float ZasiegWzdluzPociagu = 30.0f;  // m looked at beside a standing train
constexpr float ZasiegObok = 1.0f;            // m ahead that what lies beside the train counts as
constexpr std::int32_t BlokadaPoOdrzuceniu = 10000;
constexpr std::uint16_t CzasOgraniczeniaSygnalu = 30000;

float Znak(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

}  // namespace

bool RowneBezWielkosciAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto m = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (m(a[i]) != m(b[i])) return false;
    }
    return true;
}

bool Zawiera(const TSklejony& tekst, const TSklejony& szukany) {
    const std::size_t n = tekst.size();
    const std::size_t m = szukany.size();
    if (m > n) return false;
    for (std::size_t i = 0; i + m <= n; ++i) {
        std::size_t j = 0;
        while (j < m && tekst[i + j] == szukany[j]) ++j;
        if (j == m) return true;
    }
    return false;
}

// ---- The pass ----

void TSRK::KrokPociagi1(int dt) {
    // No driver moves a train: the trains' ends are filed once for all the
    // walks of the pass (handlers the drivers call mark them stale).
    struct TPrzypiecie {
        explicit TPrzypiecie(TIndeksDrogi& i) : indeks(i) {
            indeks.przypiete = true;
            indeks.konceStale = true;
        }
        ~TPrzypiecie() { indeks.przypiete = false; }
        TIndeksDrogi& indeks;
    } przypiecie(indeksDrogi_);
    for (std::size_t n = 0; n < Pociagi.size(); ++n) {
        if (Pociagi[n].Stan < StanZMaszynista) continue;
        TMaszynista(*this, static_cast<int>(n), dt, widokMaszynisty_).Krok();
    }
}

void TMaszynista::Krok() {
    if (P().Osie.empty()) return;
    PrzedPatrzeniem();
    for (int k : {1, -1}) {
        const float v = P().Predkosc;
        // A moving train looks only its way, a standing one both ways.
        if ((k == 1 && v < 0.0f) || (k == -1 && v > 0.0f)) continue;
        Patrz(k);
        if (!Istnieje()) return;
        Decyduj(k);
        if (!Istnieje()) return;
    }
    PoKierunkach();
}

// ---- Helpers ----

bool TMaszynista::Dozwolony(const std::string& nazwa) {
    const std::string& dozwolone = P().SygnalyDozwolone;
    // Mostly there is no order: an empty list holds no name.
    return !dozwolone.empty() && Zawiera(TSklejony(dozwolone), TSklejony(",", nazwa, ","));
}

bool TMaszynista::DozwolonyRozkazem(const std::string& nazwa) {
    const TTrain& p = P();
    return Zawiera(TSklejony(p.SygnalyDozwolone, ",", p.SygnalyRozkazu),
                   TSklejony(",", nazwa, ","));
}

bool TMaszynista::NaLiscieP(float w) {
    char liczba[24];
    const char* koniec = std::to_chars(liczba, liczba + sizeof liczba, roundEven(w)).ptr;
    return Zawiera(TSklejony(",", P().Postoje, ","),
                   TSklejony(",", std::string_view(liczba, koniec - liczba), ","));
}

bool TMaszynista::CzekaNaOdjazd(const std::string& nazwa) {
    const TTrain& p = P();
    if (p.CzekajNa == "none" || p.Odjazd < 0.0f) return false;
    const double czas = srk_.Czas();
    double t = (czas - std::floor(czas)) - p.Odjazd;
    if (t > 0.75) t -= 1.0;
    else if (t < -0.25) t += 1.0;
    return t <= 0.0 && Zawiera(TSklejony(",", p.CzekajNa, ","), TSklejony(",", nazwa, ","));
}

// ---- Before looking ----

void TMaszynista::PrzedPatrzeniem() {
    TTrain& p = P();
    if (p.OpoznienieReakcji > 0) p.OpoznienieReakcji = std::max(0, p.OpoznienieReakcji - dt_);
    if (p.OpoznienieReakcji == 0) {
        p.PredkoscZadana = p.PredkoscDocelowa;
        p.OpoznienieReakcji = -1;
        p.PredkoscDocelowa = 0.0f;
    }
    if (p.OpoznienieReakcji2 > 0) p.OpoznienieReakcji2 = std::max(0, p.OpoznienieReakcji2 - dt_);
    if (p.OpoznienieReakcji2 == 0) {
        p.OpoznienieReakcji2 = -1;
        if (p.PredkoscZadana == p.PredkoscWarunek) {
            p.OpoznienieReakcji = -1;
            p.PredkoscDocelowa = 0.0f;
            p.PredkoscZadana = p.PredkoscPo2;
        }
    }

    // A stop being served (its kept speed is not 0) waits while the train stands.
    if (p.Predkosc == 0.0f) {
        for (TLineStop& s : p.PunktyZatrzymania) {
            if (s.Postoj <= 0.0f || s.Predkosc == 0.0f) continue;
            s.Postoj = std::max(0.0f, s.Postoj - static_cast<float>(dt_) / 60000.0f);
            if (s.Postoj == 0.0f) {
                s.Km = -100.0f;
                p.PredkoscZadana = s.Predkosc;
                p.Kierunek = static_cast<std::int8_t>(Znak(s.Predkosc));
                p.OpoznienieReakcji = -1;
                p.PredkoscDocelowa = 0.0f;
            }
        }
    }
    for (std::size_t i = p.PunktyZatrzymania.size(); i-- > 0;) {
        if (p.PunktyZatrzymania[i].Km != -100.0f) continue;
        p.PunktyZatrzymania[i] = p.PunktyZatrzymania.back();
        p.PunktyZatrzymania.pop_back();
    }

    p.DebugLinie.clear();
    zwolnienie_ = true;
    szGotowy_ = szZablokowany_ = postojNaLinii_ = false;
}

// ---- One running direction ----

void TMaszynista::Patrz(int k) {
    TTrain& p = P();
    const TAxle glowa = k == 1 ? p.Osie.front() : p.Osie.back();
    // Ahead runs the way the head point faces for k = +1, against it for -1.
    const bool wstecz = k == 1 ? glowa.Odwrotnie : !glowa.Odwrotnie;

    R_.Wyczysc();
    p.Dojechal = false;
    WzdluzPociagu(k, glowa, wstecz);
    const std::size_t obok = R_.Rozmiar();

    const float v = p.Predkosc;
    srk_.SkanujDroge(R_, glowa.Rodzaj, 0.0f, std::max(2000.0f, DrogaHamowania(v, 0.0f) + 200.0f),
                     glowa.T, glowa.Element, wstecz, false, false, false);
    Kilometraz(k);
    R_.SortujStabilnie([](const TWpisWidoku& w) { return w.Odleglosc; });
    // What lies beside the train, all at 1 m and first of its distance,
    // stays one block through the stable sort.
    obokOd_ = 0;
    while (obokOd_ < R_.Rozmiar() && R_[obokOd_].Odleglosc < ZasiegObok) ++obokOd_;
    obokDo_ = obokOd_ + obok;
    SygnalyZaPociagiem();
    TarczeObokPostoju();
    Reguly(k);
    PorzadekTrybow();
    NajblizszePierwsze();
    Zasieg();
    UstawienieW5();
    for (const TLineStop& s : P().PunktyZatrzymania)
        if (s.Predkosc != 0.0f) postojNaLinii_ = true;
    BlokadyITryby();
    SygnalZastepczy();
    // A shunting movement sees nothing beyond its first shunting limit.
    if (P().Manewr) {
        for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
            if (R_[i].Kod == KodW5) {
                R_.Obetnij(i + 1);
                break;
            }
        }
    }
}

// What stands beside a standing train: signals it has passed, and shunting
// indicators along a slow shunting movement. All of it counts as 1 m ahead.
void TMaszynista::WzdluzPociagu(int k, const TAxle& glowa, bool wstecz) {
    TTrain& p = P();
    const float v = p.Predkosc;
    if (v == 0.0f) {
        const float zasieg = std::min(ZasiegWzdluzPociagu, L());
        srk_.SkanujDroge(R_, glowa.Rodzaj, 0.0f, zasieg, glowa.T, glowa.Element, !wstecz, false,
                         true, false);
        for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
            const std::string& nazwa = R_.Nazwa(i);
            if (R_[i].Odleglosc > zasieg || Znacznik(R_[i].Rodzaj)) {
                R_.WyczyscNazwe(i);
                R_[i].Kod = KodBrak;
                R_[i].Wartosc1 = R_[i].Wartosc2 = -1.0f;
                continue;
            }
            const int c = R_[i].Kod;
            if (!p.ManewrZa.empty() && RowneBezWielkosciAscii(nazwa, p.ManewrZa) &&
                (c == KodStoj || (c == KodW5 && R_[i].Rodzaj != TRodzajNazwy::W5))) {
                (k == 1 ? p.MinalManewrPrzod : p.MinalManewrTyl) = true;
            }
            if (c == 40 && R_[i].Wartosc1 == 1.0f) p.MinalW40 = true;
        }
    }
    if (std::fabs(v) <= 20.0f && p.Manewr)
        srk_.SkanujDroge(R_, glowa.Rodzaj, 0.0f, L(), glowa.T, glowa.Element, !wstecz, false, true,
                         true);
    for (TWpisWidoku& w : R_) w.Odleglosc = ZasiegObok;
}

void TMaszynista::Kilometraz(int k) {
    TTrain& p = P();
    const float v = p.Predkosc;
    const float zasieg = std::max(500.0f, DrogaHamowania(v, 0.0f) + 200.0f);
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        if (R_[i].Kod != KodKilometr) continue;
        const float km = R_[i].Wartosc1;
        const float d = R_[i].Odleglosc;
        if (km == -100.0f) {
            p.Kilometr = -100.0f;
            continue;
        }
        if (!(std::fabs(d) < zasieg)) continue;
        const bool zgodny = R_[i].Wartosc2 == 1.0f;
        const float dlugosc = k == 1 ? 0.0f : L() / 1000.0f;
        if (zgodny) {
            p.Kilometr = km - d / 1000.0f - dlugosc;
            p.KilometrMalejaco = k != 1;
        } else {
            p.Kilometr = km + d / 1000.0f + dlugosc;
            p.KilometrMalejaco = k == 1;
        }
        // Restrictions left well behind, and stops at W5 signs once the train
        // runs again, are forgotten.
        for (std::size_t j = p.Ograniczenia.size(); j-- > 0;) {
            const TRestriction& r = p.Ograniczenia[j];
            const bool minieta = r.Stan1 != 0 && r.Stan2 == 0 && r.Predkosc > 0.0f &&
                                 std::fabs(r.KmOd - p.Kilometr) > 1.0f &&
                                 std::fabs(r.KmDo - p.Kilometr) > 1.0f;
            const bool postojW5 = !p.Manewr && p.PredkoscZadana != 0.0f && r.Predkosc == 0.0f;
            if (!minieta && !postojW5) continue;
            p.Ograniczenia[j] = p.Ograniczenia.back();
            p.Ograniczenia.pop_back();
        }
    }
}

// A train standing close behind a signal: whatever the signal shows is not
// for this driver for a while.
void TMaszynista::SygnalyZaPociagiem() {
    TTrain& p = P();
    for (std::size_t j = 0; j + 1 < R_.Rozmiar(); ++j) {
        if (!(R_[j].Odleglosc < 800.0f) || R_[j + 1].Rodzaj != TRodzajNazwy::Pociag ||
            !(R_[j + 1].Odleglosc - R_[j].Odleglosc < 100.0f))
            continue;
        const int c = R_[j].Kod;
        if (c > KodW5) p.TimerOgrSygnalu1 = CzasOgraniczeniaSygnalu;
        else if (KodJazdy(c)) p.TimerOgrSygnalu2 = CzasOgraniczeniaSygnalu;
    }
}

// A stop right beside a shunting signal showing proceed belongs to it.
void TMaszynista::TarczeObokPostoju() {
    for (std::size_t j = 0; j + 1 < R_.Rozmiar(); ++j) {
        const float odstep = R_[j + 1].Odleglosc - R_[j].Odleglosc;
        if (KodJazdyManewrowej(R_[j].Kod) && R_[j + 1].Kod == KodStoj &&
            !KoniecSkladu(R_[j + 1].Rodzaj) && odstep <= 10.0f) {
            Skresl(j + 1);
        } else if (KodJazdyManewrowej(R_[j + 1].Kod) && R_[j].Kod == KodStoj &&
                   !KoniecSkladu(R_[j].Rodzaj) && odstep <= 2.0f) {
            Skresl(j);
        }
    }
}

void TMaszynista::Reguly(int k) {
    TTrain& p = P();
    const float v = p.Predkosc;
    const float av = std::fabs(v);
    const float dl = L();
    bool blisko = false;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i)
        if (R_[i].Rodzaj == TRodzajNazwy::Wagony && std::fabs(R_[i].Odleglosc) < 10.0f)
            blisko = true;
    const bool jedenPojazd = p.NazwyPojazdow.size() == 1;

    bool docisniecie = false, manewrZa = false, manewrZaW5 = false;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        TWpisWidoku& w = R_[i];
        const TRodzajNazwy r = w.Rodzaj;
        int c = w.Kod;
        float& d = w.Odleglosc;
        float& w1 = w.Wartosc1;
        const bool sbl = r == TRodzajNazwy::SBL;
        const bool koniecSkladu = KoniecSkladu(r);
        // Struck-out entries and switch markers: no rule below applies to them.
        if (c == KodBrak && !sbl && !koniecSkladu && r != TRodzajNazwy::W5) continue;
        // Only a few rules read the name.
        auto N = [&]() -> const std::string& { return R_.Nazwa(i); };

        if (sbl && c != KodW4 && p.Manewr) c = KodBrak;
        if (koniecSkladu && w1 < -1.0f) d -= 10.0f;  // the other one comes closer
        if (koniecSkladu && p.Docisnij && !docisniecie) {
            d += 6.0f;
            docisniecie = true;
        }
        if (r == TRodzajNazwy::Wagony && (p.Odrzuc ? w1 > -av - 1.0f : w1 > av - 1.0f)) c = KodBrak;
        if ((c == KodStoj || c == KodW5) && r != TRodzajNazwy::W5 && !Znacznik(r) &&
            r != TRodzajNazwy::D1 &&
            !p.ManewrZa.empty() && RowneBezWielkosciAscii(N(), p.ManewrZa) && !manewrZa) {
            c = KodManewrDozwolony;
            manewrZa = true;
        }
        if (r == TRodzajNazwy::W5 && p.ManewrZaW5 && !manewrZaW5) {
            c = KodBrak;
            manewrZaW5 = true;
        }
        if (c > KodW5 && p.TimerOgrSygnalu1 > 0) c = KodW5;
        if (KodJazdy(c) && (p.TimerOgrSygnalu2 > 0 || CzekaNaOdjazd(N()) || p.TimerZapowiedzi != 0)) {
            c = KodStoj;
            p.SygnalWygasly.clear();
        }
        if ((c == KodStoj || c == KodW4 || sbl) && Dozwolony(N())) {
            if (p.PoRozkazieS && !sbl) {
                c = 40;
                if (!Zawiera(p.SygnalyDozwolone, NazwaSBL)) w1 = 1.0f;
            } else {
                c = KodBrak;
            }
        }
        if (r != TRodzajNazwy::Pusta && c == KodStojWarunkowo && p.PoNakazieJazdy) c = KodBrak;
        if (sbl && p.Kierunek != k) c = KodBrak;
        if (c == KodW4 && r != TRodzajNazwy::W4 && v != 0.0f && p.ZgodaSBL && p.Kierunek != -k) c = KodBrak;
        if (c == KodW4 && r == TRodzajNazwy::W4) {
            // A W4 value above 100 carries its placing in the hundreds: the
            // train's head stops that far before the sign less its length.
            if (w1 > 100.0f) {
                const double q = static_cast<double>(w1) / 100.0;
                const double a = std::trunc(q);
                w1 = static_cast<float>(roundEven((q - a) * 100.0));
                d = std::min(d, std::max(0.0f, d - static_cast<float>(a - dl - 10.0)));
            }
            const bool naLiscie = NaLiscieP(w1);
            if (w1 != 0.0f && !naLiscie) c = KodBrak;
            else if (p.DojazdDoW4) c = KodBrak;
            else if (naLiscie && p.Manewr) c = KodManewrStoj;
        }
        if (r == TRodzajNazwy::KoniecSieci && c == KodStoj && p.Stan != StanElektryczny) c = KodBrak;

        // Shunting indicators: far ones read as their slow or stop command,
        // and a lone engine treats them as a shunting stop.
        if ((c == KodTarcza3 || c == KodTarcza5) && d > 150.0f && !blisko) c = KodTarcza15;
        if (c == KodTarczaWstecz20 && d > 150.0f) c = KodTarczaStoj;
        if (c == KodTarcza15 && d < 6.0f) c = KodTarczaStoj;
        if (c == KodTarczaStoj && jedenPojazd && !blisko) c = KodManewrStoj;
        if ((c == KodTarcza3 || c == KodTarcza5 || c == KodTarcza15) && jedenPojazd && !blisko)
            c = KodManewrStoj;

        w.Kod = static_cast<std::int16_t>(c);
    }
}

void TMaszynista::PorzadekTrybow() {
    TTrain& p = P();
    const float v = p.Predkosc;
    if (std::fabs(p.PredkoscZadana) > 5.0f) p.Docisnij = false;
    if (p.Odrzuc && std::fabs(v) >= 20.0f) {
        // The kick is over: stop and hold.
        p.Odrzuc = false;
        p.OpoznienieReakcji = 1;
        p.PredkoscDocelowa = 0.0f;
        p.BlokadaRuszenia = BlokadaPoOdrzuceniu;
    }
    if (p.Manewr) {
        p.SygnalyDozwolone.clear();
        p.ZgodaSBL = false;
        p.DojazdDoW4 = false;
    } else {
        p.ManewrZa.clear();
        p.ManewrZaW5 = false;
    }
}

// The nearest stop hides everything beyond it; proceed speeds never rise
// along the line.
void TMaszynista::NajblizszePierwsze() {
    const bool manewr = P().Manewr;
    bool stop = false, w5 = false, predkosc = false, jakakolwiek = false;
    int m = -1;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const TRodzajNazwy r = R_[i].Rodzaj;
        const int c = R_[i].Kod;
        const bool sbl = r == TRodzajNazwy::SBL;
        const bool w5Tu = r == TRodzajNazwy::W5;
        const bool skreslony =
            (stop && c != KodStoj && !(manewr && w5Tu)) ||
            (w5 && ((sbl && c != KodW4) || (manewr && KodJazdy(c)))) ||
            (jakakolwiek && (KodJazdyManewrowej(c) || r == TRodzajNazwy::Rozjazd)) ||
            (predkosc && w5Tu);
        if (skreslony) {
            R_.WyczyscNazwe(i);
            R_[i].Kod = KodBrak;
            R_[i].Odleglosc = 0.0f;
            R_[i].Wartosc1 = 0.0f;
            continue;
        }
        if (c == KodStoj || c == KodW4) stop = true;
        else if (w5Tu) w5 = true;
        else if (KodJazdy(c) && !(c == 40 && R_[i].Wartosc1 == 1.0f)) predkosc = true;
        if (KodJazdy(c)) {
            jakakolwiek = true;
            if (m == -1 || c < m) m = c;
            else if (c > m) R_[i].Kod = static_cast<std::int16_t>(m);
        }
    }
}

// Other trains, derailers, catenary and track ends only count near.
void TMaszynista::Zasieg() {
    const float v = std::fabs(P().Predkosc);
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const TRodzajNazwy r = R_[i].Rodzaj;
        const float d = R_[i].Odleglosc;
        if ((r == TRodzajNazwy::KoniecSieci && d > 50.0f) ||
            (r == TRodzajNazwy::Wykolejnica && d > 100.0f) || (KoniecSkladu(r) && d > 100.0f + v) ||
            (r == TRodzajNazwy::KoniecToru && d > 200.0f))
            Skresl(i);
    }
}

// A W5 with a placing distance: a shunting movement stops that far before
// it less its own length, unless it is coming towards the signaller.
void TMaszynista::UstawienieW5() {
    TTrain& p = P();
    bool blisko = false;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        if (R_[i].Rodzaj != TRodzajNazwy::W5 || R_[i].Kod == KodBrak || R_[i].Wartosc2 == 0.0f) continue;
        const float e = std::fabs(R_[i].Wartosc2) - L() - 10.0f;
        float& d = R_[i].Odleglosc;
        if (!(e > 0.0f && d > e)) continue;
        blisko = blisko || d - e < 20.0f;
        if (p.DoMnie) continue;
        d -= e;
        if (d < 20.0f && p.PredkoscZadana == 0.0f) p.DoMnie = true;
    }
    if (p.DoMnie && !blisko) {
        for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
            if (R_[i].Rodzaj == TRodzajNazwy::W5 && R_[i].Kod != KodBrak && R_[i].Odleglosc > 50.0f) {
                p.DoMnie = false;
                break;
            }
        }
    }
}

// While a start hold runs, only permitted signals count; a proceed aspect
// turns a shunting movement into a train and a shunting aspect the reverse.
void TMaszynista::BlokadyITryby() {
    TTrain& p = P();
    const bool wstrzymany = p.BlokadaRuszenia != 0 || postojNaLinii_;
    // A shunting movement sees nothing beyond the first shunting limit in
    // front of it: a main signal clear beyond a shunting signal at stop is
    // not for him. A limit beside the train is one it has passed already.
    bool zaGranica = false;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const int c = R_[i].Kod;
        if (c == KodW5 && p.Manewr && (i < obokOd_ || i >= obokDo_)) zaGranica = true;
        if (!KodJazdy(c) && c != KodW4) continue;
        if (wstrzymany && !Dozwolony(R_.Nazwa(i))) {
            zwolnienie_ = false;
            R_[i].Kod = KodStoj;
            p.SygnalWygasly.clear();
        } else if (p.Manewr && c != KodW4 && !zaGranica) {
            p.Manewr = false;
        }
    }
    // The same limit the other way: a running train that became a shunting
    // movement at an aspect beyond a shunting signal at stop would have to
    // stop at that signal, which it may be too close to do.
    bool zaGranicaPociagu = false;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const int c = R_[i].Kod;
        if (c == KodW5 && (i < obokOd_ || i >= obokDo_)) zaGranicaPociagu = true;
        if (c < KodTarczaStoj || c == KodManewrStoj || c == KodW5) continue;
        if (wstrzymany) {
            zwolnienie_ = false;
            R_[i].Kod = KodW5;
        } else if (!p.Manewr &&
                   (p.Predkosc == 0.0f || (!Zawiera(R_.Nazwa(i), "Tm") && !zaGranicaPociagu))) {
            p.Manewr = true;
        }
    }
}

// Told to pass a signal on Sz, the driver near a signal at stop says he is
// ready for it, unless his departure time has not come.
void TMaszynista::SygnalZastepczy() {
    TTrain& p = P();
    const float v = p.Predkosc;
    if (p.TimerSz != 1 || !(std::fabs(v) < 120.0f)) return;
    const float droga = DrogaHamowania(v, 0.0f);
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const std::string& N = R_.Nazwa(i);
        const int c = R_[i].Kod;
        const float d = R_[i].Odleglosc;
        const bool czeka = CzekaNaOdjazd(N);
        if (!(c == KodStoj || (c > KodW5 && czeka))) continue;
        const TRodzajNazwy r = R_[i].Rodzaj;
        if (r == TRodzajNazwy::Pusta || Znacznik(r) || r == TRodzajNazwy::D1) continue;
        if (!(droga + 100.0f > d || (v == 0.0f && d < 300.0f))) continue;
        (czeka ? szZablokowany_ : szGotowy_) = true;
    }
}

}  // namespace nemb
