#pragma once
// What both relay line blocks share: the armature travel of a relay, the
// indication of one end and its change-only text, and the field codecs of
// their state blocks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/PolaStanu.h"

namespace nemb {

// Armature positions: exactly 1 picked up, exactly 0 released, strictly
// between rising, negative dropping (its magnitude is the position).
namespace przekaznik {
inline constexpr float Opadanie = -0.999f;
inline constexpr float Wznoszenie = 0.001f;

inline bool Rosnie(float v) { return v > 0.0f && v < 1.0f; }

// One step of a rising relay; true when it moved.
inline bool Podnies(float& v, double krok) {
    if (!Rosnie(v)) return false;
    v = static_cast<float>(std::min(static_cast<double>(v) + krok, 1.0));
    return true;
}

// One step of a dropping relay; true when it moved.
inline bool Opusc(float& v, double krok) {
    if (v >= 0.0f) return false;
    v = static_cast<float>(std::min(static_cast<double>(v) + krok, 0.0));
    return true;
}

// An unassigned query takes its default.
inline bool Odpowiedz(const std::function<bool()>& z, bool domyslna) { return z ? z() : domyslna; }
}  // namespace przekaznik

// What one end (or side of a post) of a relay block shows.
struct TKontrolaBlokady {
    bool po = false, poz = false, ko = false, pwl = false, pko = false, dko = false, skp = false;
    bool pind = false, zpo = false, zpoz = false, zko = false;

    // "-1" for true and "0" for false, in argument order; the post's sides
    // leave out the two arguments they never set.
    std::string Tekst(bool bezStalych = false) const;
    // The same into `t`, which holds DlugoscTekstuKontroli; its length.
    std::size_t ZapiszTekst(char* t, bool bezStalych = false) const;
};

// Room for an indication text: 16 flags at two characters each.
inline constexpr std::size_t DlugoscTekstuKontroli = 32;

// Stores an end's indication text in `stan` and tells whether it differed.
// Asked on every step: the text is built on the stack, so an unchanged
// indication allocates nothing.
template <class K, class A>
bool ZmienStanKontroli(std::string& stan, const K& k, A arg) {
    char t[DlugoscTekstuKontroli];
    const std::string_view nowy(t, k.ZapiszTekst(t, arg));
    if (nowy == stan) return false;
    stan.assign(nowy);
    return true;
}

// The counters run from 1300 after an exit signal clears and stop at 3000.
inline constexpr std::uint16_t PwlPelny = 3000;
inline constexpr std::uint16_t PwlStart = 1300;
inline constexpr std::uint16_t CzasPozwolenia = 200;
// Indication texts are string[32] in the state block.
inline constexpr std::size_t DlugoscStanu = 32;

namespace przekaznik {
// An exit (or block) signal cleared or back at stop: its counter starts
// from idle only.
inline void UstawSem(std::uint16_t& pwl, bool& pml, bool b) {
    if (b && pwl == 0) pwl = PwlStart;
    pml = b;
}

// A train occupies the first section behind a signal: it counts as having
// passed when the signal showed proceed (or the emergency enable was given)
// and the far end does not hold the permission. The enable is used up
// either way; unassigned queries record nothing.
inline void Zajecie(const std::function<bool()>& stoj, const std::function<bool()>& wolna, bool& dKo,
                    float poz, bool& w) {
    if (stoj && wolna && ((!stoj() && wolna()) || dKo) && poz == 0.0f) w = true;
    dKo = false;
}

// Counts an exit signal's counter up while it runs.
inline void Licz(std::uint16_t& pwl, int dt) {
    if (pwl > 0 && pwl < PwlPelny) pwl = static_cast<std::uint16_t>(std::min<int>(PwlPelny, pwl + dt));
}

// A permission timer running out starts the drop of its relay.
inline void OdliczPozwolenie(std::uint16_t& t, float& poz, int dt) {
    if (t == 0) return;
    t = static_cast<std::uint16_t>(std::max(0, t - dt));
    if (t == 0) poz = Opadanie;
}
}  // namespace przekaznik

// The relay blocks' own fields on top of the common codecs: relay
// positions, travel times, bounded counters and indication texts (string[32]
// holding only "-1" and "0", kept as they stand, without code page changes).
class PisarzBlokady : public PisarzPol {
public:
    using PisarzPol::PisarzPol;
    void przekaznik(const float& v) { f32(v); }
    void czas(const float& v) { f32(v); }
    void slowo(const std::uint16_t& v, std::uint16_t) { u16(v); }
    void tekst(const std::string& v) { w_.shortString(v, DlugoscStanu); }
};

// Refuses what the block could not hold: flags other than 0 and 1, relay
// positions outside -1..1, a travel time that is not positive, counters out
// of range and texts other than indication texts.
class CzytnikBlokady : public CzytnikPol {
public:
    explicit CzytnikBlokady(ByteReader& r) : CzytnikPol(r) { nazwaFlagi_ = "flaga"; }
    void przekaznik(float& v);
    void czas(float& v);
    void slowo(std::uint16_t& v, std::uint16_t najwyzej);
    void tekst(std::string& v);
};

// The two ends' fields, in the same order in both relay blocks' state.
template <class A, class S>
void PolaKoncow(A& a, S& s) {
    a.flaga(s.Zasil1);
    a.slowo(s.Pwl1, PwlPelny);
    a.flaga(s.Trzym1);
    a.flaga(s.dSkpOk1);
    a.flaga(s.dSkpZad1);
    a.flaga(s.W1);
    a.flaga(s.Z1);
    a.flaga(s.Skp1);
    a.flaga(s.dKo1);
    a.flaga(s.Pml1);
    a.flaga(s.Zasil2);
    a.slowo(s.Pwl2, PwlPelny);
    a.flaga(s.Trzym2);
    a.flaga(s.dSkpOk2);
    a.flaga(s.dSkpZad2);
    a.flaga(s.W2);
    a.flaga(s.Z2);
    a.flaga(s.Skp2);
    a.flaga(s.dKo2);
    a.flaga(s.Pml2);
}

// A block tells the interlocking when one of its route answers changed, and
// always on its first step (its indication text still empty); the answers
// are kept only while someone is told.
template <std::size_t N>
void ZglosObwS(const std::function<void()>& zdarzenie, const bool (&teraz)[N], bool (&obwS)[N], bool pierwszy) {
    if (!zdarzenie) return;
    if (std::equal(teraz, teraz + N, obwS) && !pierwszy) return;
    std::copy(teraz, teraz + N, obwS);
    zdarzenie();
}

// Reads a state struct through its field list into a copy and takes it over
// only when all of it fits; `powod` then says why it did not.
template <class S, class Pola>
bool WczytajBlok(S& stan, ByteReader& in, std::string* powod, Pola pola) {
    S nowy = stan;
    try {
        CzytnikBlokady c(in);
        pola(c, nowy);
    } catch (const StreamError& e) {
        if (powod) *powod = e.what();
        return false;
    }
    stan = nowy;
    return true;
}

}  // namespace nemb
