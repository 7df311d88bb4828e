// The semi-automatic block's state block and its debug picture.
#include "line/EapOds.h"
#include "line/Przekazniki.h"

namespace nemb {

namespace {

// Its timers are 32-bit; a damaged block may not bring one outside the
// range the block itself ever sets.
class PisarzEap : public PisarzBlokady {
public:
    using PisarzBlokady::PisarzBlokady;
    // The limit goes unused when writing; the parameter is there so that polaEap can make the same
    // call on the writer and on the reader.
    void czas(const std::int32_t& v, std::int32_t) { i32(v); }
};

class CzytnikEap : public CzytnikBlokady {
public:
    using CzytnikBlokady::CzytnikBlokady;
    void czas(std::int32_t& v, std::int32_t najwyzej) {
        // The offset is taken before the read, so that an error points at the timer's first byte
        // and not past it.
        const std::size_t gdzie = r_.offset();
        const std::int32_t x = r_.i32();
        // Both ends of the range are allowed: a bell timer with the limit 500 passes at 0 and at
        // 500, while -1 and 501 are reported.
        if (x < 0 || x > najwyzej)
            Blad("czasomierz " + std::to_string(x) + " ms poza 0.." + std::to_string(najwyzej), gdzie);
        v = x;
    }
};

// The order of these calls is the layout of the block, for writing and reading alike, so moving or
// adding a field makes blocks already saved unreadable or wrongly read. For the writer S is
// deduced as a const type, which is why the loops take their pointers with auto.
template <class A, class S>
void polaEap(A& a, S& s) {
    a.flaga(s.Sprawna1);
    a.flaga(s.Sprawna2);
    for (auto* t : {&s.Zp1, &s.Zp2, &s.ZpP, &s.ZpN}) a.czas(*t, TEapOds::CzasZwolnienia);
    a.czas(s.Dzw1, TEapOds::CzasDzwonka);
    a.czas(s.Dzw2, TEapOds::CzasDzwonka);
    for (auto* t : {&s.Poz1, &s.Poz2, &s.PozOdst1, &s.PozOdst2}) a.czas(*t, TEapOds::CzasPozwolenia);
    for (auto* f : {&s.Wbl1, &s.Odw1, &s.Przyj1, &s.Op1, &s.Pml1, &s.pWy1}) a.flaga(*f);
    // Each departure counter stands between the flags of its own end or side. That is why the flag
    // lists break where they do; joining them would shift the bytes.
    a.czas(s.Pwl1, TEapOds::PwlTrzymany);
    for (auto* f : {&s.Lzs1, &s.Zwbl1, &s.Wbl2, &s.Odw2, &s.Przyj2, &s.Op2, &s.Pml2, &s.pWy2}) a.flaga(*f);
    a.czas(s.Pwl2, TEapOds::PwlTrzymany);
    for (auto* f : {&s.Lzs2, &s.Zwbl2, &s.WblP, &s.OdwP, &s.PrzyjP, &s.OpP, &s.SP, &s.pWyP}) a.flaga(*f);
    a.czas(s.PwlP, TEapOds::PwlTrzymany);
    for (auto* f : {&s.LzsP, &s.ZwblP, &s.WblN, &s.OdwN, &s.PrzyjN, &s.OpN, &s.SN, &s.pWyN}) a.flaga(*f);
    a.czas(s.PwlN, TEapOds::PwlTrzymany);
    for (auto* f : {&s.LzsN, &s.ZwblN, &s.W1, &s.Z1, &s.Skp1, &s.dKo1, &s.W2, &s.Z2, &s.Skp2, &s.dKo2, &s.WP, &s.ZP,
                    &s.dKoP, &s.WN, &s.ZN, &s.dKoN})
        a.flaga(*f);
    for (auto& b : s.ObwS) a.flaga(b);
    for (auto* t : {&s.Stan1, &s.Stan2, &s.Stan3, &s.Stan4}) a.tekst(*t);
}

}  // namespace

void TEapOds::ZapiszStan(ByteWriter& out) const {
    // The cast to the base makes polaEap see the plain state only; the event handlers of TEapOds
    // are not part of the block.
    PisarzEap p(out);
    polaEap(p, static_cast<const TStanEapOds&>(*this));
}

bool TEapOds::WczytajStan(ByteReader& in, std::string* powod) {
    return WczytajBlok(static_cast<TStanEapOds&>(*this), in, powod,
                       [](CzytnikBlokady& c, TStanEapOds& s) {
                           // The second reader works on the same byte source as the one handed in.
                           // It is needed because polaEap must call the czas that checks the
                           // ranges.
                           CzytnikEap e(c.r());
                           polaEap(e, s);
                       });
}

void TEapOds::Rysuj(TPlotnoBlokady& p, const std::string& lewy, const std::string& prawy, const std::string& odstep,
                    const std::string& tor) const {
    using namespace rysunek;
    // End 1 is drawn on the left, end 2 on the right and the post between them, with the track's
    // name before the post's in the middle heading.
    Naglowek(p, lewy, tor + " " + odstep, prawy, 150, 295);
    // "Dp": the side does not receive.
    Lampki(p, {{"Wbl", 10, 25, Wbl1},          {"o.", 40, 25, Odw1},           {"Poz", 58, 25, Poz1 > 0},
               {"Dp", 10, 40, !Przyj1},        {"Op", 35, 40, Op1},            {"pWy", 60, 40, pWy1},
               {"Lzs", 10, 55, Lzs1},          {"Zwbl", 35, 55, Zwbl1},        {"Zp", 70, 55, Zp1 > 0},
               {"Pml", 10, 70, Pml1},          {"Pwl", 50, 70, Pwl1 == PwlTrzymany},
               {"dKo", 10, 85, dKo1},          {"W", 40, 85, W1},              {"Z", 60, 85, Z1}});
    // The Pwl lamps test for equality with 3000, so they light only for a permission held and
    // unused; at PwlSygnal, 1700, they are dark.
    Lampki(p, {{"Wbl", 216, 25, Wbl2},         {"o.", 246, 25, Odw2},          {"Poz", 264, 25, Poz2 > 0},
               {"Dp", 210, 40, !Przyj2},       {"Op", 235, 40, Op2},           {"pWy", 260, 40, pWy2},
               {"Lzs", 209, 55, Lzs2},         {"Zwbl", 234, 55, Zwbl2},       {"Zp", 269, 55, Zp2 > 0},
               {"Pml", 225, 70, Pml2},         {"Pwl", 265, 70, Pwl2 == PwlTrzymany},
               {"dKo", 225, 85, dKo2},         {"W", 255, 85, W2},             {"Z", 275, 85, Z2}});
    // The post's lamps mirror each other, side P on the left and side N on the right. The label
    // "W." in the top row is the request flag, while "W" in the bottom row is WP or WN.
    Lampki(p, {{"W.", 93, 25, WblP},           {"o.", 115, 25, OdwP},          {"p.", 135, 25, pWyP},
               {"p.", 153, 25, pWyN},          {"o.", 171, 25, OdwN},          {"W.", 189, 25, WblN},
               {"Dp", 105, 40, !PrzyjP},       {"Op", 129, 40, OpP},           {"Op", 153, 40, OpN},
               {"Dp", 177, 40, !PrzyjN},       {"Zw.", 105, 55, ZwblP},        {"Zp", 131, 55, ZpP > 0},
               {"Zp", 153, 55, ZpN > 0},       {"Zw.", 175, 55, ZwblN},        {"S", 96, 70, SP},
               {"L.", 116, 70, LzsP},          {"P.", 136, 70, PwlP == PwlTrzymany},
               {"P.", 156, 70, PwlN == PwlTrzymany},
               {"L.", 176, 70, LzsN},          {"S", 196, 70, SN},             {"dKo", 86, 85, dKoP},
               {"W", 114, 85, WP},             {"Z", 134, 85, ZP},             {"W", 154, 85, WN},
               {"Z", 174, 85, ZN},             {"dKo", 190, 85, dKoN}});
}

}  // namespace nemb
