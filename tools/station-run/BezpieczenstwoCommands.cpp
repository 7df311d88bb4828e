// Script commands of random operation: the random hand on the desk, the
// safety watch and its counts.
#include <algorithm>

#include "Bezpieczenstwo.h"
#include "SciezkiPola.h"
#include "StationRun.h"
#include "engine/Srk.h"

namespace nemb::stationrun {

namespace {

// Registers four script commands, each an object at namespace scope that pairs a name and a help
// text with a handler. The handlers share two slots in the context: `k.Reka` holds the random hand
// and `k.Straznik` the safety watch, and a null pointer means switched off. The first two commands
// fill or empty these slots; safety-report reads both, and needs a watch to be running. safety-way
// uses neither: it walks the field itself and prints the result. Words are checked by position,
// and an unknown one throws BladSkryptu.
const RejestracjaPolecenia randomHand{
    "random-hand",
    "<on [seed = 1] [shunting] | off>: a random action on the desk every minute or two of simulated time (routes "
    "by start and end buttons, now and then an exit in front of a standing train, point buttons, release "
    "buttons, some of routes a train approaches or runs in or with a train standing at their signal, points on, "
    "beside or beyond a set route, the automatic setting's cancel, off and on; with shunting also shunting "
    "routes, now and then in front of a standing train)",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& co = Slowo(a, 1);
        // A hand leaving the desk, switched off or replaced, lets go of what it holds.
        if (k.Reka && (co == "off" || co == "on")) k.Reka->Pusc();
        // Only the two valid words make the hand let go, so a mistyped one throws below and leaves
        // a working hand and its hold untouched.
        if (co == "off") {
            k.Reka.reset();
            return;
        }
        if (co != "on") throw BladSkryptu("random-hand: on albo off, nie „" + co + "”");
        // The seed is optional, but "shunting" is read only as the word after it: "random-hand on
        // 7 shunting" names both. The cast wraps a negative seed, so -1 becomes 4294967295.
        const auto ziarno = a.size() > 2 ? static_cast<std::uint32_t>(Calkowita(a, 2)) : 1u;
        bool manewrowe = false;
        if (a.size() > 3) {
            if (a[3] != "shunting") throw BladSkryptu("random-hand: „" + a[3] + "” zamiast shunting");
            manewrowe = true;
        }
        // The new hand is built before the assignment destroys the old one, so for a moment both
        // exist; that is why the old one has to let go earlier. A wrong third option throws before
        // this point and keeps the old hand in its slot.
        k.Reka = std::make_unique<LosowaReka>(k, ziarno, manewrowe);
    }};

const RejestracjaPolecenia safetyWatch{
    "safety-watch",
    "<on [flank]|off>: after every tick look for derailments, points moving under a set or locked route or a "
    "train, aspects without their route free and whole, two aspects on routes that meet, and from the engine "
    "alone vehicles within the clearance of the way an aspect opens, points run through, points moving within "
    "braking distance ahead of a moving train, points moving on an aspect's way, or on a proceed aspect's "
    "overlap or end flank unless, while nothing comes, swung for a way onwards that is free (beyond an overlap "
    "switch met facing, as the points beyond lie, to the way onwards' end) or going back, points beyond such a "
    "swing moving but to lie for a way onwards over it, an end flank lying into the way for a way onwards that "
    "is not free, points lying undetected there, "
    "signals passed at stop with no order or dropped in front of the train for nothing, and proceed aspects kept "
    "0.3 s with a vehicle where either position of points in their stroke leads into the overlap, the way past "
    "the end signal or the way; "
    "with flank also proceed aspects whose flank switch lies into their way unprotected; print each once",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& co = Slowo(a, 1);
        if (co == "on") {
            bool boki = false;
            if (a.size() > 2) {
                if (a[2] != "flank") throw BladSkryptu("safety-watch: „" + a[2] + "” zamiast flank");
                boki = true;
            }
            // A watch already running is kept with its counts, and `flank` then changes nothing:
            // to switch flank checking, turn the watch off first.
            if (!k.Straznik) k.Straznik = std::make_unique<StraznikBezpieczenstwa>(k, boki);
        } else if (co == "off") {
            // The counts go with the watch, so a script has to call safety-report before this.
            k.Straznik.reset();
        } else {
            throw BladSkryptu("safety-watch: on albo off, nie „" + co + "”");
        }
    }};

const RejestracjaPolecenia safetyReport{
    "safety-report",
    ": the safety watch's ticks, simulated hours (all, and with a train moving), violations by kind, and the "
    "random hand's actions",
    [](Kontekst& k, const Argumenty&) {
        if (!k.Straznik) throw BladSkryptu("safety-report: straż nie pracuje");
        auto l = k.Wypisz("safety-report");
        l.Arg("ticks", static_cast<int>(k.Straznik->Ticki()));
        // Simulated time is kept in days, so 0.25 prints as 6 hours.
        l.Arg("hours", static_cast<float>(k.Straznik->Czas() * 24.0));
        l.Arg("moving-hours", static_cast<float>(k.Straznik->CzasRuchu() * 24.0));
        // Names and counts are paired by the same index, so both must follow one order of kinds. A
        // kind with no violations is printed too, as 0.
        for (int r = 0; r < StraznikBezpieczenstwa::LiczbaRodzajow; ++r)
            l.Arg(StraznikBezpieczenstwa::Nazwy[static_cast<std::size_t>(r)],
                  static_cast<int>(k.Straznik->Naruszenia()[static_cast<std::size_t>(r)]));
        // The count is that of the hand now in the slot: 0 once it is off, and without the actions
        // of a hand it replaced.
        l.Arg("actions", k.Reka ? static_cast<int>(k.Reka->Ruchy()) : 0);
    }};

const RejestracjaPolecenia safetyWay{
    "safety-way",
    "<signal> [shunting]: the way the safety watch checks for vehicles while the signal shows proceed (or, "
    "with shunting, its shunting aspect): the parts of tracks and switch branches walked as the points lie now, "
    "whether a shunting movement may find the part occupied, and what ends each way; for proceed also its "
    "overlap, its flank switches, each with the leg into the way and whether the flank lies open, and the "
    "flank switches at its end, each with the leg onto the end or the overlap",
    [](Kontekst& k, const Argumenty& a) {
        const int s = k.SygnalL(Slowo(a, 1));
        bool manewrowy = false;
        if (a.size() > 2) {
            if (a[2] != "shunting") throw BladSkryptu("safety-way: „" + a[2] + "” zamiast shunting");
            manewrowy = true;
        }
        const TSRK& c = k.st.SRK1;
        // A walker made for this call alone, so the command works with no watch on and shows the
        // points as they lie now.
        SciezkiPola pole(c);
        const TDrogaAspektu d = WyznaczDrogeAspektu(c, pole, s, manewrowy, true);
        // `kw.element` indexes the switches or the tracks depending on `kw.rodzaj`, so the kind
        // must be tested first: 5 can be a switch or a track. A switch prints its name and the leg
        // taken, a track its number.
        auto element = [&](const TKawalek& kw) {
            return RodzajNaZwrotnicy(kw.rodzaj)
                       ? "zw " + c.Zwrotnice[kw.element].Nazwa + (kw.rodzaj == OsNaZwrotnicyProsto ? " prosto" : " bocznie")
                       : "tor " + std::to_string(kw.element);
        };
        const std::string nazwa = c.SygnalyL[static_cast<std::size_t>(s)].Nazwa;
        // `odcinek` runs on across branches and is not reset, because `d.odcinki` is one flat list
        // in the order of the parts. With branches of 3 and 2 parts, the second reads entries 3
        // and 4; skipping a part would shift every later entry flag.
        int galaz = 0, odcinek = 0;
        for (const TGalaz& g : d.galezie) {
            for (const TKawalek& kw : g.kawalki) {
                // `at` is the distance from the start of the walk to where the part begins: at 120
                // with 50 metres, it covers 120 to 170. A `from` greater than `to` means the part
                // is run against its own direction.
                k.Wypisz("way").Arg("signal", nazwa).Arg("branch", galaz).Arg("element", element(kw))
                    .Arg("from", kw.t0).Arg("to", kw.t1).Arg("at", kw.od).Arg("metres", kw.dlugosc)
                    .Arg("entry", d.odcinki[static_cast<std::size_t>(odcinek++)].wjazd);
            }
            std::string koniec = "end";
            // A branch that stopped at no object keeps the word "end"; otherwise the object's kind
            // tells which table its index belongs to.
            if (g.koniec) {
                const TPrzedmiotDrogi& q = *g.koniec;
                switch (q.rodzaj) {
                case TIndeksDrogi::Rodzaj::SygnalL: koniec = c.SygnalyL[q.indeks].Nazwa; break;
                case TIndeksDrogi::Rodzaj::SygnalM: koniec = c.SygnalyM[q.indeks].Nazwa; break;
                case TIndeksDrogi::Rodzaj::Wskaznik: koniec = c.Wskazniki[q.indeks].Nazwa; break;
                case TIndeksDrogi::Rodzaj::Wykolejnica: koniec = c.Wykolejnice[q.indeks].Nazwa; break;
                }
            }
            // The branch number goes up only after this line, so the end carries the same number
            // as its parts, and a branch without parts still gets its line.
            k.Wypisz("way-end").Arg("signal", nazwa).Arg("branch", galaz++).Arg("end", koniec);
        }
        for (const TKawalek& kw : d.przed)
            k.Wypisz("way-behind").Arg("signal", nazwa).Arg("element", element(kw)).Arg("from", kw.t0).Arg("to", kw.t1);
        for (const TKawalek& kw : d.zakladka)
            k.Wypisz("way-overlap").Arg("signal", nazwa).Arg("element", element(kw)).Arg("from", kw.t0).Arg("to", kw.t1);
        // Walked by index because `d.otwarte` holds positions in `d.boki`, not switch numbers:
        // with three flank switches and `otwarte` holding 1, only the second prints as open.
        for (std::size_t i = 0; i < d.boki.size(); ++i)
            k.Wypisz("way-flank")
                .Arg("signal", nazwa)
                .Arg("switch", c.Zwrotnice[static_cast<std::size_t>(d.boki[i].zwrotnica)].Nazwa)
                .Arg("leg", std::string(d.boki[i].bocznie ? "diverging" : "straight"))
                .Arg("open", std::find(d.otwarte.begin(), d.otwarte.end(), i) != d.otwarte.end());
        // These switches have no entry in `d.otwarte`, which refers to `d.boki` alone, so no open
        // flag is printed.
        for (const TBokDrogi& b : d.bokiKonca)
            k.Wypisz("way-end-flank")
                .Arg("signal", nazwa)
                .Arg("switch", c.Zwrotnice[static_cast<std::size_t>(b.zwrotnica)].Nazwa)
                .Arg("leg", std::string(b.bocznie ? "diverging" : "straight"));
    }};

}  // namespace

}  // namespace nemb::stationrun
