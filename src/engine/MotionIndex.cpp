/*
 * Builds two lookups over the layout tables: the rows belonging to each track, and for each
 * element end the other ends at the same coordinates. Both are stored as a flat list with an array
 * of starts, so the entries of item i lie from start i up to start i+1. Buduj fills them all in
 * one go and then records which tables they came from, which Aktualizuj compares before the next
 * use.
 */
#include "engine/MotionIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/Srk.h"

namespace nemb {

// Holds only addresses and sizes, so a change made inside a table leaves it equal and needs
// Uniewaznij. The order of the four slots must match the comparisons in Aktualizuj.
TIndeksRuchu::TPodpis TIndeksRuchu::Podpis(const TModelStacji& m) {
    TPodpis p;
    p.dane[0] = m.Tory.data();
    p.rozmiary[0] = m.Tory.size();
    p.dane[1] = m.Wykolejnice.data();
    p.rozmiary[1] = m.Wykolejnice.size();
    p.dane[2] = m.Czujniki.data();
    p.rozmiary[2] = m.Czujniki.size();
    p.dane[3] = m.Zwrotnice.data();
    p.rozmiary[3] = m.Zwrotnice.size();
    return p;
}

namespace {
// Files the elements of `tabela` by their track, each track's in table order.
template <class T>
void IndeksujPoTorach(const std::vector<T>& tabela, std::size_t tory,
                      std::vector<std::uint32_t>& poczatki, std::vector<std::uint32_t>& lista) {
    // Counts go one place to the right so that the running sum turns them into starts. With three
    // tracks holding 0, 2 and 1 rows, 0,0,2,1 becomes 0,0,2,3, and track 0 gets the empty range
    // [0, 0).
    poczatki.assign(tory + 1, 0);
    for (const T& e : tabela)
        if (e.Tor < tory) ++poczatki[e.Tor + 1u];
    for (std::size_t i = 0; i < tory; ++i) poczatki[i + 1] += poczatki[i];
    lista.resize(poczatki[tory]);
    // Write cursors are a copy, because the starts must survive the filling.
    std::vector<std::uint32_t> wolne(poczatki.begin(), poczatki.end() - 1);
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].Tor < tory) lista[wolne[tabela[i].Tor]++] = static_cast<std::uint32_t>(i);
}
}  // namespace

void TIndeksRuchu::IndeksujKonce(const TModelStacji& m) {
    tory_ = m.Tory.size();
    // Every end in the order a search of the tables meets them; its slot is
    // its place in that order. Ends compare as points do (0 equals -0, a
    // coordinate that is not a number equals nothing).
    struct TPunktKonca {
        float x, y;
        TKoniec k;
        std::uint32_t slot;
    };
    std::vector<TPunktKonca> punkty;
    punkty.reserve(2 * tory_ + 3 * m.Zwrotnice.size());
    auto dodaj = [&](const TPunkt& p, std::uint8_t rodzaj, std::uint8_t koniec, std::size_t element) {
        const auto slot = static_cast<std::uint32_t>(punkty.size());
        punkty.push_back({p.x, p.y, {rodzaj, koniec, static_cast<std::uint32_t>(element)}, slot});
    };
    for (std::size_t i = 0; i < tory_; ++i) {
        dodaj(m.Tory[i].P0, ElementTor, 0, i);
        dodaj(m.Tory[i].P3, ElementTor, 1, i);
    }
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i) {
        dodaj(m.Zwrotnice[i].P0, ElementZwrotnica, 0, i);
        dodaj(m.Zwrotnice[i].P3, ElementZwrotnica, 1, i);
        dodaj(m.Zwrotnice[i].P3b, ElementZwrotnica, 2, i);
    }
    const std::size_t liczba = punkty.size();
    std::vector<TPunktKonca> posortowane;
    posortowane.reserve(liczba);
    // Ends with a NaN coordinate are kept out, since they would break the ordering the sort relies
    // on.
    for (const TPunktKonca& p : punkty)
        if (!std::isnan(p.x) && !std::isnan(p.y)) posortowane.push_back(p);
    auto przed = [](const TPunktKonca& a, const TPunktKonca& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    };
    // Stable: the ends of one place stay in search order.
    std::stable_sort(posortowane.begin(), posortowane.end(), przed);

    poczatkiKoncow_.assign(liczba + 1, 0);
    konce_.clear();
    for (std::size_t s = 0; s < liczba; ++s) {
        const TPunktKonca& p = punkty[s];
        if (!std::isnan(p.x) && !std::isnan(p.y)) {
            auto [od, doo] = std::equal_range(posortowane.begin(), posortowane.end(), p, przed);
            for (auto it = od; it != doo; ++it)
                if (it->slot != s) konce_.push_back(it->k);
        }
        // Written for NaN ends too, giving them an empty range, so slot numbers keep matching the
        // formula in Konce.
        poczatkiKoncow_[s + 1] = static_cast<std::uint32_t>(konce_.size());
    }
}

void TIndeksRuchu::Buduj(const TModelStacji& m) {
    const TPodpis p = Podpis(m);
    IndeksujPoTorach(m.Wykolejnice, m.Tory.size(), poczatkiWk_, wk_);
    IndeksujPoTorach(m.Czujniki, m.Tory.size(), poczatkiCz_, cz_);
    IndeksujKonce(m);
    podpis_ = p;
    aktualny_ = true;
}

}  // namespace nemb
