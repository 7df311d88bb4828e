// The line post's status panel for the debug window: the crossings with
// their barriers, requests and phases and the tracks' flags, the two train
// lists and the dialogue events, in columns 128 pixels wide.
#include <array>

#include "posts/PostD.h"

namespace nemb {

namespace {

constexpr Rgb Srebrny{192, 192, 192};
constexpr Rgb Limonkowy{0, 255, 0};
constexpr Rgb Zolty{255, 255, 0};
constexpr int SzerokoscKolumny = 128;
constexpr int WysokoscWiersza = 270;
constexpr int Linia = 15;

// {4, 5} gives "4,5"; an empty list gives an empty string.
std::string Lista(const std::vector<std::int32_t>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

// The columns' places: the next one starts a new row when it would not fit.
class Kolumny {
public:
    explicit Kolumny(int szerokosc) : szer_(szerokosc) {}
    // The next column's left edge and top.
    std::pair<int, int> Nastepna() {
        // The first column keeps the starting place; only later ones move right.
        if (!pierwsza_) x_ += SzerokoscKolumny;
        pierwsza_ = false;
        // The test against Poczatek leaves at least one column in each row, however narrow the
        // panel. At width 300 the columns start at -10 and 118; the third would end at 374, so it
        // goes to -10 in the next row, at y 290.
        if (x_ != Poczatek && x_ + SzerokoscKolumny > szer_) {
            x_ = Poczatek;
            y_ += WysokoscWiersza;
        }
        return {x_, y_};
    }

private:
    // Texts are drawn at x + 15, so the first column lines up with the title at 5.
    static constexpr int Poczatek = -10;
    int szer_;
    int x_ = Poczatek, y_ = 20;
    bool pierwsza_ = true;
};

}  // namespace

// Only reads the post's state. The crossings come first, then one column for both train lists and
// one for the events, all placed by the same Kolumny object.
void TPostD::RysujStan(TPlotnoPostuD& p, const std::string& tytul) const {
    p.Pogrubienie(true);
    p.Tekst(5, 5, tytul);
    // Measured while bold is still on, because the title is drawn bold and the addition must start
    // where it ends.
    const int xt = 5 + p.SzerokoscTekstu(tytul);
    p.Pogrubienie(false);
    std::string dopisek = " (" + Dyzurny() + ")";
    if (koniec_ != BrakRozmowy) dopisek += " FKoniec=" + std::to_string(koniec_);
    p.Tekst(xt, 5, dopisek);

    Kolumny kolumny(p.Szerokosc());
    for (std::size_t k = 0; k < przejazdy_.size(); ++k) {
        const TPrzejazdD& c = przejazdy_[k];
        const auto [x, y] = kolumny.Nastepna();
        const int xt2 = x + 15;
        // Headings count crossings from 1, while the log lines of krokPrzejazdu count them from 0.
        p.Tekst(xt2, y + 2, "przejazd " + std::to_string(k + 1));
        p.Tekst(xt2, y + 32, "RgL: " + Lista(c.L));
        p.Tekst(xt2, y + 47, "RgP: " + Lista(c.P));
        p.Tekst(xt2, y + 62, "SygnD: " + Lista(c.SD));
        // A count of ZamknietyStale or more is shown as the remainder with a "z": ZamknietyStale
        // plus 2 reads "2z".
        p.Tekst(xt2, y + 92,
                c.requests >= ZamknietyStale ? "LPoc: " + std::to_string(c.requests - ZamknietyStale) + "z"
                                             : "LPoc: " + std::to_string(c.requests));
        p.Pedzel(c.phase != 0 ? kCzerwony : Srebrny);
        p.Prostokat(x + 63, y + 95, x + 70, y + 102);
        p.Tekst(xt2, y + 107, "Stan: " + std::to_string(c.phase));
        // The tracks are listed again under each crossing, so a post without crossings shows none.
        for (std::size_t t = 0; t < tory_t_.size(); ++t) {
            const TTorD& tor = tory_t_[t];
            const int yt = y + 137 + Linia * static_cast<int>(t);
            std::string s = "tor " + tor.name + " [" + std::to_string(t) + "]";
            const std::array<std::pair<bool, const char*>, 4> flagi = {
                {{tor.TZP, " TZP"}, {tor.R2K, " R2K"}, {tor.ZMK, " ZMK"}, {tor.SKP, " SKP"}}};
            for (const auto& [f, n] : flagi)
                if (f) s += n;
            p.Tekst(xt2, yt, s);
            // The arrows and lamp appear just once per track, at crossing NumGl, where the signal
            // divides the crossings in krokPociagow.
            if (static_cast<std::int32_t>(k) != NumGl || !tor.sem) continue;
            // Arrows for the signal cleared towards P and towards N, and the announcing lamp.
            const int xa = xt2 + p.SzerokoscTekstu(s) + 6;
            p.Pedzel(tor.stan == SemDP ? Limonkowy : Srebrny);
            const std::array<TPlotnoPostuD::Punkt, 3> wPrawo = {{{xa, yt + 2}, {xa + 8, yt + 7}, {xa, yt + 12}}};
            p.Wielokat(wPrawo);
            p.Pedzel(tor.stan == SemDN ? Limonkowy : Srebrny);
            const std::array<TPlotnoPostuD::Punkt, 3> wLewo = {
                {{xa + 20, yt + 2}, {xa + 12, yt + 7}, {xa + 20, yt + 12}}};
            p.Wielokat(wLewo);
            p.Pedzel(tor.TZP ? Zolty : Srebrny);
            p.Elipsa(xa + 24, yt + 3, xa + 32, yt + 11);
        }
    }

    {
        const auto [x, y] = kolumny.Nastepna();
        int yt = y + 2;
        for (bool kierP : {true, false}) {
            p.Tekst(x + 15, yt, kierP ? "--> kierunek P" : "<-- kierunek N");
            yt += Linia;
            // t is the raw approach value, so -1 and -2 appear here as states and not as times.
            for (const TPociagD& c : kierP ? listaP_ : listaN_) {
                p.Tekst(x + 15, yt,
                        c.number + " tor " + std::to_string(c.track) + " t=" + std::to_string(c.approach) +
                            " coz=" + std::to_string(c.query));
                yt += Linia;
            }
        }
    }

    const auto [x, y] = kolumny.Nastepna();
    p.Tekst(x + 15, y + 2, "zdarzenia");
    int yt = y + 2 + Linia;
    // The delay is cut to whole seconds, so 1999 shows as 1, and the kind appears as its bare
    // number.
    for (const TZdarzenieTelD& z : zdarzenia_) {
        p.Tekst(x + 15, yt,
                "m=" + std::to_string(z.kind) + " t=" + std::to_string(z.delay / 1000) + "s n=" + z.s1);
        yt += Linia;
    }
}

}  // namespace nemb
