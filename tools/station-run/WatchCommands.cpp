// The watch command: after every tick, one line for each watched element
// that changed since the tick before, so that a trace can be followed
// without asking for every element by hand. The state is polled; nothing
// of the station is rebound.
#include <array>
#include <memory>
#include <set>

#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

enum class Rodzaj { Obwody, Przebiegi, Zwrotnice, Sygnaly, Lampy, Dzwieki };

// The words the watch command accepts. "all" takes in the whole table, so a kind added to Rodzaj
// needs its row here as well as its block in PoKroku.
const std::array<std::pair<const char*, Rodzaj>, 6> NazwyRodzajow{{
    {"circuits", Rodzaj::Obwody},
    {"routes", Rodzaj::Przebiegi},
    {"switches", Rodzaj::Zwrotnice},
    {"signals", Rodzaj::Sygnaly},
    {"lamps", Rodzaj::Lampy},
    {"sounds", Rodzaj::Dzwieki},
}};

// Plus wins if both are passed as true; if both are false the result is "none".
const char* PolozenieObserwacji(bool plus, bool minus) { return plus ? "plus" : minus ? "minus" : "none"; }

// Everything watched, as last seen; a change of any part of an element's
// entry prints that element's line.
struct Zdjecie {
    // Entries stand at the index the element has in the station, so two snapshots can be compared
    // index by index.
    std::vector<bool> obwody;
    // Both start with Ustawiony and Zamkniety; then come PociagWPrzebiegu and Wykorzystany for
    // pociagowe, Zajety and the NiePrzejechane flag for manewrowe. PoKroku prints them by these
    // positions, so the order must match there.
    std::vector<std::array<std::uint8_t, 4>> pociagowe, manewrowe;
    // Detected position (1 plus, 2 minus, 0 neither), then run through, then fault.
    std::vector<std::array<int, 3>> zwrotnice, wykolejnice;
    std::vector<std::array<int, 2>> sygnalyL, sygnalyM;
    std::array<std::vector<std::array<int, 2>>, 3> lampy;  // small, big, groups
    std::vector<std::uint8_t> dzwieki;
};

// The order is that of the three lists in Zdjecie::lampy; PoKroku also chooses the prefix of an
// unnamed lamp by this index.
constexpr std::array<RodzajLampy, 3> RodzajeLamp{RodzajLampy::Mala, RodzajLampy::Duza, RodzajLampy::Grupa};

// Copies the state of every kind, watched or not, by value. Nothing in the result refers back to
// the station, so it still shows the old moment after the next tick.
Zdjecie Zrob(const Kontekst& k) {
    const Station& st = k.st;
    Zdjecie z;
    const TSRK& c = st.SRK1;
    for (int i = 0; i < static_cast<int>(c.Obwody.size()); ++i) z.obwody.push_back(c.ItWolny(i));
    const TFlagiPrzebiegow& f = st.USRK.FlagiPrzebiegow;
    for (const TPrzebiegPociagowy& p : f.Pociagowe)
        z.pociagowe.push_back({p.Ustawiony, p.Zamkniety, p.PociagWPrzebiegu, p.Wykorzystany});
    // The fourth flag is not part of the route's own record: the group tells, through
    // Przejechanie, which entry of NiePrzejechane belongs to it.
    for (std::size_t g = 0; g < GrupyManewrowe.size(); ++g) {
        const TPrzebiegManewrowy& p = f.Manewrowe[g];
        z.manewrowe.push_back({p.Ustawiony, p.Zamkniety, p.Zajety,
                               f.NiePrzejechane[static_cast<std::size_t>(GrupyManewrowe[g].Przejechanie)]});
    }
    for (int i = 0; i < static_cast<int>(c.Zwrotnice.size()); ++i)
        z.zwrotnice.push_back({c.ZwKontrolaPlus(i) ? 1 : c.ZwKontrolaMinus(i) ? 2 : 0, c.ZwRozpruta(i), c.ZwUsterka(i)});
    for (int i = 0; i < static_cast<int>(c.Wykolejnice.size()); ++i)
        z.wykolejnice.push_back({c.WkKontrolaPlus(i) ? 1 : c.WkKontrolaMinus(i) ? 2 : 0, c.WkRozpruta(i), c.WkUsterka(i)});
    for (const TSignalL& s : c.SygnalyL) z.sygnalyL.push_back({s.Wskazanie, s.SzWidoczny});
    // The 0 only fills the pair and never differs between snapshots, so a semaphore is reported
    // for its indication alone.
    for (const TSignalM& s : c.SygnalyM) z.sygnalyM.push_back({s.Wskazanie, 0});
    // A blinking lamp is reported by the state it blinks with, not by its phase.
    for (std::size_t r = 0; r < RodzajeLamp.size(); ++r)
        for (std::size_t i = 0; i < k.LiczbaLamp(RodzajeLamp[r]); ++i) {
            const TStanLampy l = k.StanLampy({RodzajeLamp[r], static_cast<int>(i)});
            z.lampy[r].push_back({l.state, l.blinking});
        }
    // Copies as many entries as SpisDzwiekow has, so that each index has a name to print; Grane
    // must be at least that long.
    z.dzwieki.assign(st.Dzwiek.Grane.begin(), st.Dzwiek.Grane.begin() + SpisDzwiekow.size());
    return z;
}

class ObserwacjaZmian {
public:
    // The first snapshot is taken here, so the first tick reports what changed since the command
    // was given, not the whole state of the station.
    ObserwacjaZmian(Kontekst& k, std::set<Rodzaj> rodzaje) : k_(k), rodzaje_(std::move(rodzaje)), byl_(Zrob(k)) {
        // Circuits are named only in the fault registry, which the interlocking fills at set-up.
        for (const TUrzadzenieUst& u : k.st.Usterki.Elementy)
            if (u.Rodzaj == 3 && !nazwyObwodow_.count(u.Element)) nazwyObwodow_[u.Element] = u.Nazwa;
    }

    // Takes a new snapshot, prints where it differs from byl_ in the watched kinds and keeps it as
    // the next baseline. A state that changes and returns between two calls leaves no line. Both
    // snapshots must have lists of equal length, since byl_ is indexed over the range of the new
    // one.
    void PoKroku() {
        Zdjecie z = Zrob(k_);
        const TSRK& c = k_.st.SRK1;
        if (Widac(Rodzaj::Obwody))
            for (std::size_t i = 0; i < z.obwody.size(); ++i)
                if (z.obwody[i] != byl_.obwody[i]) {
                    // A circuit absent from the fault registry is printed by its index.
                    auto n = nazwyObwodow_.find(static_cast<int>(i));
                    k_.Wypisz("circuit").Arg("name", n != nazwyObwodow_.end() ? n->second : std::to_string(i))
                        .Arg("free", static_cast<bool>(z.obwody[i]));
                }
        if (Widac(Rodzaj::Przebiegi)) {
            // Names are looked up by position, so GrupyPociagowe must run in the same order as the
            // flags in Pociagowe.
            for (std::size_t g = 0; g < z.pociagowe.size(); ++g)
                if (const auto& p = z.pociagowe[g]; p != byl_.pociagowe[g])
                    k_.Wypisz("route").Arg("name", std::string(GrupyPociagowe[g].Nazwa)).Arg("Ustawiony", p[0] != 0)
                        .Arg("Zamkniety", p[1] != 0).Arg("PociagWPrzebiegu", p[2] != 0).Arg("Wykorzystany", p[3] != 0);
            for (std::size_t g = 0; g < z.manewrowe.size(); ++g)
                if (const auto& p = z.manewrowe[g]; p != byl_.manewrowe[g])
                    k_.Wypisz("route").Arg("name", std::string(GrupyManewrowe[g].Nazwa)).Arg("Ustawiony", p[0] != 0)
                        .Arg("Zamkniety", p[1] != 0).Arg("Zajety", p[2] != 0).Arg("NiePrzejechany", p[3] != 0);
        }
        if (Widac(Rodzaj::Zwrotnice)) {
            for (std::size_t i = 0; i < z.zwrotnice.size(); ++i)
                if (const auto& p = z.zwrotnice[i]; p != byl_.zwrotnice[i])
                    k_.Wypisz("switch").Arg("name", c.Zwrotnice[i].Nazwa)
                        .Arg("detected", std::string(PolozenieObserwacji(p[0] == 1, p[0] == 2))).Arg("runThrough", p[1])
                        .Arg("fault", p[2]);
            for (std::size_t i = 0; i < z.wykolejnice.size(); ++i)
                if (const auto& p = z.wykolejnice[i]; p != byl_.wykolejnice[i])
                    k_.Wypisz("derailer").Arg("name", c.Wykolejnice[i].Nazwa)
                        .Arg("detected", std::string(PolozenieObserwacji(p[0] == 1, p[0] == 2))).Arg("runThrough", p[1])
                        .Arg("fault", p[2]);
        }
        if (Widac(Rodzaj::Sygnaly)) {
            for (std::size_t i = 0; i < z.sygnalyL.size(); ++i)
                if (const auto& p = z.sygnalyL[i]; p != byl_.sygnalyL[i])
                    k_.Wypisz("signal").Arg("name", c.SygnalyL[i].Nazwa).Arg("n", static_cast<int>(i))
                        .Arg("indication", p[0]).Arg("SzShown", p[1]);
            for (std::size_t i = 0; i < z.sygnalyM.size(); ++i)
                if (const auto& p = z.sygnalyM[i]; p != byl_.sygnalyM[i])
                    k_.Wypisz("semaphore").Arg("name", c.SygnalyM[i].Nazwa).Arg("n", static_cast<int>(i))
                        .Arg("indication", p[0]);
        }
        if (Widac(Rodzaj::Lampy))
            for (std::size_t r = 0; r < RodzajeLamp.size(); ++r)
                for (std::size_t i = 0; i < z.lampy[r].size(); ++i) {
                    if (z.lampy[r][i] == byl_.lampy[r][i]) continue;
                    const TLampa lampa{RodzajeLamp[r], static_cast<int>(i)};
                    // Read again because lit and colour are printed but not kept in the snapshot.
                    // A change in those two alone therefore prints nothing.
                    const TStanLampy l = k_.StanLampy(lampa);
                    const std::string& nazwa = k_.NazwaLampy(lampa);
                    // Used for a lamp without a name: number 7 prints as 7 when small, #d7 when
                    // big and #g7 when a group.
                    const char* przedrostek = r == 0 ? "" : r == 1 ? "#d" : "#g";
                    k_.Wypisz("lamp").Arg("name", nazwa.empty() ? przedrostek + std::to_string(i) : nazwa)
                        .Arg("n", static_cast<int>(i)).Arg("lit", l.lit).Arg("state", l.state)
                        .Arg("blinking", l.blinking).Arg("kind", std::string(NazwaRodzaju(lampa.rodzaj)))
                        .Arg("colour", l.colour);
                }
        if (Widac(Rodzaj::Dzwieki))
            for (std::size_t i = 0; i < z.dzwieki.size(); ++i)
                if (z.dzwieki[i] != byl_.dzwieki[i])
                    k_.Wypisz("sound").Arg("n", static_cast<int>(i)).Arg("name", std::string(SpisDzwiekow[i].Nazwa))
                        .Arg("playing", z.dzwieki[i] != 0);
        // Has to come last, since the comparisons above need the old state. Kinds that are not
        // watched move along too.
        byl_ = std::move(z);
    }

private:
    bool Widac(Rodzaj r) const { return rodzaje_.count(r) != 0; }

    // Kontekst holds the hook that owns this observer, so the reference must stay valid for as
    // long as the hook is set.
    Kontekst& k_;
    std::set<Rodzaj> rodzaje_;
    Zdjecie byl_;
    std::map<int, std::string> nazwyObwodow_;
};

const RejestracjaPolecenia watch{
    "watch",
    "off | all | <kind>...: after every tick print each change of the kinds watched (circuits, routes, switches, "
    "signals, lamps, sounds); replaces what was watched",
    [](Kontekst& k, const Argumenty& a) {
        std::set<Rodzaj> rodzaje;
        for (std::size_t i = 1; i < a.size(); ++i) {
            // Adds nothing rather than clearing the set, so "off circuits" still watches circuits.
            // The hook is removed below when no kind was collected.
            if (a[i] == "off") continue;
            if (a[i] == "all") {
                for (const auto& [n, r] : NazwyRodzajow) rodzaje.insert(r);
                continue;
            }
            bool jest = false;
            for (const auto& [n, r] : NazwyRodzajow)
                if (a[i] == n) rodzaje.insert(r), jest = true;
            // Thrown before the hook is touched, so a mistyped kind leaves the earlier watch in
            // place.
            if (!jest) throw BladSkryptu("watch: nie ma rodzaju „" + a[i] + "”");
        }
        // Without this check a bare "watch" would reach the next test with an empty set and act as
        // "watch off".
        if (a.size() < 2) throw BladSkryptu("watch: co obserwować?");
        if (rodzaje.empty()) {
            k.PoKroku = nullptr;
            return;
        }
        // The hook's copy of the pointer keeps the observer alive after this command returns;
        // replacing or clearing the hook lets it go. The observer is built first, so its baseline
        // is the state at this command.
        auto o = std::make_shared<ObserwacjaZmian>(k, std::move(rodzaje));
        k.PoKroku = [o] { o->PoKroku(); };
    }};

}  // namespace

}  // namespace nemb::stationrun
