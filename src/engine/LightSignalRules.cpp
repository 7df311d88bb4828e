/*
 * Turns a lamp layout text and a commanded aspect into nine chamber codes, then reads those codes
 * as drivers and lamp detection would. UkladLamp finds the chambers, KomoryAspektu fills in the
 * commanded codes and KomoryPoUsterkach takes out the burnt-out lamps. WskazanieKomor and
 * KontrolaKomor then work on the shown codes and compare the letters from LiteryKomor with fixed
 * patterns. No function keeps state between calls, so each result depends on the arguments alone.
 * An index of -1 stands for an absent lamp and must be tested before it is used on a chamber
 * array.
 */
#include "engine/LightSignalRules.h"

#include "common/Rounding.h"

#include <cmath>

namespace nemb {

// For "zpcpb-p" this gives Z=0, P=1, C=2, P2=3 and B=4, and the lower 'p' at position 6 becomes
// LP=5. Unknown letters still take up a chamber, so the lamps after them keep their positions.
TUkladLamp UkladLamp(std::string_view komory) {
    TUkladLamp u;
    const auto myslnik = komory.find('-');
    // Without a '-' the position is npos and substr takes the whole text, so every lamp counts as
    // an upper one.
    const std::string_view gorne = komory.substr(0, myslnik);
    int zielone = 0, pomaranczowe = 0;
    for (std::size_t i = 0; i < gorne.size() && i < LiczbaKomorSygnalu; ++i) {
        const int k = static_cast<int>(i);
        switch (gorne[i]) {
            case 'z':
                if (zielone++ == 0) u.Z = k;
                break;
            case 'p':
                if (pomaranczowe == 0) u.P = k;
                else if (pomaranczowe == 1) u.P2 = k;
                ++pomaranczowe;
                break;
            case 'c':
                if (u.C < 0) u.C = k;
                break;
            case 'b':
                if (u.B < 0) u.B = k;
                break;
            case 'n':
                if (u.N < 0) u.N = k;
                break;
            default:
                break;
        }
    }
    if (myslnik == std::string_view::npos) return u;
    // The '-' takes no chamber: a lower lamp sits at its position minus one.
    for (std::size_t i = myslnik + 1; i < komory.size() && i - 1 < LiczbaKomorSygnalu; ++i) {
        const int k = static_cast<int>(i - 1);
        switch (komory[i]) {
            case 'z':
                if (u.LZ < 0) u.LZ = k;
                break;
            case 'p':
                if (u.LP < 0) u.LP = k;
                break;
            case 'w':
                if (u.W < 0) u.W = k;
                break;
            default:
                break;
        }
    }
    return u;
}

// Types 100 to 199 share the kinds of 0 to 99: 145 is looked up as 45 and gives Ostrzegawczy.
TRodzajSygnalu RodzajSygnalu(int typ) {
    const int t = typ >= 100 ? typ - 100 : typ;
    if (typ >= 200) return TRodzajSygnalu::Inny;
    if (t < 30) return TRodzajSygnalu::Glowny;
    if (t < 50) return TRodzajSygnalu::Ostrzegawczy;
    if (t < 60) return TRodzajSygnalu::Manewrowy;
    if (t == 61 || t == 62 || t == 71 || t == 72) return TRodzajSygnalu::ToP;
    if (t == 81 || t == 82) return TRodzajSygnalu::Bialy7;
    return TRodzajSygnalu::Inny;
}

bool BezKontroliKomor(int typ) { return (typ >= 60 && typ <= 99) || typ > 160; }

bool JestPowtarzaczem(int typ) { return (typ >= 40 && typ <= 49) || (typ >= 140 && typ <= 149); }

namespace {

// Drops the write when the lamp is absent, so callers may pass a layout index without testing it.
void UstawKomore(TKomory& k, int indeks, std::uint8_t kod) {
    if (indeks >= 0) k[indeks] = kod;
}

// Upper lamps of a proceed aspect, by what the next signal shows.
void LampyGorne(TKomory& k, const TUkladLamp& u, const TPolecenieSygnalu& p) {
    // Green is used only when the layout has it; otherwise the choice falls through to the orange
    // lamp, which blinks for a next signal at 60.
    if (u.Z >= 0 && p.NastepnyVmax) k[u.Z] = KodZielony;
    else if (u.Z >= 0 && p.Nastepny100) k[u.Z] = KodZielonyMig;
    else if (p.Nastepny60) UstawKomore(k, u.P, KodPomaranczowyMig);
    else UstawKomore(k, u.P, KodPomaranczowy);
}

// Speed aspect of a main signal: lower orange, optional strip, upper lamps.
void AspektPredkosci(TKomory& k, const TUkladLamp& u, const TPolecenieSygnalu& p, int pas,
                     bool potrzebnyPas, std::uint8_t kodPasa) {
    const bool nastepnySzybki = p.NastepnyVmax || p.Nastepny100;
    // With a second orange the lower lamp is P2. With a single orange that lamp must serve as the
    // lower one, which works only if the upper lamp will be green. A fast next signal therefore
    // needs a green chamber too, or LampyGorne would have no lamp to show it.
    const bool spelniony = (!potrzebnyPas || pas >= 0) &&
                           (u.P2 >= 0 || (u.P >= 0 && nastepnySzybki)) &&
                           !(u.Z < 0 && nastepnySzybki);
    if (!spelniony) {
        if (p.Zapalony) UstawKomore(k, u.C, KodCzerwony);
        return;
    }
    // The strip index is known to be valid here, because a required but missing strip has already
    // ended in the red branch.
    if (potrzebnyPas) k[pas] = kodPasa;
    k[u.P2 >= 0 ? u.P2 : u.P] = KodPomaranczowy;
    LampyGorne(k, u, p);
}

}  // namespace

// The lamps present choose the branch, and only then does the command choose the codes. For
// "zpcpb-p" with Droga60 and NastepnyVmax the result is 3,0,0,5,0,5,0,0,0: green above, orange
// below, orange strip.
TKomory KomoryAspektu(const TUkladLamp& u, int typ, const TPolecenieSygnalu& p) {
    TKomory k{};
    const bool maC = u.C >= 0, maP = u.P >= 0, maB = u.B >= 0, maZ = u.Z >= 0;
    if (u.N >= 0 && !maB) {
        if (p.Zapalony) k[u.N] = KodNiebieski;
    } else if (u.N >= 0 && maB) {
        if (p.Manewrowy) k[u.B] = KodBialy;
        else if (p.Zapalony) k[u.N] = KodNiebieski;
    } else if (!maC && maP) {
        if (maZ && p.NastepnyVmax) k[u.Z] = KodZielony;
        else if (maZ && p.Nastepny100) k[u.Z] = KodZielonyMig;
        else if (p.Nastepny60) k[u.P] = KodPomaranczowyMig;
        else if (p.Zapalony) k[u.P] = KodPomaranczowy;
        // The white lamp of a layout without red is lit whatever the command says, even when
        // Zapalony is false.
        if (maB) k[u.B] = KodBialy;
    } else if (!maC && maB) {
        if (JestPowtarzaczem(typ)) k[u.B] = KodBialy;
        else if (p.Sz) k[u.B] = KodBialyMig;
    } else if (!maC) {
        // No lamp that any command could light.
    } else if (!maZ && !maP) {
        // Sz alone gives blinking white beside the red lamp, since only a shunting command puts
        // the red out.
        if (maB && p.Sz) k[u.B] = KodBialyMig;
        else if (maB && p.Manewrowy) k[u.B] = KodBialy;
        if (!(p.Manewrowy && maB) && p.Zapalony) k[u.C] = KodCzerwony;
    } else {
        // Shunting wins over any route, and among the routes the fastest one set wins, so the
        // order of these tests matters.
        if (p.Manewrowy && maB) {
            k[u.B] = KodBialy;
        } else if (p.DrogaVmax) {
            if (maZ && p.NastepnyVmax) k[u.Z] = KodZielony;
            else if (maZ && p.Nastepny100) k[u.Z] = KodZielonyMig;
            else if (maP && p.Nastepny60) k[u.P] = KodPomaranczowyMig;
            else if (maP) k[u.P] = KodPomaranczowy;
            else if (p.Zapalony) k[u.C] = KodCzerwony;
        } else if (p.Droga100) {
            AspektPredkosci(k, u, p, u.LZ, true, KodZielony);
        } else if (p.Droga60) {
            AspektPredkosci(k, u, p, u.LP, true, KodPomaranczowy);
        } else if (p.Droga40) {
            AspektPredkosci(k, u, p, -1, false, 0);
        } else if (p.Zapalony) {
            k[u.C] = KodCzerwony;
        }
        // Comes after the route branches so that blinking white can join any of them and replaces
        // a steady white.
        if (maB && p.Sz) k[u.B] = KodBialyMig;
    }
    if (u.W >= 0) k[u.W] = p.W24 ? KodW24 : KodCiemny;
    return k;
}

// Blinking white (9) is left out, so a burnt-out substitute lamp does not throw a main signal back
// to red.
bool KodZezwalajacy(std::uint8_t kod) {
    switch (kod) {
        case 3: case 4: case 5: case 6: case 8: case 10: case 11: case 12: case 13: case 14:
            return true;
        default:
            return false;
    }
}

namespace {

// The fallback lamp of a kind of signal: it lights unless it is burnt out
// itself, since a dead lamp cannot show anything.
void ZapalZastepcza(TKomory& w, int komora, std::uint8_t kod, const TKomory& przepalone) {
    if (komora >= 0 && !przepalone[komora]) w[komora] = kod;
}

}  // namespace

// Starts from all dark, and either `awaria` or `zwykle` fills the chambers. With codes 3,0,0,5,0,5
// on "zpcpb-p" and the green lamp burnt out, all three proceed lamps go dark and chamber 2 shows
// red.
TKomory KomoryPoUsterkach(const TUkladLamp& u, int typ, const TKomory& zad,
                          const TKomory& przep, bool szW24) {
    TKomory w{};
    auto zwykle = [&] {
        for (int i = 0; i < LiczbaKomorSygnalu; ++i) w[i] = przep[i] ? KodCiemny : zad[i];
    };
    // Falls back when a burnt-out lamp carries one of the chosen codes:
    // those lamps and the burnt ones go dark, the given lamp shows `kod`.
    auto awaria = [&](auto nosnik, int komora, std::uint8_t kod) {
        // A burnt-out lamp counts only when the aspect needs it lit; a defect in an unused lamp
        // leaves the aspect alone.
        bool jest = false;
        for (int i = 0; i < LiczbaKomorSygnalu; ++i) jest = jest || (przep[i] && nosnik(zad[i]));
        if (!jest) return false;
        for (int i = 0; i < LiczbaKomorSygnalu; ++i)
            w[i] = (przep[i] || nosnik(zad[i])) ? KodCiemny : zad[i];
        ZapalZastepcza(w, komora, kod, przep);
        return true;
    };
    switch (RodzajSygnalu(typ)) {
        case TRodzajSygnalu::Glowny: {
            if (!awaria(KodZezwalajacy, u.C, KodCzerwony)) zwykle();
            // A burnt-out W24 lamp already puts out the proceed lamps through KodZezwalajacy, but
            // blinking white is not in that set. It has to be put out separately when the
            // substitute signal relies on the indicator.
            bool w24Przepalony = false;
            for (int i = 0; i < LiczbaKomorSygnalu; ++i)
                w24Przepalony = w24Przepalony || (przep[i] && zad[i] == KodW24);
            if (w24Przepalony && szW24)
                for (int i = 0; i < LiczbaKomorSygnalu; ++i)
                    if (zad[i] == KodBialyMig) w[i] = KodCiemny;
            break;
        }
        case TRodzajSygnalu::Ostrzegawczy: {
            // Steady orange is not in this set because it is itself the fallback.
            auto naprzod = [](std::uint8_t k) {
                return k == KodZielony || k == KodZielonyMig || k == KodPomaranczowyMig;
            };
            if (!awaria(naprzod, u.P, KodPomaranczowy)) zwykle();
            break;
        }
        case TRodzajSygnalu::Manewrowy: {
            auto bialy = [](std::uint8_t k) { return k == KodBialy; };
            if (!awaria(bialy, u.N, KodNiebieski)) zwykle();
            break;
        }
        default:
            zwykle();
            break;
    }
    return w;
}

// Dark chambers add no letter, so gaps vanish: 3,0,0,5,0,5 reads as "ZPP" and one pattern serves
// several layouts.
std::string LiteryKomor(const TKomory& komory, bool dlaMaszynisty) {
    std::string s;
    for (std::uint8_t k : komory) {
        switch (k) {
            case 1: s += 'C'; break;
            case 2: s += 'c'; break;
            case 3: s += 'Z'; break;
            case 4: s += 'z'; break;
            case 5: s += 'P'; break;
            case 6: s += 'p'; break;
            case 7: s += 'N'; break;
            case 8: s += 'B'; break;
            case 9:
                if (!dlaMaszynisty) s += 'b';
                break;
            case 11: case 12: case 13: case 14:
                if (dlaMaszynisty) s += 'k';
                break;
            default:
                break;
        }
    }
    return s;
}

namespace {

bool JedenZ(const std::string& s, std::initializer_list<const char*> wzory) {
    for (const char* w : wzory)
        if (s == w) return true;
    return false;
}

// A proceed speed as a driver's code. A negative vmax only marks the slower
// substitute signal, so the proceed speed is its size.
std::uint16_t KodVmax(float vmax) {
    // The limit is applied before narrowing; 70000 cast straight to 16 bits would wrap to 4464.
    const std::int64_t v = roundEven(std::fabs(static_cast<double>(vmax)));
    return static_cast<std::uint16_t>(v > 65535 ? 65535 : v);
}

}  // namespace

TWskazanieSygnalu WskazanieKomor(int typ, float vmax, const TKomory& widoczne) {
    TWskazanieSygnalu r;
    const int cls = typ / 10;
    bool czerwoneMigajace = false;
    if (cls < 3 || cls == 5) {
        r.UstawiaFlagi = true;
        // Looked up in the codes themselves, since the driver's letters leave out blinking white.
        for (std::uint8_t k : widoczne) r.SzWidoczny = r.SzWidoczny || k == KodBialyMig;
        const std::string s = LiteryKomor(widoczne, true);
        if (cls < 3) {
            // "PZ" means full speed for types 10 to 19 only. This test must stay ahead of the next
            // list, where the same letters give 40.
            if (JedenZ(s, {"Z", "z", "P", "p"}) || (s == "PZ" && cls == 1)) {
                r.Wskazanie = KodVmax(vmax);
                r.Kvm = true;
            } else if (JedenZ(s, {"ZP", "zP", "PP", "pP", "ZZ", "PZ"})) {
                r.Wskazanie = 40;
                r.Kv40 = true;
            } else if (JedenZ(s, {"ZPP", "zPP", "PPP", "pPP"})) {
                r.Wskazanie = 60;
                r.Kv60 = true;
            } else if (JedenZ(s, {"ZPZ", "zPZ", "PPZ", "pPZ"})) {
                r.Wskazanie = 100;
                r.Kv100 = true;
            } else if (s == "B" || s == "CB") {
                r.Wskazanie = 820;
            } else if (s == "Cc") {
                // Remembered so that the 400 substituted at the end for a plain zero does not
                // replace this reading.
                r.Wskazanie = 0;
                czerwoneMigajace = true;
            } else if (s == "k") {
                r.Wskazanie = 390;
            } else {
                r.Wskazanie = 0;
            }
            // Overrides whatever the other lamps gave; a negative vmax selects 20 instead of 40.
            if (r.SzWidoczny) r.Wskazanie = vmax < 0 ? 20 : 40;
        } else {
            r.Wskazanie = s == "B" ? 820 : 800;
        }
    }
    if (typ >= 100) {
        r.Wskazanie = 65535;
    } else if (cls == 6 || cls == 7 || typ == 81) {
        // Here dark chambers do count, so positions matter. Other colours add no character: two
        // orange lamps leave only seven zeros, which fails the nine-character pattern and gives
        // 380.
        std::string s;
        for (std::uint8_t k : widoczne) {
            if (k == KodCiemny) s += '0';
            else if (k == KodBialy) s += 'B';
            else if (k == KodBialyMig) s += 'b';
        }
        if (cls == 6 || cls == 7) {
            r.Wskazanie = s == "BB0000000" ? 65535 : 380;
        } else if (s == "0B0B0B000") {
            r.Wskazanie = 781;
        } else if (s == "B00B00B00") {
            r.Wskazanie = 782;
        } else if (s == "000BB0B00") {
            r.Wskazanie = 783;
        } else if (s == "00bbb0000") {
            r.Wskazanie = 784;
        } else {
            r.Wskazanie = 780;
        }
    }
    if (typ >= 10 && typ <= 17 && r.Wskazanie == 0 && !czerwoneMigajace) r.Wskazanie = 400;
    return r;
}

TKontrolaKomor KontrolaKomor(int typ, const TKomory& w) {
    TKontrolaKomor r;
    if (BezKontroliKomor(typ)) return r;
    for (std::uint8_t k : w) {
        r.kcn = r.kcn || k == 1 || k == 2 || k == 7;
        r.kpz = r.kpz || (k >= 3 && k <= 6);
        r.kb = r.kb || k == 8;
        r.ksz = r.ksz || k == 9;
        r.kw24 = r.kw24 || k == 10;
        r.kwz = r.kwz || k > 10;
    }
    const std::string s = LiteryKomor(w, false);
    // A distant signal showing only steady orange, with or without white, reports ko in place of
    // kpz.
    if (RodzajSygnalu(typ) == TRodzajSygnalu::Ostrzegawczy && JedenZ(s, {"P", "PB", "BP"})) {
        r.ko = true;
        r.kpz = false;
    }
    // Other lettered lamps make these false, so "PP" sets kpz but not kp. W24 gives no letter and
    // does not disturb them.
    r.kp = s == "P" || s == "p";
    r.kz = s == "Z" || s == "z";
    return r;
}

int FazaZZegara(double czas) {
    const std::int64_t ms = roundEven(czas * 86400000.0);
    // The double remainder keeps a negative time within 0 to 999, so the result lies between 500
    // and 1499. At 1250 ms it is 250 + 500 = 750.
    return static_cast<int>(((ms % 1000) + 1000) % 1000) + 500;
}

int LiczbaKomorUsterki(int typ, std::string_view komory) {
    if ((typ >= 60 && typ <= 79) || (typ >= 160 && typ <= 179)) return 4;
    if ((typ >= 80 && typ <= 99) || typ >= 180) return 7;
    const int n = static_cast<int>(komory.size());
    // The '-' takes no chamber: "zpcpb-p" has seven characters but six lamps.
    return komory.find('-') != std::string_view::npos ? n - 1 : n;
}

}  // namespace nemb
