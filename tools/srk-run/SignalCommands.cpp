// Script commands of the light signals and semaphores: aspects, Sz, warning
// discs, lamp faults, semaphore arms, and a print of a signal's state.
#include <ostream>
#include <sstream>

#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// Everything starts false, so a command describes the complete aspect: a flag that is not named is
// sent to the engine as off, not left as it was.
struct FlagiAspektu {
    bool Zapalony = false, DrogaVmax = false, Droga100 = false, Droga60 = false, Droga40 = false;
    bool NastepnyVmax = false, Nastepny100 = false, Nastepny60 = false, Manewrowy = false;
    bool W24 = false;
};

// "Zapalony+DrogaVmax+NastepnyVmax", or "-" for no flag at all.
FlagiAspektu CzytajAspekt(const std::string& slowo) {
    FlagiAspektu f;
    if (slowo == "-") return f;
    std::istringstream in(slowo);
    // An empty piece in the middle, as in "Zapalony++W24", matches no name and is an error. A
    // single trailing "+" is accepted, because getline finds nothing after it. Repeating a flag
    // changes nothing.
    for (std::string nazwa; std::getline(in, nazwa, '+');) {
        // Picks the field to set by its exact, case-sensitive name. A new flag needs a field, an
        // entry here and a place in the UstawSterowanieSygnalu call.
        bool* flaga = nazwa == "Zapalony"       ? &f.Zapalony
                      : nazwa == "DrogaVmax"    ? &f.DrogaVmax
                      : nazwa == "Droga100"     ? &f.Droga100
                      : nazwa == "Droga60"      ? &f.Droga60
                      : nazwa == "Droga40"      ? &f.Droga40
                      : nazwa == "NastepnyVmax" ? &f.NastepnyVmax
                      : nazwa == "Nastepny100"  ? &f.Nastepny100
                      : nazwa == "Nastepny60"   ? &f.Nastepny60
                      : nazwa == "Manewrowy"    ? &f.Manewrowy
                      : nazwa == "W24"          ? &f.W24
                                                : nullptr;
        // Thrown while the word is still being read, before the engine is called, so a misspelt
        // flag leaves the signal's command unchanged.
        if (!flaga) throw BladSkryptu("nieznana flaga aspektu „" + nazwa + "”");
        *flaga = true;
    }
    return f;
}

// Joins the numbers with commas, for example "1,3". to_string prints small integer types as
// numbers, where a stream could print them as characters. No elements give an empty text.
template <class Tablica>
std::string Lista(const Tablica& t) {
    std::string s;
    for (auto k : t) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
}

// The default stands in only for an argument left out; one that is present must be an integer.
std::int32_t Opcja(Kontekst& k, const Argumenty& a, std::size_t i, std::int32_t domyslna) {
    return a.size() > i ? k.Calkowita(a, i) : domyslna;
}

const RejestracjaPolecenia ustawSterowanie{
    "UstawSterowanieSygnalu",
    "<n> <flags|-> [delay ms = 0] [phase = -1]: command light signal n; flags joined by '+' "
    "from Zapalony DrogaVmax Droga100 Droga60 Droga40 NastepnyVmax Nastepny100 Nastepny60 "
    "Manewrowy W24",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Calkowita(a, 1);
        const FlagiAspektu f = CzytajAspekt(k.Slowo(a, 2));
        // The ten flags are passed by position and are all bool, so a swapped pair would compile
        // and show another aspect. "4 Zapalony+DrogaVmax" sends signal 4 those two flags, delay 0
        // and phase -1.
        k.srk.UstawSterowanieSygnalu(n, f.Zapalony, f.DrogaVmax, f.Droga100, f.Droga60,
                                     f.Droga40, f.NastepnyVmax, f.Nastepny100, f.Nastepny60,
                                     f.Manewrowy, f.W24, Opcja(k, a, 3, 0),
                                     static_cast<std::int16_t>(Opcja(k, a, 4, -1)));
    }};

const RejestracjaPolecenia ustawSz{
    "UstawSz", "<n> <0|1> [W24 0|1 = 0] [phase = -1]: substitute signal of light signal n",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.UstawSz(k.Calkowita(a, 1), k.Calkowita(a, 2) != 0, Opcja(k, a, 3, 0) != 0,
                      static_cast<std::int16_t>(Opcja(k, a, 4, -1)));
    }};

const RejestracjaPolecenia sterujToP{
    "SterujToP", "<n> <mode>: warning disc n dark (0), orange (1) or white (2)",
    [](Kontekst& k, const Argumenty& a) { k.srk.SterujToP(k.Calkowita(a, 1), k.Calkowita(a, 2)); }};

const RejestracjaPolecenia uszkodzZarowke{
    "UszkodzZarowke", "<n> <chamber|-1>: burn out a lamp of light signal n",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.UszkodzZarowke(k.Calkowita(a, 1), k.Calkowita(a, 2));
    }};

const RejestracjaPolecenia naprawSygnal{
    "NaprawSygnal", "<n>: repair every lamp of light signal n",
    [](Kontekst& k, const Argumenty& a) { k.srk.NaprawSygnal(k.Calkowita(a, 1)); }};

// Sets a field of the engine directly, so the setting holds for all the signals and not for a
// single one.
const RejestracjaPolecenia opKnSygn{
    "OpKnSygn", "<0|1>: hold the detection of main signals for 1000 ms after their lamps",
    [](Kontekst& k, const Argumenty& a) { k.srk.OpKnSygn = k.Calkowita(a, 1) != 0; }};

const RejestracjaPolecenia ustawRamie{
    "UstawRamie", "<n> <command> [ms per unit = 0]: move the arm of semaphore n",
    [](Kontekst& k, const Argumenty& a) {
        // The command value goes to the engine as read; the time per unit is narrowed to 16 bits.
        k.srk.UstawRamie(k.Calkowita(a, 1), k.Calkowita(a, 2),
                         static_cast<std::int16_t>(Opcja(k, a, 3, 0)));
    }};

const RejestracjaPolecenia sygnal{
    "sygnal", "<n>: print light signal n: shown codes, indication and queries",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Calkowita(a, 1);
        // operator[] does not check its index, so the range 0 to size - 1 is enforced here. The
        // size is cast to int to keep the comparison signed.
        if (n < 0 || n >= static_cast<int>(k.srk.SygnalyL.size()))
            throw BladSkryptu("sygnal: nie ma sygnału " + std::to_string(n));
        const TSignalL& s = k.srk.SygnalyL[n];
        // Through a const reference only const methods can be called, which keeps this print from
        // changing the engine.
        const TSRK& c = k.srk;
        // Written straight to the output, not through Zdarzenie, so the line has no "t=" and mute
        // does not affect it.
        k.out() << "sygnal n=" << n << " nazwa=" << s.Nazwa << " widoczne=" << Lista(s.KomoryWidoczne)
                << " wskazanie=" << s.Wskazanie << " Kc=" << c.SprKc(n) << " Kpz=" << c.SprKpz(n)
                << " Kz=" << c.SprKz(n) << " Kvm=" << c.SprKvm(n) << " Kv100=" << c.SprKv100(n)
                << " Kv60=" << c.SprKv60(n) << " Sz=" << c.SprSz(n)
                << " uszkodzony=" << c.SygnalUszkodzony(n) << '\n';
    }};

const RejestracjaPolecenia semafor{
    "semafor", "<n>: print semaphore n: arm, contact class, indication and lamps",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Calkowita(a, 1);
        if (n < 0 || n >= static_cast<int>(k.srk.SygnalyM.size()))
            throw BladSkryptu("semafor: nie ma semafora " + std::to_string(n));
        const TSignalM& s = k.srk.SygnalyM[n];
        // Goes to the output directly, like the print of a light signal. Tekst gives the arm
        // position in its shortest exact form.
        k.out() << "semafor n=" << n << " nazwa=" << s.Nazwa << " ramie=" << Tekst(s.Ramie)
                << " klasa=" << k.srk.PolozenieRamienia(n) << " wskazanie=" << s.Wskazanie
                << " lampy=" << Lista(s.KomoryWidoczne) << '\n';
    }};

}  // namespace

}  // namespace nemb::srkrun
