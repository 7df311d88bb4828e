/*
 * Collects a train's debug records cheaply and turns them into text only when somebody reads it.
 * Each writer takes its record from Nowy, which marks the cached text as stale; Teksty then
 * rebuilds the whole list in the order the records were added. Records and look-aheads are reused
 * by count after a clear, so a steady stream of sub-steps settles into storage it already has.
 */
#include "engine/DebugLines.h"

#include <algorithm>
#include <charconv>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "engine/LayoutText.h"
#include "engine/Traction.h"

namespace nemb {

namespace {

// Hundredths, without trailing zeros.
void DopiszSetne(std::string& s, float v) {
    // Rounding comes first, so the sign and digits below all come from one integer: -0.001 becomes
    // q = 0 and prints "0", not "-0".
    const std::int64_t q = roundEven(static_cast<double>(v) * 100.0);
    // Below 10^15 hundredths the printed quotient q / 100 shows exactly the
    // digits of q, so they are written straight from the integer.
    if (q > -1000000000000000 && q < 1000000000000000) {
        char bufor[24];
        char* k = bufor;
        // The quotient alone would lose the sign: q = -5 gives a / 100 = 0 and setne = 5, hence
        // "-0,05".
        if (q < 0) *k++ = '-';
        const std::int64_t a = q < 0 ? -q : q;
        k = std::to_chars(k, bufor + sizeof bufor, a / 100).ptr;
        const int setne = static_cast<int>(a % 100);
        // Examples: q = 200 gives "2", 150 gives "1,5" and 105 gives "1,05".
        if (setne != 0) {
            *k++ = ',';
            *k++ = static_cast<char>('0' + setne / 10);
            if (setne % 10 != 0) *k++ = static_cast<char>('0' + setne % 10);
        }
        s.append(bufor, k);
        return;
    }
    std::string t = formatNumber(static_cast<double>(q) / 100.0, 2, ',');
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == ',') t.pop_back();
    if (t == "-0") t = "0";
    s += t;
}

void DopiszCalkowita(std::string& s, std::int64_t v) {
    char bufor[24];
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    s.append(bufor, std::to_chars(bufor, bufor + sizeof bufor, v).ptr);
}

}  // namespace

// A reused record still holds the values of its former use, so the caller must set each field that
// Teksty reads for kind r. The reference lasts only until the next call, which may move the
// records.
TLinieDebug::TZapis& TLinieDebug::Nowy(Rodzaj r) {
    if (liczba_ == zapisy_.size()) zapisy_.emplace_back();
    TZapis& z = zapisy_[liczba_++];
    z.rodzaj = r;
    gotowe_ = false;
    if (r != Rodzaj::Widok) ++wpisy_;
    return z;
}

void TLinieDebug::PrzejmijWidok(int k, TSigRec& widok) {
    TZapis& z = Nowy(Rodzaj::Widok);
    z.k = k;
    z.widok = widoki_++;
    if (z.widok == widokiPamiec_.size()) widokiPamiec_.emplace_back();
    widokiPamiec_[z.widok].ZamienWpisy(widok);
    // Counted after the exchange, once the slot holds the new entries; an empty look-ahead adds no
    // lines.
    wpisy_ += widokiPamiec_[z.widok].Rozmiar();
}

void TLinieDebug::DodajDynamike(float P, float mL, float mS, float Ft, float Fo, float a) {
    TZapis& z = Nowy(Rodzaj::Dynamika);
    // Teksty reads these back by position, so both orders must change together.
    const float l[6] = {P, mL, mS, Ft, Fo, a};
    std::copy(l, l + 6, z.liczby);
}

void TLinieDebug::push_back(std::string_view linia) { Nowy(Rodzaj::Tekst).tekst.assign(linia); }

const std::vector<std::string>& TLinieDebug::Teksty() const {
    if (gotowe_) return teksty_;
    teksty_.clear();
    for (std::size_t i = 0; i < liczba_; ++i) {
        const TZapis& z = zapisy_[i];
        switch (z.rodzaj) {
        case Rodzaj::Tekst:
            teksty_.push_back(z.tekst);
            break;
        case Rodzaj::Dynamika: {
            TTrakcja t;
            t.P = z.liczby[0];
            t.mL = z.liczby[1];
            t.mS = z.liczby[2];
            t.Ft = z.liczby[3];
            t.Fo = z.liczby[4];
            t.a = z.liczby[5];
            teksty_.push_back(LiniaDynamiki(t));
            break;
        }
        case Rodzaj::Widok: {
            const TSigRec& r = widokiPamiec_[z.widok];
            for (std::size_t j = 0; j < r.Rozmiar(); ++j) {
                std::string s;
                const std::string_view nazwa = r.Nazwa(j);
                s.reserve(48 + nazwa.size());
                s += "[o=";
                DopiszCalkowita(s, z.k);
                s += "] ";
                s += nazwa;
                s += " s=";
                DopiszCalkowita(s, r[j].Kod);
                s += " d=";
                // Rounded before the sign is applied: 12.4 with k = -1 gives -12.
                DopiszCalkowita(s, roundEven(r[j].Odleglosc) * z.k);
                s += " p1=";
                DopiszSetne(s, r[j].Wartosc1);
                s += " p2=";
                DopiszCalkowita(s, roundEven(r[j].Wartosc2));
                // No more bytes than the limit in characters: nothing to cut.
                teksty_.push_back(s.size() <= 64 ? std::move(s) : PrzytnijZnaki(s, 64));
            }
            break;
        }
        }
    }
    gotowe_ = true;
    return teksty_;
}

}  // namespace nemb
