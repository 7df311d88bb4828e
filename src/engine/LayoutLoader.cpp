// Reading the track-layout text into the station model: one element per
// line, a keyword and blank-separated values.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "engine/Geometry.h"
#include "engine/LayoutText.h"
#include "engine/Srk.h"

namespace nemb {

// ---- Tokens ----

std::string PrzytnijZnaki(std::string_view s, std::size_t n) {
    // Cuts just before character n + 1, so a multi-byte letter is not split: "łąka" with n = 2
    // keeps the four bytes of "łą".
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Count lead bytes of UTF-8 sequences only.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (znaki == n) return std::string(s.substr(0, i));
            ++znaki;
        }
    }
    return std::string(s);
}

float TSRK::CzytajLiczbe(std::string_view s) {
    // Text that is not a number reads as 0, so a bad numeric field does not stop the load.
    double v = parseNumber(s).value_or(0.0);
    // A value beyond single precision does not convert either.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return 0.0f;
    return static_cast<float>(v);
}

// Tells a written 0 from text that CzytajLiczbe would also turn into 0.
bool TSRK::JestLiczba(std::string_view s) { return parseNumber(s).has_value(); }

std::string TSRK::CzytajNazwe(std::string_view s, bool zNone) {
    if (zNone && s == "none") return {};
    return std::string(s);
}

// The units are the count of characters before the first dash less one, the tens come from the
// part after it: "gop-p" gives 2 + 10 = 12. An unlisted lower part adds nothing.
float KodUkladuKomor(std::string_view komory) {
    auto kreska = komory.find('-');
    // The size becomes an int before 1 is taken off, so an empty upper part gives -1 instead of
    // wrapping round.
    float kod = static_cast<float>(static_cast<int>(komory.substr(0, kreska).size()) - 1);
    if (kreska != std::string_view::npos) {
        std::string_view dolne = komory.substr(kreska + 1);
        // A second dash ends the lower part; what follows it is ignored.
        if (auto k = dolne.find('-'); k != std::string_view::npos) dolne = dolne.substr(0, k);
        if (dolne == "z" || dolne == "p") kod += 10;
        else if (dolne == "zp") kod += 20;
        else if (dolne == "w") kod += 30;
        else if (dolne == "zw" || dolne == "pw") kod += 40;
        else if (dolne == "zpw") kod += 50;
    }
    return kod;
}

// Typ and, for type 5, Wartosc1 must be set before the call. Types without a name end with an
// empty Nazwa, since it is cleared first.
void NazwaIKodZnaku(TSign& z) {
    z.Nazwa.clear();
    switch (z.Typ) {
        case 0: case 3: z.Nazwa = "wW4"; z.Kod = 400; break;
        case 1: case 4: z.Nazwa = "wW5"; z.Kod = 800; break;
        case 2: z.Nazwa = "wD1"; z.Kod = 0; break;
        // The code follows the sign's value: Wartosc1 = 60 gives 460.
        case 5: z.Kod = static_cast<std::uint16_t>(static_cast<std::uint64_t>(roundEven(z.Wartosc1)) + 400u); break;
        case 6: z.Kod = 390; break;
        case 7: z.Kod = 790; break;
        case 8: z.Kod = 370; break;
        case 9: z.Kod = 770; break;
        default: z.Kod = 65535; break;
    }
}

// ---- The reader ----

namespace {

// Takes a gradient in thousandths, turns it into an angle and keeps the share of gravity along the
// track, with its sign: 10 gives about 0.098 m/s2.
float PrzyspieszenieSpadku(float promile) {
    return static_cast<float>(9.81 * std::sin(std::atan(promile / 1000.0)));
}

// Fills the given model in one pass over the lines. Each keyword's reader builds a record from
// numbered tokens and appends it, so an element's index is its place among the lines read for that
// table. Indices into tracks, gantries and host signals are collected on the way and checked once
// at the end.
class CzytnikUkladu {
public:
    CzytnikUkladu(TModelStacji& m, const std::function<void(const std::string&)>& log)
        : m_(m), log_(log) {}

    void Czytaj(const std::vector<std::string>& linie, const std::string& wariant) {
        bool wlaczony = true;
        for (std::size_t i = 0; i < linie.size(); ++i) {
            // Lines are numbered from 1 for error messages, and skipped lines count too.
            w_.Czytaj(static_cast<int>(i) + 1, linie[i]);
            // With a variant given, lines before the first label are read; after that each label
            // switches reading on or off by its first value. With an empty variant, labels have no
            // effect.
            if (w_.Slowo() == "label" && !wariant.empty()) wlaczony = Tok(1) == wariant;
            if (!wlaczony) continue;
            // A keyword not in the table, label included, is passed over without an error.
            auto it = Czytniki().find(w_.Slowo());
            if (it != Czytniki().end()) (this->*(it->second))();
        }
        SprawdzOdwolania();
    }

private:
    using Czytnik = void (CzytnikUkladu::*)();
    // Built once, on the first call, and shared by all readers. The string_view keys are sound
    // because they refer to literals, which last as long as the program.
    static const std::unordered_map<std::string_view, Czytnik>& Czytniki() {
        static const std::unordered_map<std::string_view, Czytnik> mapa = {
            {"track", &CzytnikUkladu::Tor},
            {"switch", &CzytnikUkladu::Zwrotnica},
            {"sign", &CzytnikUkladu::Znak},
            {"signalm", &CzytnikUkladu::Semafor},
            {"signall", &CzytnikUkladu::SygnalL},
            {"gantry", &CzytnikUkladu::Brama},
            {"derailer", &CzytnikUkladu::Wykolejnica},
            {"sensor", &CzytnikUkladu::Czujnik},
            {"boundary", &CzytnikUkladu::Granica},
            {"slope", &CzytnikUkladu::Spadek},
            {"brake", &CzytnikUkladu::Hamulec},
            {"radar", &CzytnikUkladu::Radar},
            {"occdetector", &CzytnikUkladu::CzujnikZajetosci},
            {"turntable", &CzytnikUkladu::Obrotnica},
            {"traverser", &CzytnikUkladu::Przesuwnica},
            {"eon", &CzytnikUkladu::Eon},
            {"bezier", &CzytnikUkladu::Krzywa},
            {"polygon", &CzytnikUkladu::Wielokat},
            {"polyline", &CzytnikUkladu::Lamana},
            {"circle", &CzytnikUkladu::Okrag},
            {"text", &CzytnikUkladu::Tekst},
            {"barrier", &CzytnikUkladu::Rogatka},
            {"signalr", &CzytnikUkladu::SygnalDrogowy},
        };
        return mapa;
    }

    [[noreturn]] void Blad(const std::string& opis) const { w_.Blad(opis); }

    // An index into another table, checked once every line is read: the
    // tables may be given in any order, and a drawing that followed a bad
    // index would read past its table.
    enum TTabela { TabelaTorow, TabelaBram, TabelaSygnalowL };
    // The line number and keyword are copied because w_ has moved on to other lines by the time
    // the check runs.
    struct TOdwolanie {
        int wiersz;
        std::string slowo;
        TTabela tabela;
        std::size_t indeks;
    };
    std::vector<TOdwolanie> odwolania_;

    void Odwolanie(TTabela tabela, std::size_t indeks) {
        odwolania_.push_back({w_.Numer(), std::string(w_.Slowo()), tabela, indeks});
    }

    void SprawdzOdwolania() const {
        // Indexed by TTabela, so the words must stay in the order of its enumerators.
        static constexpr const char* nazwy[] = {"odcinka", "bramy", "sygnalizatora"};
        for (const TOdwolanie& o : odwolania_) {
            const std::size_t n = o.tabela == TabelaTorow ? m_.Tory.size()
                                  : o.tabela == TabelaBram ? m_.Bramy.size()
                                                           : m_.SygnalyL.size();
            // An index equal to the table size is already out: with three tracks the valid ones
            // are 0 to 2. The first bad reference in reading order ends the load.
            if (o.indeks >= n)
                throw BladUkladu("Układ torów", o.wiersz, o.slowo,
                                 std::string("brak ") + nazwy[o.tabela] + " nr " + std::to_string(o.indeks));
        }
    }
    std::size_t Ile() const { return w_.Ile(); }
    std::string_view Tok(std::size_t i) const { return w_.Tok(i); }

    float N(std::size_t i) const { return TSRK::CzytajLiczbe(Tok(i)); }
    // Keeps a position strictly between the curve's ends: a written 0 becomes 0.000001 and a
    // written 1 becomes 0.999999.
    float T(std::size_t i) const { return std::clamp(N(i), 0.000001f, 0.999999f); }
    std::int32_t I(std::size_t i) const { return w_.Calkowita(i); }
    // Integer fields keep the low bits of the value, as narrow fields do.
    std::int16_t I16(std::size_t i) const { return static_cast<std::int16_t>(I(i)); }
    // -1 turns into 65535 here, which then fails the size checks unless the table is that large.
    std::uint16_t U16(std::size_t i) const { return static_cast<std::uint16_t>(I(i)); }
    std::int8_t I8(std::size_t i) const { return static_cast<std::int8_t>(I(i)); }
    std::uint8_t U8(std::size_t i) const { return static_cast<std::uint8_t>(I(i)); }
    // Only the exact text "1" counts as set; "01" or "true" reads as false.
    bool F(std::size_t i) const { return Tok(i) == "1"; }
    // "none" gives an empty name; longer names are cut to DlugoscNazwy characters.
    std::string S(std::size_t i) const {
        return PrzytnijZnaki(TSRK::CzytajNazwe(Tok(i), true), DlugoscNazwy);
    }
    // Takes two tokens, i and i + 1, which is why point fields are numbered in steps of two.
    TPunkt P(std::size_t i) const { return {N(i), N(i + 1)}; }

    void Warstwa(std::int8_t w) {
        if (w > static_cast<int>(m_.NajwyzszaWarstwa)) m_.NajwyzszaWarstwa = static_cast<std::uint8_t>(w);
    }
    // Circuits have no keyword of their own: the table grows to hold the highest number mentioned,
    // so 7 makes at least eight entries. A negative number adds none.
    void Obwod(std::int16_t o) {
        if (o >= 0 && static_cast<std::size_t>(o) >= m_.Obwody.size()) m_.Obwody.resize(o + 1);
    }
    // Grows the drive groups in the same way as Obwod; switches and derailers both call it.
    void Naped(std::int16_t n) {
        if (n >= 0 && static_cast<std::size_t>(n) >= m_.GrupyNapedow.size())
            m_.GrupyNapedow.resize(n + 1);
    }
    // A track has room for one kind of equipment, so a later line replaces an earlier mark. Only
    // tracks already read can be marked.
    void Wyposaz(std::uint16_t tor, std::uint8_t rodzaj) {
        if (tor < m_.Tory.size()) m_.Tory[tor].Wyposazenie = rodzaj;
    }

    // -- readers, one per keyword --

    void Tor() {
        TTrack t;
        t.P0 = P(1), t.P1 = P(3), t.P2 = P(5), t.P3 = P(7);
        t.Obwod = I16(9);
        t.KodPredkosci = I16(10);
        t.Warstwa = I8(11);
        t.Siec = F(12);
        Warstwa(t.Warstwa);
        Obwod(t.Obwod);
        // The gap is filled as well as the new entry: code 4 in an empty table gives five entries
        // of -1.
        if (t.KodPredkosci >= 0 && static_cast<std::size_t>(t.KodPredkosci) >= m_.KodyPredkosci.size())
            m_.KodyPredkosci.resize(t.KodPredkosci + 1, -1.0f);
        t.Wyposazenie = WyposazenieBrak;
        // The arms are set by the length; the radius waits for the final arms.
        t.Dlugosc = DlugoscKrzywej(t.P0, t.P1, t.P2, t.P3);
        // The track is not yet in the table, so its current size is the index this track will get.
        if (!PoprawKrzywaToru(t)) log_("odcinek " + std::to_string(m_.Tory.size()) + ": L=0");
        PrzeliczTor(t);
        // Moving the arms changed the length they are measured by, so they are held once more to
        // the new one. With no length there is nothing to measure against.
        if (t.Dlugosc != 0.0f) PoprawKrzywaToru(t);
        m_.Tory.push_back(t);
    }

    void Zwrotnica() {
        TSwitch z;
        z.Nazwa = S(1);
        z.P0 = P(2), z.P1 = P(4), z.P2 = P(6), z.P3 = P(8), z.P2b = P(10), z.P3b = P(12);
        z.Obwod = I16(14);
        z.Partner = I16(15);
        // One field carries two things: the sign is a flag and the size a time. -5 sets
        // Nierozpruwalna and gives CzasPrzelozenia 5.
        std::int32_t skok = I(16);
        z.Naped = I16(17);
        z.Warstwa = I8(18);
        z.Siec = F(19);
        z.Nierozpruwalna = skok < 0;
        z.CzasPrzelozenia = static_cast<std::int16_t>(skok < 0 ? -skok : skok);
        Naped(z.Naped);
        Warstwa(z.Warstwa);
        Obwod(z.Obwod);
        // Depends on the three end points alone, which the arm correction below does not move, so
        // it can be settled first.
        z.WPrawo = SkretWPrawo(z);
        z.Dlugosc = DlugoscKrzywej(z.P0, z.P1, z.P2, z.P3);
        // The same sequence as for a track: correct against the first length, work out length and
        // radii anew, then correct again.
        PoprawKrzywaZwrotnicy(z);
        PrzeliczZwrotnice(z);
        PoprawKrzywaZwrotnicy(z);
        m_.Zwrotnice.push_back(z);
    }

    void Znak() {
        TSign z;
        z.Tor = U16(1);
        z.T = T(2);
        z.Zwrot = F(3);
        // Read ahead of token 4 because the type decides whether the offset and the two values are
        // read at all.
        z.Typ = U8(5);
        if (z.Typ != TypZnakuD1) {
            z.Przesuniecie = N(4);
            z.Wartosc1 = N(6);
            z.Wartosc2 = N(7);
        }
        // Has to follow the reading of Wartosc1, from which type 5 derives its code.
        NazwaIKodZnaku(z);
        Odwolanie(TabelaTorow, z.Tor);
        m_.Wskazniki.push_back(z);
    }

    void Semafor() {
        TSignalM s;
        s.Nazwa = S(1);
        s.Tor = U16(2);
        s.T = T(3);
        s.Zwrot = F(4);
        s.Przesuniecie = N(5);
        s.Brama = U16(6);
        s.Typ = U8(7);
        s.Wartosc1 = N(8);
        s.Wartosc2 = N(9);
        Odwolanie(TabelaTorow, s.Tor);
        // Types 4, 5, 8 and 9 hang from a gantry; 100 marks a crossed-out one.
        const int typ = s.Typ >= 100 ? s.Typ - 100 : s.Typ;
        // For the other types Brama is not checked, so a stray number there does not stop the
        // load.
        if (typ == 4 || typ == 5 || typ == 8 || typ == 9) Odwolanie(TabelaBram, s.Brama);
        m_.SygnalyM.push_back(s);
    }

    void SygnalL() {
        TSignalL s;
        s.Nazwa = S(1);
        s.Tor = U16(2);
        s.T = T(3);
        s.Zwrot = F(4);
        s.Przesuniecie = N(5);
        s.Brama = U16(6);
        s.Typ = U8(7);
        // Token 8 has two meanings: for types below 60 and from 100 to 159 it is the text of the
        // lamp layout, for the rest a ready numeric code.
        if (s.Typ < 60 || (s.Typ >= 100 && s.Typ < 160)) {
            s.Komory = PrzytnijZnaki(Tok(8), DlugoscNazwy);
            s.UkladKomor = KodUkladuKomor(s.Komory);
        } else {
            s.UkladKomor = N(8);
        }
        s.Vmax = N(9);
        Odwolanie(TabelaTorow, s.Tor);
        // The tens digit is the family, the units the mounting: 4 and 5 stand on
        // a host signal's mast, 6 and the gantry crossing discs (family 7) on a gantry.
        const int rodzina = s.Typ % 100 / 10, montaz = s.Typ % 10;
        // Type 146 splits into family 4 and mounting 6, so its Brama must name a gantry; a type in
        // family 7 needs one whatever its units digit.
        if (rodzina == 7 || (rodzina <= 5 && montaz == 6)) Odwolanie(TabelaBram, s.Brama);
        // Here Brama holds the index of another signal, not of a gantry. As the check waits for
        // the last line, the host may be listed later in the text.
        if (rodzina <= 5 && (montaz == 4 || montaz == 5)) Odwolanie(TabelaSygnalowL, s.Brama);
        m_.SygnalyL.push_back(s);
    }

    void Brama() {
        TGantry b;
        b.X = N(1), b.Y = N(2), b.Kat = N(3);
        b.Flaga = F(4);
        b.Wartosc1 = N(5), b.Wartosc2 = N(6);
        b.Typ = U8(7);
        m_.Bramy.push_back(b);
    }

    void Wykolejnica() {
        TDerailer w;
        w.Nazwa = S(1);
        w.Tor = U16(2);
        w.T = T(3);
        w.Zwrot = F(4);
        w.Strona = U8(5);
        w.Odwrotny = F(6);
        w.Partner = I16(7);
        w.CzasPrzelozenia = I16(8);
        w.Naped = I16(9);
        // Shares its numbering with the switches' drives, so both kinds of element can belong to
        // one group.
        Naped(w.Naped);
        m_.Wykolejnice.push_back(w);
    }

    void Czujnik() {
        TSensor c;
        c.Tor = U16(1);
        c.T = T(2);
        c.Zwrot = F(3);
        c.Widoczny = F(4);
        m_.Czujniki.push_back(c);
    }

    void Granica() {
        TBoundary g;
        g.Tor = U16(1);
        g.Numer = I16(2);
        g.Wartosc = N(3);
        Wyposaz(g.Tor, WyposazenieGranica);
        m_.Granice.push_back(g);
    }

    void Spadek() {
        TSlope s;
        s.Element = U16(1);
        s.Rodzaj = U8(2);
        s.Przyspieszenie = PrzyspieszenieSpadku(N(3));
        // Element counts within tracks or within switches, depending on Rodzaj. A track is marked
        // through Wyposazenie, a switch through its own Spadek flag.
        if (s.Rodzaj == ElementTor) Wyposaz(s.Element, WyposazenieSpadek);
        if (s.Rodzaj == ElementZwrotnica && s.Element < m_.Zwrotnice.size())
            m_.Zwrotnice[s.Element].Spadek = true;
        m_.Spadki.push_back(s);
    }

    void Hamulec() {
        TBrake h;
        h.Tor = U16(1);
        // The lower limit is applied before scaling: 2 gives 19.62, and a negative value gives 0.
        h.Sila = 9.81f * std::max(N(2), 0.0f);
        h.Przyspieszenie = PrzyspieszenieSpadku(N(3));
        h.Czynny = 0.0f;
        Wyposaz(h.Tor, WyposazenieHamulec);
        m_.Hamulce.push_back(h);
    }

    void Radar() {
        TRadar r;
        r.Tor = U16(1);
        r.Przyspieszenie = PrzyspieszenieSpadku(N(2));
        Wyposaz(r.Tor, WyposazenieRadar);
        m_.Radary.push_back(r);
    }

    void CzujnikZajetosci() {
        // Copies the length the track has at this point of reading, so the track's line has to
        // come before the detector's.
        TOccDetector c;
        c.Tor = U16(1);
        // A detector on no track has no length to report; it starts empty.
        c.Zajetosc = c.Tor < m_.Tory.size() ? m_.Tory[c.Tor].Dlugosc : 0.0f;
        Wyposaz(c.Tor, WyposazenieCzujnikZajetosci);
        m_.CzujnikiZajetosci.push_back(c);
    }

    void Obrotnica() {
        TTurntable o;
        o.Tor = U16(1);
        Wyposaz(o.Tor, WyposazenieObrotnica);
        m_.Obrotnice.push_back(o);
    }

    void Przesuwnica() {
        TTraverser p;
        p.Tor = U16(1);
        p.Wartosc1 = N(2);
        p.Wartosc2 = N(3);
        Wyposaz(p.Tor, WyposazeniePrzesuwnica);
        m_.Przesuwnice.push_back(p);
    }

    void Eon() {
        TEon e;
        e.Tor = U16(1);
        Wyposaz(e.Tor, WyposazenieEON);
        m_.Eony.push_back(e);
    }

    void Krzywa() {
        TBezierLine b;
        b.P0 = P(1), b.P1 = P(3), b.P2 = P(5), b.P3 = P(7);
        b.Kolor = I(9);
        b.Wartosc1 = N(10);
        // Tokens 11 and 12 go to Wartosc3 and then Wartosc2, not in number order; Lamana reads its
        // last two values the same way.
        b.Wartosc3 = N(11);
        b.Wartosc2 = N(12);
        b.Warstwa = I8(13);
        Warstwa(b.Warstwa);
        b.Dlugosc = DlugoscKrzywej(b.P0, b.P1, b.P2, b.P3);
        m_.Krzywe.push_back(b);
    }

    std::vector<TPunkt> Punkty(std::int32_t n) {
        // Must come before the count is cast to an unsigned size, where a negative number would
        // turn into a huge one.
        if (n < 0) Blad("ujemna liczba punktów (" + std::to_string(n) + ")");
        std::vector<TPunkt> p;
        // The reserve is bounded by the pairs the line could hold, so a huge stated count does not
        // claim memory up front.
        p.reserve(std::min<std::size_t>(n, Ile() / 2));
        for (std::int32_t i = 0; i < n; ++i) p.push_back(P(2 + 2 * static_cast<std::size_t>(i)));
        return p;
    }

    void Wielokat() {
        TPolygon w;
        std::int32_t n = I(1);
        w.Punkty = Punkty(n);
        // The remaining fields start after the points: with n = 3 these fill tokens 2 to 7, and k
        // is 8. Punkty has already thrown for a negative n.
        std::size_t k = 2 + 2 * static_cast<std::size_t>(n);
        w.Kolor1 = I(k);
        w.Kolor2 = I(k + 1);
        w.Szerokosc = N(k + 2);
        w.Warstwa = I8(k + 3);
        Warstwa(w.Warstwa);
        m_.Wielokaty.push_back(std::move(w));
    }

    void Lamana() {
        TPolyline l;
        std::int32_t n = I(1);
        l.Punkty = Punkty(n);
        // Must be worked out after Punkty, which rejects a negative n that this cast would wrap.
        std::size_t k = 2 + 2 * static_cast<std::size_t>(n);
        l.Kolor = I(k);
        l.Wartosc1 = N(k + 1);
        l.Wartosc3 = N(k + 2);
        l.Wartosc2 = N(k + 3);
        l.Warstwa = I8(k + 4);
        Warstwa(l.Warstwa);
        m_.Lamane.push_back(std::move(l));
    }

    void Okrag() {
        TCircle o;
        o.X = N(1), o.Y = N(2), o.R = N(3);
        o.Kolor1 = I(4);
        o.Kolor2 = I(5);
        o.Szerokosc = N(6);
        o.Warstwa = I8(7);
        Warstwa(o.Warstwa);
        m_.Okregi.push_back(o);
    }

    void Tekst() {
        TText t;
        std::string tekst(Tok(1));
        // Blanks separate tokens, so a text writes its own blanks as underscores, turned back
        // here.
        std::replace(tekst.begin(), tekst.end(), '_', ' ');
        t.Tekst = PrzytnijZnaki(tekst, DlugoscTekstu);
        t.X = N(2);
        t.Y = N(3);
        // An alignment that does not read as an integer falls back to 0.
        t.Wyrownanie = static_cast<std::int8_t>(CzytajCalkowita(Tok(4)).value_or(0));
        t.Czcionka = PrzytnijZnaki(Tok(5), DlugoscTekstu);
        t.Rozmiar = N(6);
        std::string_view styl = Tok(7);
        static constexpr std::uint8_t bity[4] = {StylPogrubiony, StylKursywa, StylPodkreslony,
                                                 StylPrzekreslony};
        // Each place in the token is one style bit: "1010" sets StylPogrubiony and
        // StylPodkreslony. A shorter token leaves the remaining styles off.
        for (std::size_t i = 0; i < 4 && i < styl.size(); ++i)
            if (styl[i] == '1') t.Styl |= bity[i];
        t.Kolor = I(8);
        t.Warstwa = I8(9);
        Warstwa(t.Warstwa);
        m_.Teksty.push_back(std::move(t));
    }

    void Rogatka() {
        TBarrier r;
        r.Nazwa = S(1);
        r.X = N(2), r.Y = N(3), r.Kat = N(4);
        r.Dlugosc = N(5);
        r.CzasRuchu = U16(6);
        r.Warstwa = I8(7);
        Warstwa(r.Warstwa);
        m_.Rogatki.push_back(r);
    }

    void SygnalDrogowy() {
        TSignalR s;
        s.Nazwa = S(1);
        s.X = N(2), s.Y = N(3), s.Kat = N(4);
        s.Typ = U8(5);
        s.Warstwa = I8(6);
        // A rate that leaves the flash period under one millisecond would
        // divide by zero: it is kept within 1..60000 a minute.
        s.Blyski = std::clamp(Ile() > 7 ? I(7) : 60, 1, 60000);
        Warstwa(s.Warstwa);
        m_.SygnalyDrogowe.push_back(s);
    }

    TModelStacji& m_;
    // Held by reference, so the caller has to keep both the model and the log function alive while
    // the reader works.
    const std::function<void(const std::string&)>& log_;
    WierszUkladu w_{"Układ torów", SeparatoryUkladuTorow};
};

// Box of a curve from its end points and its arms mirrored through the ends.
template <class K>
void RamkaKrzywej(K& k) {
    // Resetting first drops the old box, so the function can be run again after the points move.
    PoszerzRamke(k.Ramka, BrakRamki, BrakRamki);
    PoszerzRamke(k.Ramka, k.P0.x, k.P0.y);
    // P1 is the midpoint between P0 and this point, so the box takes in P1 too, and likewise P2
    // below. A Bezier curve stays within the hull of its control points, so it lies inside the
    // box.
    PoszerzRamke(k.Ramka, 2 * k.P1.x - k.P0.x, 2 * k.P1.y - k.P0.y);
    PoszerzRamke(k.Ramka, 2 * k.P2.x - k.P3.x, 2 * k.P2.y - k.P3.y);
    PoszerzRamke(k.Ramka, k.P3.x, k.P3.y);
}

template <class K>
void RamkaPunktow(K& k) {
    // With no points the box stays in its reset state.
    PoszerzRamke(k.Ramka, BrakRamki, BrakRamki);
    for (const TPunkt& p : k.Punkty) PoszerzRamke(k.Ramka, p.x, p.y);
}

}  // namespace

// ---- Engine members ----

void TSRK::WczytajUklad(const std::vector<std::string>& linie, const std::string& wariant) {
    // Lines are read into a separate model; if the reader throws, the station in use keeps its old
    // layout.
    TModelStacji nowy;
    std::function<void(const std::string&)> log = [this](const std::string& s) { Log(s); };
    CzytnikUkladu(nowy, log).Czytaj(linie, wariant);

    // Replaces only the TModelStacji part of the object, so the clock and tempo have to be reset
    // separately.
    static_cast<TModelStacji&>(*this) = std::move(nowy);
    czas = 0.0;
    Tempo = 0.0f;
    PoWczytaniu();
}

// The steps depend on each other: records are initialised, ends welded, caches told of the change,
// and only then are boxes measured and circuits updated.
void TSRK::PoWczytaniu() {
    KazdaTabelaModelu([this](const auto& t) {
        // A table without an initialiser is skipped. The size is read again on each turn, so the
        // loop follows a table that changes length.
        if (!t.inicjuj) return;
        for (int i = 0; i < static_cast<int>((this->*t.pole).size()); ++i) (this->*t.inicjuj)(i);
    });

    ZlaczKonce();
    // Welding moved end points; a new table may also lie where the old one lay.
    UkladZmieniony();
    ObudzSygnalyL();

    // Has to come after welding, since the boxes of tracks are built from end points that it may
    // have moved.
    for (TPolygon& w : Wielokaty) RamkaPunktow(w);
    for (TPolyline& l : Lamane) RamkaPunktow(l);
    for (TBezierLine& k : Krzywe) RamkaKrzywej(k);
    for (TTrack& t : Tory) RamkaKrzywej(t);

    for (int i = 0; i < static_cast<int>(Obwody.size()); ++i) AktualizujIt(i);
}

// Places a disc with its fields filled in directly, without NazwaIKodZnaku; t is stored as given,
// not clamped as in the reader.
void TSRK::PostawD1(int tor, float t) {
    // A disc on no track could never be read back from a state block.
    if (tor < 0 || tor >= static_cast<int>(Tory.size())) return;
    TSign z;
    z.Tor = static_cast<std::uint16_t>(tor);
    z.T = t;
    z.Zwrot = false;
    z.Obecny = 1;
    z.Przesuniecie = 0.0f;
    z.Typ = TypZnakuD1;
    z.Wartosc1 = z.Wartosc2 = 0.0f;
    z.Kod = 0;
    // Appending puts the disc in the trailing run of discs, the only part of the table UsunD1 will
    // remove from.
    Wskazniki.push_back(z);
}

// Every sign from n to the end must be a disc, or nothing is removed: with an ordinary sign at 4
// and discs at 5 to 7, n = 4 is refused and n = 5 accepted.
void TSRK::UsunD1(int n) {
    if (n < 0 || n >= static_cast<int>(Wskazniki.size())) return;
    // Only the trailing run of discs is the user's; signs from the text stay.
    for (std::size_t i = n; i < Wskazniki.size(); ++i)
        if (Wskazniki[i].Typ != TypZnakuD1) return;
    // The last disc takes the freed place, so indices shift: removing 5 of 5 to 7 leaves the
    // former 7 at 5. Signs before n keep their indices.
    Wskazniki[n] = Wskazniki.back();
    Wskazniki.pop_back();
}

}  // namespace nemb
