/*
 * Breaks, queries and repairs the registered devices and mirrors their state into four lists. A
 * command names a list and a row, element() turns them into a registry item, uszkodz() or napraw()
 * acts on the device by its kind, and OdswiezUsterki() then rereads the flags, so the lists are
 * only a copy. Reports pass through ZglosUsterke() into KolejkaMontera, which monter() works off
 * one at a time. KrokUsterek() drives both the random faults and monter(). OdliczanieMontera falls
 * while reports wait and grows while the queue is empty.
 */
#include "shell/KontrolaUsterek.h"

#include <algorithm>
#include <cmath>

#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "line/Blc.h"
#include "line/Ssp.h"
#include "shell/FaultChances.h"
#include "shell/Notices.h"
#include "shell/UserInterface.h"

namespace nemb {

namespace {

// A colon anywhere in the name makes a row a heading, so a device whose name holds one would show
// no state and never be drawn by LosowaUsterka().
bool Naglowek(const std::string& nazwa) { return nazwa.find(':') != std::string::npos; }

// Whether a registry kind belongs to a list when a row is looked up: headings
// (kind 0) sit in list 4 but are never found.
bool RodzajListy(std::int32_t rodzaj, int lista) {
    switch (lista) {
        case 1: return rodzaj == 1 || rodzaj == 2;
        case 2: return rodzaj == 3;
        case 3: return rodzaj == 4;
        case 4: return rodzaj >= 5;
        default: return false;
    }
}

}  // namespace

// Must agree with the list choice in TRejestrUsterek::DodajUsterke(), since Indeks is a row of
// that list. Kind 9 has no row; kind 0, the headings, falls through to list 4.
int ListaRodzaju(std::int32_t rodzaj) {
    if (rodzaj == 9) return -1;
    if (rodzaj == 1 || rodzaj == 2) return 1;
    if (rodzaj == 3) return 2;
    if (rodzaj == 4) return 3;
    return 4;
}

// The first set flag wins, so a row that is both faulty and without its fuse reads "usterka". A
// row out of range gives an empty word and no alarm.
std::string StanWiersza(const TListaUSRK& l, int wiersz, bool& alarm) {
    alarm = false;
    if (wiersz < 0 || wiersz >= static_cast<int>(l.Nazwy.size())) return "";
    const std::string& nazwa = l.Nazwy[wiersz];
    if (Naglowek(nazwa)) return "";
    // A flag vector shorter than Nazwy counts as clear instead of being read past its end.
    auto flaga = [&](const std::vector<bool>& v) { return wiersz < static_cast<int>(v.size()) && v[wiersz]; };
    alarm = true;
    if (flaga(l.Usterka)) return "usterka";
    if (flaga(l.Symulacja)) return "symulacja";
    if (flaga(l.Bezpiecznik)) return "bezp. n.";
    alarm = false;
    // The healthy word follows the gender of the name. The test for " tor " needs both spaces, so
    // a name that begins with "tor " still gets "sprawny".
    if (nazwa == "sterowanie" || nazwa == "zasilanie") return "sprawne";
    if (nazwa.find(" tor ") != std::string::npos) return "sprawna";
    return "sprawny";
}

// The references and pointers are kept, not owned, and must outlive this object. The switch for
// immediate repair is held by reference, so a change of the setting takes effect at the next
// report. Pointers are used after a check of the index alone, so each registered line block or
// crossing needs a non-null one.
KontrolaUsterek::KontrolaUsterek(TRejestrUsterek& rejestr, TSRK& srk, TPulpit& pulpit, std::array<TBLC*, 3> blokady,
                                 std::array<TSSP*, 2> przejazdy, Random& los, SzanseUsterek& szanse,
                                 TKolejkaKomunikatow& komunikaty, const bool& bezzwloczneUsuwanie)
    : rejestr_(rejestr),
      srk_(srk),
      pulpit_(pulpit),
      blokady_(blokady),
      przejazdy_(przejazdy),
      los_(los),
      szanse_(szanse),
      komunikaty_(komunikaty),
      bezzwloczne_(bezzwloczneUsuwanie) {}

void KontrolaUsterek::UtworzListy() {
    // The order fixes the list numbers: index 0 here is list 1, and so on up to 3 for list 4.
    const std::array<const std::vector<std::string>*, 4> nazwy{&rejestr_.Zwrotnice, &rejestr_.Obwody,
                                                               &rejestr_.Sygnaly, &rejestr_.Inne};
    for (int k = 0; k < 4; ++k) {
        TListaUSRK& l = Listy[k];
        l.Nazwy = *nazwy[k];
        l.Usterka.assign(l.Nazwy.size(), false);
        l.Symulacja.assign(l.Nazwy.size(), false);
        l.Bezpiecznik.assign(l.Nazwy.size(), false);
        l.Wybrany = 0;
    }
    TListaUSRK& inne = Listy[3];
    // Skips leading headings but stops at the last row even if that is one too. The cast to int
    // matters for an empty list: the bound is then -1 and the selection stays 0, where an unsigned
    // size would wrap around.
    while (inne.Wybrany < static_cast<int>(inne.Nazwy.size()) - 1 && Naglowek(inne.Nazwy[inne.Wybrany]))
        ++inne.Wybrany;
    ++Zmiany;
}

// The pointer leads into rejestr_.Elementy and is good only until that vector changes, so callers
// use it at once.
const TUrzadzenieUst* KontrolaUsterek::element(int lista, int wiersz) const {
    if (lista == -1) {
        if (wiersz < 0 || wiersz >= static_cast<int>(rejestr_.Elementy.size())) return nullptr;
        return &rejestr_.Elementy[wiersz];
    }
    const TUrzadzenieUst* wynik = nullptr;
    for (const TUrzadzenieUst& u : rejestr_.Elementy)
        if (RodzajListy(u.Rodzaj, lista) && u.Indeks == wiersz) wynik = &u;
    return wynik;
}

// uszkodz(), napraw() and uszkodzony() switch over the same kinds and must stay in step: a kind
// that can be broken but not queried would never show as faulty. Kinds without a case, such as 6
// and 9, are left alone.
void KontrolaUsterek::uszkodz(const TUrzadzenieUst& u) {
    const int n = u.Element;
    switch (u.Rodzaj) {
        case 1: {
            // Draw 0 breaks the drive, 1 and 2 call ZwUszkodz1, and higher draws call ZwUszkodz2.
            const int r = los_.next(5);
            if (r == 0) srk_.ZwUszkodzNaped(n);
            else if (r <= 2) srk_.ZwUszkodz1(n);
            else srk_.ZwUszkodz2(n);
            break;
        }
        case 2:
            if (los_.next(2) == 0) srk_.WkUszkodz1(n);
            else srk_.WkUszkodz2(n);
            break;
        case 3:
            if (los_.next(3) == 0) srk_.ItUszkodzZaklocenie(n);
            else srk_.ItUszkodzZajety(n);
            break;
        case 4:
        case 13: srk_.UszkodzZarowke(n, -1); break;
        case 5:
            if (n == 0) pulpit_.LosowaUsterka();
            break;
        case 7:
            if (n >= 0 && n < 3) blokady_[n]->Uszkodz();
            break;
        case 8:
            if (n >= 0 && n < 2) przejazdy_[n]->UstawUsterke();
            break;
        case 10:
            if (los_.next(2) == 0) srk_.UstawUsterkeEON1(n, true);
            else srk_.UstawUsterkeEON2(n, true);
            break;
        case 11: srk_.UszkodzSD(n, -1); break;
        case 12:
            if (los_.next(2) == 0) srk_.UszkodzRg1(n);
            else srk_.UszkodzRg2(n);
            break;
        default: break;
    }
}

void KontrolaUsterek::napraw(const TUrzadzenieUst& u) {
    const int n = u.Element;
    switch (u.Rodzaj) {
        // The draw in uszkodz() is not remembered, so a repair clears each variant that it could
        // have caused.
        case 1:
            srk_.ZwNaprawNaped(n);
            srk_.ZwNaprawUsterki(n);
            break;
        case 2: srk_.WkNaprawUsterki(n); break;
        case 3: srk_.ItNapraw(n); break;
        case 4:
        case 13: srk_.NaprawSygnal(n); break;
        case 5:
            if (n == 0) pulpit_.NaprawWszystko();
            break;
        case 7:
            if (n >= 0 && n < 3) {
                // Repair comes first, then the reset; crossings below follow the same order.
                blokady_[n]->Napraw();
                blokady_[n]->Resetuj();
            }
            break;
        case 8:
            if (n >= 0 && n < 2) {
                przejazdy_[n]->KasujUsterke();
                przejazdy_[n]->Zeruj();
            }
            break;
        case 10:
            srk_.UstawUsterkeEON1(n, false);
            srk_.UstawUsterkeEON2(n, false);
            break;
        case 11: srk_.NaprawSD(n); break;
        case 12: srk_.NaprawRg(n); break;
        default: break;
    }
}

bool KontrolaUsterek::uszkodzony(const TUrzadzenieUst& u) const {
    const int n = u.Element;
    switch (u.Rodzaj) {
        case 1: return srk_.ZwNapedUszkodzony(n) || srk_.ZwUsterka(n) || srk_.ZwUsterka12(n);
        case 2: return srk_.WkUsterka(n) || srk_.WkUsterka12(n);
        case 3: return srk_.ItUsterka(n);
        case 4:
        case 13: return srk_.SygnalUszkodzony(n);
        case 5: return n == 0 && pulpit_.JestUsterka();
        case 7: return n >= 0 && n < 3 && blokady_[n]->Uszkodzona();
        case 8: return n >= 0 && n < 2 && przejazdy_[n]->Usterka();
        case 10: return srk_.UsterkaEON1(n) || srk_.UsterkaEON2(n);
        case 11: return srk_.UsterkaSDA(n) || srk_.UsterkaSDB(n);
        case 12: return srk_.UsterkaRg(n);
        default: return false;
    }
}

void KontrolaUsterek::OdswiezUsterki() {
    // The lists follow the registry, which start-up fills before the first refresh.
    if (Listy[0].Nazwy.size() != rejestr_.Zwrotnice.size() || Listy[1].Nazwy.size() != rejestr_.Obwody.size() ||
        Listy[2].Nazwy.size() != rejestr_.Sygnaly.size() || Listy[3].Nazwy.size() != rejestr_.Inne.size())
        UtworzListy();
    // Items without a row are passed over: kind 9 has no list, and an index beyond the flags is
    // skipped. Fuse and simulation flags are read from the device as well, so a change made
    // elsewhere shows up here.
    for (const TUrzadzenieUst& u : rejestr_.Elementy) {
        const int lista = ListaRodzaju(u.Rodzaj);
        if (lista < 0 || u.Indeks < 0) continue;
        TListaUSRK& l = Listy[lista - 1];
        if (u.Indeks >= static_cast<int>(l.Usterka.size())) continue;
        l.Usterka[u.Indeks] = uszkodzony(u);
        if (u.Rodzaj == 1) l.Bezpiecznik[u.Indeks] = !srk_.ZwZasilona(u.Element);
        if (u.Rodzaj == 2) l.Bezpiecznik[u.Indeks] = !srk_.WkZasilona(u.Element);
        if (u.Rodzaj == 3) l.Symulacja[u.Indeks] = srk_.ItZajetyWymuszony(u.Element);
    }
    ++Zmiany;
}

void KontrolaUsterek::zasilanie(std::int32_t n, bool wk, bool wlacz) {
    if (wk) {
        if (wlacz) srk_.WkZasil(n);
        else srk_.WkStop(n);
    } else {
        if (wlacz) srk_.ZwZasil(n);
        else srk_.ZwStop(n);
    }
}

// A row may stand for two devices that share a fuse. Partner is the second one, -1 meaning none,
// and Flaga tells which of the two power interfaces it belongs to; both are switched together.
void KontrolaUsterek::UstawBezpiecznik(int wiersz, bool wylaczony) {
    const TUrzadzenieUst* u = element(1, wiersz);
    if (!u) return;
    zasilanie(u->Element, u->Rodzaj == 2, !wylaczony);
    if (u->Partner != -1) zasilanie(u->Partner, u->Flaga != 0, !wylaczony);
    OdswiezUsterki();
}

void KontrolaUsterek::SymulujZajetosc(int wiersz, bool zajmij) {
    const TUrzadzenieUst* u = element(2, wiersz);
    if (!u) return;
    srk_.ItZajmij(u->Element, zajmij);
    OdswiezUsterki();
}

// With list -1 the row is an index into the registry itself, which is how KrokUsterek() reaches a
// device directly.
void KontrolaUsterek::WywolajUsterke(int lista, int wiersz) {
    const TUrzadzenieUst* u = element(lista, wiersz);
    if (!u) return;
    uszkodz(*u);
    OdswiezUsterki();
}

void KontrolaUsterek::NaprawUsterke(int lista, int wiersz) {
    const TUrzadzenieUst* u = element(lista, wiersz);
    if (!u) return;
    napraw(*u);
    OdswiezUsterki();
}

void KontrolaUsterek::komunikat(const std::string& tytul, const std::string& tekst) { komunikaty_.Dodaj(tytul, tekst); }

void KontrolaUsterek::ZglosUsterke(int lista, int wiersz) {
    // In immediate mode the queue is bypassed, and the desk is sealed again straight after the
    // repair.
    if (bezzwloczne_) {
        NaprawUsterke(lista, wiersz);
        pulpit_.ZaplombujWszystko();
        return;
    }
    const TZgloszenieUsterki z{lista, wiersz};
    // A row already waiting is not queued twice, so repeated reports neither add work nor show
    // another notice.
    for (const TZgloszenieUsterki& k : KolejkaMontera)
        if (k == z) return;
    if (lista < 1 || lista > 4) return;
    const TListaUSRK& l = Listy[lista - 1];
    if (wiersz < 0 || wiersz >= static_cast<int>(l.Usterka.size()) || !l.Usterka[wiersz]) return;
    // A copy, because a repair refreshes the lists and may rebuild the names.
    const std::string nazwa = l.Nazwy[wiersz];
    if (nazwa.empty()) return;
    if (nazwa == "pulpit") {
        // The signaller changes the desk's bulbs himself.
        NaprawUsterke(lista, wiersz);
        komunikat("Usterki", "Wymieniono żarówkę w pulpicie.");
        return;
    }
    KolejkaMontera.push_back(z);
    // A check comes about once a second, so 600 of them make ten minutes, rounded up to whole
    // tens: 5000 gives 8.33, then 9, so 90 minutes.
    const int minuty = 10 * static_cast<int>(std::ceil(OdliczanieMontera / 600.0));
    komunikat("Usterki", "Zgłoszono usterkę: " + nazwa + ". Przybliżony czas usunięcia usterki: " +
                             std::to_string(minuty) + " min.");
}

void KontrolaUsterek::NaprawWszystkie() {
    for (int lista : {1, 4, 2, 3}) {
        // Repairs at once may change the flags under the loop: read them anew.
        for (std::size_t w = 0; w < Listy[lista - 1].Usterka.size(); ++w)
            if (Listy[lista - 1].Usterka[w]) ZglosUsterke(lista, static_cast<int>(w));
    }
}

// An empty list ends the attempt. Ten draws bound the search, so a list made up of headings cannot
// hang it; the call may therefore break nothing.
void KontrolaUsterek::LosowaUsterka() {
    const int lista = los_.next(4) + 1;
    const TListaUSRK& l = Listy[lista - 1];
    const int wierszy = static_cast<int>(l.Nazwy.size());
    if (wierszy == 0) return;
    for (int proba = 0; proba < 10; ++proba) {
        const int wiersz = los_.next(wierszy);
        if (!Naglowek(l.Nazwy[wiersz])) {
            WywolajUsterke(lista, wiersz);
            return;
        }
    }
}

void KontrolaUsterek::Generujlosowusterk1Click(UserInterface& ui) {
    if (ui.confirm("Potwierdzenie", "Wygenerować losową usterkę?")) LosowaUsterka();
}

// Needs a non-empty queue, which KrokUsterek() checks, since front() is read as soon as the
// counter reaches 0.
void KontrolaUsterek::monter() {
    OdliczanieMontera = std::max(0, OdliczanieMontera - 1);
    if (OdliczanieMontera != 0) return;
    const TZgloszenieUsterki z = KolejkaMontera.front();
    // A fault repaired meanwhile is dropped without a word.
    if (z.Lista >= 1 && z.Lista <= 4) {
        const TListaUSRK& l = Listy[z.Lista - 1];
        if (z.Wiersz >= 0 && z.Wiersz < static_cast<int>(l.Usterka.size()) && l.Usterka[z.Wiersz]) {
            const std::string nazwa = l.Nazwy[z.Wiersz];
            NaprawUsterke(z.Lista, z.Wiersz);
            komunikat("Monter USRK", "Usunięto usterkę: " + nazwa);
        }
    }
    KolejkaMontera.erase(KolejkaMontera.begin());
    // The next report waits at least 120 checks. Once the queue is empty, the countdown to sealing
    // the desk starts.
    OdliczanieMontera = los_.next(240) + 120;
    if (KolejkaMontera.empty()) OdliczaniePlomb = los_.next(120) + 120;
}

void KontrolaUsterek::KrokUsterek(int dt, double czas) {
    // Time beyond zero is dropped: with 200 ms left, a step of 1000 ms runs one check and carries
    // nothing over.
    OdliczanieUsterek = std::max(0, OdliczanieUsterek - dt);
    if (OdliczanieUsterek != 0) return;
    OdliczanieUsterek = los_.next(1000) + 500;

    for (std::size_t i = 0; i < rejestr_.Elementy.size(); ++i) {
        const std::int32_t rodzaj = rejestr_.Elementy[i].Rodzaj;
        bool usterka = false;
        // Only kinds 8, 7 and 3 break by themselves here, each with its own chance per check.
        if (rodzaj == 8) usterka = szanse_.LosujZdarzenie(1.25e-6f);
        else if (rodzaj == 7) usterka = szanse_.LosujZdarzenie(1.0f / 1200000.0f);
        else if (rodzaj == 3) usterka = szanse_.LosujZdarzenie(5e-8f);
        if (usterka) WywolajUsterke(-1, static_cast<int>(i));
    }

    if (!KolejkaMontera.empty()) {
        // While reports wait, the return below holds back both the sealing countdown and the idle
        // growth of the counter.
        monter();
        return;
    }
    const double pora = czas - std::floor(czas);
    const bool dzien = pora > 0.3 && pora < 0.625;  // 07:12 to 15:00
    ++OdliczanieMontera;
    if (OdliczaniePlomb > 0) {
        --OdliczaniePlomb;
        if (OdliczaniePlomb == 0 && pulpit_.ZaplombujWszystko())
            komunikat("Monter USRK", "Założono plomby na pulpicie.");
    }
    if (dzien) {
        // Keeps the wait for a future report near 2000 checks by day and 5500 otherwise. The
        // random cut varies it: a daytime 2001 drops to no less than 1501.
        if (OdliczanieMontera > 2000) OdliczanieMontera -= los_.next(500);
    } else if (OdliczanieMontera > 5500) {
        OdliczanieMontera -= los_.next(2000);
    }
}

}  // namespace nemb
