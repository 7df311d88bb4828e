/*
 * Forwards drawing to another surface while folding each drawing call and its state into a running
 * hash. The surface size goes in first, then for each call its kind, the pen and brush, the font
 * for texts, and the arguments. Stan runs before the forwarded call, since the target must already
 * hold the same pen and brush. Measuring a text passes the font on but leaves the digest alone.
 */
#include "view/PlotnoOdcisk.h"

namespace nemb {

namespace {

std::uint64_t Wymieszaj(std::uint64_t h, std::uint64_t v) {
    // A multiply-rotate-multiply round, as the fast non-cryptographic hashes mix a word.
    h ^= v * 0x9E3779B97F4A7C15ull;
    // The rotation between the multiplications brings high bits down and makes the result depend
    // on the order of the words.
    h = (h << 31) | (h >> 33);
    return h * 0xC2B2AE3D27D4EB4Full;
}

std::uint64_t Para(int a, int b) {
    // Going through 32 unsigned bits keeps a negative b from spreading its sign over a's half.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
}

}  // namespace

PlotnoOdcisk::PlotnoOdcisk(Plotno& cel) : cel_(cel) { Dodaj(Para(cel.Szerokosc(), cel.Wysokosc())); }

void PlotnoOdcisk::Dodaj(std::uint64_t v) { h_ = Wymieszaj(h_, v); }

void PlotnoOdcisk::Dodaj(const std::string& s) {
    // The length goes first, so that the packed bytes cannot be read as a longer text or as the
    // next value.
    Dodaj(s.size());
    std::uint64_t slowo = 0;
    int n = 0;
    for (const char c : s) {
        slowo = slowo << 8 | static_cast<unsigned char>(c);
        if (++n == 8) Dodaj(slowo), slowo = 0, n = 0;
    }
    if (n > 0) Dodaj(slowo);
}

void PlotnoOdcisk::Czcionka() {
    // Assigned only on a difference, which spares copying the font's name on every text and
    // measurement.
    if (!(cel_.czcionka == czcionka)) cel_.czcionka = czcionka;
}

void PlotnoOdcisk::Stan(Wywolanie w, bool zCzcionka) {
    cel_.pioro = pioro;
    cel_.pedzel = pedzel;
    Dodaj(w);
    Dodaj(Para(pioro.kolor, pioro.szerokosc));
    // The three flags share one word: a visible solid pen with a visible brush gives 4 + 0 + 1 =
    // 5.
    Dodaj(Para(pedzel.kolor, pioro.widoczne << 2 | pioro.kropki << 1 | pedzel.widoczny));
    if (!zCzcionka) return;
    Czcionka();
    Dodaj(czcionka.nazwa);
    Dodaj(Para(czcionka.rozmiar, czcionka.kolor));
    Dodaj(czcionka.styl);
}

void PlotnoOdcisk::Punkty(const std::vector<TPiksel>& p) {
    Dodaj(p.size());
    for (const TPiksel& q : p) Dodaj(Para(q.x, q.y));
}

void PlotnoOdcisk::WypelnijProstokat(int x1, int y1, int x2, int y2) {
    Stan(Wypelnienie);
    Dodaj(Para(x1, y1)), Dodaj(Para(x2, y2));
    cel_.WypelnijProstokat(x1, y1, x2, y2);
}

void PlotnoOdcisk::Linia(int x1, int y1, int x2, int y2) {
    Stan(Odcinek);
    Dodaj(Para(x1, y1)), Dodaj(Para(x2, y2));
    cel_.Linia(x1, y1, x2, y2);
}

void PlotnoOdcisk::Lamana(const std::vector<TPiksel>& p) {
    Stan(Lamanej);
    Punkty(p);
    cel_.Lamana(p);
}

void PlotnoOdcisk::Wielokat(const std::vector<TPiksel>& p) {
    Stan(Wielokata);
    Punkty(p);
    cel_.Wielokat(p);
}

void PlotnoOdcisk::Elipsa(int x1, int y1, int x2, int y2) {
    Stan(Elipsy);
    Dodaj(Para(x1, y1)), Dodaj(Para(x2, y2));
    cel_.Elipsa(x1, y1, x2, y2);
}

void PlotnoOdcisk::Prostokat(int x1, int y1, int x2, int y2) {
    Stan(Ramki);
    Dodaj(Para(x1, y1)), Dodaj(Para(x2, y2));
    cel_.Prostokat(x1, y1, x2, y2);
}

int PlotnoOdcisk::SzerokoscTekstu(const std::string& s) {
    Czcionka();
    return cel_.SzerokoscTekstu(s);
}

int PlotnoOdcisk::WysokoscTekstu(const std::string& s) {
    Czcionka();
    return cel_.WysokoscTekstu(s);
}

void PlotnoOdcisk::Tekst(int x, int y, const std::string& s) {
    Stan(Tekstu, true);
    Dodaj(Para(x, y));
    Dodaj(s);
    cel_.Tekst(x, y, s);
}

}  // namespace nemb
