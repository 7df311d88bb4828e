// What the driver decides from the entries he obeys: starts on proceed
// aspects, braking before stops and restrictions, stopping points, and his
// reports of dark signals, of readiness for the substitute signal and of
// departure.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/Rounding.h"
#include "engine/TrainComposition.h"
#include "engine/DriverPass.h"

namespace nemb {

namespace {

constexpr float ZasiegCiemnegoSygnalu = 30.0f;   // m
constexpr float ZasiegWygaslegoSygnalu = 1000.0f; // m
constexpr float OgraniczenieZgody = 20.0f;        // km/h while passing on a permission

// The crossing number of an entry as a route mark; numbers that no mark
// stands for (negative, above 32) are never announced.
bool Zapowiedziany(std::uint32_t znaczniki, float w) {
    const std::int64_t c = roundEven(w);
    return c >= 0 && c <= 32 && TSRK::BitUstawiony(znaczniki, static_cast<std::uint8_t>(c));
}

void Zapowiedz(std::uint32_t& znaczniki, float w) {
    const std::int64_t c = roundEven(w);
    if (c >= 1 && c <= 32) TSRK::UstawBit(znaczniki, static_cast<std::uint8_t>(c));
}

}  // namespace

void TMaszynista::Decyduj(int k) {
    SygnalWygasly();
    if (!SygnalCiemny()) return;
    KolejnoscWagi();
    DojazdDoW4(k);
    Ruszanie(k);
    TimerWjazdu();
    MijanieSBL(k);
    FlagiWRuchu();
    Hamowanie(k);
    // Read, the entries are no longer needed here: the train's debug lines
    // keep them, in the order they were weighed in.
    P().DebugLinie.PrzejmijWidok(k, R_);
}

// The first proceed signal within reach that no order covers is watched;
// when it drops to stop the report follows after a while, unless it clears.
void TMaszynista::SygnalWygasly() {
    TTrain& p = P();
    if (!p.SygnalWygasly.empty() && p.TimerWygasl == 0) {
        for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
            if (R_[i].Kod == KodStoj && R_.Nazwa(i) == p.SygnalWygasly) {
                p.TimerWygasl = static_cast<std::uint16_t>(5000 + Losuj(3000));
                break;
            }
        }
    }
    if (p.TimerWygasl == 0) p.SygnalWygasly.clear();
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const std::string& N = R_.Nazwa(i);
        if (!KodJazdy(R_[i].Kod) || !(R_[i].Odleglosc < ZasiegWygaslegoSygnalu) ||
            DozwolonyRozkazem(N))
            continue;
        if (p.SygnalWygasly.empty()) p.SygnalWygasly = N;
        else if (p.SygnalWygasly == N && p.TimerWygasl > 0) p.TimerWygasl = 0;
    }
}

// A signal near the running train all of whose lamps are dark for a lamp
// defect is reported once by name.
bool TMaszynista::SygnalCiemny() {
    if (P().Predkosc == 0.0f || !srk_.OnCiemny) return true;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const std::string N = R_.Nazwa(i);
        if (R_[i].Kod != KodStoj || !(R_[i].Odleglosc < ZasiegCiemnegoSygnalu) ||
            N == P().SygnalCiemny)
            continue;
        for (const TSignalL& s : srk_.SygnalyL) {
            if (s.Nazwa != N || DozwolonyRozkazem(N)) continue;
            const bool ciemny = std::all_of(s.KomoryWidoczne.begin(), s.KomoryWidoczne.end(),
                                            [](std::uint8_t k) { return k == 0; });
            const bool usterka = std::any_of(s.Przepalone.begin(), s.Przepalone.end(),
                                             [](std::uint8_t k) { return k != 0; });
            if (!ciemny || !usterka) continue;
            TAxle miejsce;
            miejsce.Rodzaj = OsNaTorze;
            miejsce.Element = s.Tor;
            miejsce.T = s.T;
            float sx, sy, kat, x = 0.0f, y = 0.0f;
            srk_.PunktNaTorze(miejsce, sx, sy, kat);
            srk_.PozycjaPociagu(x, y, n_, 2);
            if (!(std::hypot(sx - x, sy - y) < ZasiegCiemnegoSygnalu)) continue;
            srk_.ZdarzenieMaszynisty([&] { srk_.OnCiemny(n_, N); });
            // The handler may have changed the train table.
            if (!Istnieje()) return false;
            P().SygnalCiemny = N;
        }
    }
    return true;
}

// Least restrictive first, most restrictive last; the entries are then
// weighed from the last to the first.
void TMaszynista::KolejnoscWagi() {
    R_.SortujStabilnie([](const TWpisWidoku& w) { return WagaKodu(w.Kod); });
}

// Standing short of a W4 he must stop at, the driver creeps up to it.
void TMaszynista::DojazdDoW4(int k) {
    TTrain& p = P();
    if (!p.DojazdDoW4 || p.PredkoscDocelowa != 0.0f || p.Kierunek == -k || postojNaLinii_ ||
        p.BlokadaRuszenia != 0)
        return;
    float s = 0.0f;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const float w1 = R_[i].Wartosc1;
        if (R_[i].Rodzaj == TRodzajNazwy::W4 && R_[i].Odleglosc < 500.0f && (w1 == 0.0f || NaLiscieP(w1)))
            s = R_[i].Wartosc2;
    }
    if (s == 0.0f) return;
    p.OpoznienieReakcji = 15000 + Losuj(15000);
    p.PredkoscDocelowa = static_cast<float>(k) * s;
}

// A W5 whose value is negative lets a train that passes a signal on a
// permission shunt on behind it, unless the permission is for block signals.
void TMaszynista::ZgodaNaSygnal() {
    TTrain& p = P();
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        if (R_[i].Rodzaj != TRodzajNazwy::W5 || !(R_[i].Wartosc2 < 0.0f)) continue;
        if (Zawiera(TSklejony(p.SygnalyDozwolone, ",", p.SygnalyRozkazu), TSklejony(NazwaSBL)))
            continue;
        p.ZgodaSygnal = true;
        p.OgraniczenieManewru = OgraniczenieZgody;
    }
}

void TMaszynista::Ruszanie(int k) {
    TTrain& p = P();
    const float v = p.Predkosc;
    const float fk = static_cast<float>(k);
    for (std::size_t i = R_.Rozmiar(); i-- > 0;) {
        const int c = R_[i].Kod;
        // Struck-out entries and markers (negative codes) start nothing.
        if (c < KodStoj) continue;
        const float d = R_[i].Odleglosc;
        const float w1 = R_[i].Wartosc1;
        if (c == KodPrzejazdNiechroniony && d < 20.0f) {
            Zapowiedz(p.ZnacznikiTrasy, w1);
        } else if (KodJazdyManewrowej(c) &&
                   std::fabs(p.PredkoscZadana) < static_cast<float>(c - KodW5) &&
                   p.OpoznienieReakcji == -1 && !postojNaLinii_) {
            p.OpoznienieReakcji = 3000 + Losuj(2000);
            p.PredkoscDocelowa = static_cast<float>(c - KodW5) * fk;
            p.KierunekOdMnie = true;
        } else if (c > KodTarczaStoj && c <= KodTarcza15 &&
                   (p.OpoznienieReakcji == -1 || p.PredkoscDocelowa / fk > 15.0f)) {
            p.PredkoscDocelowa = (c == KodTarcza3   ? 3.0f
                                  : c == KodTarcza5 ? 5.0f
                                  : c == KodTarcza15 ? 15.0f
                                                     : -20.0f) * fk;
            if (p.PredkoscDocelowa != p.PredkoscZadana)
                p.OpoznienieReakcji = 1000 + Losuj(2000);
            else if (p.OpoznienieReakcji == -1)
                p.PredkoscDocelowa = 0.0f;
        } else if (KodJazdy(c) && (v == 0.0f || p.PredkoscZadana == 0.0f) &&
                   p.OpoznienieReakcji == -1 && !postojNaLinii_) {
            if (c == 40 && w1 == 1.0f && (d <= 1.0f || v == 0.0f)) ZgodaNaSygnal();
            // Over points, or with points before the signal, at 40 at most.
            bool rozjazdy = std::any_of(p.Osie.begin(), p.Osie.end(), [](const TAxle& o) {
                return o.NaZwrotnicy();
            });
            for (std::size_t j = 0; j < R_.Rozmiar() && !rozjazdy; ++j)
                rozjazdy = R_[j].Rodzaj == TRodzajNazwy::Rozjazd && R_[j].Odleglosc < d;
            p.OpoznienieReakcji = 8000 + Losuj(2000);
            p.PredkoscDocelowa = static_cast<float>(rozjazdy ? std::min(40, c) : c) * fk;
            p.NakazRd1 = true;
        }
    }
}

void TMaszynista::TimerWjazdu() {
    TTrain& p = P();
    if (p.TimerWjazdu > 0) {
        p.TimerWjazdu = std::max(0, p.TimerWjazdu - dt_);
        if (p.TimerWjazdu == 0 && !p.Manewr) {
            for (std::size_t i = 0; i < R_.Rozmiar(); ++i)
                if (R_[i].Rodzaj == TRodzajNazwy::W5 && roundEven(std::fabs(R_[i].Wartosc2)) % 2 == 1)
                    p.Wjechal = true;
        }
    } else if (p.TimerWjazdu < 0) {
        p.TimerWjazdu = std::min(0, p.TimerWjazdu + dt_);
        if (p.TimerWjazdu == 0) p.Wjechal = false;
    }
}

// Having stood before an automatic block signal at stop, the driver passes
// it at 20 km/h when he sees no train beyond.
void TMaszynista::MijanieSBL(int k) {
    TTrain& p = P();
    if (!p.ZgodaSBL || p.PredkoscDocelowa != 0.0f || p.Kierunek == -k) return;
    bool sbl = false, pociag = false;
    for (std::size_t i = 0; i < R_.Rozmiar(); ++i) {
        const float d = R_[i].Odleglosc;
        if (R_[i].Rodzaj == TRodzajNazwy::SBL && d < 150.0f) sbl = true;
        if (KoniecSkladu(R_[i].Rodzaj) && d < 800.0f) pociag = true;
    }
    if (!sbl || pociag) return;
    p.OpoznienieReakcji = 10000 + Losuj(2000);
    p.PredkoscDocelowa = 20.0f * static_cast<float>(k);
    p.OgraniczenieManewru = OgraniczenieZgody;
}

void TMaszynista::FlagiWRuchu() {
    TTrain& p = P();
    if (p.Predkosc == 0.0f) return;
    auto jest = [this](auto warunek, float zasieg) {
        for (std::size_t i = 0; i < R_.Rozmiar(); ++i)
            if (warunek(i) && R_[i].Odleglosc < zasieg) return true;
        return false;
    };
    const bool stojWarunkowo = jest(
        [this](std::size_t i) {
            return R_[i].Kod == KodStojWarunkowo || R_[i].Kod == KodManewrStoj;
        },
        40.0f);
    if (!(p.Manewr && stojWarunkowo)) p.KierunekOdMnie = false;
    if (p.Manewr || !jest([this](std::size_t i) { return R_[i].Kod == KodStojWarunkowo; }, 200.0f))
        p.NakazRd1 = false;
    if (p.Manewr || !jest([this](std::size_t i) { return R_[i].Rodzaj == TRodzajNazwy::W4; }, 500.0f))
        p.DojazdDoW4 = false;
}

// Every entry that calls for braking sets the set speed at once; the most
// restrictive comes last and so has the last word.
void TMaszynista::Hamowanie(int k) {
    TTrain& p = P();
    const float v = p.Predkosc;
    const float fk = static_cast<float>(k);
    const float M = MarginesHamowania(v);
    const float M2 = M - 5.0f;
    auto zatrzymaj = [&](float predkosc) {
        p.OpoznienieReakcji = -1;
        p.PredkoscDocelowa = 0.0f;
        p.PredkoscZadana = predkosc * fk;
    };
    for (std::size_t i = R_.Rozmiar(); i-- > 0;) {
        const int c = R_[i].Kod;
        // Struck-out entries and markers (negative codes) call for nothing.
        if (c < KodStoj) continue;
        const TRodzajNazwy r = R_[i].Rodzaj;
        const float d = R_[i].Odleglosc;
        const float w1 = R_[i].Wartosc1;

        if ((c >= KodStoj && c <= KodPredkosciMax) ||
            (c == KodStojWarunkowo && !p.NakazRd1 && !p.KierunekOdMnie)) {
            if (KoniecSkladu(r)) {
                p.RozkazO = false;
                if (p.RozkazS) p.RozkazSPrzejechal = true;
            }
            const float cc = c == KodStojWarunkowo ? 0.0f : static_cast<float>(c);
            if (fk * v > cc || fk * p.PredkoscZadana > cc) {
                const float droga = DrogaHamowania(v, cc);
                if (droga + M > d) {
                    if (c == 40 && w1 == 1.0f) ZgodaNaSygnal();
                    zatrzymaj(cc);
                }
                if (droga + M2 > d) p.Dojechal = true;
            }
        }
        if (c >= KodW4 && c <= KodZnakPredkosciMax && fk * v > static_cast<float>(c - KodW4)) {
            const float cc = static_cast<float>(c - KodW4);
            const float droga = DrogaHamowania(v, cc);
            if (droga + 5.0f > d) zatrzymaj(cc);
            if (droga + 3.0f > d) p.Dojechal = true;
        }
        if (c == KodPrzejazd && Zapowiedziany(p.ZnacznikiTrasy, w1) && fk * v > 20.0f) {
            const float droga = DrogaHamowania(v, 20.0f);
            if (droga + 20.0f > d) zatrzymaj(20.0f);
            if (droga + 5.0f > d) p.Dojechal = true;
        }
        if ((c == KodW4 || (c == KodManewrStoj && p.Manewr)) && r == TRodzajNazwy::W4 && d < 300.0f &&
            v == 0.0f && p.PredkoscZadana == 0.0f) {
            if (c == KodW4) p.DojazdDoW4 = true;
            if (w1 < 7.0f) p.Odjechal = true;
        }
        if (c == KodW4 && r != TRodzajNazwy::W4 && d < 150.0f && v == 0.0f && p.Kierunek != -k)
            p.ZgodaSBL = true;
        if ((c >= KodW5 && c <= KodManewrMax) || (c == KodManewrStoj && !p.KierunekOdMnie)) {
            const float cc = static_cast<float>((c == KodManewrStoj ? KodW5 : c) - KodW5);
            if (p.Manewr && (fk * v > cc || fk * p.PredkoscZadana > cc)) {
                const float droga = DrogaHamowania(v, cc);
                if (droga + M > d) zatrzymaj(cc);
                if (droga + M2 > d) p.Dojechal = true;
            }
        }
        if (c == KodTarczaStoj && p.Manewr && fk * p.PredkoscZadana > 0.0f) zatrzymaj(0.0f);
        if (c == KodTarcza15 && p.Manewr && fk * p.PredkoscZadana > 0.0f &&
            DrogaHamowania(v, 0.0f) + 5.0f > d)
            zatrzymaj(0.0f);
    }
}

// After both directions: the substitute-signal report, the start hold,
// the flags that end when the train moves, and the departure report.
bool TMaszynista::PoKierunkach() {
    TTrain& p = P();
    if (szGotowy_ && !szZablokowany_) {
        p.TimerSz = 0;
        if (p.Stan >= StanZMaszynista && srk_.OnMoznaPodawacSz) {
            srk_.ZdarzenieMaszynisty([&] { srk_.OnMoznaPodawacSz(n_); });
            if (!Istnieje()) return false;
        }
    }
    TTrain& q = P();
    const float v = q.Predkosc;
    if (zwolnienie_ && v == 0.0f && q.TimerPostoju == 0 && q.TimerOgrSygnalu1 == 0 &&
        q.TimerOgrSygnalu2 == 0 && q.BlokadaRuszenia > 0) {
        q.BlokadaRuszenia = std::max(0, q.BlokadaRuszenia - dt_);
    } else if (q.BlokadaRuszenia < 0) {
        // Told to go, the driver waits for the train to move before the
        // last second of the hold runs out.
        const bool czekaNaRuch =
            v == 0.0f && q.PredkoscZadana != 0.0f && q.BlokadaRuszenia >= -1000;
        if (!czekaNaRuch) q.BlokadaRuszenia = std::min(0, q.BlokadaRuszenia + dt_);
    }
    if (v > 0.0f && q.MinalManewrPrzod) {
        q.MinalManewrPrzod = false;
        q.ZgodaSygnal = false;
        q.ManewrZa.clear();
    } else if (v < 0.0f && q.MinalManewrTyl) {
        q.MinalManewrTyl = false;
        q.ZgodaSygnal = false;
        q.ManewrZa.clear();
    }
    if (v != 0.0f && q.MinalW40) {
        q.ZgodaSygnal = false;
        q.MinalW40 = false;
    }
    if (q.PredkoscDocelowa != 0.0f && q.OpoznienieReakcji < 2000 && q.Odjechal) {
        q.Odjechal = false;
        if (!q.Manewr && srk_.OnGotow) srk_.ZdarzenieMaszynisty([&] { srk_.OnGotow(n_); });
        if (!Istnieje()) return false;
    }
    return true;
}

}  // namespace nemb
