// The desk button queue: a button acts only after it has been held for its
// hold time, acts again after every re-arm while still held, and its
// release action waits in a queue of its own.
#include <algorithm>
#include <span>

#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

struct TZakres {
    int Od, Do;
};

// Hold times in ms by button, for a press, a pull and the release queue.
struct TCzasyTrzymania {
    std::span<const TZakres> Przyciski;
    std::int32_t Wcisniecie, Wyciagniecie, Zwolnienie;
};

constexpr TZakres StartoweBezTm6D3[] = {{0, 1},     {3, 5},     {21, 23},   {25, 41},   {91, 98}, {101, 101},
                                        {105, 105}, {107, 107}, {113, 120}, {122, 125}, {192, 192}};
constexpr TZakres Tm6D3[] = {{2, 2}, {24, 24}};
constexpr TZakres Zwalniajace[] = {{6, 6}, {11, 19}, {165, 176}, {178, 191}};
constexpr TZakres Blokowe[] = {{60, 60}, {62, 62}, {66, 66}, {133, 135}};

constexpr TCzasyTrzymania CzasyTrzymania[] = {
    {StartoweBezTm6D3, 300, 100, 300},
    {Tm6D3, 100, 100, 100},
    {Zwalniajace, 100, 100, 100},
    {Blokowe, 100, 100, 600},
};
// Points, 'piz', 'kr', Sz buttons, the other line-block buttons, route ends...
constexpr TCzasyTrzymania CzasyInnych = {{}, 300, 300, 300};

const TCzasyTrzymania& Czasy(std::int32_t n) {
    for (const TCzasyTrzymania& c : CzasyTrzymania)
        for (const TZakres& z : c.Przyciski)
            if (n >= z.Od && n <= z.Do) return c;
    return CzasyInnych;
}

// Entries leave a queue by taking its last entry into their place.
void Usun(std::vector<TTrzymanyPrzycisk>& kolejka, std::size_t i) {
    kolejka[i] = kolejka.back();
    kolejka.pop_back();
}

void UsunZwolnienia(std::vector<TTrzymanyPrzycisk>& kolejka, std::int32_t n) {
    for (std::size_t i = kolejka.size(); i-- > 0;)
        if (kolejka[i].Przycisk == n) Usun(kolejka, i);
}

// A button pressed or pulled: a new held entry, or, when the button goes
// from one position to the other without being let go, its last entry,
// held at once and acting again after the hold time.
void Trzymaj(std::vector<TTrzymanyPrzycisk>& kolejka, std::int32_t n, std::int32_t czas, bool wyciagniety) {
    const std::uint8_t w = wyciagniety ? 1 : 0;
    for (auto it = kolejka.rbegin(); it != kolejka.rend(); ++it) {
        if (it->Przycisk != n) continue;
        // The same position reported again (the desk tells its two-position
        // buttons after a state is loaded, and the queue came with the
        // state): the entry stands as it is, its action is not run twice.
        if (it->Wyciagniety == w) return;
        it->Czas = -czas;
        it->Wyciagniety = w;
        it->Wykonany = 0;
        return;
    }
    kolejka.push_back({n, czas, w, 0});
}

// Trzymaj would find n's last entry already in that position: the same
// hold reported again.
bool JuzTrzymany(const std::vector<TTrzymanyPrzycisk>& kolejka, std::int32_t n, bool wyciagniety) {
    for (auto it = kolejka.rbegin(); it != kolejka.rend(); ++it)
        if (it->Przycisk == n) return (it->Wyciagniety != 0) == wyciagniety;
    return false;
}

bool Trzymany(const TTrzymanyPrzycisk& p) { return p.Czas <= 0 || p.Wykonany == 1; }

// The last held entry of n of the kind asked (a pull or a press), or null.
const TTrzymanyPrzycisk* OstatniWpis(const std::vector<TTrzymanyPrzycisk>& kolejka, std::int32_t n,
                                     bool wyciagniety) {
    for (auto it = kolejka.rbegin(); it != kolejka.rend(); ++it)
        if (it->Przycisk == n && (it->Wyciagniety != 0) == wyciagniety) return &*it;
    return nullptr;
}

}  // namespace

std::int32_t Zaleznosci::CzasTrzymaniaPrzycisku(std::int32_t n, bool wyciagniety, bool zwolnienie) const {
    const TCzasyTrzymania& c = Czasy(n);
    return std::max(1, zwolnienie ? c.Zwolnienie : wyciagniety ? c.Wyciagniecie : c.Wcisniecie);
}

void Zaleznosci::PulpitWcisn(int n) {
    if (!JuzTrzymany(TrzymanePrzyciski, n, false)) ZapomnijOdmowy(n);
    Trzymaj(TrzymanePrzyciski, n, CzasTrzymaniaPrzycisku(n, false, false), false);
}

void Zaleznosci::PulpitWyc(int n) {
    if (!JuzTrzymany(TrzymanePrzyciski, n, true)) ZapomnijOdmowy(n);
    Trzymaj(TrzymanePrzyciski, n, CzasTrzymaniaPrzycisku(n, true, false), true);
}

void Zaleznosci::PulpitZwoln(int n) {
    ZapomnijOdmowy(n);
    bool dosc = false;
    for (std::size_t i = TrzymanePrzyciski.size(); i-- > 0;) {
        if (TrzymanePrzyciski[i].Przycisk != n) continue;
        if (Trzymany(TrzymanePrzyciski[i])) dosc = true;
        Usun(TrzymanePrzyciski, i);
    }
    // Let go before its hold time ran out, a button leaves nothing behind.
    if (dosc) ZwolnionePrzyciski.push_back({n, CzasTrzymaniaPrzycisku(n, false, true), 0, 0});
}

bool Zaleznosci::PrzyciskWcisniety(std::int32_t n) const {
    const TTrzymanyPrzycisk* p = OstatniWpis(TrzymanePrzyciski, n, false);
    const bool trzymany = p && Trzymany(*p);
    // While the automation is on, a start counts as pressed only through its latch.
    if (JestPrzyciskiemStartu(n)) {
        if (TrybPN == 0 && trzymany && Pulpit.Wcisniety(n)) return true;
        return n >= 0 && n < static_cast<std::int32_t>(ZatrzaskPN.size()) && ZatrzaskPN[n] != 0;
    }
    return trzymany && Pulpit.Wcisniety(n);
}

void Zaleznosci::WcisnietePrzyciski(std::vector<std::int32_t>& wynik) const {
    wynik.clear();
    const auto dodaj = [&](std::int32_t n) {
        if (PrzyciskWcisniety(n) && std::find(wynik.begin(), wynik.end(), n) == wynik.end()) wynik.push_back(n);
    };
    for (const TTrzymanyPrzycisk& p : TrzymanePrzyciski)
        if (p.Wyciagniety == 0) dodaj(p.Przycisk);
    for (std::size_t n = 0; n < ZatrzaskPN.size(); ++n)
        if (ZatrzaskPN[n] != 0) dodaj(static_cast<std::int32_t>(n));
}

bool Zaleznosci::PrzyciskWyciagniety(std::int32_t n) const {
    const TTrzymanyPrzycisk* p = OstatniWpis(TrzymanePrzyciski, n, true);
    return p && Trzymany(*p) && Pulpit.Wyciagniety(n);
}

void Zaleznosci::PonowTrzymanePrzyciski(std::int32_t n) {
    for (TTrzymanyPrzycisk& p : TrzymanePrzyciski) {
        if ((n != -1 && p.Przycisk != n) || p.Czas > 0) continue;
        if (p.Wyciagniety) {
            if (Pulpit.Wyciagniety(p.Przycisk)) p.Czas = -CzasTrzymaniaPrzycisku(p.Przycisk, true, false);
        } else if (Pulpit.Wcisniety(p.Przycisk)) {
            p.Czas = -CzasTrzymaniaPrzycisku(p.Przycisk, false, false);
        }
    }
}

void Zaleznosci::LogujOdmowe(std::int32_t n, bool wyciagniety, const std::string& linia) {
    for (const TOdmowa& o : odmowy_)
        if (o.Przycisk == n && o.Wyciagniety == wyciagniety && o.Linia == linia) return;
    odmowy_.push_back({n, wyciagniety, linia});
    Uslugi.Loguj("PN", linia);
}

void Zaleznosci::ZapomnijOdmowy(std::int32_t n) {
    std::erase_if(odmowy_, [&](const TOdmowa& o) { return o.Przycisk == n; });
}

void Zaleznosci::StarzejTrzymane(std::int32_t dt) {
    const std::size_t liczba = TrzymanePrzyciski.size();
    // An action may change the queue: every entry is read afresh by index.
    for (std::size_t i = 0; i < liczba && i < TrzymanePrzyciski.size(); ++i) {
        TTrzymanyPrzycisk& p = TrzymanePrzyciski[i];
        if (p.Czas == 0) continue;
        p.Czas = p.Czas > 0 ? std::max(0, p.Czas - dt) : std::min(0, p.Czas + dt);
        if (p.Czas != 0) continue;
        const std::int32_t n = p.Przycisk;
        const bool wyciagniety = p.Wyciagniety != 0;
        // A press or pull that acts cancels the button's pending release action.
        UsunZwolnienia(ZwolnionePrzyciski, n);
        const std::int32_t wpis = static_cast<std::int32_t>(i);
        if (wyciagniety)
            AkcjaWyciagniecia(n, wpis);
        else
            AkcjaWcisniecia(n, wpis);
    }
}

void Zaleznosci::StarzejZwolnione(std::int32_t dt) {
    for (std::size_t i = ZwolnionePrzyciski.size(); i-- > 0;) {
        if (i >= ZwolnionePrzyciski.size()) continue;  // an action took entries away
        TTrzymanyPrzycisk& p = ZwolnionePrzyciski[i];
        if (p.Czas <= 0) continue;
        p.Czas = std::max(0, p.Czas - dt);
        if (p.Czas != 0) continue;
        // Out of the queue before its action runs, so the action finds the queue whole.
        const std::int32_t n = p.Przycisk;
        Usun(ZwolnionePrzyciski, i);
        AkcjaZwolnienia(n);
    }
}

}  // namespace nemb
