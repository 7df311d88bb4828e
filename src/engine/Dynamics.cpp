// Train dynamics: the caps on a train's set speed, the gate that keeps a
// standing train still, couplings torn apart, slopes and brakes, loose
// stock, the driver's commanded speed with restrictions, line stops and
// the catenary, the tractive physics and the motion that follows.
#include <algorithm>
#include <cmath>

#include "engine/SpeedCodes.h"
#include "engine/Srk.h"
#include "engine/Traction.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr float HamowanieSluzbowe = 5.04f;      // km/h per s (1.4 m/s²)
constexpr float StaczanieLuznych = 0.072f;      // km/h per s (0.02 m/s²)
constexpr float PrzyspieszenieRozruchu = 0.7f;  // m/s² when starting or braking
constexpr float WybiegBezSieci = 2.52f;         // km/h per s (0.7 m/s²)
constexpr float OdstepOsi = 5.0f;               // m
constexpr float TolerancjaOdstepu = 0.15f;      // m before a coupling tears
constexpr float KmNaPunkt = 0.005f;             // km of train per axle point

float Znak(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

// Moves a speed towards its goal by a step, landing on the goal exactly.
float Ku(float v, float cel, float krok) {
    if (v > cel) return std::max(cel, v - krok);
    if (v < cel) return std::min(cel, v + krok);
    return v;
}

bool Stoi(const TTrain& p) { return p.Predkosc == 0.0f; }

bool SprzegWRobocie(const TTrain& p) {
    return std::any_of(p.TimeryRozprzegu.begin(), p.TimeryRozprzegu.end(),
                       [](std::int16_t t) { return t != 0; });
}

// Where the train's two ends lie on the line: point 0 at Kilometr, the last
// point 5 m per point behind it in the point order.
struct TKonceNaLinii {
    float czolo;    // the end that leads in the direction of travel
    float koniec;   // the other end
    float zwrot;    // +1 when the kilometres grow in the direction of travel
};

TKonceNaLinii KonceNaLinii(const TTrain& p) {
    const float n = static_cast<float>(p.Osie.size());
    const float ostatni = p.Kilometr + (p.KilometrMalejaco ? KmNaPunkt : -KmNaPunkt) * n;
    TKonceNaLinii k;
    k.zwrot = ((p.Predkosc > 0.0f) != p.KilometrMalejaco) ? 1.0f : -1.0f;
    k.czolo = p.Predkosc > 0.0f ? p.Kilometr : ostatni;
    k.koniec = p.Predkosc > 0.0f ? ostatni : p.Kilometr;
    return k;
}

// Order-O restrictions: the commanded speed is held down from the braking
// point before a restriction until the train (or its head, with Flaga) has
// passed its end.
void OgraniczeniaRozkazu(TTrain& p, float& v) {
    if (p.Ograniczenia.empty() || p.Kilometr == -100.0f) return;
    const TKonceNaLinii k = Stoi(p) ? TKonceNaLinii{} : KonceNaLinii(p);
    // Strictly beyond `km` in the direction of travel.
    auto za = [&](float x, float km) { return k.zwrot * (x - km) > 0.0f; };
    for (TRestriction& r : p.Ograniczenia) {
        r.Stan2 = 0;
        if (Stoi(p)) continue;
        if (k.zwrot * (r.KmDo - r.KmOd) < 0.0f) std::swap(r.KmOd, r.KmDo);
        const float droga = DrogaHamowania(p.Predkosc, r.Predkosc);
        const float punktHamowania = r.KmOd - k.zwrot * (droga + 10.0f) / 1000.0f;
        if (!za(k.czolo, punktHamowania)) continue;
        if (r.Flaga ? !za(r.KmDo, k.czolo) : !za(r.KmDo, k.koniec)) continue;
        v = Znak(v) * std::min(std::fabs(v), r.Predkosc);
        r.Stan1 = 1;
        r.Stan2 = 1;
        if (r.Predkosc == 0.0f) p.PredkoscZadana = 0.0f;
    }
}

// Line stops: the first stop whose braking point the head has passed, and
// that lies no more than 50 m behind it, makes the driver stop.
void PunktyZatrzymaniaKrok(TTrain& p, float& v) {
    if (p.PunktyZatrzymania.empty() || p.Kilometr == -100.0f || p.PredkoscZadana == 0.0f) return;
    if (Stoi(p)) return;
    const TKonceNaLinii k = KonceNaLinii(p);
    auto za = [&](float x, float km) { return k.zwrot * (x - km) > 0.0f; };
    const float droga = DrogaHamowania(p.Predkosc, 0.0f);
    for (TLineStop& s : p.PunktyZatrzymania) {
        if (s.Km == -100.0f || s.Predkosc != 0.0f) continue;
        if (!za(k.czolo, s.Km - k.zwrot * droga / 1000.0f)) continue;
        if (za(k.czolo, s.Km + k.zwrot * 0.05f)) continue;
        if (s.Postoj < 0.0f) {
            s.Predkosc = -p.PredkoscZadana;
            s.Postoj = -s.Postoj;
        } else {
            s.Predkosc = p.PredkoscZadana;
        }
        p.OpoznienieReakcji = -1;
        p.PredkoscDocelowa = 0.0f;
        p.PredkoscZadana = 0.0f;
        v = 0.0f;
        // With the set speed gone no further stop can be taken.
        return;
    }
}

}  // namespace

// Speed codes are read at the head point; running well above one orders a
// forced stop.
void TSRK::LimitySzybkosci(TTrain& p) {
    const float om = std::fabs(p.OgraniczenieManewru);
    if (om != 0.0f && std::fabs(p.PredkoscZadana) > om) p.PredkoscZadana = Znak(p.PredkoscZadana) * om;
    if (p.RozkazO && std::fabs(p.PredkoscZadana) > 20.0f) p.PredkoscZadana = Znak(p.PredkoscZadana) * 20.0f;
    if (p.RozkazS && std::fabs(p.PredkoscZadana) > 30.0f) p.PredkoscZadana = Znak(p.PredkoscZadana) * 30.0f;
    if (p.Stan < StanZMaszynista) return;

    p.KodPredkosci1 = -1.0f;
    p.KodPredkosci2 = -1.0f;
    if (p.Osie.empty() || p.Kierunek == 0) return;
    const TAxle& czolo = p.Kierunek == 1 ? p.Osie.front() : p.Osie.back();
    if (!czolo.NaTorze() || czolo.Element >= Tory.size()) return;
    const int kod = Tory[czolo.Element].KodPredkosci;
    if (kod < 0 || kod >= static_cast<int>(KodyPredkosci.size())) return;
    const float c = KodyPredkosci[kod];
    if (c == -1.0f) return;
    const double tysiace = static_cast<double>(c) / 1000.0;
    const double calosc = std::trunc(tysiace);
    p.KodPredkosci1 = static_cast<float>(calosc);
    p.KodPredkosci2 = static_cast<float>((tysiace - calosc) * 1000.0);
    p.PredkoscZadana = p.Kierunek * std::min({std::fabs(p.PredkoscZadana), p.KodPredkosci1,
                                              p.KodPredkosci2});
    if (p.Kierunek * p.Predkosc > p.KodPredkosci1 + 10.0f) {
        p.TimerPostoju = 60000;
        p.BlokadaRuszenia = 10000;
    }
}

// Neighbouring points that are no longer 5 m apart have torn the coupling
// between them: both leave the rails and take a common heading. The
// derailment itself is noticed in the next sub-step.
void TSRK::RozerwanieSprzegow(int n) {
    // Compared squared: no root for the common case of a sound coupling.
    constexpr float Min = (OdstepOsi - TolerancjaOdstepu) * (OdstepOsi - TolerancjaOdstepu);
    constexpr float Max = (OdstepOsi + TolerancjaOdstepu) * (OdstepOsi + TolerancjaOdstepu);
    for (std::size_t k = 0; PociagIstnieje(n) && k + 1 < Pociagi[n].Osie.size(); ++k) {
        {
            const TAxle& a = Pociagi[n].Osie[k];
            const TAxle& b = Pociagi[n].Osie[k + 1];
            const float dx = a.X - b.X, dy = a.Y - b.Y;
            const float kwadrat = dx * dx + dy * dy;
            if (kwadrat >= Min && kwadrat <= Max) continue;
        }
        for (std::size_t i : {k, k + 1}) {
            if (!PociagIstnieje(n)) return;
            ZrzucOs(Pociagi[n].Osie[i]);
        }
        if (!PociagIstnieje(n)) return;
        TAxle& a = Pociagi[n].Osie[k];
        TAxle& b = Pociagi[n].Osie[k + 1];
        const float h = std::atan2(10.0f * std::sin(a.Kierunek) + 10.0f * std::sin(b.Kierunek),
                                   10.0f * std::cos(a.Kierunek) + 10.0f * std::cos(b.Kierunek));
        a.Kierunek = h;
        b.Kierunek = h;
    }
}

bool TSRK::KontaktZSiecia(const TTrain& p) const {
    std::size_t pierwszy = 0;
    for (std::size_t k = 0; k < p.PunktyPojazdu.size(); ++k) {
        const std::size_t koniec = std::min(p.Osie.size(), pierwszy + p.PunktyPojazdu[k]);
        if (p.RodzajPojazdu[k] == RodzajElektryczny) {
            for (std::size_t i = pierwszy; i < koniec; ++i) {
                const TAxle& os = p.Osie[i];
                if (os.NaTorze() && os.Element < Tory.size() && Tory[os.Element].Siec) return true;
                if (os.NaZwrotnicy() && os.Element < Zwrotnice.size() &&
                    Zwrotnice[os.Element].Siec)
                    return true;
            }
        }
        pierwszy = koniec;
    }
    return false;
}

void TSRK::DynamikaPociagu(int n, int dt) {
    if (!PociagIstnieje(n)) return;
    {
        TTrain& p = Pociagi[n];
        LimitySzybkosci(p);
        if (p.Predkosc == 0.0f && p.PredkoscZadana == 0.0f && p.LicznikKrokow <= 20) {
            p.TrakcjaWlaczona = false;
            return;
        }
        p.LicznikKrokow = 20;
    }
    RozerwanieSprzegow(n);
    if (!PociagIstnieje(n)) return;

    const float sekundy = dt / 1000.0f;
    bool trakcja = false;
    TTrain* p = &Pociagi[n];
    if (p->Wykolejony) {
        p->PredkoscZadana = 0.0f;
        p->Predkosc = Ku(p->Predkosc, 0.0f, 5.0f * (3.6f + std::fabs(p->Predkosc) / 20.0f) * sekundy);
        // Slopes and brakes act on running wheels only; what the points still
        // on the rails gathered must not carry over to a re-railed train.
        p->PrzyspieszenieSpadku = 0.0f;
        p->OpoznienieHamulca = 0.0f;
    } else {
        if (p->PrzyspieszenieSpadku != 0.0f) {
            p->Predkosc += 3.6f * p->PrzyspieszenieSpadku * sekundy;
            p->PrzyspieszenieSpadku = 0.0f;
        }
        if (p->OpoznienieHamulca != 0.0f) {
            if (!Stoi(*p)) p->Predkosc = Ku(p->Predkosc, 0.0f, 3.6f * p->OpoznienieHamulca * sekundy);
            p->OpoznienieHamulca = 0.0f;
        }

        if (p->Stan == StanZahamowany) {
            p->Predkosc = Ku(p->Predkosc, 0.0f, HamowanieSluzbowe * sekundy);
        } else if (p->Stan == StanLuzny) {
            p->Predkosc = Ku(p->Predkosc, 0.0f, StaczanieLuznych * sekundy);
        } else if (p->TimerPostoju > 0) {
            p->Predkosc = Ku(p->Predkosc, 0.0f, HamowanieSluzbowe * sekundy);
        } else if (p->Dojechal && std::fabs(p->Predkosc) > std::fabs(p->PredkoscZadana)) {
            p->Predkosc = Ku(p->Predkosc, p->PredkoscZadana, HamowanieSluzbowe * sekundy);
        } else {
            float v = std::max(-p->Vmax, std::min(p->Vmax, p->PredkoscZadana));
            const bool stoi = Stoi(*p);
            const bool manewrSwiezy = p->Manewr && p->TimerPoZmianieNumeru == 0;
            const bool odstal = p->CzasPostoju >= 30000 && !NumerManewrowy(p->Numer) &&
                                p->TimerPoZmianieNumeru == 0;
            if ((stoi && v != 0.0f && !manewrSwiezy && !odstal) || (stoi && SprzegWRobocie(*p)) ||
                p->CzasTrybuPociagu < 15000 || std::abs(p->RampaKierunku) < 3000 ||
                std::abs(p->RampaManewru) < 3000)
                v = 0.0f;
            OgraniczeniaRozkazu(*p, v);
            PunktyZatrzymaniaKrok(*p, v);

            const bool elektryczny = p->Stan == StanElektryczny;
            const bool kontakt = KontaktZSiecia(*p);
            if (elektryczny && !kontakt) {
                if (!stoi && p->TimerKoniecSieci == 0) {
                    p->TimerKoniecSieci = 1000;
                    if (OnKoniecSieci) {
                        OnKoniecSieci(n);
                        if (!PociagIstnieje(n)) return;
                        p = &Pociagi[n];
                    }
                }
                p->Predkosc = Ku(p->Predkosc, 0.0f, WybiegBezSieci * sekundy);
            } else {
                TTrakcja t;
                const bool hamujeLubRusza = (p->Predkosc >= 0.0f && v < p->Predkosc) ||
                                            (p->Predkosc <= 0.0f && v > p->Predkosc);
                if (hamujeLubRusza) {
                    // Braking, or the first moment of a start.
                    t.a = PrzyspieszenieRozruchu;
                } else {
                    t = ObliczTrakcje(*p, kontakt);
                    p->DebugLinie.DodajDynamike(t.P, t.mL, t.mS, t.Ft, t.Fo, t.a);
                }
                trakcja = t.Ft != 0.0f && p->Predkosc != v;
                if (trakcja && !p->TrakcjaWlaczona) {
                    ProbaRozruchu(n, elektryczny, t.Ft, t.mL + t.mS);
                    if (!PociagIstnieje(n)) return;
                    p = &Pociagi[n];
                }
                p->Predkosc = Ku(p->Predkosc, v, 3.6f * t.a * sekundy);
            }
        }
    }

    JazdaPociagu(n, dt);
    if (!PociagIstnieje(n)) return;
    TestWyjazdu(n);
    if (PociagIstnieje(n)) Pociagi[n].TrakcjaWlaczona = trakcja;
}

}  // namespace nemb
