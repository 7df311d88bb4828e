#pragma once
// A train's debug lines (the driver's look-ahead entries and the dynamics of
// the sub-step). The engine writes them in every sub-step, yet they are read
// only now and then, so what is kept are the numbers; the text is made on
// the first read after a change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

class TLinieDebug {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    // "[o=k] name s=code d=distance p1=w1 p2=w2", the distance signed by k.
    void DodajWpis(int k, std::string_view nazwa, int kod, float odleglosc, float w1, float w2);
    // "P=… mL=… mS=… Ft=… Fo=… a=…".
    void DodajDynamike(float P, float mL, float mS, float Ft, float Fo, float a);
    void push_back(std::string_view linia);
    void clear() {
        liczba_ = 0;
        gotowe_ = false;
    }

    bool empty() const { return liczba_ == 0; }
    std::size_t size() const { return liczba_; }
    const_iterator begin() const { return Teksty().begin(); }
    const_iterator end() const { return Teksty().end(); }
    const std::string& operator[](std::size_t i) const { return Teksty()[i]; }
    const std::string& front() const { return Teksty().front(); }
    const std::string& back() const { return Teksty().back(); }

private:
    enum class Rodzaj : std::uint8_t { Tekst, Wpis, Dynamika };
    struct TZapis {
        Rodzaj rodzaj = Rodzaj::Tekst;
        int k = 0;
        int kod = 0;
        float liczby[6] = {};
        // The name of an entry: short ones are kept in place, spared the
        // string's copying; a longer one, or a ready line, is in tekst.
        char krotka[31];
        std::uint8_t dlugosc = Dluga;
        std::string tekst;
        static constexpr std::uint8_t Dluga = 255;
        std::string_view Nazwa() const {
            return dlugosc == Dluga ? std::string_view(tekst) : std::string_view(krotka, dlugosc);
        }
    };
    TZapis& Nowy(Rodzaj r);
    const std::vector<std::string>& Teksty() const;

    // Records past liczba_ are kept for their storage.
    std::vector<TZapis> zapisy_;
    std::size_t liczba_ = 0;
    mutable std::vector<std::string> teksty_;
    mutable bool gotowe_ = false;
};

}  // namespace nemb
