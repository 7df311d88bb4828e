#pragma once
// A train's debug lines (the driver's look-ahead entries and the dynamics of
// the sub-step). The engine writes them in every sub-step, yet they are read
// only now and then: the driver's look-ahead is kept whole, as he left it,
// the dynamics as numbers, and the text is made on the first read after a
// change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LookAhead.h"

namespace nemb {

class TLinieDebug {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    // One line per entry of the look-ahead of running direction k,
    // "[o=k] name s=code d=distance p1=w1 p2=w2", the distance signed by k.
    // The entries are taken over, not copied: `widok` is left with the
    // storage of an earlier look-ahead, its entries unspecified.
    void PrzejmijWidok(int k, TSigRec& widok);
    // "P=… mL=… mS=… Ft=… Fo=… a=…".
    void DodajDynamike(float P, float mL, float mS, float Ft, float Fo, float a);
    void push_back(std::string_view linia);
    void clear() {
        liczba_ = 0;
        widoki_ = 0;
        wpisy_ = 0;
        gotowe_ = false;
    }

    bool empty() const { return wpisy_ == 0; }
    std::size_t size() const { return wpisy_; }
    const_iterator begin() const { return Teksty().begin(); }
    const_iterator end() const { return Teksty().end(); }
    const std::string& operator[](std::size_t i) const { return Teksty()[i]; }
    const std::string& front() const { return Teksty().front(); }
    const std::string& back() const { return Teksty().back(); }

private:
    enum class Rodzaj : std::uint8_t { Tekst, Widok, Dynamika };
    struct TZapis {
        Rodzaj rodzaj = Rodzaj::Tekst;
        int k = 0;             // a look-ahead's running direction
        std::size_t widok = 0; // ... and its place in widoki_
        float liczby[6] = {};
        std::string tekst;
    };
    TZapis& Nowy(Rodzaj r);
    const std::vector<std::string>& Teksty() const;

    // Records past liczba_, and look-aheads past widoki_, are kept for their
    // storage.
    std::vector<TZapis> zapisy_;
    std::size_t liczba_ = 0;
    std::vector<TSigRec> widokiPamiec_;
    std::size_t widoki_ = 0;
    std::size_t wpisy_ = 0;  // lines of the records, look-aheads counted by entries
    mutable std::vector<std::string> teksty_;
    mutable bool gotowe_ = false;
};

}  // namespace nemb
