// Commands to drivers: the hand and radio signals Rd1 "Nakaz jazdy", D2 and
// the shunting signals Rm1 to Rm6. Each decides a direction and a target
// speed and arms the driver's reaction; the driver pass applies the target
// once the reaction delay has run out, and a command given by radio also
// arms the driver's acknowledgement.
#include <cmath>

#include "engine/TrainComposition.h"
#include "engine/DriverOrders.h"
#include "engine/LookAhead.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

bool Stoi(const TTrain& p) { return p.Predkosc == 0.0f && p.PredkoscZadana == 0.0f; }

// Stops on the line at which the train has already stood are forgotten: a
// command sets it going anew.
void UsunObsluzonePostoje(TTrain& p) {
    auto& punkty = p.PunktyZatrzymania;
    for (std::size_t i = punkty.size(); i-- > 0;) {
        if (punkty[i].Predkosc == 0.0f) continue;
        punkty[i] = punkty.back();
        punkty.pop_back();
    }
}

// The side of the train's locomotives on which the signaller stands at
// (x, y): +1 ahead of them (a positive speed runs towards him), -1 behind,
// 0 when the train has no powered vehicle to see him from.
int StronaSygnalisty(const TTrain& p, float x, float y) {
    double mx = 0.0, my = 0.0, c = 0.0, s = 0.0;
    int lokomotywy = 0;
    std::size_t punkty = 0;
    for (std::size_t i = 0; i < p.PunktyPojazdu.size() && i < p.RodzajPojazdu.size(); ++i) {
        punkty += p.PunktyPojazdu[i];
        if (!JestLokomotywa(p.RodzajPojazdu[i])) continue;
        const double m = static_cast<double>(punkty) - (p.PunktyPojazdu[i] + 1) / 2.0;
        const auto a = static_cast<std::size_t>(std::floor(m));
        const auto b = static_cast<std::size_t>(std::ceil(m));
        if (b >= p.Osie.size()) break;
        mx += (p.Osie[a].X + p.Osie[b].X) / 2.0;
        my += (p.Osie[a].Y + p.Osie[b].Y) / 2.0;
        c += std::cos(p.Osie[a].Kierunek);
        s += std::sin(p.Osie[a].Kierunek);
        ++lokomotywy;
    }
    if (lokomotywy == 0) return 0;
    mx /= lokomotywy;
    my /= lokomotywy;
    c /= lokomotywy;
    s /= lokomotywy;
    const double l = std::hypot(x - mx, y - my) + 0.001;
    const double d = std::hypot((x - mx) / l - c, (y - my) / l - s);
    // Less than 90 degrees from the heading.
    return d < std::sqrt(2.0) ? 1 : -1;
}

// Looks from an end point of train p along (or against) that point's
// heading.
void Skanuj(const TSRK& srk, TSigRec& rec, const TAxle& os, bool wzdluz, float limit,
            bool przeciwne) {
    srk.SkanujDroge(rec, os.Rodzaj, 0.0f, limit, os.T, os.Element,
                    wzdluz ? os.Odwrotnie : !os.Odwrotnie, false, przeciwne, false);
}

// The nearest stop and the nearest proceed aspect one way from a standing
// train.
struct TWidok {
    float stop = 5000.0f;
    float jazda = 6000.0f;
};

// przod: ahead of point 0, else behind the last point. Signals the train
// stands over (within its first 30 m) count as just ahead of it.
TWidok Widok(const TSRK& srk, const TTrain& p, bool przod) {
    const TAxle& os = przod ? p.Osie.front() : p.Osie.back();
    const float wlasna = std::min(30.0f, 5.0f * static_cast<float>(p.Osie.size()));
    TSigRec nad;
    Skanuj(srk, nad, os, !przod, wlasna, true);
    TSigRec r;
    for (std::size_t i = 0; i < nad.Rozmiar(); ++i) {
        const std::string& nazwa = nad.Nazwa(i);
        if (nad[i].Odleglosc > wlasna || nazwa == ZnacznikWagonow || nazwa == ZnacznikPociagu ||
            nazwa == ZnacznikKoncaToru || nazwa == ZnacznikWykolejnicy)
            continue;
        r.Dodaj(nazwa, nad[i].Kod, 1.0f, nad[i].Wartosc1, nad[i].Wartosc2);
    }
    Skanuj(srk, r, os, przod, 5000.0f, false);

    // Signals the driver holds an order for count as a proceed aspect.
    const std::string pozwolenia = p.WszystkieZgody();
    TWidok w;
    for (std::size_t i = 0; i < r.Rozmiar(); ++i) {
        const std::string& nazwa = r.Nazwa(i);
        int kod = r[i].Kod;
        if (!nazwa.empty() && nazwa != NazwaSBL &&
            pozwolenia.find(WpisListy(nazwa)) != std::string::npos)
            kod = 40;
        if (kod == 0 || nazwa == ZnacznikWykolejnicy) w.stop = std::min(w.stop, r[i].Odleglosc);
        if (kod >= 1 && kod <= 359) w.jazda = std::min(w.jazda, r[i].Odleglosc);
    }
    if (w.stop < w.jazda) w.jazda = 0.0f;
    return w;
}

// Axle points of the unbroken run of powered vehicles at one end.
int PunktyLokomotyw(const TTrain& p, bool przod) {
    const int ile = static_cast<int>(p.RodzajPojazdu.size());
    int suma = 0;
    for (int k = 0; k < ile; ++k) {
        const int i = przod ? k : ile - 1 - k;
        if (!JestLokomotywa(p.RodzajPojazdu[i])) break;
        suma += p.PunktyPojazdu[i];
    }
    return suma;
}

// Direction of a standing train sent off by "Nakaz jazdy" without a
// direction: towards a proceed aspect, away from a near stop, on as it ran
// last, or with its locomotives leading.
float KierunekNakazu(const TSRK& srk, const TTrain& p, float v) {
    const TWidok przod = Widok(srk, p, true);
    const TWidok tyl = Widok(srk, p, false);
    if (przod.jazda > 0.0f && tyl.jazda > 0.0f) {
        if (p.Kierunek != 0) return static_cast<float>(p.Kierunek) * v;
        return przod.jazda > tyl.jazda ? v : -v;
    }
    if (przod.jazda > 0.0f) return v;
    if (tyl.jazda > 0.0f) return -v;
    if (przod.stop > 2.0f * tyl.stop && tyl.stop < 1000.0f) return v;
    if (tyl.stop > 2.0f * przod.stop && przod.stop < 1000.0f) return -v;
    if (!p.Manewr && p.Kierunek != 0) return static_cast<float>(p.Kierunek) * v;
    const int lokPrzod = PunktyLokomotyw(p, true);
    const int lokTyl = PunktyLokomotyw(p, false);
    if (lokPrzod != lokTyl) return lokPrzod > lokTyl ? v : -v;
    if (p.Kierunek != 0) return static_cast<float>(p.Kierunek) * v;
    return przod.stop <= tyl.stop ? -v : v;
}

// Another train within `zasieg` metres of an end point: loose stock only
// ("TRN"), or any train.
bool PociagWZasiegu(const TSRK& srk, const TAxle& os, bool wzdluz, float zasieg,
                    bool tezZMaszynista) {
    TSigRec r;
    Skanuj(srk, r, os, wzdluz, zasieg, false);
    for (std::size_t i = 0; i < r.Rozmiar(); ++i) {
        if (r[i].Odleglosc > zasieg) continue;
        if (r.Nazwa(i) == ZnacznikWagonow || (tezZMaszynista && r.Nazwa(i) == ZnacznikPociagu))
            return true;
    }
    return false;
}

}  // namespace

void TSRK::NakazJazdyRd1(int n, bool radio, float x, float y, float v) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return;
    p->TimerStartu = 0;
    // An order S waiting for the hand signal: its countdown starts now.
    if (p->TimerRozkazuS < 0) {
        p->TimerRozkazuS = -p->TimerRozkazuS;
        return;
    }
    PrzeliczKierunkiOsi(*p);
    const int strona = StronaSygnalisty(*p, x, y);
    if (strona == 0) return;
    p->Manewr = false;
    p->OpoznienieReakcji = 6000 + los_.next(2000);
    p->PredkoscDocelowa = static_cast<float>(strona) * v;
    if (Stoi(*p)) p->Kierunek = static_cast<std::int8_t>(strona);
    p->NakazRd1 = true;
    p->BlokadaRuszenia = BlokadaStartu;
    if (p->TimerZapowiedzi == -1) p->TimerZapowiedzi = 0;
    if (radio) p->TimerPotwRadio = Timer16(p->OpoznienieReakcji - 1000 - los_.next(2000));
    UsunObsluzonePostoje(*p);
}

void TSRK::NakazJazdy(int n, bool radio, float v) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return;
    v = std::fabs(v);
    p->TimerStartu = 0;
    if (p->TimerRozkazuS < 0) {
        p->TimerRozkazuS = -p->TimerRozkazuS;
    } else {
        // A train already going keeps its direction and is not slowed down.
        if (p->PredkoscDocelowa != 0.0f) {
            if (std::fabs(p->PredkoscDocelowa) < v)
                p->PredkoscDocelowa = std::copysign(v, p->PredkoscDocelowa);
        } else if (p->PredkoscZadana != 0.0f) {
            if (std::fabs(p->PredkoscZadana) < v)
                p->PredkoscDocelowa = std::copysign(v, p->PredkoscZadana);
        } else {
            p->PredkoscDocelowa = KierunekNakazu(*this, *p, v);
        }
        p->Manewr = false;
        p->PoNakazieJazdy = true;
        if (p->PredkoscDocelowa != 0.0f) {
            p->OpoznienieReakcji = 6000 + los_.next(2000);
            if (Stoi(*p)) p->Kierunek = p->PredkoscDocelowa > 0.0f ? 1 : -1;
        }
        p->BlokadaRuszenia = BlokadaStartu;
        UsunObsluzonePostoje(*p);
    }
    if (radio)
        p->TimerPotwRadio =
            Timer16(std::max(p->OpoznienieReakcji, 6000) - 1000 - los_.next(2000));
}

void TSRK::StojD2(int n, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n, true);
    if (!p) return;
    p->OpoznienieReakcji = 3000 + los_.next(2000);
    p->ManewrZa.clear();
    p->PredkoscDocelowa = 0.0f;
    p->BlokadaRuszenia = 1000;
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(2000));
}

void TSRK::StojRm4(int n, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n, true);
    if (!p) return;
    p->OpoznienieReakcji = 1000 + los_.next(1000);
    p->ManewrZa.clear();
    p->PredkoscDocelowa = 0.0f;
    p->BlokadaRuszenia = 1000;
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(1000));
}

void TSRK::ZwolnijRm3(int n, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p || !p->Manewr) return;
    p->OpoznienieReakcji = 1000 + los_.next(1000);
    p->PredkoscDocelowa = p->PredkoscZadana / 2.0f;
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(1000));
}

namespace {

// Rm1 and Rm2: a shunting movement at 20 km/h towards the signaller's point
// (kierunek +1) or away from it (-1).
void ManewrDoOd(TSRK& srk, int n, bool radio, float x, float y, int kierunek) {
    TTrain* p = PociagDoPolecenia(srk, n);
    if (!p) return;
    srk.PrzeliczKierunkiOsi(*p);
    const int strona = StronaSygnalisty(*p, x, y);
    if (strona == 0) return;
    const int zwrot = strona * kierunek;
    p->Manewr = true;
    p->OpoznienieReakcji = 4000 + srk.Los().next(2000);
    p->PredkoscDocelowa = 20.0f * static_cast<float>(zwrot);
    p->KierunekOdMnie = true;
    p->DoMnie = true;
    if (Stoi(*p)) p->Kierunek = static_cast<std::int8_t>(zwrot);
    p->BlokadaRuszenia = BlokadaStartu;
    if (radio) p->TimerPotwRadio = Timer16(p->OpoznienieReakcji - srk.Los().next(1000));
    UsunObsluzonePostoje(*p);
}

}  // namespace

void TSRK::DoMnieRm1(int n, bool radio, float x, float y) { ManewrDoOd(*this, n, radio, x, y, 1); }

void TSRK::OdeMnieRm2(int n, bool radio, float x, float y) {
    ManewrDoOd(*this, n, radio, x, y, -1);
}

void TSRK::OdrzucicRm5(int n, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p || p->Osie.empty()) return;
    // Pushes loose stock off towards whichever end has it within 10 m.
    int zwrot = 0;
    if (PociagWZasiegu(*this, p->Osie.front(), true, 10.0f, false))
        zwrot = 1;
    else if (PociagWZasiegu(*this, p->Osie.back(), false, 10.0f, false))
        zwrot = -1;
    if (zwrot == 0) return;
    p->Manewr = true;
    p->Odrzuc = true;
    p->OpoznienieReakcji = 1000 + los_.next(1000);
    p->PredkoscDocelowa = 20.0f * static_cast<float>(zwrot);
    p->BlokadaRuszenia = BlokadaStartu;
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(1000));
    UsunObsluzonePostoje(*p);
}

void TSRK::DocisnacRm6(int n, bool radio, float x, float y) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p || p->Osie.empty() || std::fabs(p->PredkoscZadana) >= 6.0f) return;
    PrzeliczKierunkiOsi(*p);
    const int strona = StronaSygnalisty(*p, x, y);
    if (strona == 0) return;
    // The signaller's side first, then the other one.
    int zwrot = 0;
    for (const int s : {strona, -strona}) {
        const TAxle& os = s > 0 ? p->Osie.front() : p->Osie.back();
        if (PociagWZasiegu(*this, os, s > 0, 30.0f, true)) {
            zwrot = s;
            break;
        }
    }
    if (zwrot == 0) return;
    p->Docisnij = true;
    p->OpoznienieReakcji = 1000 + los_.next(1000);
    p->PredkoscDocelowa = 5.0f * static_cast<float>(zwrot);
    p->BlokadaRuszenia = BlokadaStartu;
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(1000));
    UsunObsluzonePostoje(*p);
}

}  // namespace nemb
