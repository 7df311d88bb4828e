// The indexed look-ahead walk against the walk that scans every table, kept
// here as the reference: same entries in the same order from every position
// of the station's own layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/LookAhead.h"
#include "engine/SpeedCodes.h"
#include "engine/Srk.h"

namespace nemb {
namespace {

// The walk as it was before the indexes: every element visited scans the
// sign, signal, derailer and train tables, every exit the track and switch
// tables.
void SkanujDrogeWzorzec(const TSRK& s, TSigRec& rec, std::uint8_t rodzaj, float odl,
                        float limit, float t, std::uint16_t element, bool wstecz,
                        bool zablokowana, bool przeciwne, bool tylkoToP) {
    // Exact float equality: two elements are joined only where their end coordinates are
    // identical, so a gap of any size counts as the end of the line.
    auto tenSamPunkt = [](const TPunkt& a, const TPunkt& b) { return a.x == b.x && a.y == b.y; };
    auto sbl = [](const TSignalL& z) { return z.Typ >= 10 && z.Typ <= 17; };
    auto tarczaZNumerem = [](const TSignalL& z) {
        return z.Typ == 61 || z.Typ == 62 || z.Typ == 71 || z.Typ == 72;
    };
    auto kodTarczy = [](int c) { return c >= KodTarczaStoj && c <= KodTarcza15; };
    // Going through int16 restores negative codes: a stored 65535 becomes -1, not 65535.
    auto kodWpisu = [](std::uint16_t k) { return static_cast<int>(static_cast<std::int16_t>(k)); };
    // One stretch still to be walked: where the walk enters it, the distance covered up to that
    // point, and how many elements of no length came directly before it.
    struct Odcinek {
        std::uint8_t rodzaj;
        std::uint16_t element;
        float t;
        float odl;
        bool wstecz;
        bool zablokowana;
        std::size_t zerowe;
    };
    struct Koniec {
        std::uint8_t rodzaj;
        std::uint16_t element;
        float t;
        bool odwrotnie;
        bool maszynista;
        float predkosc;
    };
    const std::size_t granicaZerowych = s.Tory.size() + s.Zwrotnice.size();
    // Last in, first out: a branch is followed to its end before the one pushed earlier is begun,
    // and this fixes the order of entries that the indexed walk has to match.
    std::vector<Odcinek> stos{{rodzaj, element, t, odl, wstecz, zablokowana, 0}};
    std::vector<Koniec> konce;
    // Only the first and last point of a train count, gathered once for the whole walk. With
    // tylkoToP the list stays empty, so the loop over it below adds nothing.
    if (!tylkoToP) {
        for (const TTrain& p : s.Pociagi) {
            if (p.Osie.empty()) continue;
            for (const TAxle* os : {&p.Osie.front(), &p.Osie.back()})
                konce.push_back({os->Rodzaj, os->Element, os->T, os->Odwrotnie,
                                 p.Stan >= StanZMaszynista, p.Predkosc});
        }
    }
    while (!stos.empty()) {
        const Odcinek o = stos.back();
        stos.pop_back();
        const bool naTorze = o.rodzaj == OsNaTorze;
        const bool naZwrotnicy = RodzajNaZwrotnicy(o.rodzaj);
        // An unknown kind of position or an index past its table ends this branch only; whatever
        // else is on the stack is still walked.
        if (naTorze ? o.element >= s.Tory.size()
                    : !naZwrotnicy || o.element >= s.Zwrotnice.size())
            continue;
        const double L = naTorze ? s.Tory[o.element].Dlugosc : s.Zwrotnice[o.element].Dlugosc;
        const double ot = o.t;
        // The comparison is inclusive, so an object exactly at the entry point is seen in both
        // directions of walking.
        auto przed = [&](double x) { return o.wstecz ? x <= ot : x >= ot; };
        // Worked out in double and narrowed to float once at the end. The results are compared bit
        // for bit, so the order of these operations matters. Entering a 300 m element at 0.2 with
        // 25 m covered, an object at 0.6 lies at 0.4 * 300 + 25 = 145 m.
        auto odleglosc = [&](double x) {
            return static_cast<float>((o.wstecz ? ot - x : x - ot) * L + o.odl);
        };
        // Without przeciwne an object counts when its Zwrot equals the walking direction; with it,
        // when they differ. Walking forward, Zwrot false passes in the first case and Zwrot true
        // in the second.
        auto dotyczy = [&](bool zwrot) { return (zwrot != o.wstecz) == przeciwne; };
        if (naTorze) {
            if (!tylkoToP) {
                for (const TSign& z : s.Wskazniki) {
                    if (z.Tor != o.element || !przed(z.T)) continue;
                    const bool obustronny =
                        z.Kod == KodPrzejazd || z.Kod == KodKilometr || z.Typ == TypZnakuD1;
                    if (!dotyczy(z.Zwrot) && !obustronny) continue;
                    const float d = odleglosc(z.T);
                    // Beyond a switch set against the walk a sign turns into an unnamed stop at
                    // its own distance; kilometre signs and W5 are exempt and keep their data.
                    if (o.zablokowana && z.Kod != KodKilometr && z.Kod != KodW5) {
                        rec.Dodaj("", KodStoj, d, 0.0f, 0.0f);
                        continue;
                    }
                    // For a kilometre sign the second value is replaced by a direction: +1 when
                    // its Zwrot matches the walk, -1 when it does not.
                    const float w2 = z.Kod == KodKilometr ? (z.Zwrot == o.wstecz ? 1.0f : -1.0f)
                                                          : z.Wartosc2;
                    rec.Dodaj(z.Nazwa, kodWpisu(z.Kod), d, z.Wartosc1, w2);
                }
            }
            // Entries of one element go in table by table, so their distances need not rise; a
            // signal at 10 m can follow a sign at 200 m.
            for (const TSignalM& z : s.SygnalyM) {
                if (z.Tor != o.element || !przed(z.T) || !dotyczy(z.Zwrot)) continue;
                if (tylkoToP && !kodTarczy(z.Wskazanie)) continue;
                const float d = odleglosc(z.T);
                if (o.zablokowana)
                    rec.Dodaj("", KodStoj, d, 0.0f, 0.0f);
                else
                    rec.Dodaj(z.Nazwa, kodWpisu(z.Wskazanie), d, z.SzWidoczny ? 1.0f : 0.0f,
                              std::fabs(z.Wartosc2));
            }
            for (const TSignalL& z : s.SygnalyL) {
                if (z.Tor != o.element || !przed(z.T) || !dotyczy(z.Zwrot)) continue;
                if (tylkoToP && !kodTarczy(z.Wskazanie)) continue;
                // The block signal name is reserved for types 10 to 17. Another signal that
                // carries it is reported as "?", while those types get the name whatever their own
                // is.
                std::string nazwa = z.Nazwa == NazwaSBL ? "?" : z.Nazwa;
                if (sbl(z)) nazwa = NazwaSBL;
                const float d = odleglosc(z.T);
                if (o.zablokowana) {
                    rec.Dodaj(sbl(z) ? NazwaSBL : "", KodStoj, d, 0.0f, 0.0f);
                    continue;
                }
                // SzWidoczny comes first: a type 61 signal with UkladKomor 7 gives 7, but 1 once
                // SzWidoczny is set. Types outside the four give 0 when it is not set.
                const float w1 = z.SzWidoczny ? 1.0f : tarczaZNumerem(z) ? z.UkladKomor : 0.0f;
                rec.Dodaj(nazwa, kodWpisu(z.Wskazanie), d, w1, std::fabs(z.Vmax));
            }
            if (!tylkoToP) {
                // Neither the facing of the walk nor a blocked route changes this entry: a
                // derailer below 0.9 reads as a stop from both sides.
                for (const TDerailer& w : s.Wykolejnice)
                    if (w.Tor == o.element && w.Polozenie < 0.9f && przed(w.T))
                        rec.Dodaj(ZnacznikWykolejnicy, KodStoj, odleglosc(w.T), 0.0f, 0.0f);
            }
        }
        // On a switch only the element is compared, not the branch, so a walk along the straight
        // branch also reports a train standing on the diverging one.
        for (const Koniec& os : konce) {
            const bool tuLezy = naTorze ? os.rodzaj == OsNaTorze && os.element == o.element
                                        : RodzajNaZwrotnicy(os.rodzaj) &&
                                              os.element == o.element;
            if (!tuLezy || !przed(os.t)) continue;
            const double x = os.t;
            // Leaves out a point exactly where the walk began, so a train does not see the end it
            // looks from. The length is not multiplied in, so on an element of no length a point
            // at another T is still reported. With a starting distance of 25 the point at the
            // start is reported too.
            if ((o.wstecz ? ot - x : x - ot) + o.odl == 0.0) continue;
            // The speed is given relative to the walk: a point facing forward at 30 gives 30 to a
            // walk going forward and -30 to one going back.
            const bool zgodnie = os.odwrotnie == o.wstecz;
            rec.Dodaj(os.maszynista ? ZnacznikPociagu : ZnacznikWagonow, KodStoj, odleglosc(x),
                      zgodnie ? os.predkosc : -os.predkosc, 0.0f);
        }
        const float d = static_cast<float>((o.wstecz ? ot : 1.0 - ot) * L + o.odl);
        // The limit is tested only at the exit, so objects of this element beyond it have been
        // recorded already. An exit exactly at the limit also ends the branch.
        if (d >= limit) continue;
        // Round a ring of elements without length the distance never grows and the limit would
        // never stop the walk. A run longer than the number of all elements must have repeated
        // one, so it is cut off; any element with length starts the count again.
        const std::size_t zerowe = L == 0.0 ? o.zerowe + 1 : 0;
        if (zerowe > granicaZerowych) continue;
        TPunkt wyjscie;
        bool siecOpuszczona;
        if (naTorze) {
            const TTrack& tor = s.Tory[o.element];
            wyjscie = o.wstecz ? tor.P0 : tor.P3;
            siecOpuszczona = tor.Siec;
        } else {
            const TSwitch& zw = s.Zwrotnice[o.element];
            // Both branches of a switch meet at P0, so going back the branch does not matter;
            // going forward it selects P3 or P3b.
            wyjscie = o.wstecz ? zw.P0 : o.rodzaj == OsNaZwrotnicyProsto ? zw.P3 : zw.P3b;
            siecOpuszczona = zw.Siec;
        }
        // Only the change from a wired element to one without wire is recorded, at the distance of
        // the joint; the opposite change leaves no entry.
        auto koniecSieci = [&](bool siecWejscia) {
            if (siecOpuszczona && !siecWejscia && !tylkoToP)
                rec.Dodaj(ZnacznikKoncaSieci, KodStoj, d, 0.0f, 0.0f);
        };
        bool znaleziony = false;
        // The first match wins: tracks before switches, lower indexes first, and P0 before P3
        // within a track. An index has to keep this priority where more than two ends share a
        // point.
        for (std::size_t i = 0; i < s.Tory.size() && !znaleziony; ++i) {
            // The element being left has its own end at the exit point and would match itself. The
            // kind is checked as well because tracks and switches are numbered separately.
            if (naTorze && i == o.element) continue;
            const TTrack& tor = s.Tory[i];
            const auto n = static_cast<std::uint16_t>(i);
            if (tenSamPunkt(tor.P0, wyjscie)) {
                koniecSieci(tor.Siec);
                // Entry at P0 runs forward from 0, entry at P3 runs back from 1. The blocked state
                // is handed on, so it lasts to the end of the branch.
                stos.push_back({OsNaTorze, n, 0.0f, d, false, o.zablokowana, zerowe});
                znaleziony = true;
            } else if (tenSamPunkt(tor.P3, wyjscie)) {
                koniecSieci(tor.Siec);
                stos.push_back({OsNaTorze, n, 1.0f, d, true, o.zablokowana, zerowe});
                znaleziony = true;
            }
        }
        for (std::size_t i = 0; i < s.Zwrotnice.size() && !znaleziony; ++i) {
            if (naZwrotnicy && i == o.element) continue;
            const TSwitch& zw = s.Zwrotnice[i];
            const auto n = static_cast<std::uint16_t>(i);
            if (tenSamPunkt(zw.P0, wyjscie)) {
                rec.Dodaj(ZnacznikRozjazdu, KodBrak, d, 0.0f, 0.0f);
                koniecSieci(zw.Siec);
                // The diverging branch is pushed first so that the straight one is walked first.
                // At 0 only the straight branch is pushed, at 1 only the diverging one, at 0.5
                // both.
                if (zw.Polozenie > 0.0f) stos.push_back({OsNaZwrotnicyBocznie, n, 0.0f, d, false, o.zablokowana, zerowe});
                if (zw.Polozenie < 1.0f) stos.push_back({OsNaZwrotnicyProsto, n, 0.0f, d, false, o.zablokowana, zerowe});
                znaleziony = true;
            } else if (tenSamPunkt(zw.P3, wyjscie)) {
                rec.Dodaj(ZnacznikRozjazdu, KodBrak, d, 0.0f, 0.0f);
                koniecSieci(zw.Siec);
                // Coming from a branch, the blade must lie exactly for it. A blade at 0.5
                // therefore blocks the route from both branches, though the walk still goes on
                // through the switch.
                stos.push_back({OsNaZwrotnicyProsto, n, 1.0f, d, true, o.zablokowana || zw.Polozenie != 0.0f, zerowe});
                znaleziony = true;
            } else if (tenSamPunkt(zw.P3b, wyjscie)) {
                rec.Dodaj(ZnacznikRozjazdu, KodBrak, d, 0.0f, 0.0f);
                koniecSieci(zw.Siec);
                stos.push_back({OsNaZwrotnicyBocznie, n, 1.0f, d, true, o.zablokowana || zw.Polozenie != 1.0f, zerowe});
                znaleziony = true;
            }
        }
        if (znaleziony) continue;
        // The line continues outside the area here, so the walk stops without reporting an end of
        // track.
        if (naTorze && s.Tory[o.element].Wyposazenie == WyposazenieGranica) continue;
        if (!tylkoToP) rec.Dodaj(ZnacznikKoncaToru, KodStoj, d, 0.0f, 0.0f);
    }
}

// Comparing bytes is stricter than == for zeros, as 0.0 and -0.0 differ here, and it accepts a NaN
// with identical bits, which == would reject.
bool TakieSame(const TSigRec& a, const TSigRec& b) {
    if (a.Rozmiar() != b.Rozmiar()) return false;
    for (std::size_t i = 0; i < a.Rozmiar(); ++i) {
        // Bit for bit: the same arithmetic must give the same numbers.
        if (a.Nazwa(i) != b.Nazwa(i) || a[i].Kod != b[i].Kod ||
            std::memcmp(&a[i].Odleglosc, &b[i].Odleglosc, sizeof(float)) != 0 ||
            std::memcmp(&a[i].Wartosc1, &b[i].Wartosc1, sizeof(float)) != 0 ||
            std::memcmp(&a[i].Wartosc2, &b[i].Wartosc2, sizeof(float)) != 0)
            return false;
    }
    return true;
}

// Numbers are printed to six decimals, so two records that differ only in the last bits of a float
// can look alike in a failure message.
std::string Opis(const TSigRec& r) {
    std::string s;
    for (std::size_t i = 0; i < r.Rozmiar(); ++i)
        s += r.Nazwa(i) + " " + std::to_string(r[i].Kod) + " " + std::to_string(r[i].Odleglosc) +
             " " + std::to_string(r[i].Wartosc1) + " " + std::to_string(r[i].Wartosc2) + "\n";
    return s;
}

class LookAheadIndex : public ::testing::Test {
protected:
    // Members are built in order of declaration, and srk takes the clock and the generator, so
    // both must stay above it.
    ManualClock zegar;
    Random los{5};
    TSRK srk{zegar, los};
    int porownane = 0;

    void SetUp() override { srk.WczytajUklad(resourceLines("UTR")); }

    // One walk both ways; a record that already holds entries (as the
    // drivers' records do) shows that the walk only appends.
    void Porownaj(std::uint8_t rodzaj, std::uint16_t element, float t, bool wstecz, float limit,
                  bool przeciwne, bool tylkoToP, bool zablokowana = false) {
        TSigRec wzor, indeks;
        wzor.Dodaj("X", 1, 2.0f, 3.0f, 4.0f);
        indeks.Dodaj("X", 1, 2.0f, 3.0f, 4.0f);
        SkanujDrogeWzorzec(srk, wzor, rodzaj, 0.0f, limit, t, element, wstecz, zablokowana,
                           przeciwne, tylkoToP);
        srk.SkanujDroge(indeks, rodzaj, 0.0f, limit, t, element, wstecz, zablokowana, przeciwne,
                        tylkoToP);
        ++porownane;
        if (TakieSame(wzor, indeks)) return;
        ADD_FAILURE() << "rodzaj " << int(rodzaj) << " element " << element << " t " << t
                      << " wstecz " << wstecz << " limit " << limit << " przeciwne " << przeciwne
                      << " tylkoToP " << tylkoToP << "\nreference:\n"
                      << Opis(wzor) << "indexed:\n"
                      << Opis(indeks);
    }

    // Every track and every switch branch at its ends and between, both ways,
    // with every option, and from every end of every train.
    void PorownajWszystko() {
        // The short limit ends walks near their start, the long one takes them across many
        // elements. These loops make 48 walks for each track and 96 for each switch, which has two
        // branches.
        for (float limit : {30.0f, 2000.0f})
            for (bool wstecz : {false, true})
                for (bool przeciwne : {false, true})
                    for (bool tylkoToP : {false, true})
                        for (float t : {0.0f, 0.37f, 1.0f}) {
                            for (std::size_t i = 0; i < srk.Tory.size(); ++i)
                                Porownaj(OsNaTorze, static_cast<std::uint16_t>(i), t, wstecz, limit,
                                         przeciwne, tylkoToP);
                            for (std::size_t i = 0; i < srk.Zwrotnice.size(); ++i)
                                for (std::uint8_t r : {OsNaZwrotnicyProsto, OsNaZwrotnicyBocznie})
                                    Porownaj(r, static_cast<std::uint16_t>(i), t, wstecz, limit,
                                             przeciwne, tylkoToP);
                        }
        // Starting exactly at a train's end point brings the rule that skips the starting point
        // into play, which the fixed positions above would hit only by chance.
        for (const TTrain& p : srk.Pociagi)
            for (const TAxle* os : {&p.Osie.front(), &p.Osie.back()})
                for (bool wstecz : {false, true})
                    for (bool przeciwne : {false, true})
                        Porownaj(os->Rodzaj, os->Element, os->T, wstecz, 2000.0f, przeciwne, false);
        // A route set against the walk from the start.
        for (std::size_t i = 0; i < srk.Tory.size(); ++i)
            Porownaj(OsNaTorze, static_cast<std::uint16_t>(i), 0.5f, false, 2000.0f, false, false, true);
    }
};

TEST_F(LookAheadIndex, SameEntriesAsTheFullScanEverywhereOnTheStation) {
    PorownajWszystko();
    // Stops here if the untouched layout already differs, so later failures come from the changes
    // made below.
    ASSERT_FALSE(HasFailure());

    // Trains at every boundary and run in, discs set down, blades thrown
    // and one left halfway, derailers lowered and raised.
    for (int g = 0; g < static_cast<int>(srk.Granice.size()); ++g)
        srk.WjazdPociagu(std::to_string(100 + g), g % 2 ? "EU07,4,2,wagony,6,0" : "wagony,4,0",
                         "", "", "", false, false, true, false, g, 40.0f, 40.0f, -1.0f);
    srk.Tempo = 100.0f;
    // At this tempo 10 ms of clock time make a main step of one second, so the trains run for
    // thirty simulated seconds and spread over the layout.
    for (int i = 0; i < 30; ++i) {
        zegar.advance(10);
        srk.Krok();
    }
    for (int tor : {3, 40, 120, 200}) srk.PostawD1(tor, 0.5f);
    // Blade positions are written directly, with no call to UkladZmieniony, so the second
    // comparison also requires the indexed walk to use their current values.
    for (std::size_t i = 0; i < srk.Zwrotnice.size(); ++i)
        srk.Zwrotnice[i].Polozenie = i % 3 == 0 ? 1.0f : i % 3 == 1 ? 0.0f : 0.5f;
    // Either side of the 0.9 threshold: even ones at 1.0 give no entry, odd ones at 0.0 give a
    // stop.
    for (std::size_t i = 0; i < srk.Wykolejnice.size(); ++i)
        srk.Wykolejnice[i].Polozenie = i % 2 ? 0.0f : 1.0f;
    // Without trains the second pass would say nothing about their entries and could still
    // succeed.
    ASSERT_FALSE(srk.Pociagi.empty());
    PorownajWszystko();
    // The count runs over both passes; the floor keeps the test from passing on a layout that
    // loaded empty or nearly so.
    EXPECT_GT(porownane, 30000);
}

// The layout indexes follow changes of the layout: a disc set down, tracks
// moved in place (as turntables and traversers do), a fresh layout.
TEST_F(LookAheadIndex, FollowsTheLayoutWhenItChanges) {
    auto wpisy = [&](std::uint16_t tor, bool wstecz) {
        TSigRec r;
        srk.SkanujDroge(r, 1, 0.0f, 2000.0f, 0.5f, tor, wstecz, false, false, false);
        return Opis(r);
    };
    auto wzor = [&](std::uint16_t tor, bool wstecz) {
        TSigRec r;
        SkanujDrogeWzorzec(srk, r, 1, 0.0f, 2000.0f, 0.5f, tor, wstecz, false, false, false);
        return Opis(r);
    };
    // Taken before any change: it shows first that the disc alters the result and at the end that
    // a reload brings it back.
    const std::string przed = wpisy(40, false);
    srk.PostawD1(40, 0.9f);
    // Walks start at 0.5, so a disc at 0.9 lies ahead. Agreement with the reference alone would
    // not show that the disc was noticed at all.
    EXPECT_NE(wpisy(40, false), przed);
    EXPECT_EQ(wpisy(40, false), wzor(40, false));

    // Track 40's far end moved away from what it met: the walk now ends there.
    srk.Tory[40].P3.x += 1000.0f;
    // The coordinate was changed directly in the table, so the engine has to be told before the
    // next walk looks up which ends meet.
    srk.UkladZmieniony();
    EXPECT_EQ(wpisy(40, false), wzor(40, false));
    EXPECT_NE(wpisy(40, false).find(ZnacznikKoncaToru), std::string::npos);

    // Loading replaces both the disc and the moved end, so the entries must equal those of the
    // first walk, with nothing left from the earlier layout.
    srk.WczytajUklad(resourceLines("UTR"));
    EXPECT_EQ(wpisy(40, false), przed);
}

}  // namespace
}  // namespace nemb
