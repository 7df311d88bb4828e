// What a desk button does once it has been held pulled out for its hold
// time (and again on every re-arm), and what it does when it is let go after
// being held long enough.
#include <algorithm>
#include <array>
#include <string>

#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {
using namespace gm;
constexpr TZwolnienieRecznie Gr(int b, int g) { return {b, true, g}; }
constexpr TZwolnienieRecznie Mn(int b, int g) { return {b, false, g}; }
}  // namespace

const std::array<TNaprawa, 21> Naprawy{{
    {51, 104, 136},  // 'kr1_2'
    {52, 111, 139},  // 'kr3_wk1'
    {53, 105, 137},  // 'kr4_5'
    {54, 106, 138},  // 'kr6_7'
    {56, 107, 140},  // 'kr51'
    {55, 108, 109},  // 'kr8_9cd'
    {57, 109, 141},  // 'kr9ab'
    {58, 110, 9},    // 'kr10'
    {59, 112, 10},   // 'kr11_wk2'
    {68, 118, 154},  // 'kr21_wk11'
    {72, 120, 160},  // 'kr22ab_26cd'
    {70, 119, 156},  // 'kr22cd'
    {74, 121, 159},  // 'kr23ab_24'
    {76, 122, 158},  // 'kr23cd'
    {78, 123, 155},  // 'kr25_wk12'
    {90, 124, 161},  // 'kr26ab_27cd'
    {82, 125, 162},  // 'kr27ab_29cd'
    {84, 126, 164},  // 'kr28ab_30'
    {86, 127, 157},  // 'kr28cd'
    {88, 128, 163},  // 'kr29ab'
    {80, 129, 177},  // 'krwk13'
}};

const std::array<TZwolnienieRecznie, 50> ZwolnieniaReczne{{
    Gr(11, gp::A), Gr(12, gp::B), Gr(13, gp::C), Gr(14, gp::D3), Gr(15, gp::E), Gr(16, gp::F), Gr(17, gp::G),
    Gr(18, gp::H6), Gr(19, gp::H8), Gr(165, gp::J8), Gr(166, gp::J6), Gr(167, gp::K), Gr(168, gp::L), Gr(169, gp::M),
    Gr(170, gp::N3), Gr(171, gp::O), Gr(172, gp::P), Gr(173, gp::R), Gr(174, gp::S), Gr(175, gp::T), Gr(176, gp::W),
    Mn(178, Tm2), Mn(179, Tm3), Mn(180, Tm4), Mn(181, Tm5), Mn(2, Tm6), Mn(183, Tm7), Mn(179, Tm8), Mn(184, Tm9),
    Mn(181, Tm11), Mn(182, D3m), Mn(183, Em), Mn(182, Fm), Mn(181, Gm), Mn(181, H6m), Mn(181, H8m),
    Mn(185, Tm21), Mn(188, Tm22), Mn(189, Tm23), Mn(189, Tm24), Mn(6, Tm25), Mn(185, Tm26), Mn(185, J8m),
    Mn(186, J6m), Mn(186, Km), Mn(187, Lm), Mn(188, Mm), Mn(188, N3m), Mn(190, Om), Mn(191, Pm),
}};

namespace {

constexpr std::int32_t CzasSz = 90000;
constexpr std::int32_t PierwszyEtapZwolnienia = 800;

bool WPlus(const TSRK& s, const TElementPola& e) { return e.rodzaj == TElementPola::Zwrotnica ? s.ZwWPlus(e.n) : s.WkWPlus(e.n); }
bool WMinus(const TSRK& s, const TElementPola& e) { return e.rodzaj == TElementPola::Zwrotnica ? s.ZwWMinus(e.n) : s.WkWMinus(e.n); }
bool WRuchu(const TSRK& s, const TElementPola& e) {
    return e.rodzaj == TElementPola::Zwrotnica ? s.ZwSterowana(e.n) || s.ZwKorbowana(e.n)
                                               : s.WkSterowana(e.n) || s.WkKorbowana(e.n);
}
bool Rozpruta(const TSRK& s, const TElementPola& e) { return e.rodzaj == TElementPola::Zwrotnica ? s.ZwRozpruta(e.n) : s.WkRozpruta(e.n); }

template <class F>
bool Kazdy(const TJednostka& j, F f) {
    for (int i = 0; i < j.Liczba; ++i)
        if (!f(j.Elementy[i])) return false;
    return true;
}
template <class F>
bool Ktorys(const TJednostka& j, F f) {
    for (int i = 0; i < j.Liczba; ++i)
        if (f(j.Elementy[i])) return true;
    return false;
}

}  // namespace

void Zaleznosci::AkcjaWyciagniecia(std::int32_t n, std::int32_t wpis) {
    UsunZwolnienia(*this, n);
    bool naprawiono = false;

    if (const TZwrotnicaPulpitu* z = ZwrotnicaPulpitu(n)) PrzestawJednostke(*this, *z, wpis, false);

    // 'piz' buttons let their point button throw over an occupied section.
    for (const TZwrotnicaPulpitu& z : TablicaZwrotnic)
        if (z.Piz == n) PonowTrzymanePrzyciski(Jednostki[z.Jednostka].Przycisk);

    for (const TNaprawa& kr : Naprawy) {
        if (kr.Przycisk != n) continue;
        const TZwrotnicaPulpitu& z = *ZwrotnicaPulpitu(kr.PrzyciskZwrotnicy);
        const TJednostka& j = Jednostki[z.Jednostka];
        const bool trzymana = PrzyciskWcisniety(kr.PrzyciskZwrotnicy) || PrzyciskWyciagniety(kr.PrzyciskZwrotnicy);
        const bool mozna = OdcinkiWolne(z, SRK1) || Kazdy(j, [&](const TElementPola& e) { return WPlus(SRK1, e); }) ||
                           Kazdy(j, [&](const TElementPola& e) { return WMinus(SRK1, e); }) ||
                           (trzymana && PrzyciskWyciagniety(z.Piz)) ||
                           Ktorys(j, [&](const TElementPola& e) { return WRuchu(SRK1, e); });
        if (!mozna) continue;
        const TElementPola& e = j.Elementy[0];
        e.rodzaj == TElementPola::Zwrotnica ? SRK1.ZwNaprawRozprucie(e.n) : SRK1.WkNaprawRozprucie(e.n);
        Pulpit.ZgasS(kr.Lampa);
        naprawiono = true;
    }
    if (naprawiono) {
        AlarmyDzwonka[0] = std::any_of(Naprawy.begin(), Naprawy.end(), [&](const TNaprawa& kr) {
            return Rozpruta(SRK1, Jednostki[ZwrotnicaPulpitu(kr.PrzyciskZwrotnicy)->Jednostka].Elementy[0]);
        });
    }

    for (int k = 0; k < LiczbaGrupPociagowych; ++k) {
        const TGrupaPociagowa& g = GrupyPociagowe[k];
        TPrzebiegPociagowy& p = FlagiPrzebiegow.Pociagowe[k];
        // Pulling the start of a locked route marks it used: its signal goes
        // to stop while the lock stays.
        if (g.Start == n && p.Zamkniety == 1) p.Wykorzystany = 1;
        if (g.PrzyciskSz != n) continue;
        std::int32_t& czas = FlagiPrzebiegow.CzasySz[k];
        if (czas == 0) czas = CzasSz;
        Pulpit.LicznikStart(g.LicznikSz);
        if (SRK1.SprSz(g.Sygnal)) continue;
        bool potwierdzony = false;
        const TZezwolenie* zezw = g.Sygnal >= 3 && g.Sygnal <= 8 ? &ZezwolenieNoBLC1Z
                                  : g.Sygnal == 40               ? &ZezwolenieNoEAPO2L
                                                                 : nullptr;
        if (zezw && FlagiPrzebiegow.*zezw->Flaga == 1) {
            ZabierzZezwolenie(*this, *zezw);
            potwierdzony = true;
        }
        SRK1.UstawSz(g.Sygnal, true, potwierdzony, g.WartoscSz);
    }

    switch (n) {
        case ZezwolenieNpBLC2Z.Przycisk: DajZezwolenie(*this, ZezwolenieNpBLC2Z); break;
        case ZezwolenieNpBLCO1L.Przycisk: DajZezwolenie(*this, ZezwolenieNpBLCO1L); break;
        case ZezwolenieNoEAPO2L.Przycisk: ZabierzZezwolenie(*this, ZezwolenieNoEAPO2L); break;
        case ZezwolenieNoBLC1Z.Przycisk: ZabierzZezwolenie(*this, ZezwolenieNoBLC1Z); break;
        case 63:  // 'BLC1Z_dko'
            Blokady.WyciagnijDKo1(TBlokada::BLC1Z);
            break;
        case 61:  // 'BLC2Z_dpo'
            Blokady.WyciagnijDPo1(TBlokada::BLC2Z);
            Pulpit.LicznikStart(22);
            break;
        case 99:  // 'BLCO1L_dpo'
            Blokady.WyciagnijDPo1(TBlokada::BLC1L);
            Pulpit.LicznikStart(0);
            break;
        case 106:  // 'BLCO1L_dko'
            Blokady.WyciagnijDKo1(TBlokada::BLC1L);
            break;
        case 104:  // 'BLCO1L_dskp'
            Pulpit.LicznikStart(1);
            Blokady.WyciagnijDSkp1(TBlokada::BLC1L);
            break;
        case 126:  // 'EAPO2L_wbl': the request on Wilamowice's track 4 is withdrawn
            if (Blokady.WyciagnijWbl1(TBlokada::EAP2L)) Blokady.PrzyjmijOWbl(4);
            break;
        case 130:  // 'EAPO2L_dpo'
            Blokady.WyciagnijDPo1(TBlokada::EAP2L);
            Pulpit.LicznikStart(10);
            break;
        case 129:  // 'EAPO2L_dko'
            Blokady.WyciagnijDKo1(TBlokada::EAP2L);
            break;
        case 131:  // 'EAPO2L_dskp'
            Pulpit.LicznikStart(9);
            break;
        default:
            break;
    }

    // Manual release in two stages. The stage is the whole button's: the
    // first firing puts every route of the button to stop, and 800 ms later,
    // if the button is still held, every one of them is released. (Toggling
    // the entry's stage from row to row would leave some rows of a
    // several-route button without their first stage and others never
    // released.)
    const bool zwalnia = std::any_of(ZwolnieniaReczne.begin(), ZwolnieniaReczne.end(),
                                     [&](const TZwolnienieRecznie& r) { return r.Przycisk == n; });
    if (zwalnia && wpis >= 0 && wpis < static_cast<int>(TrzymanePrzyciski.size())) {
        TTrzymanyPrzycisk& e = TrzymanePrzyciski[wpis];
        if (e.Wykonany == 0) {
            // The held release button keeps the routes from being set again.
            SprawdzPrzebiegi();
            e.Czas = PierwszyEtapZwolnienia;
            e.Wykonany = 1;
        } else {
            e.Wykonany = 0;
            for (const TZwolnienieRecznie& r : ZwolnieniaReczne)
                if (r.Przycisk == n) ZwolnijRecznie(r);
        }
    }

    if (n == 102) {  // 'BLC1W_lpwl'
        Blokady.KasujPwl1(TBlokada::BLC1W);
        Blokady.KasujPwl2(TBlokada::BLC1W);
        Pulpit.LicznikKrok(26);
    }

    if (naprawiono) OdswiezWskazania(false);
    SprawdzPrzebiegi();

    if (n == 219 && TrybPN == 1) {  // 'pn_w'
        TrybPN = 0;
        Pulpit.ZgasS(200);
        Pulpit.ZgasS(201);
        Pulpit.ZgasS(202);
        for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
            TPrzebieg& p = PrzebiegiPN[i];
            if (p.Wybrany == 0 && p.Aktywny == 0) continue;
            p.Wybrany = p.Aktywny = p.StartPodany = 0;
            ZatrzaskPN.at(p.Start) = 0;
            Uslugi.Loguj("PN", "przebieg " + std::to_string(i) + " skasowano (wył. układu)");
        }
    }
}

void Zaleznosci::AkcjaZwolnienia(std::int32_t n) {
    switch (n) {
        case 62: Blokady.BlokujKo1(TBlokada::BLC1Z); break;  // 'BLC1Z_ko'
        case 60: Blokady.BlokujPo1(TBlokada::BLC2Z); break;  // 'BLC2Z_po'
        case 61:  // 'BLC2Z_dpo'
            Blokady.ZwolnijDPo1(TBlokada::BLC2Z);
            Pulpit.LicznikKrok(22);
            break;
        case 133: Blokady.BlokujPo1(TBlokada::BLC1L); break;   // 'BLCO1L_po'
        case 134: Blokady.NadajPoz1(TBlokada::BLC1L); break;   // 'BLCO1L_poz'
        case 135: Blokady.BlokujKo1(TBlokada::BLC1L); break;   // 'BLCO1L_ko'
        case 99:  // 'BLCO1L_dpo'
            Blokady.ZwolnijDPo1(TBlokada::BLC1L);
            Pulpit.LicznikKrok(0);
            break;
        case 104: Pulpit.LicznikKrok(1); break;   // 'BLCO1L_dskp'
        case 130: Pulpit.LicznikKrok(10); break;  // 'EAPO2L_dpo'
        case 131: Pulpit.LicznikKrok(9); break;   // 'EAPO2L_dskp'
        case 66:  // 'BLC1W_poz': the permission goes only over free circuits 24 and 25
            if (SRK1.ItWolny(24) && SRK1.ItWolny(25)) Blokady.NadajPoz1(TBlokada::BLC1W);
            break;
        default:
            break;
    }
    SprawdzRozprucie(-1);
    if (AlarmyDzwonka[0]) OdswiezWskazania(false);
}

}  // namespace nemb
