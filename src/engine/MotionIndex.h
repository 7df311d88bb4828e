#pragma once
// The derailers and sensors of each track, for the motion of axle points
// (Motion.cpp): a point moving along a track meets only those of its own
// track, so it reads them here instead of sweeping the whole tables on every
// move.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nemb {

struct TModelStacji;

class TIndeksRuchu {
public:
    // Rebuilds when the tables are no longer those it was made from (another
    // layout, a state block, an element added) or when Uniewaznij was called
    // since.
    // Asked on every move of a point: the check stays inline.
    template <class M>
    void Aktualizuj(const M& m) {
        if (aktualny_ && m.Tory.data() == podpis_.dane[0] && m.Tory.size() == podpis_.rozmiary[0] &&
            m.Wykolejnice.data() == podpis_.dane[1] && m.Wykolejnice.size() == podpis_.rozmiary[1] &&
            m.Czujniki.data() == podpis_.dane[2] && m.Czujniki.size() == podpis_.rozmiary[2])
            return;
        Buduj(m);
    }
    // The tables were changed in place (a derailer or sensor moved to
    // another track): rebuild before use.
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

private:
    static TZakres Zakres(const std::vector<std::uint32_t>& poczatki, std::size_t tor) {
        if (tor + 1 >= poczatki.size()) return {};
        return {poczatki[tor], poczatki[tor + 1]};
    }

    // What the index was made from.
    struct TPodpis {
        const void* dane[3] = {};
        std::size_t rozmiary[3] = {};
    };
    static TPodpis Podpis(const TModelStacji& m);
    void Buduj(const TModelStacji& m);

    bool aktualny_ = false;
    TPodpis podpis_;
    std::vector<std::uint32_t> poczatkiWk_, wk_;  // per track, one more at the end; table indexes
    std::vector<std::uint32_t> poczatkiCz_, cz_;
};

}  // namespace nemb
