/*
 * Paints the terminal's screen and its warning window onto a canvas, without changing the stored
 * record. RysujEkranRASP makes a painter for one call; Maluj lays down background, title and
 * indicators, then either the overview table or one crossing's page, and the tabs last. The small
 * drawing helpers mostly leave the canvas's brush, pen and font set, so later steps inherit them
 * and the order of calls matters. Blinking comes from the record's countdown to the next second,
 * so the caller has to repaint for it to show.
 */
#include "line/RaspEkran.h"

#include <algorithm>

#include "common/Rounding.h"
#include "engine/Elements.h"

namespace nemb {

using namespace kolory_rasp;

// The two outer zones get 26/77 each of the width left after 260 pixels, and the middle one takes
// the remainder, so rounding loses no pixel. For 945: 685 * 26 / 77 is 231.3, giving 231, 223 and
// 231, together 685.
TStrefyRASP StrefyRASP(int szerokosc) {
    const int z = static_cast<int>(roundEven((szerokosc - 260) * 26.0 / 77.0));
    return {z, (szerokosc - 260) - 2 * z};
}

// Eight equal columns of f pixels, with the description column absorbing the rounding. For 945:
// 865 * 19 / 180 is 91.3, so f is 91 and 865 - 728 leaves 137.
TPolaPrzegladuRASP PolaPrzegladuRASP(int szerokosc) {
    const int f = static_cast<int>(roundEven((szerokosc - 80) * 19.0 / 180.0));
    return {f, (szerokosc - 80) - 8 * f};
}

namespace {

// The first `n` characters of a UTF-8 text.
std::string Poczatek(const std::string& t, std::size_t n) {
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls on
        // the first byte of character n + 1, so no character is split: with n = 1, "ŻAB" is cut at
        // byte 2 and gives "Ż".
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
        if (znaki++ == n) return t.substr(0, i);
    }
    return t;
}

// Keeps references to the record, canvas and colours, so it must not outlive them. The half-second
// flag is fixed at construction, which keeps the blinking parts of one picture in step.
class Malarz {
public:
    Malarz(const TStanRASP& s, Plotno& p, const TKoloryPrzyciskuRASP& k)
        : s_(s), p_(p), k_(k), W(p.Szerokosc()), H(p.Wysokosc()), drugaPolowa_(s.Odliczanie < 500) {}

    void Maluj() {
        // 1. Background and title.
        Pedzel(Tlo);
        p_.WypelnijProstokat(0, 0, W, H);
        Czcionka(10, false);
        Pedzel(k_.Lico);
        p_.WypelnijProstokat(8, 8, W - 8, 38);
        const TPrzejazdRASP* P = s_.Pokazany();
        // The fixed words take 36 characters, which leaves 32 for the crossing's name.
        Tekst(20, 15, P ? Poczatek("Samoczynna sygnalizacja przejazdowa " + P->Nazwa, 68)
                        : std::string("URZĄDZENIE ZDALNEJ KONTROLI RASP-UZK"));
        // 2. The indicator squares, each grey one second in six, and the icon.
        Przycisk(W - 111, 16, 19, 16, s_.Faza == 1 ? k_.Lico : Czerwony, false, true, "");
        Przycisk(W - 90, 16, 19, 16, s_.Faza == 3 ? k_.Lico : Zielony, false, true, "");
        Przycisk(W - 69, 16, 19, 16, s_.Faza == 5 ? k_.Lico : Niebieski, false, true, "");
        // The method hides the free function of the same name, so the position is repeated here;
        // keep it equal to the rectangle that function returns.
        IkonaPotwierdzenia(W - 28, 15);
        if (P)
            Przejazd(*P);
        else
            Przeglad();
        Zakladki();
    }

private:
    // ---- Primitives ----
    void Pedzel(TKolor k) {
        p_.pedzel.kolor = k;
        p_.pedzel.widoczny = true;
    }
    // Resets width and visibility too, because Sygnalizator hides the pen and the tick uses a
    // wider one.
    void Pioro(TKolor k) {
        p_.pioro.kolor = k;
        p_.pioro.szerokosc = 1;
        p_.pioro.widoczne = true;
    }
    void Czcionka(int rozmiar, bool pogrubiona) {
        p_.czcionka.rozmiar = rozmiar;
        p_.czcionka.styl = pogrubiona ? StylPogrubiony : 0;
        p_.czcionka.kolor = Czarny;
    }
    // Text on whatever lies below it.
    void Tekst(int x, int y, const std::string& t) {
        const TPedzel byl = p_.pedzel;
        p_.pedzel.widoczny = false;
        p_.Tekst(x, y, t);
        p_.pedzel = byl;
    }
    void Wysrodkowany(int x, int y, int w, int h, const std::string& t) {
        if (t.empty()) return;
        Tekst(x + w / 2 - p_.SzerokoscTekstu(t) / 2, y + h / 2 - p_.WysokoscTekstu(t) / 2 - 1, t);
    }
    // A horizontal or vertical run of pixels, both ends included.
    void Odcinek(int x1, int y1, int x2, int y2, TKolor k) {
        // The ends are sorted because the extra pixel that makes the far end inclusive is added to
        // the larger coordinate. If y1 and y2 differ, x2 is ignored and the run is vertical at x1.
        Pioro(k);
        if (y1 == y2)
            p_.Linia(std::min(x1, x2), y1, std::max(x1, x2) + 1, y1);
        else
            p_.Linia(x1, std::min(y1, y2), x1, std::max(y1, y2) + 1);
    }
    // Lit edges along the left and top of (x1, y1)-(x2, y2), dark ones
    // along the right and bottom (or the other way round).
    void Obrys(int x1, int y1, int x2, int y2, TKolor lewoGora, TKolor prawoDol) {
        Odcinek(x1, y1, x2 - 1, y1, lewoGora);
        Odcinek(x1, y1, x1, y2 - 1, lewoGora);
        Odcinek(x2, y1, x2, y2, prawoDol);
        Odcinek(x1, y2, x2, y2, prawoDol);
    }
    // Edges are nested one pixel apart, from x - 1 inwards: one raised edge, a second unless
    // cienki, then two inverted ones when wcisniety. A command button at x = 28 with w = 161 thus
    // covers x from 27 to 187.
    void Przycisk(int x, int y, int w, int h, TKolor kolor, bool wcisniety, bool cienki, const std::string& t) {
        Pedzel(kolor);
        p_.WypelnijProstokat(x, y, x + w - 2, y + h - 2);
        Obrys(x - 1, y - 1, x + w - 2, y + h - 2, k_.Jasny, k_.Cien);
        if (!cienki) Obrys(x, y, x + w - 3, y + h - 3, k_.Jasny, k_.Cien);
        if (wcisniety) {
            Obrys(x + 1, y + 1, x + w - 4, y + h - 4, k_.Cien, k_.Jasny);
            Obrys(x + 2, y + 2, x + w - 5, y + h - 5, k_.Cien, k_.Jasny);
        }
        Wysrodkowany(x, y, w, h, t);
    }
    void Pole(int x, int y, int w, int h, TKolor kolor, const std::string& t) {
        Pedzel(kolor);
        p_.WypelnijProstokat(x - 1, y - 1, x + w - 1, y + h - 1);
        Wysrodkowany(x, y, w, h, t);
    }
    void Kolo(int x1, int y1, int x2, int y2, TKolor k) {
        Pedzel(k);
        Pioro(Czarny);
        p_.Elipsa(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }
    void Ramka(int x1, int y1, int x2, int y2, TKolor k) {
        Pedzel(k);
        Pioro(Czarny);
        p_.Prostokat(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }
    // (x, y) is the centre and d is 1 or -1. It mirrors the lamps, a standing on the right for 1
    // and on the left for -1, and centres the label 26 pixels above or below.
    void Sygnalizator(int x, int y, int d, bool a, bool b, const std::string& napis) {
        Pedzel(JasnySzary);
        // No outline, or the seams between the two ellipses and the rectangle would show; the
        // first Kolo turns the pen on again.
        p_.pioro.widoczne = false;
        p_.Elipsa(x - 32, y - 16, x, y + 16);
        p_.Elipsa(x, y - 16, x + 32, y + 16);
        p_.WypelnijProstokat(x - 16, y - 16, x + 16, y + 16);
        Kolo(x + d, y - 11, x + 25 * d, y + 11, a ? Czerwony : Tlo);
        Kolo(x - 25 * d, y - 11, x - d, y + 11, b ? Czerwony : Tlo);
        Wysrodkowany(x - 32, y - 26 * d - 16, 64, 32, napis);
    }
    // dx and dy are 1 or -1 and mirror the drive about (x, y). The housing is purple when open and
    // blinks purple while neither end position is reported. The arm stands vertical when open,
    // lies horizontal when closed and slants in between; otw wins if both flags are set.
    void Naped(int x, int y, int dx, int dy, bool otw, bool zmk, bool mignij, const std::string& napis) {
        Ramka(x, y, x + 25 * dx, y - 41 * dy, otw || (!otw && !zmk && mignij) ? Purpurowy : JasnySzary);
        if (otw) {
            Ramka(x + dx, y - 41 * dy, x - 4 * dx, y - 90 * dy, JasnySzary);
        } else if (zmk) {
            Ramka(x + dx, y - 41 * dy, x - 48 * dx, y - 46 * dy, JasnySzary);
        } else {
            Pedzel(JasnySzary);
            Pioro(Czarny);
            p_.Wielokat({{x + dx, y - 43 * dy}, {x - 31 * dx, y - 75 * dy}, {x - 34 * dx, y - 72 * dy},
                         {x - 2 * dx, y - 40 * dy}});
        }
        Czcionka(10, true);
        Tekst(std::min(x, x + 25 * dx) + 4, std::min(y, y - 41 * dy) + 8, napis);
    }
    // A disc on its post: the white lamp above the orange one, the label beside.
    void Tarcza(int x, int y, bool pomar, bool biala, const std::string& napis) {
        Ramka(x - 12, y - 24, x + 12, y + 24, JasnySzary);
        Kolo(x - 8, y - 20, x + 8, y - 4, biala ? Bialy : Tlo);
        Kolo(x - 8, y + 4, x + 8, y + 20, pomar ? Pomaranczowy : Tlo);
        Tekst(x + 16, y - 8, napis);
    }
    void IkonaPotwierdzenia(int x, int y) {
        Ramka(x, y, x + 16, y + 16, Zolty);
        Pioro(Bialy);
        p_.pioro.szerokosc = 2;
        p_.Linia(x + 4, y + 8, x + 7, y + 11);
        p_.Linia(x + 7, y + 11, x + 12, y + 4);
        p_.pioro.szerokosc = 1;
    }
    // A small arrow with its tip at (x, y), pointing up or down.
    void Strzalka(int x, int y, bool wGore) {
        Pioro(Czarny);
        // y grows downwards, so an arrow pointing up has its shaft at larger y.
        const int k = wGore ? 1 : -1;
        p_.Linia(x, y, x, y + 8 * k);
        p_.Linia(x, y, x - 3, y + 3 * k);
        p_.Linia(x, y, x + 3, y + 3 * k);
    }

    // ---- Screens ----
    TKolor Migajaco(bool warunek, TKolor kolor) const { return warunek && drugaPolowa_ ? kolor : k_.Lico; }
    // Asked while local control is in force: steady orange, or blinking as long as tLokalne is
    // positive. It goes grey in the first half of the second, as Migajaco does.
    TKolor Lokalne(const TPrzejazdRASP& p) const {
        return !drugaPolowa_ && p.tLokalne > 0 ? k_.Lico : Pomaranczowy;
    }

    void Przeglad() {
        const auto [F, L] = PolaPrzegladuRASP(W);
        Czcionka(8, false);
        for (int i = 1; i <= LiczbaPrzejazdowRASP; ++i) {
            const TPrzejazdRASP& p = s_.Przejazdy[static_cast<std::size_t>(i - 1)];
            // An unnamed slot leaves its row blank; the rows below keep their places.
            if (!p.Skonfigurowany()) continue;
            const int y = 47 + 65 * (i - 1);
            Pole(9, y, L, 57, k_.Lico, p.Opis);
            const struct {
                const char* tekst;
                TKolor kolor;
            } pola[8] = {
                {"STEROWANIE", p.Lokalne ? Lokalne(p) : Zielony},
                {"STAN", p.Ostrzeganie ? Purpurowy : k_.Lico},
                {"WYZEROWANIE", p.Wyzerowanie ? Purpurowy : k_.Lico},
                {"USTERKA I", Migajaco(p.UsterkaI, Czerwony)},
                {"USTERKA II", p.UsterkaII ? Czerwony : k_.Lico},
                {"TRANSMISJA OK", k_.Lico},
                {"TOR I", p.CzujnikiT1 ? k_.Lico : Czerwony},
                {"TOR II", p.CzujnikiT2 ? k_.Lico : Czerwony},
            };
            // The columns step by F + 8. At 945 they start at x = 154, 253 and so on to 847, and
            // the last fill ends at 937, level with the title bar.
            for (int j = 0; j < 8; ++j) Pole(L + 17 + j * (F + 8), y, F, 57, pola[j].kolor, pola[j].tekst);
        }
    }

    void Przejazd(const TPrzejazdRASP& p) {
        // The frame and the line over the event log.
        Obrys(8, 40, W - 9, H - 50, k_.Cien, k_.Jasny);
        Obrys(9, 41, W - 10, H - 51, k_.Jasny, k_.Cien);
        Odcinek(11, 506, W - 11, 506, k_.Lico);
        Odcinek(11, 507, W - 11, 507, k_.Lico);

        // Faults.
        Czcionka(8, false);
        // Fields about barrier drives are left out on a crossing that has none.
        const bool napedy = p.Napedy12 || p.Napedy34;
        const struct {
            int x;
            const char* tekst;
            bool zapalone, rysowane;
        } usterki[] = {
            {28, "Awaria SYSTEMU", p.AwariaSys, true},       {148, "Awaria CZUJNIKÓW", p.AwariaCz, true},
            {268, "Awaria NAPĘDU", p.AwariaNap, napedy},    {388, "Wyłam. DRĄGA", false, napedy},
            {508, "Awaria SYGNALIZAT.", p.AwariaSygn, true}, {628, "Rozładowane AKUM.", false, true},
            {748, "Brak transm.", false, true},
        };
        for (const auto& u : usterki)
            if (u.rysowane) Przycisk(u.x, 68, 113, 33, u.zapalone ? Czerwony : k_.Lico, false, false, u.tekst);

        // Commands.
        const auto wybrany = [&](bool w) { return Migajaco(w, Niebieski); };
        // A state already in force shows its own colour and outranks a request for it; a requested
        // change blinks blue. Local and automatic are the two sides of one flag, and so are a
        // track's on and off buttons.
        for (const TOpisPoleceniaRASP& o : PoleceniaRASP) {
            TKolor kolor = k_.Lico;
            switch (o.polecenie) {
                case TPolecenieRASP::Lokalne: kolor = p.Lokalne ? Lokalne(p) : wybrany(p.WybLokalne); break;
                case TPolecenieRASP::Automat: kolor = !p.Lokalne ? Zielony : wybrany(p.WybAutomat); break;
                case TPolecenieRASP::ZalT1: kolor = p.CzujnikiT1 ? Zielony : wybrany(p.WybZalT1); break;
                case TPolecenieRASP::WylT1: kolor = !p.CzujnikiT1 ? Czerwony : wybrany(p.WybWylT1); break;
                case TPolecenieRASP::ZalT2: kolor = p.CzujnikiT2 ? Zielony : wybrany(p.WybZalT2); break;
                case TPolecenieRASP::WylT2: kolor = !p.CzujnikiT2 ? Czerwony : wybrany(p.WybWylT2); break;
                case TPolecenieRASP::Zerowanie:
                    // Here the request outranks the result: purple shows only while WybZerowanie
                    // is clear.
                    kolor = p.Wyzerowanie && !p.WybZerowanie ? Purpurowy : wybrany(p.WybZerowanie);
                    break;
            }
            const bool tor2 = o.polecenie == TPolecenieRASP::ZalT2 || o.polecenie == TPolecenieRASP::WylT2;
            if (tor2 && !p.DwaTory) continue;
            Przycisk(o.obszar.x, o.obszar.y, o.obszar.w, o.obszar.h, kolor, false, false, o.napis);
        }

        Schemat(p);
    }

    void Schemat(const TPrzejazdRASP& p) {
        const auto [Z, M] = StrefyRASP(W);
        // c is the middle of the middle zone, and the road, signals and drives are placed from it.
        // At 945: 222 + 231 + 111 = 564.
        const int c = 222 + Z + M / 2;
        Czcionka(10, true);
        Pioro(Czarny);
        // Neighbouring zones are two pixels apart. At 945 they span 220-451, 453-676 and 678-909,
        // which ends 36 pixels before the right edge.
        const int x1[3] = {220, Z + 222, Z + M + 224};
        const int x2[3] = {Z + 220, Z + M + 222, 2 * Z + M + 224};
        // Track 1, its zones from the left.
        for (int i = 0; i < 3; ++i) Ramka(x1[i], 321, x2[i], 326, p.Strefa1[static_cast<std::size_t>(i)] ? Czerwony : Bialy);
        Tekst(2 * Z + M + 156, 306, "TOR 1");
        const struct {
            int x;
            const char* napis;
        } c1[] = {{212, "C I"}, {Z + 214, "C II"}, {Z + M + 205, "C III"}, {2 * Z + M + 192, "C IV"}};
        for (const auto& e : c1) {
            Tekst(e.x, 329, e.napis);
            Strzalka(e.x - 4, 327, true);
        }
        // Track 2, its zones counted from the right.
        if (p.DwaTory) {
            // Strefa2[2] is drawn leftmost, in keeping with the labels, which run from C XIV on
            // the left to C XI on the right.
            for (int i = 0; i < 3; ++i)
                Ramka(x1[i], 274, x2[i], 279, p.Strefa2[static_cast<std::size_t>(2 - i)] ? Czerwony : Bialy);
            Tekst(245, 277, "TOR 2");
            Strzalka(240, 281, true);
            const struct {
                int x;
                const char* napis;
            } c2[] = {{212, "C XIV"}, {Z + 206, "C XIII"}, {Z + M + 205, "C XII"}, {2 * Z + M + 196, "C XI"}};
            for (const auto& e : c2) {
                Tekst(e.x, 250, e.napis);
                Strzalka(e.x - 4, 272, false);
            }
        }
        // Directions.
        Tekst(220 + Z / 2 - p_.SzerokoscTekstu(p.Kier1) / 2, 291, p.Kier1);
        Tekst(224 + Z + M + Z / 2 - p_.SzerokoscTekstu(p.Kier2) / 2, 291, p.Kier2);
        // The road.
        Pioro(Czarny);
        p_.Linia(c - 18, 234, c - 40, 366);
        p_.Linia(c + 40, 234, c + 18, 366);
        // Road signals: their two lamps take turns.
        const auto sd = [&](int e, int x, int y, int d, const char* napis) {
            const TSygnalizatorRASP& g = p.SD[static_cast<std::size_t>(e)];
            // K1 shows in the second half of the second and K2 in the first, so with both on they
            // alternate, and a single one blinks alone.
            Sygnalizator(x, y, d, g.K1 && drugaPolowa_, g.K2 && !drugaPolowa_, napis);
        };
        sd(0, c + 127, 394, -1, "S1");
        sd(1, c - 127, 206, 1, "S2");
        if (p.SygnD34) {
            sd(2, c - 127, 394, -1, "S3");
            sd(3, c + 127, 206, 1, "S4");
        }
        // Barrier drives.
        const auto naped = [&](int e, int x, int y, int dx, int dy, const char* napis) {
            const TNapedRASP& n = p.Rg[static_cast<std::size_t>(e)];
            Naped(x, y, dx, dy, n.Otw, n.Zmk, drugaPolowa_, napis);
        };
        if (p.Napedy12) {
            // dx is chosen so that a closed arm reaches towards the road: N1 starts at c + 54 and
            // its arm ends at c + 6, while N2 mirrors it to c - 6.
            naped(0, c + 54, 334, 1, -1, "N1");
            naped(1, c - 54, 266, -1, 1, "N2");
        }
        if (p.Napedy34) {
            naped(2, c - 54, 334, -1, -1, "N3");
            naped(3, c + 54, 266, 1, 1, "N4");
        }
        // Warning discs.
        const auto tarcza = [&](int e, int x, int y, const char* napis) {
            const TTarczaRASP& t = p.TarczaToP[static_cast<std::size_t>(e)];
            // Tarcza takes the orange lamp before the white one, the reverse of TTarczaRASP; both
            // are bool, so the compiler would not notice a swap.
            Tarcza(x, y, t.Pomar, t.Biala, napis);
        };
        tarcza(0, 312, 361, "TOP1");
        tarcza(1, W - 128, 234, "TOP2");
        if (p.DwaTory) {
            tarcza(2, W - 128, 361, "TOP3");
            tarcza(3, 312, 234, "TOP4");
        }
    }

    void Zakladki() {
        Pedzel(k_.Lico);
        p_.WypelnijProstokat(8, H - 47, W - 8, H - 8);
        Czcionka(8, true);
        for (int i = 1; i <= LiczbaPrzejazdowRASP; ++i) {
            const TPrzejazdRASP& p = s_.Przejazdy[static_cast<std::size_t>(i - 1)];
            if (!p.Skonfigurowany()) continue;
            const TObszarRASP o = ZakladkaPrzejazdu(i, H);
            const TKolor kolor = p.UsterkaI ? Migajaco(true, Czerwony) : p.UsterkaII ? Czerwony : k_.Lico;
            Przycisk(o.x, o.y, o.w, o.h, kolor, i == s_.Wybrany, false, p.Etykieta);
        }
        const TObszarRASP w = ZakladkaWszystkie(H);
        Przycisk(w.x, w.y, w.w, w.h, k_.Lico, s_.Wybrany == 0, false, "Wszystkie");
        Czcionka(10, false);
        Tekst(W - 85, H - 36, s_.Zegar);
    }

    const TStanRASP& s_;
    Plotno& p_;
    const TKoloryPrzyciskuRASP& k_;
    const int W, H;
    // The second half of the terminal's second: blinking colours show.
    const bool drugaPolowa_;
};

}  // namespace

void RysujEkranRASP(const TStanRASP& s, Plotno& p, const TKoloryPrzyciskuRASP& k) { Malarz(s, p, k).Maluj(); }

namespace {

// Shared by drawing and measuring; a different font in one of them would make the measured width
// wrong.
void CzcionkaUwagi(Plotno& p) {
    p.czcionka.rozmiar = 10;
    p.czcionka.styl = StylPogrubiony;
    p.czcionka.kolor = Czerwony;
}

}  // namespace

void RysujUwageRASP(Plotno& p) {
    p.pedzel = {Bialy, true};
    p.WypelnijProstokat(0, 0, p.Szerokosc(), p.Wysokosc());
    CzcionkaUwagi(p);
    for (int i = 0; i < 3; ++i) p.Tekst(10, 10 + 20 * i, UwagaRASP[static_cast<std::size_t>(i)]);
}

// The widest line plus 10 pixels on each side, the left margin matching the x at which
// RysujUwageRASP starts its text. The canvas keeps the warning font afterwards.
int SzerokoscUwagiRASP(Plotno& p) {
    CzcionkaUwagi(p);
    int w = 0;
    for (const char* t : UwagaRASP) w = std::max(w, p.SzerokoscTekstu(t));
    return 10 + w + 10;
}

}  // namespace nemb
