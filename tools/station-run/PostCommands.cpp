// Script commands of the neighbouring stations: their trains, their line
// tracks with the queues, and their queued dialogue events.
#include "StationRun.h"
#include "common/TimeTexts.h"

namespace nemb::stationrun {

namespace {

// A post by its component name or its timetable code.
TPostR& Posterunek(Kontekst& k, const Argumenty& a) {
    const std::string& n = Slowo(a, 1);
    // The order must match that of PosterunkiR(), because the place found here picks the post
    // there: "DEDIDO" and "tm" both give index 3.
    const std::array<std::pair<const char*, const char*>, 4> nazwy{
        {{"TestowoW", "tw"}, {"TestowoZ", "tz"}, {"Wilamowice", "wi"}, {"DEDIDO", "tm"}}};
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        if (n == nazwy[i].first || n == nazwy[i].second) return *k.st.PosterunkiR()[i];
    // Names are compared letter for letter, so "Tw" ends up here too.
    throw BladSkryptu("nie ma posterunku „" + n + "” (TestowoW, TestowoZ, Wilamowice, DEDIDO lub tw, tz, wi, tm)");
}

// Joins the track numbers with commas: 1 and 3 give "1,3", and a train with no tracks gives an
// empty text.
std::string Tory(const TPoc& p) {
    std::string s;
    for (std::int32_t t : p.tracks) s += (s.empty() ? "" : ",") + std::to_string(t);
    return s;
}

// Shared by post-trains and post-tracks, so a train has the same fields wherever it is found;
// lista tells which of the post's lists it came from.
void WypiszPociag(Kontekst& k, const char* lista, const TPoc& p) {
    k.Wypisz("post-train")
        .Arg("list", std::string(lista))
        .Arg("number", p.number)
        .Arg("days", p.days)
        .Arg("appear", CzasNaTekst(p.appear))
        .Arg("tracks", Tory(p))
        .Arg("priority", static_cast<int>(p.priority))
        .Arg("timer", static_cast<int>(p.timer))
        .Arg("waitFor", p.waitFor)
        .Arg("mark", p.mark);
}

const RejestracjaPolecenia postTrains{
    "post-trains", "<post>: print a neighbouring station's timetable, waiting and received trains",
    [](Kontekst& k, const Argumenty& a) {
        TPostR& p = Posterunek(k, a);
        // The sizes come first, so a reader of the trace knows how many train lines of each list
        // follow, and an empty list still shows as 0.
        k.Wypisz("post").Arg("clock", CzasZSekundami(p.Czas())).Arg("duty", p.Dyzurny())
            .Arg("timetable", static_cast<int>(p.Rozklad().size()))
            .Arg("waiting", static_cast<int>(p.Odjazdy().size()))
            .Arg("received", static_cast<int>(p.Przyjete().size()));
        // The three lists are printed one after another, each in its stored order. A train held in
        // more than one of them appears once for each.
        for (const TPoc& c : p.Rozklad()) WypiszPociag(k, "timetable", c);
        for (const TPoc& c : p.Odjazdy()) WypiszPociag(k, "waiting", c);
        for (const TPoc& c : p.Przyjete()) WypiszPociag(k, "received", c);
    }};

const RejestracjaPolecenia postTracks{
    "post-tracks", "<post>: print a neighbouring station's line tracks and their queues",
    [](Kontekst& k, const Argumenty& a) {
        TPostR& p = Posterunek(k, a);
        // The table is read in place, by its own indices.
        const auto& tory = p.TablicaTorow();
        for (std::size_t n = 0; n < tory.size(); ++n) {
            const TTor& t = tory[n];
            // Unused places in the table are skipped without renumbering: if place 1 does not
            // exist, the output goes from n = 0 to n = 2.
            if (!t.exists) continue;
            std::string kolejka;
            // Gives the queue at a glance as train numbers in queue order; the full details of the
            // same trains follow the track's line.
            for (const TPoc& q : t.queue) kolejka += (kolejka.empty() ? "" : ",") + q.number;
            k.Wypisz("post-track")
                .Arg("n", static_cast<int>(n))
                .Arg("name", t.name)
                .Arg("mode", static_cast<int>(t.mode))
                .Arg("t", static_cast<int>(t.t))
                .Arg("modep", static_cast<int>(t.modep))
                .Arg("queue", kolejka)
                .Arg("lineTrain", t.lineTrain)
                .Arg("TZP", t.TZP)
                .Arg("R2K", t.R2K)
                .Arg("ZMK", t.ZMK)
                .Arg("WWP", t.WWP);
            // These lines carry no track number, so they belong to the "post-track" line printed
            // just before them.
            for (const TPoc& q : t.queue) WypiszPociag(k, "queue", q);
        }
    }};

const RejestracjaPolecenia postEvents{
    "post-events", "<post>: print a neighbouring station's queued dialogue events and its call timer",
    [](Kontekst& k, const Argumenty& a) {
        TPostR& p = Posterunek(k, a);
        // Printed even when no event is queued, so the state of the call can be read from a post
        // that has nothing left to say.
        k.Wypisz("post-call").Arg("timer", static_cast<int>(p.KoniecRozmowyTimer()));
        // The events appear in their stored order; kind is printed as the bare number of its
        // enumeration, so inserting a value there changes what a trace shows.
        for (const TZdarzenieTel& z : p.Zdarzenia())
            k.Wypisz("post-event")
                .Arg("kind", static_cast<int>(z.kind))
                .Arg("timer", static_cast<int>(z.timer))
                .Arg("s1", z.s1)
                .Arg("s2", z.s2)
                .Arg("s3", z.s3);
    }};

}  // namespace

}  // namespace nemb::stationrun
