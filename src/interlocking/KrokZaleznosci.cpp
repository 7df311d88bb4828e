// The interlocking's share of the tick, and the automatic route setting:
// while the signaller holds a route's start and end buttons, the step gives
// the route's point commands one at a time and then presses the start
// button on the route's behalf.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

constexpr int Dzwonek = 7;         // sound 'dzw', looped
constexpr int LampaPrzetw1 = 131;  // 'przetw1'
constexpr int LampaPnWolny = 201;  // 'pn_wol'
constexpr int LampaPnZajety = 202; // 'pn_zaj'
constexpr int PrzyciskPnKasuj = 220;  // 'pn_pk'
constexpr std::int32_t PauzaPoWyborze = 200;
constexpr std::int32_t PauzaPoPoleceniu = 1600;

// Point names of the automation's commands and the unit each one works;
// the press or pull goes to the unit's desk button.
struct TNazwaJednostki {
    std::string_view Nazwa;
    int Jednostka;
};
constexpr TNazwaJednostki NazwyZwrotnicPN[] = {
    {"1", jz::j1_2},         {"2", jz::j1_2},         {"3", jz::j3_wk1},       {"101", jz::j3_wk1},
    {"4", jz::j4_5},         {"5", jz::j4_5},         {"6", jz::j6_7},         {"7", jz::j6_7},
    {"51", jz::j51},         {"8", jz::j8_9cd},       {"9cd", jz::j8_9cd},     {"9ab", jz::j9ab},
    {"10", jz::j10},         {"11", jz::j11_wk2},     {"wk2", jz::j11_wk2},    {"21", jz::j21_wk11},
    {"wk11", jz::j21_wk11},  {"22cd", jz::j22cd},     {"22ab", jz::j22ab_26cd}, {"26cd", jz::j22ab_26cd},
    {"23ab", jz::j23ab_24},  {"24", jz::j23ab_24},    {"23cd", jz::j23cd},     {"25", jz::j25_wk12},
    {"wk12", jz::j25_wk12},  {"26ab", jz::j26ab_27cd}, {"27cd", jz::j26ab_27cd}, {"27ab", jz::j27ab_29cd},
    {"29cd", jz::j27ab_29cd}, {"28ab", jz::j28ab_30},  {"30", jz::j28ab_30},    {"28cd", jz::j28cd},
    {"29ab", jz::j29ab},     {"wk13", jz::jwk13},
};

// The whole point text of a command (before its sign) and the unit whose
// members must be detected for the command to count as fulfilled.
constexpr TNazwaJednostki ElementyPolecenPN[] = {
    {"1/2", jz::j1_2},           {"3/101", jz::j3_wk1},       {"4/5", jz::j4_5},
    {"6/7", jz::j6_7},           {"51", jz::j51},             {"8/9cd", jz::j8_9cd},
    {"9ab", jz::j9ab},           {"10", jz::j10},             {"11/wk2", jz::j11_wk2},
    {"21/wk11", jz::j21_wk11},   {"22cd", jz::j22cd},         {"22ab/26cd", jz::j22ab_26cd},
    {"23ab/24", jz::j23ab_24},   {"23cd", jz::j23cd},         {"25/wk12", jz::j25_wk12},
    {"26ab/27cd", jz::j26ab_27cd}, {"27ab/29cd", jz::j27ab_29cd}, {"28ab/30", jz::j28ab_30},
    {"28cd", jz::j28cd},         {"29ab", jz::j29ab},         {"wk13", jz::jwk13},
};

template <std::size_t N>
const TJednostka* Szukaj(const TNazwaJednostki (&t)[N], std::string_view nazwa) {
    for (const TNazwaJednostki& w : t)
        if (w.Nazwa == nazwa) return &Jednostki[w.Jednostka];
    return nullptr;
}

std::string Male(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The unit a command's whole point text (before its sign) names, nullptr
// for a command of one character or less or a text naming none.
const TJednostka* JednostkaPolecenia(std::string_view polecenie) {
    if (polecenie.size() <= 1) return nullptr;
    return Szukaj(ElementyPolecenPN, Male(polecenie.substr(0, polecenie.size() - 1)));
}

std::string Numer(std::size_t i) { return "przebieg " + std::to_string(i) + " "; }

void ZapomnijPN(std::vector<std::uint32_t>& powiedziane, std::size_t i) {
    if (i < powiedziane.size()) powiedziane[i] = 0;
}

// A line's fingerprint for what the setting last said of a request: 0 none.
std::uint32_t Odcisk(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (const char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h == 0 ? 1 : h;
}

// Walks a delay list from its last entry to the first; `wykonaj` runs for
// every entry whose time has run out, after the entry left the list. The
// handlers it runs may shorten or lengthen the list.
template <class F>
void StarzejZwloki(std::vector<TZwlokaFlagi>& lista, std::int32_t dt, F wykonaj) {
    for (int i = static_cast<int>(lista.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(lista.size())) continue;
        TZwlokaFlagi& w = lista[i];
        w.Czas = std::max(0, w.Czas - dt);
        if (w.Czas != 0) continue;
        const TFlaga f = w.Flaga;
        w = lista.back();
        lista.pop_back();
        wykonaj(f);
    }
}

}  // namespace

void Zaleznosci::KrokZaleznosci(std::int32_t dt) {
    // Trains have run and the clocks gone on since the ways kept free were last worked out.
    ZmianaZastrzezen();
    StarzejTrzymane(dt);
    StarzejZwolnione(dt);

    if (!FlagiDoWyzerowania.empty()) PilnujZwolnienCzasowych();
    StarzejZwloki(FlagiDoWyzerowania, dt, [&](TFlaga f) {
        // A train route released behind a train still running towards its
        // end signal keeps its overlap.
        for (int g = 0; g < LiczbaGrupPociagowych; ++g)
            if (f == FlagaZamknietyP(g)) kresy_.Zachowaj(*this, g);
        Bajt(FlagiPrzebiegow, f) = 0;
        ZmianaZastrzezen();
        OdswiezWskazania(true);
        SRK1ZmianaIt(-1, false);
    });
    StarzejZwloki(FlagiDoUstawienia, dt, [&](TFlaga f) {
        Bajt(FlagiPrzebiegow, f) = 1;
        ZmianaZastrzezen();
        OdswiezWskazania(true);
        UstawSygnaly();
    });

    // Counted in steps: the drives' stop events set it.
    if (OdliczanieRozprucia != 0 && --OdliczanieRozprucia == 0) {
        SprawdzRozprucie(-1);
        if (AlarmyDzwonka[0]) OdswiezWskazania(false);
    }

    const bool dzwonek =
        !Uslugi.DzwonekWylaczony() && std::any_of(AlarmyDzwonka.begin(), AlarmyDzwonka.end(), [](auto b) { return b != 0; });
    if (dzwonek != (StanDzwonka != 0)) {
        dzwonek ? Uslugi.GrajDzwiek(Dzwonek) : Uslugi.ZatrzymajDzwiek(Dzwonek);
        StanDzwonka = dzwonek;
    }

    const bool przetw1 = std::any_of(FlagiPrzetw1.begin(), FlagiPrzetw1.end(), [](auto b) { return b != 0; });
    if (przetw1 != (StanPrzetw1 != 0)) {
        StanPrzetw1 = przetw1;
        przetw1 ? Pulpit.ZapalS(LampaPrzetw1) : Pulpit.ZgasS(LampaPrzetw1);
    }

    if (!Drogi.Puste()) {
        // A train come to stand at its end, or an overlap kept behind one
        // freed, lets go of what other routes wait on: a start given
        // meanwhile (the automatic setting's latch, a start held) is tried
        // again at once, not at the next press.
        const bool kresy = kresy_.Odlicz(*this, dt);
        ZmianaZastrzezen();
        // A point lately thrown that stopped short of its end: the routes
        // that let it move are asked again.
        const bool rzuty = rzuty_.Odlicz(SRK1, dt);
        if (kresy || rzuty) SprawdzPrzebiegi();
    }
    if (TrybPN == 1) KrokPN(dt);

    for (int k = 0; k < LiczbaGrupPociagowych; ++k) {
        std::int32_t& czas = FlagiPrzebiegow.CzasySz[k];
        if (czas <= 0) continue;
        czas = std::max(0, czas - dt);
        if (czas != 0) continue;
        const TGrupaPociagowa& g = GrupyPociagowe[k];
        SRK1.UstawSz(g.Sygnal, false, false, g.WartoscSz);
        Pulpit.LicznikKrok(g.LicznikSz);
    }
}

void Zaleznosci::KrokPN(std::int32_t dt) {
    const bool zajety = std::any_of(PrzebiegiPN.begin(), PrzebiegiPN.end(),
                                    [](const TPrzebieg& p) { return p.Wybrany || p.Aktywny; });
    if (ZajetoscPN == 1 && !zajety) {
        Pulpit.ZgasS(LampaPnZajety);
        Pulpit.ZapalS(LampaPnWolny);
        ZajetoscPN = 0;
    } else if (ZajetoscPN == 0 && zajety) {
        Pulpit.ZgasS(LampaPnWolny);
        Pulpit.ZapalS(LampaPnZajety);
        ZajetoscPN = 1;
    }

    NieprzyjetePN();
    if (ZajetoscPN == 0) WybierzPN();

    if (PauzaPN > 0) PauzaPN = std::max(0, PauzaPN - dt);

    if (PauzaPN == 0) {
        for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
            TPrzebieg& p = PrzebiegiPN[i];
            if (!p.Wybrany && !p.Aktywny) continue;
            p.Wybrany = 0;
            // Its throws are for its own route: a point at another route's
            // end goes over only when that route is one onwards.
            const std::vector<int> dla = AlternatywyTrasyPN(i);
            rzutDla_ = &dla;
            const struct Koniec {
                const std::vector<int>*& r;
                ~Koniec() { r = nullptr; }
            } koniec{rzutDla_};
            if (p.StartPodany != 0 && FlagaPrzebiegu(p.Start) != 1) {
                // The start was given with a flank or overlap point passed
                // over while another route held it: once it is free it is
                // thrown, and the latched start sets the route when its
                // detection comes. A point that lies is not thrown again.
                bool rzucona = false;
                std::string czeka;
                for (const std::string& polecenie : p.Zwrotnice) {
                    if (ZwrotnicaWPolozeniu(polecenie)) continue;
                    if (const std::string powod = NiewykonalnePolecenie(polecenie); !powod.empty()) {
                        if (czeka.empty()) czeka = "czeka na zwrotnicę " + polecenie + ": " + powod;
                        continue;
                    }
                    PrzestawZwrotnicePoNazwie(polecenie);
                    Uslugi.Loguj("PN", Numer(i) + polecenie);
                    rzucona = true;
                    break;
                }
                // Its points lie: then what else keeps its route from setting.
                if (!rzucona && czeka.empty()) czeka = CzegoCzekaTrasa(i);
                if (!rzucona && !czeka.empty()) PowiedzPN(czekaPN_, i, Numer(i) + czeka);
            }
            if (p.StartPodany == 0) {
                bool czeka = false;
                for (std::size_t k = 0; k < p.Zwrotnice.size(); ++k) {
                    const std::string& polecenie = p.Zwrotnice[k];
                    if (ZwrotnicaWPolozeniu(polecenie)) continue;
                    // Its own points first, then its flank points.
                    if (k >= p.Wlasne && czeka) break;
                    const bool mozna = PolecenieWykonalne(polecenie);
                    // A flank point another route holds is not thrown: the
                    // route takes its flank further out, or waits.
                    if (k >= p.Wlasne && !mozna) continue;
                    p.Wybrany = 1;
                    // A point the interlocking will not let move yet (held
                    // by another route, locked, its section occupied) is
                    // waited for: the command is given once it can be. A
                    // later one that may move goes first meanwhile: a point
                    // held where a route's field runs now may be let go
                    // once another has swung that field elsewhere.
                    if (!mozna) {
                        if (!czeka) PowiedzPN(czekaPN_, i, Numer(i) + "czeka na zwrotnicę " + polecenie + ": " +
                                                               NiewykonalnePolecenie(polecenie));
                        czeka = true;
                        continue;
                    }
                    PrzestawZwrotnicePoNazwie(polecenie);
                    Uslugi.Loguj("PN", Numer(i) + polecenie);
                    break;
                }
            }
            if (p.Wybrany == 0 && p.StartPodany == 0) {
                // The start is pressed only when no other route is still throwing points.
                const bool ktorysWybrany = std::any_of(PrzebiegiPN.begin(), PrzebiegiPN.end(),
                                                       [](const TPrzebieg& q) { return q.Wybrany != 0; });
                if (ktorysWybrany) continue;
                TrzymanePrzyciski.push_back({p.Start, 0, 0, 0});
                const int wpis = static_cast<int>(TrzymanePrzyciski.size()) - 1;
                ZatrzaskPN.at(p.Start) = 1;
                p.StartPodany = 1;
                AkcjaWcisniecia(p.Start, wpis);
                TrzymanePrzyciski.erase(TrzymanePrzyciski.begin() + wpis);
                Uslugi.Loguj("PN", Numer(i) + "StSygn");
                PauzaPN = PauzaPoWyborze;
            } else {
                PauzaPN = PauzaPoPoleceniu;
            }
        }
    }

    for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
        TPrzebieg& p = PrzebiegiPN[i];
        if (!p.Aktywny || FlagaPrzebiegu(p.Start) != 1) continue;
        p.Wybrany = p.Aktywny = p.StartPodany = 0;
        ZatrzaskPN.at(p.Start) = 0;
        ZapomnijPN(czekaPN_, i);
        Uslugi.Loguj("PN", Numer(i) + "nastawiono");
    }

    if (PrzyciskWcisniety(PrzyciskPnKasuj)) {
        for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
            TPrzebieg& p = PrzebiegiPN[i];
            if (!p.Wybrany && !p.Aktywny) continue;
            p.Wybrany = p.Aktywny = p.StartPodany = 0;
            ZatrzaskPN.at(p.Start) = 0;
            ZapomnijPN(czekaPN_, i);
            Uslugi.Loguj("PN", Numer(i) + "skasowano");
        }
    }
}

void Zaleznosci::WybierzPN() {
    // While choosing, a start button counts as pressed when the signaller holds it.
    TrybPN = 0;
    // The passes below ask about many buttons, and choosing changes none:
    // what counts as pressed is found once, and with nothing pressed, as on
    // most ticks, nothing can be chosen.
    std::vector<std::int32_t>& wcisniete = wcisnieteRobocze_;
    WcisnietePrzyciski(wcisniete);
    if (wcisniete.empty()) {
        TrybPN = 1;
        return;
    }
    // Asked for every route: a table over the desk's buttons.
    std::array<bool, std::tuple_size_v<decltype(ZatrzaskPN)>> naPulpicie{};
    bool pozaPulpitem = false;
    for (const std::int32_t n : wcisniete) {
        if (n >= 0 && n < static_cast<std::int32_t>(naPulpicie.size())) naPulpicie[static_cast<std::size_t>(n)] = true;
        else pozaPulpitem = true;
    }
    const auto wcisniety = [&](std::int32_t n) {
        if (n >= 0 && n < static_cast<std::int32_t>(naPulpicie.size())) return naPulpicie[static_cast<std::size_t>(n)];
        return pozaPulpitem && std::find(wcisniete.begin(), wcisniete.end(), n) != wcisniete.end();
    };
    // A route that meets one set or locked is taken up all the same: it is
    // shown busy and waits, its start latched, until it can be set or the
    // signaller cancels it.
    const auto wybierz = [&](std::size_t i) {
        TPrzebieg& p = PrzebiegiPN[i];
        p.Wybrany = p.Aktywny = 1;
        PauzaPN = PauzaPoWyborze;
        ZapomnijPN(czekaPN_, i);
        Uslugi.Loguj("PN", Numer(i) + "wybrano");
    };
    const auto trzymane = [&](std::int32_t a, std::int32_t b) { return wcisniety(a) && wcisniety(b); };
    // Selects every route not yet set that runs from one of the given parts.
    const auto wybierzCzesci = [&](std::initializer_list<std::pair<std::int32_t, std::int32_t>> czesci) {
        for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
            const TPrzebieg& p = PrzebiegiPN[i];
            if (FlagaPrzebiegu(p.Start) != 0) continue;
            for (const auto& [s, k] : czesci)
                if (p.Start == s && p.Koniec == k) {
                    wybierz(i);
                    break;
                }
        }
    };

    for (std::size_t i = 0; i < PrzebiegiPN.size() && PauzaPN == 0; ++i) {
        const TPrzebieg& p = PrzebiegiPN[i];
        if (trzymane(p.Start, p.Koniec) && FlagaPrzebiegu(p.Start) == 0) wybierz(i);
    }
    for (const TPrzebiegZlozony& z : PrzebiegiZlozonePN) {
        if (PauzaPN != 0) break;
        if (trzymane(z.Start1, z.Koniec2)) wybierzCzesci({{z.Start1, z.Koniec1}, {z.Start2, z.Koniec2}});
    }
    for (const TPrzebiegZlozony3& z : PrzebiegiZlozonePN3) {
        if (PauzaPN != 0) break;
        if (trzymane(z.Start1, z.Koniec2)) wybierzCzesci({{z.Start1, z.Koniec1}, {z.Start2, z.Koniec2}});
    }
    for (const TPrzebiegZlozony3& z : PrzebiegiZlozonePN3) {
        if (PauzaPN != 0) break;
        if (trzymane(z.Start2, z.Koniec3)) wybierzCzesci({{z.Start2, z.Koniec2}, {z.Start3, z.Koniec3}});
    }
    for (const TPrzebiegZlozony3& z : PrzebiegiZlozonePN3) {
        if (PauzaPN != 0) break;
        if (trzymane(z.Start1, z.Koniec3))
            wybierzCzesci({{z.Start1, z.Koniec1}, {z.Start2, z.Koniec2}, {z.Start3, z.Koniec3}});
    }
    TrybPN = 1;
}

// The train alternatives the PN route i may take: its start's, with no
// point wanted otherwise than its commands give it.
std::vector<int> Zaleznosci::AlternatywyTrasyPN(std::size_t i) const {
    std::vector<int> wynik;
    if (Drogi.Puste() || i >= PrzebiegiPN.size()) return wynik;
    const TPrzebieg& t = PrzebiegiPN[i];
    // The unit positions its commands ask for.
    std::vector<TPunktDrogi> polecenia;
    for (const std::string& p : t.Zwrotnice) {
        if (const TJednostka* j = JednostkaPolecenia(p))
            polecenia.push_back({static_cast<int>(j - Jednostki.data()), p.back() == '+'});
    }
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[a];
        if (d.Manewrowa || GrupyPociagowe[d.Grupa].Start != t.Start) continue;
        bool zgodna = true;
        for (const TPunktDrogi& p : d.Punkty)
            for (const TPunktDrogi& q : polecenia)
                if (p.Jednostka == q.Jednostka && p.Plus != q.Plus) zgodna = false;
        if (zgodna) wynik.push_back(static_cast<int>(a));
    }
    return wynik;
}

void Zaleznosci::DodajBocznePN() {
    for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
        // The flank and overlap points every alternative it may take asks for.
        std::vector<TPunktDrogi> boczne;
        bool pierwsza = true;
        for (int a : AlternatywyTrasyPN(i)) {
            const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
            std::vector<TPunktDrogi> tej;
            for (const TGalazDrogi& g : d.Galezie) {
                tej.insert(tej.end(), g.Boczne.begin(), g.Boczne.end());
                tej.insert(tej.end(), g.Zakladka.begin(), g.Zakladka.end());
            }
            if (pierwsza) boczne = tej;
            else std::erase_if(boczne, [&](const TPunktDrogi& p) { return std::find(tej.begin(), tej.end(), p) == tej.end(); });
            pierwsza = false;
        }
        PrzebiegiPN[i].Wlasne = PrzebiegiPN[i].Zwrotnice.size();
        for (const TPunktDrogi& p : boczne)
            for (const TNazwaJednostki& n : ElementyPolecenPN)
                if (n.Jednostka == p.Jednostka) {
                    PrzebiegiPN[i].Zwrotnice.push_back(std::string(n.Nazwa) + (p.Plus ? "+" : "-"));
                    break;
                }
    }
}

void Zaleznosci::PrzestawZwrotnicePoNazwie(const std::string& polecenie) {
    if (polecenie.size() <= 1) return;
    const bool plus = polecenie.back() == '+';
    std::string nazwa = Male(std::string_view(polecenie).substr(0, polecenie.size() - 1));
    nazwa = nazwa.substr(0, nazwa.find('/'));
    const TJednostka* j = Szukaj(NazwyZwrotnicPN, nazwa);
    const int n = j ? j->Przycisk : -1;
    TrzymanePrzyciski.push_back({n, 0, static_cast<std::uint8_t>(plus ? 0 : 1), 0});
    const int wpis = static_cast<int>(TrzymanePrzyciski.size()) - 1;
    // Twice, so a point still commanded the other way is thrown at once.
    for (int i = 0; i < 2; ++i) plus ? AkcjaWcisniecia(n, wpis) : AkcjaWyciagniecia(n, wpis);
    TrzymanePrzyciski.erase(TrzymanePrzyciski.begin() + wpis);
}

std::string Zaleznosci::NiewykonalnePolecenie(const std::string& polecenie) const {
    const TJednostka* j = JednostkaPolecenia(polecenie);
    const TZwrotnicaPulpitu* z = j ? ZwrotnicaPulpitu(j->Przycisk) : nullptr;
    if (!z) return "nie ma takiej zwrotnicy";
    if (const TOdmowaRzutu o = OdmowaPrzestawienia(*this, *z, polecenie.back() == '+'))
        return o.Powod == TOdmowaRzutu::TPowod::Odcinek ? "jej odcinek jest zajęty" : TekstOdmowy(o);
    // A point whose button the signaller holds is his: the hold would throw
    // it back at its next re-arm, and the two would take turns.
    const auto trzymany = [&](const TTrzymanyPrzycisk& t) { return t.Przycisk == j->Przycisk; };
    if (std::any_of(TrzymanePrzyciski.begin(), TrzymanePrzyciski.end(), trzymany)) return "jej przycisk trzyma dyżurny";
    return "";
}

std::string Zaleznosci::CzegoCzekaTrasa(std::size_t i) const {
    // A point of its still coming over is what every route waits for a
    // moment: nothing to tell.
    for (const std::string& polecenie : PrzebiegiPN[i].Zwrotnice) {
        const TJednostka* u = JednostkaPolecenia(polecenie);
        const int j = u ? static_cast<int>(u - Jednostki.data()) : -1;
        if (const int cel = j >= 0 ? rzuty_.Cel(SRK1, j) : -1; cel >= 0 && !Wykryta(*u, cel == 1)) return "";
    }
    // The first of its routes whose way lies, as the interlocking judges it.
    for (const int a : AlternatywyTrasyPN(i)) {
        if (GalazDrogi(a) < 0) continue;
        const warunki::TAlternatywa& t = WarunkiPrzebiegow.Alternatywy[static_cast<std::size_t>(a)];
        const TPowodDrogi p = warunki::Spelniona(*this, WarunkiPrzebiegow, t) ? PowodDrogi(a)
                                                                               : TPowodDrogi{TPowodDrogi::TPowod::Tablica};
        if (p) return "czeka: " + TekstPowodu(p);
    }
    return "";
}

void Zaleznosci::PowiedzPN(std::vector<std::uint32_t>& powiedziane, std::size_t i, const std::string& linia) {
    const std::uint32_t o = Odcisk(linia);
    if (powiedziane.size() <= i) powiedziane.resize(PrzebiegiPN.size());
    if (powiedziane.at(i) == o) return;
    powiedziane[i] = o;
    Uslugi.Loguj("PN", linia);
}

void Zaleznosci::NieprzyjetePN() {
    if (TrzymanePrzyciski.empty()) {
        std::fill(nieprzyjetePN_.begin(), nieprzyjetePN_.end(), 0);
        return;
    }
    const auto naPulpicie = [&](std::int32_t n) {
        const auto it = std::find_if(TrzymanePrzyciski.rbegin(), TrzymanePrzyciski.rend(), [&](const TTrzymanyPrzycisk& t) {
            return t.Przycisk == n && t.Wyciagniety == 0;
        });
        return it != TrzymanePrzyciski.rend() && (it->Czas <= 0 || it->Wykonany == 1) && Pulpit.Wcisniety(n);
    };
    const auto aktywny = std::find_if(PrzebiegiPN.begin(), PrzebiegiPN.end(),
                                      [](const TPrzebieg& p) { return p.Wybrany || p.Aktywny; });
    for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i) {
        const TPrzebieg& p = PrzebiegiPN[i];
        if (p.Wybrany || p.Aktywny || !naPulpicie(p.Start) || !naPulpicie(p.Koniec)) {
            ZapomnijPN(nieprzyjetePN_, i);
            continue;
        }
        // Asked for by the signaller's own hands, and not to be taken.
        std::string powod;
        if (FlagaPrzebiegu(p.Start) != 0) {
            for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
                if (GrupyPociagowe[g].Start == p.Start) {
                    const std::vector<int> a = AlternatywyGrupyWUzyciu(false, static_cast<int>(g));
                    // Its own route, set a moment ago under the hands still on the buttons.
                    if (!a.empty() && drogi::Jest(AlternatywyTrasyPN(i), a.front())) continue;
                    powod = "od sygnału " + std::string(GrupyPociagowe[g].Nazwa) + " nastawiony jest już przebieg " +
                            (a.empty() ? std::string(GrupyPociagowe[g].Nazwa) : NazwaPrzebiegu(a.front()));
                }
        } else if (ZajetoscPN != 0 && aktywny != PrzebiegiPN.end()) {
            powod = "nastawiany jest przebieg " + std::to_string(aktywny - PrzebiegiPN.begin());
        }
        if (!powod.empty()) PowiedzPN(nieprzyjetePN_, i, Numer(i) + "nie przyjęty: " + powod);
    }
}

bool Zaleznosci::ZwrotnicaWPolozeniu(const std::string& polecenie) const {
    const TJednostka* j = JednostkaPolecenia(polecenie);
    if (!j) return false;
    const bool plus = polecenie.back() == '+';
    // A point already moving is not commanded again.
    for (int i = 0; i < j->Liczba; ++i) {
        const TElementPola& e = j->Elementy[i];
        if (e.rodzaj == TElementPola::Zwrotnica ? SRK1.ZwSterowana(e.n) : SRK1.WkSterowana(e.n)) return true;
    }
    return Wykryta(*j, plus);
}

}  // namespace nemb
