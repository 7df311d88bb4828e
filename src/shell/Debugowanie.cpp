/*
 * Carries out the debug window's commands on the engine, the running register, the train
 * parameters and the log, which it holds by reference, so changes land in the caller's own
 * objects. Placing a train checks the number, makes the train and then tells the register; a
 * refusal throws before the register is touched. A click on a track is turned into texts that the
 * placing command can read back. The free functions at the end list the module pictures and divide
 * an image among their parts.
 */
#include "shell/Debugowanie.h"

#include <stdexcept>

#include "shell/Station.h"
#include "shell/TextHelpers.h"
#include "view/RysowanieTerenu.h"
#include "view/TrafienieTerenu.h"

namespace nemb {

namespace {

// The number a whole text reads as, or 0 when it is not one.
template <typename T, typename F>
T Liczba(const std::string& t, F zamien) {
    try {
        std::size_t k = 0;
        const T v = zamien(t, &k);
        // The conversion stops at the first character it cannot use and leaves the count in k:
        // "12a" converts to 12 with k = 2 of 3 characters, so the result is 0.
        return k == t.size() ? v : T{};
    } catch (const std::exception&) {
        // An empty text or a number too large for the type makes the conversion throw, and that
        // reads as 0 too.
        return T{};
    }
}

}  // namespace

void TDebugowanie::Ustaw(const TPolaSkladu& p) {
    if (srk_.IstniejePociag(p.Nazwa)) throw std::runtime_error("Nazwa " + p.Nazwa + " jest już zajęta.");
    const int tor = Liczba<int>(p.Tor, [](const std::string& t, std::size_t* k) { return std::stoi(t, k); });
    // Either decimal mark: a click in the terrain view writes a comma.
    const float d = CzytajLiczbe(p.Odleglosc);
    const int n = srk_.DodajPociag(p.Nazwa, p.Sklad, "", "", tor, d, p.Odwrotnie, true, p.Manewr, 0.0f, 0.0f, -1.0f);
    // No train was made: the register must not learn that the number runs.
    if (n < 0) throw std::runtime_error("Tor " + std::to_string(tor) + " nie istnieje.");
    rejestr_.UstawKursowanie(p.Nazwa, -1, true);
    // There is no break: each parameter entry with this number is applied to the new train, in
    // list order.
    for (const TParamPoc& r : parametry_)
        if (r.Numer == p.Nazwa) srk_.UstawDanePociagu(n, r.Lista1, r.Lista2, r.CzasOdjazdu);
}

void TDebugowanie::Usun(const std::string& nazwa) {
    const int n = srk_.ZnajdzPociag(nazwa);
    if (n >= 0) srk_.UsunPociag(n);
}

void TDebugowanie::Wkolej(const std::string& nazwa) {
    const int n = srk_.ZnajdzPociag(nazwa);
    if (n >= 0) srk_.WkolejPociag(n);
}

void TDebugowanie::Potwierdz(std::string& nazwa, UserInterface& ui) {
    for (WpisSepe& e : rejestr_.RejestrSepe) {
        // Either flag is enough to count as running. An entry with the right number but neither
        // flag is passed over, so a later one can still match.
        if (rejestr_.Wiersz(e).Numer != nazwa || !(e.Kursuje || e.KursujeNowe)) continue;
        e.OdliczaniePrzejazdu = 1;
        // The name is the caller's own field and is reset only after a match; otherwise it keeps
        // the typed number, which the message below quotes.
        nazwa = "123";
        return;
    }
    ui.ask(NazwaStacji, "Nie znaleziono pociągu " + nazwa + " w systemie.", MessageButtons::Ok,
           MessageIcon::Information);
}

std::vector<std::string> TDebugowanie::LiniePoFiltrze(const std::string& filtr) const {
    std::vector<std::string> w;
    // Matching lines are copied, so the result stays as it is when the log is cleared later.
    for (const std::string& l : dziennik_.Linie)
        if (Log::PasujeDoFiltra(l, filtr)) w.push_back(l);
    return w;
}

bool TDebugowanie::Czysc(UserInterface& ui) {
    if (!ui.confirm("Potwierdzenie", "Wyczyścić logi?")) return false;
    dziennik_.Linie.clear();
    return true;
}

bool TDebugowanie::Odblokuj(UserInterface& ui) {
    if (!ui.confirm("Potwierdzenie",
                    "Doraźne odblokowanie głównej pętli może spowodować nieprawidłową pracę programu, kontynuować?"))
        return false;
    // This flag belongs to the caller and is set together with the engine's own unlocking; the
    // tempo returns to 1.0 whatever it was before.
    uruchomiony_ = true;
    srk_.OdblokujPetle();
    srk_.Tempo = 1.0f;
    return true;
}

std::optional<TDebugowanie::TOdczytToru> TDebugowanie::OdczytToru(float x, float y) const {
    const TTrafienie t = ZnajdzElementy(srk_, x, y);
    // A negative index means no hit and must be ruled out before that track's length is asked for.
    if (t.Tor < 0) return std::nullopt;
    // Metres along the track to four decimals.
    return TOdczytToru{std::to_string(t.Tor), LiczbaDoCzterech(srk_.DlugoscToru(t.Tor) * t.T)};
}

TProstokatCzesci ProstokatCzesci(TMiejsceCzesci m, int szer, int wys) {
    switch (m) {
        case TMiejsceCzesci::Gorna: return {0, 0, szer, wys / 2};
        // The height is the remainder, not a second half: of 241 rows the upper part takes 120,
        // and this one starts at 120 and takes 121, so rounding loses no row.
        case TMiejsceCzesci::Dolna: return {0, wys / 2, szer, wys - wys / 2};
        case TMiejsceCzesci::Lewa: return {0, 0, szer / 2, wys};
        case TMiejsceCzesci::Prawa: return {szer / 2, 0, szer - szer / 2, wys};
        case TMiejsceCzesci::Calosc: break;
    }
    return {0, 0, szer, wys};
}

// The drawing functions refer to the objects in st and do not copy them, so a picture shows the
// state at the moment it is drawn, and st must outlive the returned list.
std::vector<TModulDebugowania> ModulyDebugowania(const Station& st) {
    using M = TMiejsceCzesci;
    using PostR = std::function<void(Plotno&)>;
    using PostD = std::function<void(TPlotnoPostuD&)>;
    using Blok = std::function<void(TPlotnoPrzejazdu&)>;
    // The title is captured by value because the parameter is gone by the time the picture is
    // drawn. The PostR type fixes the variant's alternative, and with it the canvas the caller
    // must supply.
    auto postR = [](const TPostR& p, std::string tytul) {
        return TCzescModulu{M::Calosc, PostR([&p, tytul](Plotno& c) { p.RysujStan(c, tytul); })};
    };
    auto postD = [](const TPostD& p, std::string tytul) {
        return TCzescModulu{M::Calosc, PostD([&p, tytul](TPlotnoPostuD& c) { p.RysujStan(c, tytul); })};
    };
    // The captured texts are bare pointers here, so they must outlive the list, as the string
    // literals in the table do.
    auto blc = [](M m, const TBLC& b, const char* koniec, const char* tytul) {
        return TCzescModulu{m, Blok([&b, koniec, tytul](TPlotnoPrzejazdu& c) { b.Rysuj(c, "TF", koniec, tytul); })};
    };
    auto ssp = [](M m, const TSSP& s, const char* tytul) {
        return TCzescModulu{m, Blok([&s, tytul](TPlotnoPrzejazdu& c) { s.Rysuj(c, tytul); })};
    };
    // These two blocks are drawn with one more text than blc passes, so their functions are
    // written out in the table.
    const TBLCOds& blc1l = st.BLC1L;
    const TEapOds& eap2l = st.EAP2L;
    return {
        {"Testowo W.", 768, 260, {postR(st.TestowoW, "Testowo W.")}},
        {"Testowo Z.", 640, 260, {postR(st.TestowoZ, "Testowo Z.")}},
        {"Wilamowice", 640, 260, {postR(st.Wilamowice, "Wilamowice")}},
        {"Tęcza odst", 640, 260, {postD(st.Tecza, "Tęcza odst.")}},
        {"DEDIDO", 640, 260, {postR(st.DEDIDO, "DEDIDO")}},
        {"Przejazdy, SKP", 640, 260, {postD(st.PostSKPTW, "Post. SKP")}},
        {"Blokady Wm",
         400,
         240,
         {{M::Gorna, Blok([&blc1l](TPlotnoPrzejazdu& c) { blc1l.Rysuj(c, "TF", "Wi", "Te", "1L"); })},
          {M::Dolna, Blok([&eap2l](TPlotnoPrzejazdu& c) { eap2l.Rysuj(c, "TF", "Wi", "Te", "2L"); })}}},
        {"Blokady TZ", 400, 240, {blc(M::Gorna, st.BLC1Z, "TZ", "1Z"), blc(M::Dolna, st.BLC2Z, "TZ", "2Z")}},
        {"Blokada TW", 400, 120, {blc(M::Lewa, st.BLC1W, "TW", "1W")}},
        {"SSP", 400, 120, {ssp(M::Lewa, st.KM69708, "69.691"), ssp(M::Prawa, st.KM72034, "72.034")}},
    };
}

}  // namespace nemb
