// Script commands of the trains: one entering at a boundary of the
// station's area, and the list of every train.
#include <cstdio>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

constexpr float DomyslnaPredkosc = 60.0f;

// A text argument; surrounding quotes, which keep blanks inside, are dropped.
std::string Napis(const Argumenty& a, std::size_t i) {
    std::string s = Slowo(a, i);
    // Quotes go when the first and last characters are the same quote mark: the five characters "a
    // b" give the three of a b. The length check comes first because front() needs a character,
    // and a lone quote mark would otherwise match itself.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// Kind 1, element 12 and T 0.5 come out as 1/12/0.500.
std::string Miejsce(const TAxle& os) {
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", static_cast<double>(os.T));
    return std::to_string(os.Rodzaj) + "/" + std::to_string(os.Element) + "/" + t;
}

const RejestracjaPolecenia train{
    "train", "<number> <boundary 0..5> <composition> [km/h = 60]: a train enters the area at a boundary",
    [](Kontekst& k, const Argumenty& a) {
        // The command word is a[0], so the optional speed, the fourth argument, exists from five
        // words on.
        const float v = a.size() > 4 ? static_cast<float>(Liczba(a, 4)) : DomyslnaPredkosc;
        // The result is the new train's index in Pociagi, the same n that the trains command
        // prints; a negative one means that no train entered.
        const int n = k.st.SRK1.WjazdPociagu(Napis(a, 1), Napis(a, 3), "", "", "", false, false, false, false,
                                              Calkowita(a, 2), v, v, -1.0f);
        if (n < 0) throw BladSkryptu("train: żaden pociąg nie wjechał na granicy " + a[2]);
        k.Wypisz("train").Arg("n", n).Arg("number", k.st.SRK1.Pociagi[static_cast<std::size_t>(n)].Numer);
    }};

const RejestracjaPolecenia trains{
    "trains", ": print every train: number, speed, set speed, head and tail (kind/element/t)",
    [](Kontekst& k, const Argumenty&) {
        const TSRK& c = k.st.SRK1;
        for (int n = 0; n < c.LiczbaPociagow(); ++n) {
            const TTrain& p = c.Pociagi[static_cast<std::size_t>(n)];
            // The first axle is the head and the last the tail, so a train of one axle prints the
            // same place twice.
            k.Wypisz("train").Arg("n", n).Arg("number", p.Numer).Arg("v", p.Predkosc).Arg("vset", p.PredkoscZadana)
                .Arg("head", Miejsce(p.Osie.front())).Arg("tail", Miejsce(p.Osie.back()));
        }
    }};

}  // namespace

}  // namespace nemb::stationrun
