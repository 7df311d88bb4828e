/*
 * Works out the timetable sheet as two lists, background rectangles and placed texts, and paints
 * nothing itself. RysujTabelke fixes the picture's size, then sends the header and the rows marked
 * for the sheet through one lambda, which resolves the columns' places and lets Rysownik append to
 * the shared result. One y runs down the picture through the rows and on into the remarks, so
 * these steps depend on their order.
 */
#include "posts/RysunekTabelki.h"

#include <algorithm>

#include "common/Rounding.h"
#include "posts/WierszTabelki.h"

namespace nemb {

namespace {

constexpr int WysokoscKomorki = 24;
// One more than a cell's height; the spare pixel is the black line between rows.
constexpr int OdstepWierszy = 25;
constexpr int OdstepLiniiUwag = 20;

enum Wyrownanie { DoLewej = -1, Srodek = 0, DoPrawej = 1 };

// Negative values are resolved against the picture's width: at 1000 the relation starts at 542 and
// is 1000 - 682 = 318 wide, so it ends at 860, and the last column starts at 861.
struct TKolumna {
    int Lewa;   // from the left edge; below 0: from the picture's right edge
    int Szer;   // below 0: the picture's width less this
    Wyrownanie W;
};

// The thirteen columns; the relation takes what the picture's width leaves.
constexpr TKolumna Kolumny[KolumnyTabelki] = {
    {0, 59, Srodek},   {60, 59, DoLewej},  {120, 59, DoLewej}, {180, 39, Srodek}, {220, 49, Srodek},
    {271, 49, Srodek}, {321, 39, Srodek},  {361, 39, Srodek},  {401, 49, Srodek}, {452, 49, Srodek},
    {502, 39, Srodek}, {542, -682, DoLewej}, {-139, 139, DoLewej},
};

class Rysownik {
public:
    // The result and the measuring function are held by reference, so both must outlive this
    // object.
    Rysownik(TRysunekTabelki& r, const SzerokoscTekstu& szerokosc, int wysokoscTekstu)
        : r_(r), szerokosc_(szerokosc), wysokosc_(wysokoscTekstu) {}

    // One cell: its background, and the text in the middle of its height.
    void Komorka(int x, int y, int w, Wyrownanie wyr, const std::string& tekst, std::int32_t kolor) {
        // Added before the test for text, since an empty cell without a background would stay
        // black.
        r_.Tla.push_back({x, y, w, WysokoscKomorki});
        if (tekst.empty()) return;
        const int tw = szerokosc_(tekst);
        int tx = x + 5;
        if (wyr == Srodek) tx = x + static_cast<int>(roundEven(w / 2.0)) - static_cast<int>(roundEven(tw / 2.0));
        else if (wyr == DoPrawej) tx = x + w - 5 - tw;
        r_.Napisy.push_back({tx, y + WysokoscKomorki / 2 - wysokosc_ / 2, tekst, kolor});
    }
    // A line of the remarks under the table.
    void Linia(int x, int y, const std::string& tekst) {
        r_.Napisy.push_back({x, y + 12 - wysokosc_ / 2, tekst, 0});
    }

private:
    TRysunekTabelki& r_;
    const SzerokoscTekstu& szerokosc_;
    int wysokosc_;
};

}  // namespace

TRysunekTabelki RysujTabelke(const std::vector<TRJItem>& pozycje, const TTabelkaRozkladu& tabelka, int szerokoscPola,
                             const SzerokoscTekstu& szerokosc, int wysokoscTekstu) {
    TRysunekTabelki r;
    r.Szerokosc = std::max(tabelka.SzerTabelki, szerokoscPola);
    r.Wysokosc = tabelka.Wysokosc;
    Rysownik rys(r, szerokosc, wysokoscTekstu);
    auto wiersz = [&](int y, const std::array<std::string, KolumnyTabelki>& teksty, bool naglowek,
                      std::int32_t kolor) {
        for (std::size_t k = 0; k < KolumnyTabelki; ++k) {
            const TKolumna& c = Kolumny[k];
            const int x = c.Lewa < 0 ? r.Szerokosc + c.Lewa : c.Lewa;
            const int w = c.Szer < 0 ? r.Szerokosc + c.Szer : c.Szer;
            rys.Komorka(x, y, w, naglowek ? Srodek : c.W, teksty[k], kolor);
        }
    };
    std::array<std::string, KolumnyTabelki> naglowki;
    std::copy(NaglowkiTabelki.begin(), NaglowkiTabelki.end(), naglowki.begin());
    wiersz(0, naglowki, true, 0);
    int y = 0;
    for (const TRJItem& p : pozycje) {
        // Skipped before y moves, so a row kept off the sheet leaves no gap.
        if (!p.NaTabelce) continue;
        y += OdstepWierszy;
        wiersz(y, KomorkiWiersza(p), false, p.Kolor);
    }
    if (tabelka.UwagiTabelki.empty()) return r;

    y += OdstepWierszy;
    // One background holds all the remarks down to the picture's bottom; the clamp prevents a
    // negative height when y is already past it.
    r.Tla.push_back({0, y, r.Szerokosc, std::max(0, r.Wysokosc - y)});
    rys.Linia(7, y, "uwagi:");
    // The loop adds 20 before each remark, so 5 here puts the first one a full 25 below the
    // heading: heading at 75, first remark at 100.
    y += OdstepWierszy - OdstepLiniiUwag;
    for (std::size_t i = 0; i < tabelka.UwagiTabelki.size(); ++i) {
        y += OdstepLiniiUwag;
        rys.Linia(7, y, std::to_string(i + 1) + ")");
        const std::string& uwaga = tabelka.UwagiTabelki[i];
        // A backslash breaks a remark into lines. The break skips the increment, so y stays on the
        // last line written and the next remark starts 20 below it.
        for (std::size_t p = 0;; y += OdstepLiniiUwag) {
            const std::size_t k = uwaga.find('\\', p);
            rys.Linia(35, y, uwaga.substr(p, k == std::string::npos ? std::string::npos : k - p));
            if (k == std::string::npos) break;
            p = k + 1;
        }
    }
    return r;
}

}  // namespace nemb
