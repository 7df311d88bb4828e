// Script commands of the engine's frame: speed, real time, the main loop's
// lock, the clock, the table sizes, D1 discs and the event filter.
#include <ostream>

#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// Uruchom looks this command up by name to print the sizes ahead of the load events. If it were
// renamed, that line would silently disappear, because a failed lookup is skipped there.
const RejestracjaPolecenia tables{
    "tables", ": print the size of every element table",
    [](Kontekst& k, const Argumenty&) {
        k.out() << "tables";
        for (const auto& [nazwa, rozmiar] : k.srk.RozmiaryTabel()) k.out() << ' ' << nazwa << '=' << rozmiar;
        k.out() << '\n';
    }};

const RejestracjaPolecenia tempo{
    "Tempo", "<x>: set the speed factor (the next step clamps it to 0..100)",
    [](Kontekst& k, const Argumenty& a) { k.srk.Tempo = static_cast<float>(k.Liczba(a, 1)); }};

const RejestracjaPolecenia advance{
    "advance", "<ms> [tick]: let <ms> of real time pass, one main step every tick ms (10)",
    [](Kontekst& k, const Argumenty& a) {
        std::int32_t ms = k.Calkowita(a, 1);
        std::int32_t takt = a.size() > 2 ? k.Calkowita(a, 2) : 10;
        // Checked before the casts to unsigned, where -1 would turn into 4294967295 ms. An <ms> of
        // 0 passes and runs no step, while a tick of 0 is refused.
        if (ms < 0 || takt <= 0) throw BladSkryptu("advance: czas musi być dodatni");
        k.Przewin(static_cast<std::uint32_t>(ms), static_cast<std::uint32_t>(takt));
    }};

// The advance command still moves the clock and calls Krok while the lock is held, as the lock is
// kept in the engine.
const RejestracjaPolecenia zablokuj{
    "ZablokujPetle", ": lock the main loop",
    [](Kontekst& k, const Argumenty&) { k.srk.ZablokujPetle(); }};

const RejestracjaPolecenia odblokuj{
    "OdblokujPetle", ": unlock the main loop",
    [](Kontekst& k, const Argumenty&) { k.srk.OdblokujPetle(); }};

const RejestracjaPolecenia ustawCzas{
    "UstawCzas", "<days>: set the simulated time (days since Monday 00:00)",
    [](Kontekst& k, const Argumenty& a) { k.srk.UstawCzas(k.Liczba(a, 1)); }};

const RejestracjaPolecenia postawD1{
    "PostawD1", "<track> <t>: place a D1 disc",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.PostawD1(k.Calkowita(a, 1), static_cast<float>(k.Liczba(a, 2)));
    }};

const RejestracjaPolecenia usunD1{
    "UsunD1", "<n>: remove sign n if it is a placed D1 disc",
    [](Kontekst& k, const Argumenty& a) { k.srk.UsunD1(k.Calkowita(a, 1)); }};

const RejestracjaPolecenia mute{
    "mute", "<Event>...: stop printing these events",
    [](Kontekst& k, const Argumenty& a) {
        // Called only for its check: a mute without any event name raises BladSkryptu instead of
        // doing nothing.
        k.Slowo(a, 1);
        // Names are not compared with the known events, so a misspelt one is accepted without
        // effect. Lines of commands that print through Zdarzenie, such as Dynamika, can be muted
        // the same way.
        for (std::size_t i = 1; i < a.size(); ++i) k.Wycisz(a[i], true);
    }};

const RejestracjaPolecenia unmute{
    "unmute", "<Event>...: print these events again",
    [](Kontekst& k, const Argumenty& a) {
        k.Slowo(a, 1);
        for (std::size_t i = 1; i < a.size(); ++i) k.Wycisz(a[i], false);
    }};

const RejestracjaPolecenia help{
    "help", ": list the commands",
    [](Kontekst& k, const Argumenty&) {
        for (const auto& p : Polecenia()) k.out() << p.nazwa << ' ' << p.opis << '\n';
    }};

}  // namespace

}  // namespace nemb::srkrun
