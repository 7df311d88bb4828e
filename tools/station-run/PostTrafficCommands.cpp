// Script commands that stand in for the telephone and the engine towards a
// neighbouring station: the signaller's phrases, and the trains reaching
// or passing the post's end of its line tracks.
#include <array>
#include <functional>
#include <map>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// Finds a post by its full component name only; the short codes that post-trains and its
// companions accept, such as "tw", are refused here.
TPostR& PostRuchu(Kontekst& k, const Argumenty& a) {
    // The place in this table is the index into PosterunkiR(), so both must keep the same order:
    // "Wilamowice" is index 2.
    static const std::array<const char*, 4> nazwy{"TestowoW", "TestowoZ", "Wilamowice", "DEDIDO"};
    const std::string& n = Slowo(a, 1);
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        if (n == nazwy[i]) return *k.st.PosterunkiR()[i];
    throw BladSkryptu("nie ma posterunku „" + n + "” (TestowoW, TestowoZ, Wilamowice, DEDIDO)");
}

// An optional track: "-" or nothing stands for none.
std::string Tor(const Argumenty& a, std::size_t i) { return i >= a.size() || a[i] == "-" ? "" : a[i]; }

using Fraza = std::function<void(TPostR&, const Argumenty&)>;

// Maps each phrase word to a call on the post. The functions get the whole argument list, in which
// a[1] is the post and a[2] the phrase, so a phrase's own arguments begin at a[3].
const std::map<std::string, Fraza>& Frazy() {
    // Minutes stand at a[4], the place where zpoz, zpozkm and odj have their track. What the
    // fourth word means therefore depends on the phrase.
    auto minuty = [](const Argumenty& a) { return static_cast<float>(Liczba(a, 4)); };
    // Built once, at the first call, and kept until the program ends. The entries that need minuty
    // copy it with [=]; a capture by reference would dangle once that first call returned. Paired
    // phrases such as zmk and ozmk call the same method and differ only in the true or false they
    // pass.
    static const std::map<std::string, Fraza> f = {
        {"zglos", [](TPostR& p, const Argumenty&) { p.Wywolanie(); }},
        {"przedst", [](TPostR& p, const Argumenty&) { p.Przedstawienie(); }},
        {"koniec", [](TPostR& p, const Argumenty&) { p.KoniecRozmowy(); }},
        {"zpoz", [](TPostR& p, const Argumenty& a) { p.ZadaniePozwolenia(Slowo(a, 3), Tor(a, 4), false); }},
        {"zpozkm", [](TPostR& p, const Argumenty& a) { p.ZadaniePozwolenia(Slowo(a, 3), Tor(a, 4), true); }},
        {"dpoz", [](TPostR& p, const Argumenty& a) { p.DaniePozwolenia(Slowo(a, 3), true); }},
        {"stoj", [](TPostR& p, const Argumenty& a) { p.Stoj(Slowo(a, 3)); }},
        {"zatrzmc", [](TPostR& p, const Argumenty& a) { p.Zatrzymac(Slowo(a, 3)); }},
        {"zatrz", [](TPostR& p, const Argumenty& a) { p.Zatrzymany(Slowo(a, 3)); }},
        {"przyj", [](TPostR& p, const Argumenty& a) { p.Przyjazd(Slowo(a, 3), true); }},
        {"odj", [](TPostR& p, const Argumenty& a) { p.Odjazd(Slowo(a, 3), Tor(a, 4), true); }},
        {"przej", [](TPostR& p, const Argumenty&) { p.Przejazd(); }},
        {"zmk", [=](TPostR& p, const Argumenty& a) { p.ZamkniecieToru(Tor(a, 3), true, minuty(a)); }},
        {"ozmk", [=](TPostR& p, const Argumenty& a) { p.ZamkniecieToru(Tor(a, 3), false, minuty(a)); }},
        {"wwp", [=](TPostR& p, const Argumenty& a) { p.WstrzymanieWyprawiania(Tor(a, 3), true, minuty(a)); }},
        {"owwp", [=](TPostR& p, const Argumenty& a) { p.WstrzymanieWyprawiania(Tor(a, 3), false, minuty(a)); }},
        {"wtzp", [=](TPostR& p, const Argumenty& a) { p.ZapowiadanieTel(Tor(a, 3), true, minuty(a)); }},
        {"otzp", [=](TPostR& p, const Argumenty& a) { p.ZapowiadanieTel(Tor(a, 3), false, minuty(a)); }},
    };
    // Every call returns the same map, which is what lets post-say compare an iterator from one
    // call with end() from another.
    return f;
}

const RejestracjaPolecenia postSay{
    "post-say",
    "<post> <phrase> [number|track] [track|minutes]: the signaller says a phrase to a neighbouring station "
    "(zglos przedst koniec zpoz zpozkm dpoz stoj zatrzmc zatrz przyj odj przej zmk ozmk wwp owwp wtzp otzp; "
    "\"-\" for no track)",
    [](Kontekst& k, const Argumenty& a) {
        TPostR& p = PostRuchu(k, a);
        const auto it = Frazy().find(Slowo(a, 2));
        // An unknown phrase is refused before anything is said to the post.
        if (it == Frazy().end()) throw BladSkryptu("nie ma frazy „" + Slowo(a, 2) + "”");
        // The phrase's own arguments are read only inside the chosen function, so a wrong one is
        // noticed here, after the phrase itself was accepted. Words the phrase does not use are
        // ignored.
        it->second(p, a);
    }};

const RejestracjaPolecenia postLine{
    "post-line",
    "<post> <approach|arrive|passed> <number> <track index>, or <post> <eon> <track index> <free 0|1>, or "
    "<post> <wbl|owbl> <track index>: a train approaches, reaches or passes the post's end of a line track, "
    "its detection point changes, the station works its line request",
    [](Kontekst& k, const Argumenty& a) {
        TPostR& p = PostRuchu(k, a);
        // The operation decides the layout of the rest: for approach, arrive and passed the
        // train's number is a[3] and the track index a[4], while eon, wbl and owbl have the track
        // index at a[3].
        const std::string& co = Slowo(a, 2);
        // PociagMinalKoniec takes the track first, unlike the two calls before it: "passed 1234 2"
        // becomes PociagMinalKoniec(2, "1234"). For eon the last word is a flag, so "eon 2 0"
        // becomes ZmianaEON(2, false), and any number but 0 counts as true.
        if (co == "approach")
            p.ZblizaSiePociag(Slowo(a, 3), Calkowita(a, 4));
        else if (co == "arrive")
            p.PrzyjmijPociag(Slowo(a, 3), Calkowita(a, 4));
        else if (co == "passed")
            p.PociagMinalKoniec(Calkowita(a, 4), Slowo(a, 3));
        else if (co == "eon")
            p.ZmianaEON(Calkowita(a, 3), Calkowita(a, 4) != 0);
        else if (co == "wbl")
            p.PrzyjmijWbl(Calkowita(a, 3));
        else if (co == "owbl")
            p.PrzyjmijOWbl(Calkowita(a, 3));
        else
            throw BladSkryptu("nie ma operacji „" + co + "” (approach, arrive, passed, eon, wbl, owbl)");
    }};

}  // namespace

}  // namespace nemb::stationrun
