#pragma once
// Indexes of the station that the look-ahead walk (LookAhead.cpp) reads
// instead of scanning the element tables: for every exit of a track or switch
// branch the element it joins (and whether the catenary ends or the line
// leaves the area there), for every element its length and what stands on
// it, and the ends of trains lying on it. Compact, so that a walk over them
// stays in the cache.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nemb {

struct TModelStacji;
struct TTrain;

class TIndeksDrogi {
public:
    // What an exit leads into: the element entered and at which of its points.
    enum class Wejscie : std::uint8_t { Brak, ToruP0, ToruP3, ZwrotnicyP0, ZwrotnicyP3, ZwrotnicyP3b };
    struct TSasiad {
        Wejscie wejscie = Wejscie::Brak;
        bool koniecSieci = false;  // the element left is electrified, the one entered not
        bool granica = false;      // no element joins: past a boundary the line goes on
        std::uint16_t element = 0;
    };
    // Per element, tracks then switches: what the walk reads of it, in one
    // place.
    struct TOdcinek {
        float dlugosc = 0.0f;
        std::uint32_t przedmiotyOd = 0;  // what stands on it, in przedmioty_ (none on a switch)
        std::uint32_t przedmiotyDo = 0;
        std::int32_t pierwszyKoniec = -1;  // the first train end on it, -1 none
    };
    // What stands on a track, kinds in the order the walk reports them,
    // with its place, so that what lies behind or faces away is passed over
    // without reading its table.
    enum class Rodzaj : std::uint8_t { Wskaznik, SygnalM, SygnalL, Wykolejnica };
    struct TPrzedmiot {
        Rodzaj rodzaj;
        bool zwrot;
        float t;
        std::uint32_t indeks;  // in its table
    };
    // An end point of a train, as the walk compares it.
    struct TKoniec {
        float t;
        bool odwrotnie;
        bool maszynista;
        float predkosc;
        std::int32_t nastepny;  // the next end on the same element, -1 none
    };

    // Rebuilds the layout indexes when the tables are no longer those they
    // were made from (another layout, a state block, a disc set down) or
    // when Uniewaznij was called since.
    void Aktualizuj(const TModelStacji& m);
    // The tables were changed in place (tracks moved): rebuild before use.
    void Uniewaznij() { aktualny_ = false; }

    // Exit of an element entered as `rodzaj` (1 track, 2 and 3 switch
    // branches) walking towards decreasing t (wstecz) or increasing t.
    const TSasiad& Sasiad(std::uint8_t rodzaj, const TOdcinek& odcinek, bool wstecz) const {
        const std::size_t slot = static_cast<std::size_t>(&odcinek - odcinki_.data());
        return sasiedzi_[3 * slot + (wstecz ? 0 : rodzaj == 3 ? 2 : 1)];
    }
    // The element entered as `rodzaj` (1 track, 2 and 3 switch branches);
    // null for a position on no element.
    const TOdcinek* Odcinek(std::uint8_t rodzaj, std::uint16_t element) const {
        if (rodzaj == 1) return element < tory_ ? &odcinki_[element] : nullptr;
        if (rodzaj != 2 && rodzaj != 3) return nullptr;
        return element < odcinki_.size() - tory_ ? &odcinki_[tory_ + element] : nullptr;
    }
    const TPrzedmiot& Przedmiot(std::uint32_t i) const { return przedmioty_[i]; }
    std::size_t LiczbaPrzedmiotow() const { return przedmioty_.size(); }

    // The ends of the trains, front and back of each in table order, filed by
    // element. Kept until the next call.
    void IndeksujKonce(const std::vector<TTrain>& pociagi);
    const TKoniec& Koniec(std::int32_t i) const { return konce_[static_cast<std::size_t>(i)]; }

    // While pinned, the layout checked and the ends filed once serve every
    // walk until marked stale: the drivers' pass moves no train and changes
    // no layout but through handlers.
    bool konceStale = true;
    bool przypiete = false;

private:
    void Buduj(const TModelStacji& m);

    // What the indexes were made from.
    struct TPodpis {
        const void* dane[6] = {};
        std::size_t rozmiary[6] = {};
        bool operator==(const TPodpis&) const = default;
    };
    static TPodpis Podpis(const TModelStacji& m);

    bool aktualny_ = false;
    TPodpis podpis_;
    std::size_t tory_ = 0;
    std::vector<TSasiad> sasiedzi_;         // 3 per element: the exit at t = 0, at t = 1, at P3b
    std::vector<TOdcinek> odcinki_;         // per track, then per switch
    std::vector<std::uint32_t> poczatki_;   // per track, into przedmioty_; one more at the end
    std::vector<TPrzedmiot> przedmioty_;
    std::vector<TKoniec> konce_;
    std::vector<std::size_t> sloty_;            // element slot of each of konce_
};

}  // namespace nemb
