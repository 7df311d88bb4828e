// Script commands of the line posts: the station's announcements and its
// crossing phrases, and what a post knows (crossings, tracks, trains, events).
#include "StationRun.h"
#include "common/TimeTexts.h"

namespace nemb::stationrun {

namespace {

// A line post by its component name or its speaker code.
TPostD& PosterunekD(Kontekst& k, const Argumenty& a) {
    // Returns the station's own object by reference, so what a command does to it lasts after the
    // command. Both spellings are case-sensitive, and an unknown one throws.
    const std::string& n = Slowo(a, 1);
    if (n == "PostSKPTW" || n == "SKPTW") return k.st.PostSKPTW;
    if (n == "Tecza" || n == "Te") return k.st.Tecza;
    throw BladSkryptu("nie ma posterunku „" + n + "” (PostSKPTW, Tecza lub SKPTW, Te)");
}

const RejestracjaPolecenia postdAnnounce{
    "postd-announce",
    "<post> <P|N> <number> [track] [minutes]: the station announces a train to a line post by telephone",
    [](Kontekst& k, const Argumenty& a) {
        TPostD& p = PosterunekD(k, a);
        const std::string& kier = Slowo(a, 2);
        // Checked before the call, so that the else branch below can take everything that is not
        // "P" as "N".
        if (kier != "P" && kier != "N") throw BladSkryptu("kierunek P lub N, nie „" + kier + "”");
        // The optional arguments go by position, so minutes can be given only after a track. Left
        // out, they become an empty text and 0.
        const std::string tor = a.size() > 4 ? Slowo(a, 4) : "";
        const float minuty = a.size() > 5 ? static_cast<float>(Liczba(a, 5)) : 0.0f;
        // The direction decides which method takes the train; the arguments are the same for both,
        // so a change to one call most likely belongs in the other too.
        if (kier == "P")
            p.DodajPociagP(Slowo(a, 3), tor, minuty, true);
        else
            p.DodajPociagN(Slowo(a, 3), tor, minuty, true);
    }};

const RejestracjaPolecenia postdCrossing{
    "postd-crossing", "<post> close [count] | open: the station asks a line post to close or open its crossings",
    [](Kontekst& k, const Argumenty& a) {
        TPostD& p = PosterunekD(k, a);
        const std::string& co = Slowo(a, 2);
        // The order of the tests matters: "close" with a count must come before the bare "close",
        // which would otherwise catch both. The counted form passes one '1' for each of the post's
        // crossings, so three crossings give "111"; the bare form calls ZamknieciePrzejazduStale,
        // which takes no count.
        if (co == "open")
            p.OtwarciePrzejazdu();
        else if (co == "close" && a.size() > 3)
            p.ZamknieciePrzejazdu(std::string(p.Przejazdy().size(), '1'), Calkowita(a, 3));
        else if (co == "close")
            p.ZamknieciePrzejazduStale();
        else
            throw BladSkryptu("close lub open, nie „" + co + "”");
    }};

const RejestracjaPolecenia postdState{
    "postd-state", "<post>: print a line post's crossings, tracks, trains and queued dialogue events",
    [](Kontekst& k, const Argumenty& a) {
        // Held as const, so printing the state cannot change the post through this reference.
        const TPostD& p = PosterunekD(k, a);
        k.Wypisz("postd")
            .Arg("clock", CzasZSekundami(p.Czas()))
            .Arg("duty", p.Dyzurny())
            .Arg("call", static_cast<int>(p.KoniecRozmowyTimer()))
            .Arg("stop", p.ListaZatrzymania());
        // The index n is the crossing's place in the post's list, counted from 0.
        for (std::size_t n = 0; n < p.Przejazdy().size(); ++n)
            k.Wypisz("postd-crossing")
                .Arg("n", static_cast<int>(n))
                .Arg("requests", static_cast<int>(p.Przejazdy()[n].requests))
                .Arg("phase", static_cast<int>(p.Przejazdy()[n].phase));
        for (std::size_t n = 0; n < p.TablicaTorow().size(); ++n) {
            // Signal is -1 for a track without one, which keeps "no signal" apart from a signal
            // whose state is 0.
            const TTorD& t = p.TablicaTorow()[n];
            k.Wypisz("postd-track")
                .Arg("n", static_cast<int>(n))
                .Arg("name", t.name)
                .Arg("signal", t.sem ? static_cast<int>(t.stan) : -1)
                .Arg("TZP", t.TZP)
                .Arg("R2K", t.R2K)
                .Arg("ZMK", t.ZMK);
        }
        // The first letter of the name picks the list, so the label printed and the list read
        // cannot drift apart. All trains of P come before those of N.
        for (const char* lista : {"P", "N"})
            for (const TPociagD& c : *lista == 'P' ? p.ListaP() : p.ListaN())
                k.Wypisz("postd-train")
                    .Arg("list", std::string(lista))
                    .Arg("number", c.number)
                    .Arg("track", static_cast<int>(c.track))
                    .Arg("approach", static_cast<int>(c.approach))
                    .Arg("drop", static_cast<int>(c.drop))
                    .Arg("query", static_cast<int>(c.query));
        // The queued events come last, in stored order, with kind and delay as bare numbers.
        for (const TZdarzenieTelD& z : p.Zdarzenia())
            k.Wypisz("postd-event")
                .Arg("kind", static_cast<int>(z.kind))
                .Arg("delay", static_cast<int>(z.delay))
                .Arg("s1", z.s1)
                .Arg("s2", z.s2);
    }};

}  // namespace

}  // namespace nemb::stationrun
