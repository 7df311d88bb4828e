// Track circuits, EON detectors and trackside sensors.
#include <algorithm>

#include "engine/Srk.h"

namespace nemb {

namespace {

// A circuit is held occupied (forced, faulty or flickering) by this offset on
// top of its axle count; at most one offset at a time.
constexpr std::uint16_t Trzymanie = 10000;

// Checked lookup: a number outside the table gives null, which the callers turn into no action or
// a false answer.
TTrackCircuit* Obwod(std::vector<TTrackCircuit>& t, int n) {
    return (n >= 0 && n < static_cast<int>(t.size())) ? &t[n] : nullptr;
}
const TTrackCircuit* Obwod(const std::vector<TTrackCircuit>& t, int n) {
    return (n >= 0 && n < static_cast<int>(t.size())) ? &t[n] : nullptr;
}
const TEon* Eon(const std::vector<TEon>& t, int n) {
    return (n >= 0 && n < static_cast<int>(t.size())) ? &t[n] : nullptr;
}

}  // namespace

// Wolny remembers the last reported state, and the event fires only when the count disagrees with
// it. Code that takes LicznikOsi to or from zero has to call this afterwards. Wolny is updated
// before the handler runs, so a nested call does not report the same change twice.
void TSRK::AktualizujIt(int n) {
    TTrackCircuit* o = Obwod(Obwody, n);
    if (!o) return;
    if (o->Wolny && o->LicznikOsi != 0) {
        o->Wolny = false;
        if (OnZmianaIt) OnZmianaIt(n, false);
    } else if (!o->Wolny && o->LicznikOsi == 0) {
        o->Wolny = true;
        if (OnZmianaIt) OnZmianaIt(n, true);
    }
}

// Reads the count and not Wolny, so it is right even before AktualizujIt has run. An unknown
// circuit is reported as not free.
bool TSRK::ItWolny(int n) const {
    const TTrackCircuit* o = Obwod(Obwody, n);
    return o && o->LicznikOsi == 0;
}

// Adds the holding offset unless one is in place; only a circuit that was
// empty changes its free state.
static bool DodajTrzymanie(TTrackCircuit& o) {
    // The count itself shows whether the hold is on, which requires real axle counts to stay below
    // 10000. From 0 it goes to 10000 and returns true; from 3 it goes to 10003 and returns false,
    // as the circuit was occupied already.
    if (o.LicznikOsi >= Trzymanie) return false;
    o.LicznikOsi = static_cast<std::uint16_t>(o.LicznikOsi + Trzymanie);
    return o.LicznikOsi == Trzymanie;
}

// Mirror of DodajTrzymanie: 10000 drops to 0 and returns true, 10003 drops to 3 and returns false
// because axles remain, and a count without the hold is left alone.
static bool ZdejmijTrzymanie(TTrackCircuit& o) {
    if (o.LicznikOsi < Trzymanie) return false;
    o.LicznikOsi = static_cast<std::uint16_t>(o.LicznikOsi - Trzymanie);
    return o.LicznikOsi == 0;
}

void TSRK::ItZajmij(int n, bool zajmij) {
    TTrackCircuit* o = Obwod(Obwody, n);
    if (!o) return;
    if (zajmij) {
        if (DodajTrzymanie(*o)) AktualizujIt(n);
    } else if (!o->StaleZajety && o->Migotanie == 0) {
        // A fault keeps holding the circuit; the flicker removes its own hold.
        if (ZdejmijTrzymanie(*o)) AktualizujIt(n);
    }
    // Stored even when the hold was not touched, because KrokMigotanieIt and ItNapraw read it to
    // decide whether the hold must stay.
    o->Wymuszony = zajmij;
}

bool TSRK::ItZajetyWymuszony(int n) const {
    const TTrackCircuit* o = Obwod(Obwody, n);
    return o && o->Wymuszony;
}

void TSRK::ItUszkodzZajety(int n) {
    TTrackCircuit* o = Obwod(Obwody, n);
    if (!o) return;
    if (DodajTrzymanie(*o)) AktualizujIt(n);
    o->StaleZajety = true;
}

void TSRK::ItUszkodzZaklocenie(int n) {
    TTrackCircuit* o = Obwod(Obwody, n);
    if (!o) return;
    o->Migotanie = 1;  // starts in the next sub-step
    o->Jednorazowe = false;
}

bool TSRK::ItUsterka(int n) const {
    const TTrackCircuit* o = Obwod(Obwody, n);
    return o && (o->Migotanie != 0 || o->StaleZajety);
}

void TSRK::ItNapraw(int n) {
    TTrackCircuit* o = Obwod(Obwody, n);
    if (!o) return;
    // The faults are cleared before AktualizujIt can raise its event, so a handler that asks
    // ItUsterka already gets false.
    o->Migotanie = 0;
    o->Jednorazowe = false;
    o->StaleZajety = false;
    // With the faults gone, Wymuszony alone decides. A forced circuit caught in the free phase of
    // a flicker gets its hold back; one that is not forced loses it.
    bool zmiana = o->Wymuszony ? DodajTrzymanie(*o) : ZdejmijTrzymanie(*o);
    if (zmiana) AktualizujIt(n);
}

bool TSRK::EONWolny1(int n) const {
    const TEon* e = Eon(Eony, n);
    return e && e->Wolny1;
}

bool TSRK::EONWolny2(int n) const {
    const TEon* e = Eon(Eony, n);
    return e && e->Wolny2;
}

std::string TSRK::NumerPociaguEON(int n) const {
    const TEon* e = Eon(Eony, n);
    return e ? e->NumerPociagu : std::string();
}

void TSRK::UstawUsterkeEON1(int n, bool u) {
    if (n >= 0 && n < static_cast<int>(Eony.size())) Eony[n].Usterka1 = u;
}

void TSRK::UstawUsterkeEON2(int n, bool u) {
    if (n >= 0 && n < static_cast<int>(Eony.size())) Eony[n].Usterka2 = u;
}

bool TSRK::UsterkaEON1(int n) const {
    const TEon* e = Eon(Eony, n);
    return e && e->Usterka1;
}

bool TSRK::UsterkaEON2(int n) const {
    const TEon* e = Eon(Eony, n);
    return e && e->Usterka2;
}

void TSRK::AktualizujEON() {
    // Every axle once instead of every axle for every EON: filed by track,
    // each EON learns its halves and the train of the last axle met.
    auto policz = [this] {
        std::size_t tory = 0;
        // One more than the highest track with an EON, so the table of list heads is no longer
        // than needed.
        for (const TEon& e : Eony) tory = std::max<std::size_t>(tory, e.Tor + 1u);
        eonyToru_.assign(tory, -1);
        eonyDalej_.assign(Eony.size(), -1);
        stanEonow_.assign(Eony.size(), {false, false, -1});
        // Filing from the last EON to the first leaves each track's chain in ascending order. With
        // EONs 0 and 2 on track 5, the head of 5 becomes 2 and then 0, and the chain reads 0, 2,
        // -1.
        for (std::size_t n = Eony.size(); n-- > 0;) {
            eonyDalej_[n] = eonyToru_[Eony[n].Tor];
            eonyToru_[Eony[n].Tor] = static_cast<std::int32_t>(n);
        }
        for (std::size_t i = 0; i < Pociagi.size(); ++i) {
            for (const TAxle& os : Pociagi[i].Osie) {
                // Tracks past the table hold no EON; the check also keeps the index below within
                // eonyToru_.
                if (!os.NaTorze() || os.Element >= tory) continue;
                for (std::int32_t n = eonyToru_[os.Element]; n >= 0; n = eonyDalej_[n]) {
                    // An axle at exactly 0.5 occupies the second half. Later trains overwrite
                    // pociag, so with two trains on the track the one further on in Pociagi gives
                    // its number.
                    TStanEon& s = stanEonow_[static_cast<std::size_t>(n)];
                    (os.T < 0.5f ? s.zajety1 : s.zajety2) = true;
                    s.pociag = static_cast<std::int32_t>(i);
                }
            }
        }
    };
    policz();
    for (std::size_t n = 0; n < Eony.size(); ++n) {
        TEon& e = Eony[n];
        const TStanEon& s = stanEonow_[n];
        // The old states are kept for the event, which hands over both the old and the new pair.
        const bool pw1 = e.Wolny1;
        const bool pw2 = e.Wolny2;
        e.Wolny1 = !e.Usterka1 && !s.zajety1;
        e.Wolny2 = !e.Usterka2 && !s.zajety2;
        if (s.pociag < 0)
            e.NumerPociagu.clear();
        else
            e.NumerPociagu = Pociagi[static_cast<std::size_t>(s.pociag)].Numer;
        if ((e.Wolny1 != pw1 || e.Wolny2 != pw2) && OnZmianaEON) {
            OnZmianaEON(static_cast<int>(n), pw1, pw2, e.Wolny1, e.Wolny2);
            // The handler may have moved trains or changed the EONs: the
            // ones after see the world as it left it.
            policz();
        }
    }
}

// Bits are numbered from 1. For mask 6 and k = 3, 6 % 8 = 6 is at least 4, so the bit is set; for
// k = 1, 6 % 2 = 0 is below 1, so it is not. The 64-bit arithmetic is needed for k = 32, where the
// modulus is 2^32.
bool TSRK::BitUstawiony(std::uint32_t maska, std::uint8_t k) {
    if (k == 0) return true;
    if (k > 32) return false;
    const std::uint64_t m = maska;
    return (m % (std::uint64_t{1} << k)) >= (std::uint64_t{1} << (k - 1));
}

void TSRK::UstawBit(std::uint32_t& maska, std::uint8_t k) {
    // The bit is added, so it must be clear first or the sum would carry into the next one. For k
    // = 0 the test is already true, which avoids a shift by -1.
    if (!BitUstawiony(maska, k) && k <= 32) maska += std::uint32_t{1} << (k - 1);
}

void TSRK::ZerujBit(std::uint32_t& maska, std::uint8_t k) {
    // Bit 0 counts as always set but weighs nothing (2^-1 taken to the
    // nearest integer, halves to even, is 0).
    if (BitUstawiony(maska, k) && k >= 1) maska -= std::uint32_t{1} << (k - 1);
}

void TSRK::KrokHamulce(int) {
    for (std::size_t n = 0; n < Hamulce.size(); ++n) {
        TBrake& h = Hamulce[n];
        // Zero stands for no reading. A speed is reported once and then reset, whether or not a
        // handler is set; 36 is reported as about 10.
        if (h.Predkosc == 0.0f) continue;
        if (OnRadarHam) OnRadarHam(static_cast<int>(n), 0.278f * h.Predkosc);
        h.Predkosc = 0.0f;
    }
}

void TSRK::KrokRadary(int) {
    for (std::size_t n = 0; n < Radary.size(); ++n) {
        TRadar& r = Radary[n];
        if (r.Predkosc == 0.0f) continue;
        if (OnRadar) OnRadar(static_cast<int>(n), 0.278f * r.Predkosc);
        r.Predkosc = 0.0f;
    }
}

void TSRK::KrokCzujnikiZajetosci(int) {
    if (CzujnikiZajetosci.empty()) return;
    std::vector<float> poprzednie;
    poprzednie.reserve(CzujnikiZajetosci.size());
    for (TOccDetector& c : CzujnikiZajetosci) {
        // The old value is saved before the field is reset to 1, which stands for no axle found.
        // The passes below then keep the smallest T on the track: axles at 0.7 and 0.4 leave 0.4,
        // and on a track of length 200 the event reports 80.
        poprzednie.push_back(c.Zajetosc);
        c.Zajetosc = 1.0f;
    }
    for (const TTrain& p : Pociagi) {
        for (const TAxle& os : p.Osie) {
            if (!os.NaTorze() || os.Element >= Tory.size()) continue;
            if (Tory[os.Element].Wyposazenie != WyposazenieCzujnikZajetosci) continue;
            for (TOccDetector& c : CzujnikiZajetosci)
                if (c.Tor == os.Element && c.Zajetosc > os.T) c.Zajetosc = os.T;
        }
    }
    for (std::size_t n = 0; n < CzujnikiZajetosci.size(); ++n) {
        const TOccDetector& c = CzujnikiZajetosci[n];
        if (c.Zajetosc == poprzednie[n] || !OnZajTorK) continue;
        // A detector on a track outside the table has no length to report.
        const float dlugosc = c.Tor < Tory.size() ? Tory[c.Tor].Dlugosc : 0.0f;
        OnZajTorK(static_cast<int>(n), c.Zajetosc * dlugosc);
    }
}

void TSRK::KrokMigotanieIt(int dt) {
    for (std::size_t n = 0; n < Obwody.size(); ++n) {
        TTrackCircuit& o = Obwody[n];
        if (o.Migotanie == 0) continue;
        o.Migotanie = static_cast<std::uint16_t>(std::max(0, o.Migotanie - dt));
        if (o.Migotanie > 0) continue;
        const bool trzymany = o.LicznikOsi >= Trzymanie;
        // Draws the length of the phase about to start: a held circuit is about to be released and
        // gets the shorter range, a released one is about to be held and gets the longer.
        o.Migotanie = static_cast<std::uint16_t>(trzymany ? 250 + Los().next(1750)
                                                          : 250 + Los().next(4750));
        if (o.Wymuszony || o.StaleZajety) continue;  // the timer runs without effect
        if (!trzymany) {
            if (DodajTrzymanie(o)) AktualizujIt(static_cast<int>(n));
        } else {
            if (ZdejmijTrzymanie(o)) AktualizujIt(static_cast<int>(n));
            // A one-time disturbance ends after its hold has been taken off; zero stops the timer
            // for good.
            if (o.Jednorazowe) {
                o.Jednorazowe = false;
                o.Migotanie = 0;
            }
        }
    }
}

void TSRK::KrokEON(int) { AktualizujEON(); }

}  // namespace nemb
