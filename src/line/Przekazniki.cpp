/*
 * Turns a block end's indication into text and reads the relay blocks' state fields with range
 * checks. Each reader method notes the offset before reading, so that Blad is given the place
 * where the field starts.
 */
#include "line/Przekazniki.h"

namespace nemb {

std::string TKontrolaBlokady::Tekst(bool bezStalych) const {
    char t[DlugoscTekstuKontroli];
    // ZapiszTekst adds no terminating zero, so the string is built from the returned length.
    return std::string(t, ZapiszTekst(t, bezStalych));
}

std::size_t TKontrolaBlokady::ZapiszTekst(char* t, bool bezStalych) const {
    // Eleven flags at two characters each need at most 22 of the buffer's 32.
    std::size_t n = 0;
    const auto dodaj = [t, &n](bool b) {
        if (b) {
            t[n++] = '-';
            t[n++] = '1';
        } else {
            t[n++] = '0';
        }
    };
    dodaj(po);
    dodaj(poz);
    dodaj(ko);
    dodaj(pwl);
    dodaj(pko);
    dodaj(dko);
    if (!bezStalych) dodaj(skp);
    dodaj(pind);
    dodaj(zpo);
    if (!bezStalych) dodaj(zpoz);
    dodaj(zko);
    return n;
}

void CzytnikBlokady::przekaznik(float& v) {
    const std::size_t gdzie = r_.offset();
    const float x = r_.f32();
    // Comparisons with NaN are false, so the range tests alone would let it through.
    if (!std::isfinite(x) || x < -1.0f || x > 1.0f) Blad("położenie przekaźnika poza -1..1", gdzie);
    v = x;
}

void CzytnikBlokady::czas(float& v) {
    const std::size_t gdzie = r_.offset();
    const float x = r_.f32();
    if (!std::isfinite(x) || x <= 0.0f || x > 1000.0f) Blad("czas przełożenia przekaźnika nie jest dodatni", gdzie);
    v = x;
}

void CzytnikBlokady::slowo(std::uint16_t& v, std::uint16_t najwyzej) {
    const std::size_t gdzie = r_.offset();
    const std::uint16_t x = r_.u16();
    if (x > najwyzej) Blad("czasomierz " + std::to_string(x) + " ms powyżej " + std::to_string(najwyzej), gdzie);
    v = x;
}

void CzytnikBlokady::tekst(std::string& v) {
    const std::size_t gdzie = r_.offset();
    std::string x = r_.shortString(DlugoscStanu);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] == '0') continue;
        // In "0-10" the minus takes the following 1 with it, giving three flags; a lone "1" or a
        // trailing "-" is refused.
        if (x[i] == '-' && i + 1 < x.size() && x[i + 1] == '1') {
            ++i;
            continue;
        }
        Blad("tekst wskazania zawiera coś innego niż -1 i 0", gdzie);
    }
    v = std::move(x);
}

}  // namespace nemb
