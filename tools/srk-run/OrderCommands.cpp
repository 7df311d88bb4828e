// Script commands of the commands to drivers, the radio exchanges and the
// written orders, each named after its engine operation, and a printer of
// what a train's driver holds. The driver's answers come as engine events
// (OnZglosRadio, OnPotwRadio, OnMoznaDyktowac, OnPowtorzRadio,
// OnZglosRadioStop) once his timers run out.
#include <string>
#include <vector>

#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// A text argument; surrounding quotes, which keep blanks inside, are
// dropped. A bare "-" stands for an empty text.
std::string Napis(const Kontekst& k, const Argumenty& a, std::size_t i) {
    const std::string& s = k.Slowo(a, i);
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one. Quoted text returns here, before the dash test, so a quoted "-" stays a real
    // dash and a pair of quotes with nothing between them gives an empty text.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s == "-" ? std::string() : s;
}

// A missing argument and "-" give the same empty text. The index is tested first because Slowo
// raises BladSkryptu for an argument that is not there.
std::string TekstOpcjonalny(const Kontekst& k, const Argumenty& a, std::size_t i) {
    return i < a.size() ? Napis(k, a, i) : std::string();
}

// Restriction lines of an order separated by ";" ("-" for none).
std::vector<std::string> Linie(const Kontekst& k, const Argumenty& a, std::size_t i) {
    std::vector<std::string> linie;
    // Leaving the argument out means no restriction lines, the same as "-".
    if (i >= a.size()) return linie;
    const std::string s = Napis(k, a, i);
    // The loop condition only keeps an empty text from producing one empty line; the break after
    // the last piece ends the loop. "1 2 40;3 4 60" finds the separator at 6 and stores "1 2 40",
    // then continues from 7 and stores "3 4 60". A trailing ";" adds an empty last line.
    for (std::size_t p = 0; !s.empty();) {
        const std::size_t sr = s.find(';', p);
        // For the last piece sr is npos, so the count is huge and substr cuts it at the end of the
        // text.
        linie.push_back(s.substr(p, sr - p));
        if (sr == std::string::npos) break;
        p = sr + 1;
    }
    return linie;
}

// Any non-zero integer counts as true, so 2 means the same as 1 here, unlike in Flaga of the
// dynamics commands.
bool Tak(const Kontekst& k, const Argumenty& a, std::size_t i) { return k.Calkowita(a, i) != 0; }

// Narrows the double read by the context to the float these commands pass on. An unqualified
// Liczba in the lambdas below means this function.
float Liczba(const Kontekst& k, const Argumenty& a, std::size_t i) {
    return static_cast<float>(k.Liczba(a, i));
}

// The default applies only when the argument is left out, so "NakazJazdy 3 1" orders 40. When
// present, the argument has to be a number.
float Opcjonalna(const Kontekst& k, const Argumenty& a, std::size_t i, float domyslna) {
    return i < a.size() ? Liczba(k, a, i) : domyslna;
}

// Letters of a flag word ("-" for none); unknown letters are an error.
bool Znacznik(const Kontekst& k, const Argumenty& a, std::size_t i, const char* dozwolone, char c) {
    const std::string& s = k.Slowo(a, i);
    if (s == "-") return false;
    // The whole word is checked on every call, whichever letter is asked for, so the first query
    // already reports a stray letter. Order and repeats do not matter: "or" and "ro" set the same
    // flags.
    if (s.find_first_not_of(dozwolone) != std::string::npos)
        throw BladSkryptu(a[0] + ": znaczniki „" + s + "” spoza „" + dozwolone + "”");
    return s.find(c) != std::string::npos;
}

// The order is carried out while the caller evaluates w, so events raised inside that call are
// printed before this line. Muting the name hides the number and the surname, but the order is
// still given.
void Wynik(Kontekst& k, const char* nazwa, int n, const TSRK::TWynikRozkazu& w) {
    k.Zdarzenie(nazwa).Arg("n", n).Arg("numer", w.numer).Arg("nazwisko", w.nazwisko);
}

// ---- Commands to drivers ----

const RejestracjaPolecenia nakazJazdyRd1{
    "NakazJazdyRd1", "<n> <radio 0|1> <x> <y> [v=40]: hand signal Rd1 from the point (x, y)",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.NakazJazdyRd1(k.Calkowita(a, 1), Tak(k, a, 2), Liczba(k, a, 3), Liczba(k, a, 4),
                            Opcjonalna(k, a, 5, 40.0f));
    }};

const RejestracjaPolecenia nakazJazdy{
    "NakazJazdy", "<n> <radio 0|1> [v=40]: \"Nakaz jazdy\"",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.NakazJazdy(k.Calkowita(a, 1), Tak(k, a, 2), Opcjonalna(k, a, 3, 40.0f));
    }};

const RejestracjaPolecenia stojD2{
    "StojD2", "<n> <radio 0|1>: D2 \"Stój\"",
    [](Kontekst& k, const Argumenty& a) { k.srk.StojD2(k.Calkowita(a, 1), Tak(k, a, 2)); }};

const RejestracjaPolecenia doMnieRm1{
    "DoMnieRm1", "<n> <radio 0|1> <x> <y>: Rm1 \"Do mnie\" towards the point (x, y)",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.DoMnieRm1(k.Calkowita(a, 1), Tak(k, a, 2), Liczba(k, a, 3), Liczba(k, a, 4));
    }};

const RejestracjaPolecenia odeMnieRm2{
    "OdeMnieRm2", "<n> <radio 0|1> <x> <y>: Rm2 \"Ode mnie\" away from the point (x, y)",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.OdeMnieRm2(k.Calkowita(a, 1), Tak(k, a, 2), Liczba(k, a, 3), Liczba(k, a, 4));
    }};

const RejestracjaPolecenia zwolnijRm3{
    "ZwolnijRm3", "<n> <radio 0|1>: Rm3 \"Zwolnij\" (shunting movements)",
    [](Kontekst& k, const Argumenty& a) { k.srk.ZwolnijRm3(k.Calkowita(a, 1), Tak(k, a, 2)); }};

const RejestracjaPolecenia stojRm4{
    "StojRm4", "<n> <radio 0|1>: Rm4 \"Stój\"",
    [](Kontekst& k, const Argumenty& a) { k.srk.StojRm4(k.Calkowita(a, 1), Tak(k, a, 2)); }};

const RejestracjaPolecenia odrzucicRm5{
    "OdrzucicRm5", "<n> <radio 0|1>: Rm5 \"Odrzucić\" (loose stock within 10 m)",
    [](Kontekst& k, const Argumenty& a) { k.srk.OdrzucicRm5(k.Calkowita(a, 1), Tak(k, a, 2)); }};

const RejestracjaPolecenia docisnacRm6{
    "DocisnacRm6", "<n> <radio 0|1> <x> <y>: Rm6 \"Docisnąć\" (a train within 30 m)",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.DocisnacRm6(k.Calkowita(a, 1), Tak(k, a, 2), Liczba(k, a, 3), Liczba(k, a, 4));
    }};

// ---- Radio ----

const RejestracjaPolecenia wywolaj{
    "WywolajMaszyniste", "<train text>: call a driver by radio",
    [](Kontekst& k, const Argumenty& a) { k.srk.WywolajMaszyniste(Napis(k, a, 1)); }};

// The radio commands identify the train by a text, not by its index, so Pociag takes no part. A
// text with blanks needs quotes.
const RejestracjaPolecenia zapowiedz{
    "ZapowiedzRozkaz", "<train text>: announce a written order",
    [](Kontekst& k, const Argumenty& a) { k.srk.ZapowiedzRozkaz(Napis(k, a, 1)); }};

const RejestracjaPolecenia jazdaNaSz{
    "JazdaNaSz", "<train text>: leave to pass a signal showing Sz",
    [](Kontekst& k, const Argumenty& a) { k.srk.JazdaNaSz(Napis(k, a, 1)); }};

const RejestracjaPolecenia potwierdz{
    "PotwierdzRadio", "<train text>: \"Wjazd podany\" or \"Czekaj\"",
    [](Kontekst& k, const Argumenty& a) { k.srk.PotwierdzRadio(Napis(k, a, 1)); }};

const RejestracjaPolecenia radioStop{
    "RadioStop", ": radio-stop for every train in the area",
    [](Kontekst& k, const Argumenty&) { k.srk.RadioStop(); }};

// ---- Written orders ----

const RejestracjaPolecenia rozkazO{
    "RozkazO",
    "<n> <lines \"km km v;...\" or -> [flags z=mark] [text]: order O; prints the number and "
    "the surname",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Calkowita(a, 1);
        // The flag word comes before the text, so a text without the mark needs "-" in its place,
        // as in: RozkazO 5 - - "text".
        const bool znacznik = a.size() > 3 && Znacznik(k, a, 3, "z", 'z');
        Wynik(k, "RozkazO", n,
              k.srk.RozkazO(n, Linie(k, a, 2), znacznik, TekstOpcjonalny(k, a, 4)));
    }};

// Orders S and N share their arguments; N has no mark.
void RozkazSN(Kontekst& k, const Argumenty& a, bool s) {
    const int n = k.Calkowita(a, 1);
    // Leaving z out of the list for N makes that letter a script error instead of a mark that is
    // silently lost.
    const char* dozwolone = s ? "barzd" : "bard";
    // Without a flag word every query gives false. Otherwise each query checks the word against
    // the list chosen above.
    auto z = [&](char c) { return a.size() > 3 && Znacznik(k, a, 3, dozwolone, c); };
    // The text is argument 5 and the lines are argument 4, because signals and flags come first.
    // RozkazO has its lines at 2 and its text at 4.
    const std::string tekst = TekstOpcjonalny(k, a, 5);
    const std::vector<std::string> linie = Linie(k, a, 4);
    if (s) {
        // The flags go to the engine by position, and d comes last, after the text. Neighbouring
        // flags are all bool, so a swapped pair would still compile.
        Wynik(k, "RozkazS", n,
              k.srk.RozkazS(n, Napis(k, a, 2), z('b'), z('a'), z('r'), z('z'), linie, tekst,
                            z('d')));
    } else {
        Wynik(k, "RozkazN", n,
              k.srk.RozkazN(n, Napis(k, a, 2), z('b'), z('a'), z('r'), linie, tekst, z('d')));
    }
}

const RejestracjaPolecenia rozkazS{
    "RozkazS",
    "<n> <signals or -> [flags b=all block signals a=automatic start r=wait for Rd1 z=mark "
    "d=dictated] [O lines or -] [text]: order S",
    [](Kontekst& k, const Argumenty& a) { RozkazSN(k, a, true); }};

const RejestracjaPolecenia rozkazN{
    "RozkazN", "<n> <signals or -> [flags b a r d as RozkazS] [O lines or -] [text]: order N",
    [](Kontekst& k, const Argumenty& a) { RozkazSN(k, a, false); }};

const RejestracjaPolecenia punktRozkazu{
    "DodajPunktRozkazu",
    "<n> <km> <minutes> [flags o=leave the other way r=radio]: stop on the line",
    [](Kontekst& k, const Argumenty& a) {
        // Both queries pass the full list "or". With only its own letter allowed, each would
        // reject a word that sets the other flag.
        const bool o = a.size() > 4 && Znacznik(k, a, 4, "or", 'o');
        const bool r = a.size() > 4 && Znacznik(k, a, 4, "or", 'r');
        // The engine's parameter order differs from the script's: o goes before the kilometre and
        // the minutes, and r after them.
        k.srk.DodajPunktRozkazu(k.Calkowita(a, 1), o, Liczba(k, a, 2), Liczba(k, a, 3), r);
    }};

const RejestracjaPolecenia manewrZaSygnal{
    "ManewrZaSygnal", "<n> <signal> <radio 0|1>: shunting movement behind a signal",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.ManewrZaSygnal(k.Calkowita(a, 1), Napis(k, a, 2), Tak(k, a, 3));
    }};

const RejestracjaPolecenia manewrZaW5{
    "ManewrZaW5", "<n> <km> <radio 0|1>: shunting movement up to the W5 sign at km",
    [](Kontekst& k, const Argumenty& a) {
        // The kilometre is passed on as text, unlike in DodajPunktRozkazu, so nothing here checks
        // that it is a number.
        k.srk.ManewrZaW5(k.Calkowita(a, 1), Napis(k, a, 2), Tak(k, a, 3));
    }};

const RejestracjaPolecenia odwolaj{
    "OdwolajPolecenia", "<n> <radio 0|1>: cancel every order of train n",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.OdwolajPolecenia(k.Calkowita(a, 1), Tak(k, a, 2));
    }};

// ---- What the driver holds ----

std::string Ograniczenia(const TTrain& p) {
    // Writes the restrictions in the "km km v;..." form that the order commands read, with "!"
    // after an entry whose Flaga is set. For example, 1.5 to 2 at 40 with the flag, then 3 to 4 at
    // 60 without it, gives "1.5 2 40!;3 4 60". An empty list gives an empty text.
    std::string s;
    for (const TRestriction& r : p.Ograniczenia)
        s += (s.empty() ? "" : ";") + Tekst(r.KmOd) + " " + Tekst(r.KmDo) + " " +
             Tekst(r.Predkosc) + (r.Flaga ? "!" : "");
    return s;
}

// Pairs of Km and Postoj in the same style: 12.5 with 3 and 14 with 1 give "12.5 3;14 1".
std::string Postoje(const TTrain& p) {
    std::string s;
    for (const TLineStop& l : p.PunktyZatrzymania)
        s += (s.empty() ? "" : ";") + Tekst(l.Km) + " " + Tekst(l.Postoj);
    return s;
}

const RejestracjaPolecenia maszynistaRozkazy{
    "rozkazy",
    "<n>: print what the driver of train n holds: vehicle names, target speed, reaction delay, "
    "start hold, radio timers, orders",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Pociag(a, 1);
        // Pociag has already raised BladSkryptu for a train that does not exist, so the index can
        // be used directly. The reference avoids copying the train.
        const TTrain& p = k.srk.Pociagi[static_cast<std::size_t>(n)];
        std::string pojazdy;
        for (const std::string& s : p.NazwyPojazdow) pojazdy += (pojazdy.empty() ? "" : ",") + s;
        // All the statements below add to this one object, so they form a single output line,
        // written when l goes out of scope. Muting "Rozkazy" silences it.
        LiniaZdarzenia l = k.Zdarzenie("Rozkazy");
        l.Arg("n", n).Arg("pojazdy", pojazdy).Arg("kierunek", static_cast<int>(p.Kierunek));
        l.Arg("vd", p.PredkoscDocelowa).Arg("reakcja", p.OpoznienieReakcji);
        l.Arg("blokada", p.BlokadaRuszenia).Arg("manewr", p.Manewr);
        // The casts select the int overload of Arg whatever integer type the field has. Fields
        // passed without a cast are printed by their own type.
        l.Arg("potw", static_cast<int>(p.TimerPotwRadio));
        l.Arg("zglos", static_cast<int>(p.TimerZglosRadio));
        l.Arg("zapowiedz", p.TimerZapowiedzi).Arg("sz", static_cast<int>(p.TimerSz));
        l.Arg("radiostop", static_cast<int>(p.TimerZglosRadioStop));
        l.Arg("postoj", static_cast<int>(p.TimerPostoju));
        l.Arg("rozkazS", p.TimerRozkazuS).Arg("start", p.TimerStartu);
        l.Arg("powtorz", static_cast<int>(p.TimerPowtorz)).Arg("tekst", p.TekstRozkazu);
        l.Arg("dozwolone", p.SygnalyDozwolone).Arg("rozkazu", p.SygnalyRozkazu);
        l.Arg("manewrZa", p.ManewrZa).Arg("O", p.RozkazO).Arg("S", p.RozkazS);
        l.Arg("ograniczenia", Ograniczenia(p)).Arg("punkty", Postoje(p));
    }};

}  // namespace

}  // namespace nemb::srkrun
