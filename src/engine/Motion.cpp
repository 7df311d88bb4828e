// Motion of axle points over the track graph: tracks and switch branches
// joined where their end points coincide, axle counting into track
// circuits, derailments, points trailed through and derailers knocked,
// slopes, brakes, radars and sensors.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Drives.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float NajdluzszaCzesc = 5.0f;  // m per part of a train's run
// Joints one move may cross; only elements without length (a fault of the
// layout) could take a point round and round without end.
constexpr int NajwiecejZlaczy = 1000;

// Ends of an element through which a point leaves or enters it.
enum Koniec : int { KoniecPoczatek = 0, KoniecProsty = 1, KoniecBoczny = 2 };

bool TenSamPunkt(const TPunkt& a, const TPunkt& b) { return a.x == b.x && a.y == b.y; }

// Parameter after a move of d metres along an element of length L; an
// element without length is left at once in the direction of the move.
float NowyParametr(float t, float d, float L) {
    if (L > 0.0f) return t + d / L;
    if (d > 0.0f) return std::numeric_limits<float>::infinity();
    if (d < 0.0f) return -std::numeric_limits<float>::infinity();
    return t;
}

// The point passes an item at parameter t while going from t0 to t1.
bool Przecina(float t, float t0, float t1) { return (t >= t0 && t1 > t) || (t < t0 && t1 <= t); }

float KatRysunku(float kat) {
    for (float k : {-Pi, 0.0f, Pi, 2.0f * Pi})
        if (std::fabs(kat - k) < 0.001f) return k;
    return kat;
}

// Signed speed of an item facing `zwrot` as the point passes it: positive
// when it runs the item's way.
float PredkoscWzgledem(float predkosc, float d, bool zwrot) {
    const float v = std::fabs(predkosc);
    return ((d < 0.0f && zwrot) || (d > 0.0f && !zwrot)) ? v : -v;
}

}  // namespace

void TSRK::Przesun(TAxle& os, int n, int p, int dt, float d, bool ruch) {
    if (!PociagIstnieje(n)) return;
    TBlokadaTabeli blokada(blokadaTabeli_);
    zlaczaRuchu_ = 0;
    // A derailment during the move needs the heading the point had before it.
    struct TPrzedRuchem {
        TPrzedRuchem(const TAxle*& wskaznik, const TAxle& os) : w(wskaznik), stary(wskaznik), kopia(os) {
            w = &kopia;
        }
        ~TPrzedRuchem() { w = stary; }
        const TAxle*& w;
        const TAxle* stary;
        const TAxle kopia;
    } przed(przedRuchem_, os);
    PrzesunOs(os, n, p, dt, d, ruch);
}

void TSRK::PrzesunOs(TAxle& os, int n, int p, int dt, float d, bool ruch) {
    const float dWywolania = d;
    if (os.Odwrotnie) d = -d;
    if (os.NaTorze() && os.Element < Tory.size())
        RuchNaTorze(os, n, p, dt, d, dWywolania, ruch);
    else if (os.NaZwrotnicy() && os.Element < Zwrotnice.size())
        RuchNaZwrotnicy(os, n, p, dt, d, dWywolania, ruch);
    else if (!os.PozaTorem())
        WykolejOs(os, n, p, dt, dWywolania, ruch);  // an element that does not exist
    else
        RuchWykolejonej(os, n, p, d);

    if (os.PozaTorem()) return;
    os.Warstwa = os.NaTorze() ? Tory[os.Element].Warstwa : Zwrotnice[os.Element].Warstwa;
    if (odlozoneKierunki_ > 0 && ruch) {
        // The heading costs an arc tangent; within a main step a running
        // point's waits. Placing, rare, is read back at once by its callers.
        PolozenieNaTorze(os, os.X, os.Y);
        os.KierunekOdlozony = true;
        return;
    }
    PunktNaTorze(os, os.X, os.Y, os.Kierunek);
    os.KatRysunku = KatRysunku(os.Kierunek);
    os.KierunekOdlozony = false;
}

void TSRK::KierunekPrzedWykolejeniem(TAxle& os) {
    if (!os.KierunekOdlozony) return;
    os.Kierunek = KierunekNaTorze(przedRuchem_ ? *przedRuchem_ : os);
    os.KatRysunku = KatRysunku(os.Kierunek);
    os.KierunekOdlozony = false;
}

void TSRK::PrzeliczKierunkiOsi(TTrain& p) {
    for (TAxle& os : p.Osie) {
        if (!os.KierunekOdlozony) continue;
        os.KierunekOdlozony = false;
        // A derailed point has its heading already (KierunekPrzedWykolejeniem).
        if (os.PozaTorem()) continue;
        os.Kierunek = KierunekNaTorze(os);
        os.KatRysunku = KatRysunku(os.Kierunek);
    }
}

void TSRK::PrzeliczKierunkiOsi() {
    for (TTrain& p : Pociagi) PrzeliczKierunkiOsi(p);
}

// Takes the point off its element and moves it on, derailed, by the
// distance of the call.
void TSRK::WykolejOs(TAxle& os, int n, int p, int dt, float d, bool ruch) {
    ZrzucOs(os);
    PrzesunOs(os, n, p, dt, d, ruch);
}

// The chance to derail grows from nothing at 6.5 sqrt(R) km/h to about
// once a second of running at 20 sqrt(R) km/h. The draw continues the one
// generator's sequence rather than reseeding it from a clock: a seeded run
// repeats exactly, and the points of one step still draw independently.
bool TSRK::WykolejenieNaLuku(float promien, float predkosc, int dt) {
    const float pierwiastek = std::sqrt(promien);
    float x = (std::fabs(predkosc) - 6.5f * pierwiastek) / (20.0f * pierwiastek - 6.5f * pierwiastek);
    if (!(x > 0.0f)) return false;
    x = std::min(x, 1.0f);
    const float prog = (1.0f - (dt / 1000.0f) * x * x) * 1000.0f;
    return static_cast<float>(los_.next(1000)) > prog;
}

void TSRK::RuchNaTorze(TAxle& os, int n, int p, int dt, float d, float dWywolania, bool ruch) {
    const int el = os.Element;
    const TTrack& tor = Tory[el];
    if (ruch && tor.Promien != 0.0f &&
        WykolejenieNaLuku(tor.Promien, Pociagi[n].Predkosc, dt)) {
        WykolejOs(os, n, p, dt, dWywolania, ruch);
        return;
    }
    const float t0 = os.T;
    const float t1 = NowyParametr(t0, d, tor.Dlugosc);
    if (ruch) {
        TTrain& poc = Pociagi[n];
        const float N = static_cast<float>(poc.Osie.size());
        const float znak = os.Odwrotnie ? -1.0f : 1.0f;
        if (tor.Wyposazenie == WyposazenieSpadek) {
            for (const TSlope& s : Spadki)
                if (s.Element == el && s.Rodzaj == ElementTor)
                    poc.PrzyspieszenieSpadku += znak * s.Przyspieszenie / N;
        } else if (tor.Wyposazenie == WyposazenieHamulec) {
            for (TBrake& b : Hamulce) {
                if (b.Tor != el) continue;
                poc.OpoznienieHamulca += b.Sila * b.Czynny / N;
                poc.PrzyspieszenieSpadku += znak * b.Przyspieszenie / N;
                b.Predkosc = poc.Predkosc;
            }
        } else if (tor.Wyposazenie == WyposazenieRadar) {
            for (TRadar& r : Radary) {
                if (r.Tor != el) continue;
                poc.PrzyspieszenieSpadku += znak * r.Przyspieszenie / N;
                r.Predkosc = poc.Predkosc;
            }
        }

        indeksRuchu_.Aktualizuj(*this);
        const TIndeksRuchu::TZakres wykolejnice = indeksRuchu_.Wykolejnice(el);
        for (std::uint32_t k = wykolejnice.od; k < wykolejnice.doo; ++k) {
            const std::size_t i = indeksRuchu_.Wykolejnica(k);
            if (i >= Wykolejnice.size()) continue;
            const TDerailer& w = Wykolejnice[i];
            if (w.Tor != el || !(w.Polozenie < 0.8f) || !Przecina(w.T, t0, t1)) continue;
            // Thrown off to the derailer's side, with some scatter.
            ZrzucOs(os);
            const bool wLewo = ((w.Strona & 1) == 0 && d <= 0.0f && w.Zwrot) ||
                               ((w.Strona & 1) == 1 && d > 0.0f && w.Zwrot);
            os.Kierunek += (wLewo ? -0.2f : 0.2f) + (los_.next(21) - 10) * d / 30.0f;
            PrzesunOs(os, n, p, dt, dWywolania, ruch);

            const int wiodaca = ZwrotnicaWiodaca(static_cast<int>(i), Wykolejnice[i].Partner);
            const float predkosc = Pociagi[n].Predkosc;
            if (OnPrzejWk) OnPrzejWk(wiodaca, PredkoscWzgledem(predkosc, d, Wykolejnice[i].Zwrot));
            TDerailer& wk = Wykolejnice[i];
            if ((7.0f - std::fabs(predkosc) / 20.0f) - 10.0f * wk.Polozenie < los_.next(10)) {
                if (wk.Polozenie == 0.0f)
                    wk.Polozenie = 0.01f;
                else if (los_.next(4) < 2)
                    wk.Polozenie = std::max(0.0f, wk.Polozenie - 0.01f);
                else
                    wk.Polozenie = std::min(1.0f, wk.Polozenie + 0.01f);
                if (wk.Partner >= 0 && wk.Partner < static_cast<int>(Wykolejnice.size()))
                    Wykolejnice[wk.Partner].Polozenie = wk.Polozenie;
                const float pol = Wykolejnice[wiodaca].Odwrotny ? 1.0f - wk.Polozenie : wk.Polozenie;
                if (OnRuchWk) OnRuchWk(wiodaca, pol, true);
            }
            return;
        }

        // The sensors' handlers may move other trains: the index is read
        // afresh for each.
        const TIndeksRuchu::TZakres czujniki = indeksRuchu_.Czujniki(el);
        for (std::uint32_t k = czujniki.od; k < czujniki.doo; ++k) {
            const std::size_t i = indeksRuchu_.Czujnik(k);
            if (i >= Czujniki.size()) continue;
            if (Czujniki[i].Tor != el || !Przecina(Czujniki[i].T, t0, t1)) continue;
            const float v = PredkoscWzgledem(Pociagi[n].Predkosc, d, Czujniki[i].Zwrot);
            if (OnCzujnik) OnCzujnik(static_cast<int>(i), v);
            if (!OnJazda) continue;
            TSensor& s = Czujniki[i];
            const std::string& numer = Pociagi[n].Numer;
            if (numer != s.OstatniNumer || (v > 0.0f) != (s.OstatniKierunek != 0)) {
                s.OstatniNumer = numer;
                s.OstatniKierunek = v > 0.0f;
                OnJazda(static_cast<int>(i), v, numer);
            }
        }

        const TTrain& pc = Pociagi[n];
        const int ostatni = static_cast<int>(pc.Osie.size()) - 1;
        if (pc.Stan >= StanZMaszynista &&
            ((pc.Predkosc > 0.0f && p == 0) || (pc.Predkosc < 0.0f && p == ostatni)))
            PrzejechaneElementy(n, el, t0, t1, d);
    }

    os.T = t1;
    const float L = Tory[el].Dlugosc;
    if (os.T < 0.0f) {
        const float r = std::isinf(os.T) ? -d : -os.T * L;
        const int obwod = Tory[el].Obwod;
        OdejmijOs(obwod);
        Kontynuacja(os, n, p, dt, r, dWywolania, ruch, ElementTor, el, KoniecPoczatek, obwod);
    } else if (os.T > 1.0f && Tory[el].Wyposazenie != WyposazenieGranica) {
        // A boundary track runs on past its end: the exits pass takes the train.
        const float r = std::isinf(os.T) ? d : (os.T - 1.0f) * L;
        const int obwod = Tory[el].Obwod;
        OdejmijOs(obwod);
        Kontynuacja(os, n, p, dt, r, dWywolania, ruch, ElementTor, el, KoniecProsty, obwod);
    }
}

void TSRK::RuchNaZwrotnicy(TAxle& os, int n, int p, int dt, float d, float dWywolania, bool ruch) {
    const int el = os.Element;
    const bool boczna = os.Rodzaj == OsNaZwrotnicyBocznie;
    {
        const TSwitch& zw = Zwrotnice[el];
        const float promien = boczna ? zw.PromienBoczny : zw.Promien;
        if (ruch && promien != 0.0f && WykolejenieNaLuku(promien, Pociagi[n].Predkosc, dt)) {
            WykolejOs(os, n, p, dt, dWywolania, ruch);
            return;
        }
    }
    os.T = NowyParametr(os.T, d, Zwrotnice[el].Dlugosc);
    if (ruch) {
        TTrain& poc = Pociagi[n];
        if (Zwrotnice[el].Spadek) {
            const float N = static_cast<float>(poc.Osie.size());
            const float znak = os.Odwrotnie ? -1.0f : 1.0f;
            for (const TSlope& s : Spadki)
                if (s.Element == el && s.Rodzaj == ElementZwrotnica)
                    poc.PrzyspieszenieSpadku += znak * s.Przyspieszenie / N;
        }
        // Trailed against its position, the blades follow the wheels.
        const TSwitch& zw = Zwrotnice[el];
        const bool rozpruwa = boczna ? (1.0f - zw.Polozenie > os.T && zw.Polozenie != 1.0f)
                                     : (zw.Polozenie > os.T && zw.Polozenie != 0.0f);
        if (rozpruwa) {
            const int wiodaca = ZwrotnicaWiodaca(el, zw.Partner);
            const int partner = zw.Partner;
            if (Zwrotnice[wiodaca].Kierunek != napedy::Bezczynny) {
                Zwrotnice[wiodaca].Kierunek = napedy::Bezczynny;
                if (Zwrotnice[wiodaca].Sterowana && OnStopZw) OnStopZw(wiodaca);
                if (OnBlokZw) OnBlokZw(wiodaca);
            }
            const float t = std::max(0.0f, os.T);
            const float pol = boczna ? 1.0f - t : t;
            const bool maPartnera = partner >= 0 && partner < static_cast<int>(Zwrotnice.size());
            Zwrotnice[el].Polozenie = pol;
            if (maPartnera) Zwrotnice[partner].Polozenie = pol;
            if (OnRuchZw) OnRuchZw(wiodaca, pol, true);
            Zwrotnice[el].Spona = 0;
            if (maPartnera) Zwrotnice[partner].Spona = 0;
            // The damage is kept by the leading member of a pair.
            if (Zwrotnice[el].Nierozpruwalna && !Zwrotnice[wiodaca].Usterka3) {
                ZwUszkodz3(el);
                if (OnUszkodzenieZw) OnUszkodzenieZw(el);
            }
        }
    }
    const float L = Zwrotnice[el].Dlugosc;
    const int obwod = Zwrotnice[el].Obwod;
    if (os.T < 0.0f) {
        const float r = std::isinf(os.T) ? -d : -os.T * L;
        OdejmijOs(obwod);
        if (OnPrzejZw) OnPrzejZw(el, -std::fabs(Pociagi[n].Predkosc));
        Kontynuacja(os, n, p, dt, r, dWywolania, ruch, ElementZwrotnica, el, KoniecPoczatek, obwod);
    } else if (os.T > 1.0f) {
        const float r = std::isinf(os.T) ? d : (os.T - 1.0f) * L;
        OdejmijOs(obwod);
        Kontynuacja(os, n, p, dt, r, dWywolania, ruch, ElementZwrotnica, el,
                    boczna ? KoniecBoczny : KoniecProsty, obwod);
    }
}

void TSRK::RuchWykolejonej(TAxle& os, int n, int p, float d) {
    if (d != 0.0f) {
        os.Kierunek += (los_.next(21) - 10) * d / 500.0f;
        os.X += std::cos(os.Kierunek) * d;
        os.Y += std::sin(os.Kierunek) * d;
    }
    const std::vector<TAxle>& osie = Pociagi[n].Osie;
    const int ostatni = static_cast<int>(osie.size()) - 1;
    if (ostatni < 1 || p < 0 || p > ostatni) return;
    if (p == ostatni)
        os.KatRysunku = std::atan2(osie[p - 1].Y - os.Y, osie[p - 1].X - os.X);
    else
        os.KatRysunku = std::atan2(os.Y - osie[p + 1].Y, os.X - osie[p + 1].X);
}

// Finds the element joined at the end left and carries the point onto it
// with the rest r of its move.
void TSRK::Kontynuacja(TAxle& os, int n, int p, int dt, float r, float dWywolania, bool ruch,
                       int rodzajOpuszczony, int elementOpuszczony, int koniecOpuszczony,
                       int obwodOpuszczony) {
    TPunkt E;
    if (rodzajOpuszczony == ElementTor) {
        const TTrack& t = Tory[elementOpuszczony];
        E = koniecOpuszczony == KoniecPoczatek ? t.P0 : t.P3;
    } else {
        const TSwitch& z = Zwrotnice[elementOpuszczony];
        E = koniecOpuszczony == KoniecPoczatek ? z.P0 : koniecOpuszczony == KoniecProsty ? z.P3 : z.P3b;
    }
    // Entering at t = 0 keeps the point's orientation when it left through
    // a last point or a branch end; entering at t = 1 turns it.
    const bool zachowaj = koniecOpuszczony != KoniecPoczatek;
    const bool stary = os.Odwrotnie;
    auto opuszczony = [&](int rodzaj, int el, int koniec) {
        return rodzajOpuszczony == rodzaj && elementOpuszczony == el && koniecOpuszczony == koniec;
    };
    auto wejdz = [&](std::uint8_t rodzaj, int el, float t) {
        os.Element = static_cast<std::uint16_t>(el);
        os.Rodzaj = rodzaj;
        os.T = t;
        os.Odwrotnie = (t == 0.0f) == zachowaj ? stary : !stary;
        const int obwod = ObwodOsi(os);
        const int licznik = DodajOs(obwod);
        if (ruch) {
            if (licznik == 1 && obwod != obwodOpuszczony) AktualizujIt(obwod);
            if (obwodOpuszczony >= 0 && obwodOpuszczony < static_cast<int>(Obwody.size()) &&
                Obwody[obwodOpuszczony].LicznikOsi == 0)
                AktualizujIt(obwodOpuszczony);
        }
        if (rodzaj == OsNaTorze && Tory[el].Warstwa < 0) NaprawDefekty(n);
        // The rest runs away from the joint, in the point's own terms.
        const float naElemencie = t == 0.0f ? r : -r;
        PrzesunOs(os, n, p, dt, os.Odwrotnie ? -naElemencie : naElemencie, ruch);
    };

    // The ends lying at E, in the order a search of the tables would meet
    // them: tracks before switches, each in index order.
    const bool dalejWolno = ++zlaczaRuchu_ <= NajwiecejZlaczy;
    indeksRuchu_.Aktualizuj(*this);
    const TIndeksRuchu::TZakres konce =
        dalejWolno ? indeksRuchu_.Konce(rodzajOpuszczony, elementOpuszczony, koniecOpuszczony)
                   : TIndeksRuchu::TZakres{};
    for (std::uint32_t k = konce.od; k < konce.doo; ++k) {
        const TIndeksRuchu::TKoniec w = indeksRuchu_.Koniec(k);
        const int i = static_cast<int>(w.element);
        if (opuszczony(w.rodzaj, i, w.koniec)) continue;
        if (w.rodzaj == ElementTor) {
            if (w.element >= Tory.size()) continue;
            const TTrack& t = Tory[w.element];
            if (w.koniec == KoniecPoczatek && TenSamPunkt(t.P0, E)) return wejdz(OsNaTorze, i, 0.0f);
            if (w.koniec == KoniecProsty && TenSamPunkt(t.P3, E)) return wejdz(OsNaTorze, i, 1.0f);
            continue;
        }
        if (w.element >= Zwrotnice.size()) continue;
        const TSwitch& z = Zwrotnice[w.element];
        if (w.koniec == KoniecPoczatek && TenSamPunkt(z.P0, E)) {
            std::uint8_t galaz = OsPozaTorem;
            if (!ruch || z.Polozenie == 0.0f) galaz = OsNaZwrotnicyProsto;
            else if (z.Polozenie == 1.0f) galaz = OsNaZwrotnicyBocznie;
            // Blades between their ends let no point in.
            if (galaz != OsPozaTorem) {
                if (OnPrzejZw) OnPrzejZw(i, std::fabs(Pociagi[n].Predkosc));
                return wejdz(galaz, i, 0.0f);
            }
        }
        if (w.koniec == KoniecProsty && TenSamPunkt(z.P3, E)) return wejdz(OsNaZwrotnicyProsto, i, 1.0f);
        if (w.koniec == KoniecBoczny && TenSamPunkt(z.P3b, E)) return wejdz(OsNaZwrotnicyBocznie, i, 1.0f);
    }

    // Nothing joined (or a loop of elements without length): the point runs
    // off the end.
    // Its circuit already counted it off.
    KierunekPrzedWykolejeniem(os);
    os.X = E.x;
    os.Y = E.y;
    os.Element = 0;
    os.ZdejmijZToru();
    // The circuit left is reported free as at any other end it leaves.
    if (ruch && obwodOpuszczony >= 0 && obwodOpuszczony < static_cast<int>(Obwody.size()) &&
        Obwody[obwodOpuszczony].LicznikOsi == 0)
        AktualizujIt(obwodOpuszczony);
    const float dalej = dWywolania > 0.0f ? r : dWywolania < 0.0f ? -r : 0.0f;
    PrzesunOs(os, n, p, dt, dalej, ruch);
}

// A train whose locomotive failed is repaired, and set going, once it
// runs out of the area.
void TSRK::NaprawDefekty(int n) {
    static const std::string Defekt = " (zdefekt.)";
    TTrain& p = Pociagi[n];
    for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k) {
        if (!JestLokomotywa(p.RodzajPojazdu[k])) continue;
        std::string& nazwa = p.NazwyPojazdow[k];
        const std::size_t i = nazwa.find(Defekt);
        if (i == std::string::npos) continue;
        if (!(p.PredkoscZadana == 0.0f || (p.PredkoscDocelowa == 0.0f && p.OpoznienieReakcji > -1)))
            continue;
        nazwa.erase(i, Defekt.size());
        if (p.PredkoscZadana == 0.0f) {
            p.OpoznienieReakcji = 1;
            p.PredkoscDocelowa = 40.0f * p.Kierunek;
            p.BlokadaRuszenia = -15000;
        } else if (p.PredkoscDocelowa == 0.0f) {
            p.OpoznienieReakcji = -1;
            p.BlokadaRuszenia = -15000;
        }
    }
}

void TSRK::JazdaPociagu(int n, int dt) {
    if (!PociagIstnieje(n) || dt <= 0) return;
    TBlokadaTabeli blokada(blokadaTabeli_);
    TTrain& p = Pociagi[n];
    const int liczba = static_cast<int>(p.Osie.size());
    auto ruszWszystkie = [&](float d, bool odPierwszej, int dtRuchu) {
        for (int j = 0; j < liczba; ++j) {
            const int i = odPierwszej ? j : liczba - 1 - j;
            Przesun(p.Osie[i], n, i, dtRuchu, d, true);
        }
    };

    const float d = dt * p.Predkosc / 3600.0f;
    if (d > 0.0f) p.Kierunek = 1;
    else if (d < 0.0f) p.Kierunek = -1;
    if (p.Kilometr != -100.0f) p.Kilometr += (p.KilometrMalejaco ? -d : d) / 1000.0f;
    if (std::fabs(d) <= NajdluzszaCzesc) {
        ruszWszystkie(d, d > 0.0f, dt);
    } else {
        // Parts no longer than the spacing of the points, so that no joint,
        // circuit or sensor between two positions is missed. A part is a
        // share of the sub-step, not a sub-step of its own: the curve test
        // draws for the part's share of the time, and what slopes and brakes
        // gather is the mean over the parts, so a run acts alike at any speed.
        const int k = static_cast<int>(std::ceil(std::fabs(d) / NajdluzszaCzesc));
        const int dtCzesci = std::max(1, static_cast<int>(std::lround(static_cast<double>(dt) / k)));
        const float spadek = p.PrzyspieszenieSpadku;
        const float hamulec = p.OpoznienieHamulca;
        for (int j = 0; j < k; ++j) {
            AktualizujEON();
            ruszWszystkie(d / k, d > 0.0f, dtCzesci);
        }
        p.PrzyspieszenieSpadku = spadek + (p.PrzyspieszenieSpadku - spadek) / k;
        p.OpoznienieHamulca = hamulec + (p.OpoznienieHamulca - hamulec) / k;
    }
    if (p.DrogaDodatkowa != 0.0f) {
        const float predkosc = p.Predkosc;
        const float h = dt / 3600.0f;
        p.Predkosc = (h * p.Predkosc + p.DrogaDodatkowa) / h;
        ruszWszystkie(p.DrogaDodatkowa, true, dt);
        p.Predkosc = predkosc;
        p.DrogaDodatkowa = 0.0f;
    }
}

}  // namespace nemb
