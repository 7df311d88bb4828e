// Script commands of the main desk: its buttons moved as the mouse moves
// them, and the state of its buttons and lamps.
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// Hold time in ms for press, pull and seal when the script gives no third word.
constexpr std::int32_t DomyslneTrzymanie = 500;

// Moves button a[1] with the left (press) or right (pull) mouse button,
// holds it a[2] ms (500 by default) and lets it go.
void Ruch(Kontekst& k, const Argumenty& a, bool lewy, TKlawisze klawisze = {}) {
    // a[0] is the command's own name, so the button is word 1 and the hold time word 2.
    const int n = k.Przycisk(Slowo(a, 1));
    const std::int32_t ms = a.size() > 2 ? Calkowita(a, 2) : DomyslneTrzymanie;
    // The test comes before the cast to unsigned, which would turn -1 into 4294967295 ms, and
    // before the button is touched, so a refused command moves nothing.
    if (ms < 0) throw BladSkryptu(a[0] + ": ujemny czas");
    // The extra keys go only with the press; the release below passes none.
    k.Mysz(n, lewy, true, klawisze);
    k.Przewin(static_cast<std::uint32_t>(ms));
    // The release must name the same mouse button as the press, hence the same `lewy`.
    k.Mysz(n, lewy, false);
}

const RejestracjaPolecenia press{"press", "<button> [ms = 500]: press a main-desk button, hold it, let go",
                                 [](Kontekst& k, const Argumenty& a) { Ruch(k, a, true); }};

const RejestracjaPolecenia pull{"pull", "<button> [ms = 500]: pull a main-desk button, hold it, let go",
                                [](Kontekst& k, const Argumenty& a) { Ruch(k, a, false); }};

// The desk's sealed buttons are pulled ones.
const RejestracjaPolecenia seal{
    "seal", "<button> [ms = 500]: pull a sealed button with Ctrl, which breaks its seal, hold it, let go",
    [](Kontekst& k, const Argumenty& a) { Ruch(k, a, false, TKlawisze{.ctrl = true}); }};

// Unlike press, no time is run here and no release follows. The button stays down over the
// script's next commands until letgo.
const RejestracjaPolecenia hold{"hold", "<button>: press a main-desk button and keep it held",
                                [](Kontekst& k, const Argumenty& a) {
                                    const int n = k.Przycisk(Slowo(a, 1));
                                    k.Mysz(n, true, true);
                                    // The value is the mouse button used, true for left, and letgo
                                    // reads it back to release with the same one.
                                    k.Trzymane[n] = true;
                                }};

// Works only on buttons entered in k.Trzymane. One that press or pull moved is not entered there,
// so naming it is a script error.
const RejestracjaPolecenia letgo{"letgo", "<button>: let go a button held by hold",
                                 [](Kontekst& k, const Argumenty& a) {
                                     const int n = k.Przycisk(Slowo(a, 1));
                                     auto it = k.Trzymane.find(n);
                                     if (it == k.Trzymane.end()) throw BladSkryptu("letgo: „" + a[1] + "” nie jest trzymany");
                                     // The entry is read before it is erased, since erase
                                     // invalidates the iterator.
                                     k.Mysz(n, it->second, false);
                                     k.Trzymane.erase(it);
                                 }};

const RejestracjaPolecenia button{"button", "<button>: print a main-desk button's state",
                                  [](Kontekst& k, const Argumenty& a) {
                                      const int n = k.Przycisk(Slowo(a, 1));
                                      // The index is not tested again here, so k.Przycisk has to
                                      // return one that lies within Przyciski().
                                      const TDeskButton& b = k.st.Pulpit.Przyciski()[static_cast<std::size_t>(n)];
                                      // Prints the name as the script typed it beside the index it
                                      // resolved to, so "n" tells which button was really read.
                                      k.Wypisz("button").Arg("name", a[1]).Arg("n", n).Arg("pushed", b.pushed)
                                          .Arg("pulled", b.pulled).Arg("sealed", b.sealed).Arg("held", b.held);
                                  }};

const RejestracjaPolecenia lamp{
    "lamp", "<lamp>: print a main-desk lamp's state, small or big lamp or lamp group, by name, by a small lamp's "
            "index, or #n, #dn, #gn: its kind, state (while blinking the state it blinks with), lit, blinking, the "
            "colour the state means and the burnt bulbs",
    [](Kontekst& k, const Argumenty& a) {
        const TLampa l = k.Lampa(Slowo(a, 1));
        const TStanLampy s = k.StanLampy(l);
        // "name" echoes the script's word, while "n" and "kind" come from the resolved lamp. The
        // index alone is not enough, because small lamps, big lamps and groups are numbered
        // separately.
        k.Wypisz("lamp").Arg("name", a[1]).Arg("n", l.n).Arg("lit", s.lit).Arg("state", s.state)
            .Arg("blinking", s.blinking).Arg("burnt", s.burnt).Arg("kind", std::string(NazwaRodzaju(l.rodzaj)))
            .Arg("colour", s.colour);
    }};

}  // namespace

}  // namespace nemb::stationrun

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia counter{"counter", "<n>: print a main-desk counter's value and whether it is rolling",
                                   [](Kontekst& k, const Argumenty& a) {
                                       const std::int32_t n = Calkowita(a, 1);
                                       const auto& l = k.st.Pulpit.Liczniki();
                                       // The sign is tested first, since a negative number cast to
                                       // size_t would become huge. With 3 counters, 0 to 2 pass
                                       // and 3 is refused.
                                       if (n < 0 || static_cast<std::size_t>(n) >= l.size())
                                           throw BladSkryptu("counter: nie ma licznika " + a[1]);
                                       const TDeskCounter& c = l[static_cast<std::size_t>(n)];
                                       k.Wypisz("counter").Arg("n", n).Arg("value", c.value).Arg("rolling", c.rolling);
                                   }};

}  // namespace

}  // namespace nemb::stationrun
