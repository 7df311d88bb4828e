/*
 * Brings the interlocking to its start state and answers small queries on route flags and point
 * detection. Set-up clears the route flags and the automatic setting's state, then builds its
 * requests from the station tables. The paths derived from the layout then extend those requests,
 * so the order of these steps matters.
 */
#include "interlocking/Zaleznosci.h"

#include <sstream>

#include "engine/LookAheadIndex.h"
#include "interlocking/DaneZaleznosci.h"

namespace nemb {

namespace {

// Small lamps of the automatic route setting's panel.
constexpr int LampaPnWl = 200;   // 'pn_wl': the automation is on
constexpr int LampaPnWol = 201;  // 'pn_wol': no PN route selected

// Splits on any run of whitespace: "23+ 24-" gives two commands, an empty text none.
std::vector<std::string> PoleceniaZwrotnic(std::string_view tekst) {
    std::vector<std::string> out;
    std::istringstream s{std::string(tekst)};
    for (std::string p; s >> p;) out.push_back(p);
    return out;
}

}  // namespace

// Defined here because the header only forward-declares TIndeksDrogi, and its unique_ptr needs the
// complete type to delete it.
Zaleznosci::~Zaleznosci() = default;

Zaleznosci::Zaleznosci(TSRK& srk, TPulpit& pulpit, UslugiZaleznosci& uslugi, BlokadyZaleznosci& blokady)
    : SRK1(srk), Pulpit(pulpit), Uslugi(uslugi), Blokady(blokady) {}

void Zaleznosci::InicjujZaleznosci() {
    // The barrier, SKP and ERP5 bytes are left as they are.
    FlagiPrzebiegow = {};
    SRK1.WlaczGrupeNapedow(1);
    SRK1.WlaczGrupeNapedow(2);

    TrybPN = 1;
    ZajetoscPN = 0;
    PauzaPN = 0;
    ZatrzaskPN.fill(0);
    PrzebiegiPN.clear();
    PrzebiegiZlozonePN.clear();
    PrzebiegiZlozonePN3.clear();
    Pulpit.ZapalS(LampaPnWl);
    Pulpit.ZapalS(LampaPnWol);

    for (const TTrasaPN& t : TrasyPN) {
        TPrzebieg p;
        p.Start = t.Start;
        p.Koniec = t.Koniec;
        p.Zwrotnice = PoleceniaZwrotnic(t.Zwrotnice);
        PrzebiegiPN.push_back(std::move(p));
    }
    // Indexed in parallel with PrzebiegiPN, so sized only once that list is full.
    czekaPN_.assign(PrzebiegiPN.size(), 0);
    nieprzyjetePN_.assign(PrzebiegiPN.size(), 0);
    TZlozonePN z = PrzebiegiZlozoneStacji();
    PrzebiegiZlozonePN = std::move(z.Dwuczesciowe);
    PrzebiegiZlozonePN3 = std::move(z.Trzyczesciowe);

    WyprowadzDrogi();
    // Needs both the requests filled above and the paths just derived.
    DodajBocznePN();

    // Emptied first, so a repeated call would not double the items.
    Uslugi.WyczyscUsterki();
    for (const TUrzadzenieStacji& u : UrzadzeniaStacji)
        Uslugi.DodajUsterke(u.Rodzaj, std::string(u.Nazwa), u.Element, u.Partner, u.Flaga);
}

std::uint8_t Zaleznosci::FlagaPrzebiegu(std::int32_t n) const {
    for (int g = 0; g < LiczbaGrupPociagowych; ++g)
        if (GrupyPociagowe[g].Start == n) return FlagiPrzebiegow.Pociagowe[g].Ustawiony;
    return 0;
}

// Not plus does not prove minus: ask for each position separately.
bool Zaleznosci::Wykryty(const TElementPola& e, bool plus) const {
    if (e.rodzaj == TElementPola::Wykolejnica) return plus ? SRK1.WkKontrolaPlus(e.n) : SRK1.WkKontrolaMinus(e.n);
    return plus ? SRK1.ZwKontrolaPlus(e.n) : SRK1.ZwKontrolaMinus(e.n);
}

bool Zaleznosci::Wykryta(const TJednostka& j, bool plus) const { return JednostkaWykryta(SRK1, j, plus); }

}  // namespace nemb
