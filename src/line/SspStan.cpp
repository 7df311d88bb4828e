// The crossing's state block and its debug picture.
#include <limits>

#include "common/PolaStanu.h"
#include "common/Rounding.h"
#include "line/Ssp.h"

namespace nemb {

namespace {

// The crossing's own fields on top of the common codecs.
class PisarzSSP : public PisarzPol {
public:
    using PisarzPol::PisarzPol;
    // Both codecs carry the same method names, so one template lists the fields for writing and
    // reading. Writing checks no ranges; only CzytnikSSP does.
    void czas(const std::int32_t& v) { i32(v); }
    void tarcza(const std::int32_t& v) { i32(v); }
    void liczbaOsi(const std::int32_t& v) { i32(v); }
    void kontrola(const std::int32_t& v) { i32(v); }
};

// Passed as the upper limit where only the lower one matters, since no 32-bit value exceeds it.
constexpr std::int32_t Bez = std::numeric_limits<std::int32_t>::max();

// Refuses what the crossing could never have written: negative timers and
// axle counts, disc states other than dark, orange and white.
class CzytnikSSP : public CzytnikPol {
public:
    using CzytnikPol::CzytnikPol;
    void czas(std::int32_t& v) { wZakresie(v, 0, Bez, "czasomierz"); }
    void tarcza(std::int32_t& v) { wZakresie(v, 0, 2, "stan tarczy ostrzegawczej"); }
    // A count locked at ZlaLiczbaOsi passes this check like an ordinary one.
    void liczbaOsi(std::int32_t& v) { wZakresie(v, 0, Bez, "liczba osi"); }
    // The one timer that may be -1: it holds that value until krokKontroli first runs and starts
    // the countdown.
    void kontrola(std::int32_t& v) { wZakresie(v, -1, Bez, "czasomierz kontroli"); }

private:
    void wZakresie(std::int32_t& v, std::int32_t od, std::int32_t najwyzej, const char* co) {
        // The position is taken before the read, so that an error points at the start of the bad
        // value and not past it.
        const std::size_t gdzie = Pozycja();
        i32(v);
        if (v < od || v > najwyzej) Blad(std::string(co) + ": " + std::to_string(v), gdzie);
    }
};

// T is const when writing and mutable when reading. The order of the calls is the layout of the
// block, so moving or adding one changes what older blocks mean.
template <class A, class T>
void polaToru(A& a, T& t) {
    a.flaga(t.Strefa);
    a.flaga(t.Zbliz);
    a.flaga(t.KierP);
    a.flaga(t.KierN);
    a.flaga(t.CzujnikiWl);
    for (auto& u : t.UsterkaCz) a.flaga(u);
    // Nine flags and three zeros fill twelve places ahead of the numbers; the three flags and one
    // zero at the end fill four.
    a.zera(3);
    a.czas(t.lnToPP);
    a.czas(t.lnToPN);
    a.tarcza(t.ToPP);
    a.tarcza(t.ToPN);
    for (auto& c : t.lnCz) a.czas(c);
    for (auto& l : t.LOsi) a.liczbaOsi(l);
    for (auto& z : t.ZajSekc) a.flaga(z);
    a.zera(1);
}

template <class A, class S>
void polaSSP(A& a, S& s) {
    a.flaga(s.Ostrzeganie);
    a.zera(1);
    a.flaga(s.PopOs);
    a.zera(1);
    a.flaga(s.Dzwonek);
    a.flaga(s.Ust1);
    a.flaga(s.Ust2);
    a.flaga(s.UstSys);
    a.flaga(s.UsterkaRgI);
    a.flaga(s.UsterkaRgII);
    a.flaga(s.UsterkaSD);
    a.flaga(s.UsterkaToP);
    a.flaga(s.UsterkaCtI);
    a.flaga(s.UsterkaCtII);
    // Dopisz and kategorieCzujnikow already cut these lists to DlugoscListy, so a list built by
    // the check goes into the block whole.
    for (auto* l : {&s.ListaCt, &s.ListaRg, &s.ListaSDA, &s.ListaSDB, &s.ListaToPb, &s.ListaToPp})
        a.napis(*l, TSSP::DlugoscListy);
    // The key can outgrow its field: seven flags of up to 2 characters, six lists of up to 32 with
    // a comma each and six section flags of up to 2 give 224, against 128 here.
    a.napis(s.StanUZK, TSSP::DlugoscKlucza);
    for (auto* t : {&s.lnzmkp, &s.lnzmkl, &s.lnotwp, &s.lnotwl, &s.lnzgsg, &s.lnzmk}) a.czas(*t);
    a.kontrola(s.lnKontrola);
    for (int i = 0; i < 2; ++i) {
        a.Rekord("tor", static_cast<std::size_t>(i + 1));
        polaToru(a, s.Tory[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

// Only the TStanSSP part is written. Settings, event handlers and the grace counter stay outside
// the block.
void TSSP::ZapiszStan(ByteWriter& out) const {
    PisarzSSP p(out);
    polaSSP(p, static_cast<const TStanSSP&>(*this));
}

bool TSSP::WczytajStan(ByteReader& in, std::string* powod) {
    // Fields are read into a copy, so a StreamError halfway through leaves the crossing as it was.
    TStanSSP nowy = *this;
    try {
        CzytnikSSP c(in);
        polaSSP(c, nowy);
    } catch (const StreamError& e) {
        if (powod) *powod = e.what();
        return false;
    }
    // Assigning through the base replaces the state alone and keeps U and the assigned events.
    static_cast<TStanSSP&>(*this) = std::move(nowy);
    // The grace time is not in the block, so a mismatch has to last its full 3000 ms again after
    // loading.
    karencja_ = Karencja;
    niezgodnosc_ = false;
    // A key that fills the block may have been longer.
    kluczObciety_ = StanUZK.size() == DlugoscKlucza;
    return true;
}

// ---- Debug picture ----

namespace {

// Milliseconds as seconds to one decimal, without a trailing zero.
std::string Sekundy(std::int32_t ms) {
    // Works in tenths of a second: 12340 ms gives 123 and the text "12,3", while 8000 ms gives 80
    // and plain "8".
    const std::int64_t d = roundEven(ms / 100.0);
    std::string s = std::to_string(d / 10);
    if (d % 10 != 0) s += "," + std::to_string(d % 10);
    return s;
}

// The caller gives the order of the sections, so that the counts can follow the direction in which
// the track is drawn.
std::string LiczbyOsi(const TSSPTor& t, std::initializer_list<int> kolejnosc) {
    std::string s = "l.osi: ";
    bool pierwsza = true;
    for (int k : kolejnosc) {
        if (!pierwsza) s += ",";
        pierwsza = false;
        const std::int32_t l = t.LOsi[static_cast<std::size_t>(k)];
        s += l == TSSP::ZlaLiczbaOsi ? "ust." : std::to_string(l);
    }
    return s;
}

}  // namespace

void TSSP::Rysuj(TPlotnoPrzejazdu& p, const std::string& tytul) const {
    // The caller's brush colour is kept here and put back as the last step; the colour set through
    // Kolor is left black.
    const Rgb pedzel = p.KolorPedzla();
    p.Kolor(kCzarny);
    p.Pogrubienie(true);
    p.Tekst(5, 5, tytul);
    p.Pogrubienie(false);

    std::string faza = Ostrzega() ? "ostrzeganie" : "oczekiwanie";
    if (Zamyka()) faza += ", -> zmk.";
    if (Otwiera()) faza += ", -> otw.";
    if (Zamkniety()) faza += ", zmk.";
    p.Tekst(77, 5, faza);

    std::string usterki;
    if (Ust1) usterki += "usterka kat. 1";
    if (Ust2) usterki += "usterka kat. 2";
    if (!ListaSDA.empty() || !ListaSDB.empty()) usterki += ", sd: " + ListaSDA + ";" + ListaSDB;
    if (!ListaRg.empty()) usterki += ", rg: " + ListaRg;
    if (!ListaCt.empty()) usterki += ", ct: " + ListaCt;
    if (!ListaToPb.empty() || !ListaToPp.empty()) usterki += ", top: " + ListaToPb + ";" + ListaToPp;
    // Without a fault category the text begins with the separator of the first list, so ", rg: 3"
    // becomes "rg: 3".
    if (usterki.size() > 1 && usterki[0] == ',') usterki.erase(0, 2);
    if (!usterki.empty()) {
        p.Kolor(kCzerwony);
        p.Tekst(5, 20, usterki);
        p.Kolor(kCzarny);
    }

    p.Tekst(5, 35, "lnzmkp=" + Sekundy(lnzmkp));
    p.Tekst(5, 50, "lnzmkl=" + Sekundy(lnzmkl));
    p.Tekst(65, 35, "lnotwp=" + Sekundy(lnotwp));
    p.Tekst(65, 50, "lnotwl=" + Sekundy(lnotwl));
    p.Tekst(125, 35, "lnzgsg=" + Sekundy(lnzgsg));
    if (Dzwonek) p.Tekst(125, 50, "dzw");

    const bool dwaTory = !U.Czujniki2.empty();
    if (dwaTory) p.Tekst(5, 80, "tor 2");
    p.Tekst(5, 95, "tor 1");
    if (LiczyOsie()) {
        if (dwaTory) p.Tekst(120, 80, LiczbyOsi(Tory[1], {2, 1, 0}));
        p.Tekst(120, 95, LiczbyOsi(Tory[0], {0, 1, 2}));
    }

    // The lamps flash with the one-second check.
    const bool blysk = lnKontrola > 500;
    // lnKontrola falls from 1000 to 0 between checks, so the lamps are lit in the first half of
    // each period. Before the first step it is -1 and they stay silver.
    p.Pedzel(Ostrzega() && blysk ? kCzerwony : kSrebrny);
    p.Elipsa(65, 8, 72, 15);
    auto tor = [&](const TSSPTor& t, int y0, bool prawo, bool lewo, std::initializer_list<int> sekcje) {
        p.Pedzel(t.Strefa && blysk ? kCzerwony : kSrebrny);
        p.Elipsa(35, y0 + 1, 42, y0 + 8);
        p.Pedzel(prawo ? kBialy : kSrebrny);
        p.Wielokat({{48, y0}, {49, y0}, {53, y0 + 4}, {53, y0 + 5}, {49, y0 + 9}, {48, y0 + 9}});
        p.Pedzel(lewo ? kBialy : kSrebrny);
        p.Wielokat({{63, y0}, {62, y0}, {58, y0 + 4}, {58, y0 + 5}, {62, y0 + 9}, {63, y0 + 9}});
        int x = 74;
        for (int s : sekcje) {
            // Switched-off sensors take precedence: the section is yellow whatever its count. A
            // locked count is not 0 and shows red.
            p.Pedzel(!t.CzujnikiWl                                 ? kZolty
                     : t.LOsi[static_cast<std::size_t>(s)] != 0 ? kCzerwony
                                                                 : kSrebrny);
            p.Prostokat(x, y0 + 3, x + 10, y0 + 7);
            x += 14;
        }
    };
    // Track 2 is drawn mirrored: its sections run 2, 1, 0 and KierN lights the arrow pointing
    // right, where track 1 uses KierP.
    if (dwaTory) tor(Tory[1], 82, Tory[1].KierN, Tory[1].KierP, {2, 1, 0});
    tor(Tory[0], 97, Tory[0].KierP, Tory[0].KierN, {0, 1, 2});
    p.Pedzel(pedzel);
}

}  // namespace nemb
