// Script commands of the train radio: the number field, the command
// buttons, the panel's keys, and the radio's log and timers.
#include <array>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// The command buttons by the script's names, in their row's order.
constexpr std::array<const char*, LiczbaPolecenRadiowych> NazwyPolecen{
    "call", "loud-clear", "entry-cleared", "wait", "sz", "go",
    "shunt-signal", "shunt-w5", "to-me", "from-me", "stop", "cancel"};

// A name's position here is the key number Mysz uses as an index into the panel's Przyciski(), so
// the order must stay that of the panel's buttons.
constexpr std::array<const char*, 3> NazwyKlawiszy{"alarm", "zew1", "zew3"};

// Returns the position of s in the table, and the callers use that position directly as an enum
// value or a button index. Reordering a table therefore changes what a script word does.
int IndeksRadia(const auto& nazwy, const std::string& s, const char* co) {
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        if (s == nazwy[i]) return static_cast<int>(i);
    // An unknown or misspelt word ends here, so no caller gets an index outside its table. The
    // text in co only names the kind of thing looked for.
    throw BladSkryptu(std::string("nie ma ") + co + " „" + s + "”");
}

// The radio panel's key n under the mouse.
void Mysz(Kontekst& k, int n, bool wdol) {
    // The key is worked through the panel's mouse handlers at coordinates taken from the button's
    // own x and y, so the press goes the way a mouse click does. A number without a button makes
    // at() throw before anything is pressed.
    TPulpit& p = k.st.PulpitRadio;
    const TDeskButton& b = p.Przyciski().at(static_cast<std::size_t>(n));
    const int x = TPulpit::PunktPola(b.x) - 1, y = TPulpit::PunktPola(b.y) - 1;
    if (wdol)
        p.MouseDown(TMouseButton::mbLeft, x, y, {});
    else
        p.MouseUp(TMouseButton::mbLeft, x, y, {});
    // Both halves of a click print what they caused, so lines from the press come out before time
    // runs on towards the release.
    k.WypiszLog();
}

const RejestracjaPolecenia radioNumber{"radio-number", "<text>: type the train number the radio's commands address",
                                  [](Kontekst& k, const Argumenty& a) { k.st.Radio.UstawNumer(Slowo(a, 1)); }};

const RejestracjaPolecenia radioCommand{
    "radio",
    "<call|loud-clear|entry-cleared|wait|sz|go|shunt-signal|shunt-w5|to-me|from-me|stop|cancel>: press a radio "
    "command button for the train in the number field",
    [](Kontekst& k, const Argumenty& a) {
        // The table index is cast straight to TPolecenieRadiowe, so NazwyPolecen has to follow the
        // enum's values: "wait" is sent as value 3.
        k.st.Radio.Polecenie(static_cast<TPolecenieRadiowe>(IndeksRadia(NazwyPolecen, Slowo(a, 1), "polecenia")));
        k.WypiszLog();
    }};

const RejestracjaPolecenia radioKey{"radio-key", "<alarm|zew1|zew3> [ms = 0]: press a radio panel key, hold it, let go",
                               [](Kontekst& k, const Argumenty& a) {
                                   // The name and the time are both checked before the key goes
                                   // down, so a wrong argument cannot leave it pressed.
                                   const int n = IndeksRadia(NazwyKlawiszy, Slowo(a, 1), "klawisza");
                                   const std::int32_t ms = a.size() > 2 ? Calkowita(a, 2) : 0;
                                   // Przewin takes an unsigned count, in which a negative time
                                   // would become a very long one.
                                   if (ms < 0) throw BladSkryptu(a[0] + ": ujemny czas");
                                   Mysz(k, n, true);
                                   // The station runs on between press and release; with 300 the
                                   // key is held through 300 ms, and without a time it is let go
                                   // at once.
                                   k.Przewin(static_cast<std::uint32_t>(ms));
                                   Mysz(k, n, false);
                               }};

const RejestracjaPolecenia radioLog{"radio-log", ": print the radio log, one line each, the alarm's marked red",
                               [](Kontekst& k, const Argumenty&) {
                                   for (const TLiniaRadia& l : k.st.Radio.Log)
                                       k.Wypisz("radio").Arg("line", l.Pogrubione + l.Zwykle).Arg("red", l.Alarm);
                               }};

const RejestracjaPolecenia radioState{
    "radio-state", ": print the radio's timers, the lamps' frames, its contacts and the armed call points",
    [](Kontekst& k, const Argumenty&) {
        const HostRadia& r = k.st.Radio;
        const auto& anim = k.st.PulpitRadio.Animacje();
        // Reads the animation frame the panel has for a lamp, so the output gives the lamps as
        // drawn beside the radio's own flags.
        auto klatka = [&](int n) { return static_cast<int>(anim.at(static_cast<std::size_t>(n)).frame); };
        k.Wypisz("radio-state")
            .Arg("talk", r.NadawanieTF)
            .Arg("receive", r.OdbiorPociagu)
            .Arg("zew", r.Zew)
            .Arg("ring", r.ZewPociagu)
            .Arg("alarm", r.Alarm)
            .Arg("led", klatka(HostRadia::LampaLED1))
            .Arg("nadodb", klatka(HostRadia::LampaNadOdb))
            .Arg("zewlamp", klatka(HostRadia::LampaZew))
            .Arg("number", r.Edit5);
        for (const TStrInt& c : r.KontaktyRadiowe) k.Wypisz("radio-contact").Arg("number", c.Numer).Arg("ms", c.Czas);
        // A point is listed when it has time left or a train noted. The printed n is its index in
        // PunktyWywolania, so gaps in the numbering are points that have neither.
        for (std::size_t i = 0; i < r.PunktyWywolania.size(); ++i) {
            const TPunktWywolania& p = r.PunktyWywolania[i];
            if (p.Czas != 0 || !p.Pociag.empty())
                k.Wypisz("radio-point").Arg("n", static_cast<int>(i)).Arg("train", p.Pociag).Arg("ms", p.Czas);
        }
    }};

}  // namespace

}  // namespace nemb::stationrun
