#pragma once
// The derailers and sensors of each track, and the element ends met at each
// element's end, for the motion of axle points (Motion.cpp): a point moving
// along a track meets only those of its own track, and leaving an element
// only the ends lying where it leaves, so it reads them here instead of
// sweeping the whole tables on every move.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nemb {

struct TModelStacji;

class TIndeksRuchu {
public:
    // Rebuilds when the tables are no longer those it was made from (another
    // layout, a state block, an element added) or when Uniewaznij was called
    // since. Asked on every move of a point: the check stays inline.
    template <class M>
    void Aktualizuj(const M& m) {
        if (aktualny_ && m.Tory.data() == podpis_.dane[0] && m.Tory.size() == podpis_.rozmiary[0] &&
            m.Wykolejnice.data() == podpis_.dane[1] && m.Wykolejnice.size() == podpis_.rozmiary[1] &&
            m.Czujniki.data() == podpis_.dane[2] && m.Czujniki.size() == podpis_.rozmiary[2] &&
            m.Zwrotnice.data() == podpis_.dane[3] && m.Zwrotnice.size() == podpis_.rozmiary[3])
            return;
        Buduj(m);
    }
    // The tables were changed in place (a derailer or sensor moved to
    // another track, an element's end moved): rebuild before use.
    void Uniewaznij() { aktualny_ = false; }

    // Positions [od, do) in Wykolejnica(k) of the derailers on track `tor`,
    // in table order; likewise for the sensors. An unknown track has none.
    struct TZakres {
        std::uint32_t od = 0, doo = 0;
    };
    TZakres Wykolejnice(std::size_t tor) const { return Zakres(poczatkiWk_, tor); }
    TZakres Czujniki(std::size_t tor) const { return Zakres(poczatkiCz_, tor); }
    // Table index of the k-th entry; past the end (the index was rebuilt
    // under a caller's loop) answers an index no table has.
    std::uint32_t Wykolejnica(std::uint32_t k) const { return k < wk_.size() ? wk_[k] : Brak; }
    std::uint32_t Czujnik(std::uint32_t k) const { return k < cz_.size() ? cz_[k] : Brak; }

    static constexpr std::uint32_t Brak = 0xFFFFFFFFu;

    // An element end: a track's (koniec 0 at P0, 1 at P3) or a switch's
    // (0 at P0, 1 at P3, 2 at P3b).
    struct TKoniec {
        std::uint8_t rodzaj;  // ElementTor or ElementZwrotnica
        std::uint8_t koniec;
        std::uint32_t element;
    };
    // Positions in Koniec(k) of the ends lying exactly where the given end
    // lies, the end itself left out, tracks before switches, each table in
    // index order and each element's ends in the order above.
    TZakres Konce(int rodzaj, int element, int koniec) const {
        const std::size_t slot = rodzaj == 1 ? 2 * static_cast<std::size_t>(element) + koniec
                                             : 2 * tory_ + 3 * static_cast<std::size_t>(element) + koniec;
        if (element < 0 || koniec < 0 || koniec > (rodzaj == 1 ? 1 : 2) ||
            (rodzaj == 1 && static_cast<std::size_t>(element) >= tory_))
            return {};
        return Zakres(poczatkiKoncow_, slot);
    }
    TKoniec Koniec(std::uint32_t k) const { return k < konce_.size() ? konce_[k] : TKoniec{0, 0, Brak}; }

private:
    static TZakres Zakres(const std::vector<std::uint32_t>& poczatki, std::size_t tor) {
        if (tor + 1 >= poczatki.size()) return {};
        return {poczatki[tor], poczatki[tor + 1]};
    }

    // What the index was made from.
    struct TPodpis {
        const void* dane[4] = {};
        std::size_t rozmiary[4] = {};
    };
    static TPodpis Podpis(const TModelStacji& m);
    void Buduj(const TModelStacji& m);
    void IndeksujKonce(const TModelStacji& m);

    bool aktualny_ = false;
    TPodpis podpis_;
    std::vector<std::uint32_t> poczatkiWk_, wk_;  // per track, one more at the end; table indexes
    std::vector<std::uint32_t> poczatkiCz_, cz_;
    std::size_t tory_ = 0;
    std::vector<std::uint32_t> poczatkiKoncow_;  // per end: 2 per track, then 3 per switch; one more
    std::vector<TKoniec> konce_;
};

}  // namespace nemb
