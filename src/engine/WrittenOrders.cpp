// Written orders O, S and N, stops on the line, shunting past a signal or up
// to the W5 sign, and the cancelling of all of them. The orders only write
// the train's fields; the driver and the dynamics act on them.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/DriverOrders.h"
#include "engine/LayoutText.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {


// Characters of a UTF-8 text.
std::int64_t LiczbaZnakow(std::string_view s) {
    return std::count_if(s.begin(), s.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The driver who takes an order: the one of the leading powered vehicle,
// the last one in running order when the train last ran backwards.
int PojazdMaszynisty(const TTrain& p) {
    int k = -1;
    for (int i = 0; i < static_cast<int>(p.RodzajPojazdu.size()); ++i) {
        if (!JestLokomotywa(p.RodzajPojazdu[i])) continue;
        if (k < 0 || p.Kierunek == -1) k = i;
    }
    return k;
}

// One restriction line "km-from km-to speed": every blank starts the next
// field, so two blanks in a row leave an empty one. False for a line that
// is not three numbers.
bool CzytajLinieO(std::string_view linia, TRestriction& r) {
    std::string_view pola[3];
    for (int k = 0; k < 3; ++k) {
        const std::size_t spacja = linia.find(' ');
        pola[k] = linia.substr(0, spacja);
        linia.remove_prefix(spacja == std::string_view::npos ? linia.size() : spacja + 1);
    }
    for (std::string_view pole : pola)
        if (pole.empty() || !TSRK::JestLiczba(pole)) return false;
    r = TRestriction{};
    r.KmOd = TSRK::CzytajLiczbe(pola[0]);
    r.KmDo = TSRK::CzytajLiczbe(pola[1]);
    const float v = TSRK::CzytajLiczbe(pola[2]);
    r.Predkosc = std::max(std::fabs(v), 1.0f);
    r.Flaga = v < 0.0f;
    return true;
}

// Gives the order's number to the driver of train p and, for a dictated
// text, arms his read-back of it.
TSRK::TWynikRozkazu NumerDlaMaszynisty(TSRK& srk, TTrain& p, int rodzaj, const std::string& tekst) {
    TSRK::TWynikRozkazu wynik;
    const int k = PojazdMaszynisty(p);
    if (k < 0) return wynik;
    TSRK::TDaneMaszynisty d = srk.DaneMaszynisty(p.NazwyPojazdow[k], rodzaj);
    p.NazwyPojazdow[k] = d.nowaNazwa;
    wynik.numer = d.numer;
    wynik.nazwisko = d.nazwisko;
    if (!tekst.empty()) {
        // Writing down takes about 60 ms a character; a long text is held at
        // the longest delay the timer can count.
        const std::int64_t l = LiczbaZnakow(tekst);
        p.TimerPowtorz =
            Timer16(std::max<std::int64_t>(12000, 60 * l) + 8000 + srk.Los().next(5000));
        p.TekstRozkazu = tekst + d.odczyt;
    }
    return wynik;
}

// An order announced by radio holds the train at every signal until the
// driver has written it down and read it back.
void WstrzymanieRozkazu(TSRK& srk, TTrain& p) {
    if (p.TimerZapowiedzi < 0)
        p.TimerZapowiedzi =
            std::max<std::int32_t>(25000, 2 * std::int32_t{p.TimerPowtorz}) + srk.Los().next(5000);
}

// Orders S and N differ only in the number they advance and in the speed
// cap of order S.
TSRK::TWynikRozkazu RozkazSN(TSRK& srk, int n, int rodzaj, const std::string& sygnaly,
                             bool wszystkieSBL, bool autostart, bool czekajNaRd1, bool znacznik,
                             const std::vector<std::string>& linieO, const std::string& tekst,
                             bool dyktowany) {
    TTrain* p = PociagDoPolecenia(srk, n);
    if (!p) return {};
    // Dictation, read-back and the driver's check, twice over.
    const std::int64_t l = LiczbaZnakow(tekst);
    const std::int64_t d64 = 2 * (std::max<std::int64_t>(12000, 60 * l) + 13000) + 5000;
    const std::int32_t d = static_cast<std::int32_t>(std::min<std::int64_t>(d64, INT32_MAX));

    if (wszystkieSBL) {
        p->SygnalyDozwolone = ScalonaLista(PolePociagu("," + p->SygnalyDozwolone + ",SBL,"));
    }
    if (znacznik) p->RozkazS = true;
    std::string r = PolePociagu(p->SygnalyRozkazu + sygnaly);
    r = PolePociagu(WpisListy(r));
    r = PolePociagu(ZamienWszystkie(r, ",,", ","));
    r = PolePociagu(ZamienWszystkie(r, " ", ""));
    p->SygnalyRozkazu = r == "," ? std::string() : r;
    if (!p->SygnalyRozkazu.empty()) {
        p->TimerRozkazuS = dyktowany ? d : 1;
        if (czekajNaRd1) p->TimerRozkazuS = -p->TimerRozkazuS;
    }
    if (autostart && !czekajNaRd1) p->TimerStartu = dyktowany ? d : 5000;
    if (!linieO.empty()) {
        srk.RozkazO(n, linieO, false, "-");
        p = &srk.Pociagi[static_cast<std::size_t>(n)];
    }
    TSRK::TWynikRozkazu wynik = NumerDlaMaszynisty(srk, *p, rodzaj, tekst);
    WstrzymanieRozkazu(srk, *p);
    return wynik;
}

}  // namespace

TSRK::TWynikRozkazu TSRK::RozkazO(int n, const std::vector<std::string>& linie, bool znacznik,
                                  const std::string& tekst) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return {};
    if (znacznik) p->RozkazO = true;
    // A bad line is dropped; the good ones stand, but the order as a whole
    // is not handed over (no number, no dictation).
    bool wszystkieDobre = true;
    for (const std::string& linia : linie) {
        if (linia.empty()) continue;
        TRestriction r;
        if (CzytajLinieO(linia, r))
            p->Ograniczenia.push_back(r);
        else
            wszystkieDobre = false;
    }
    TWynikRozkazu wynik;
    if (wszystkieDobre && tekst != "-") wynik = NumerDlaMaszynisty(*this, *p, 0, tekst);
    WstrzymanieRozkazu(*this, *p);
    return wynik;
}

TSRK::TWynikRozkazu TSRK::RozkazS(int n, const std::string& sygnaly, bool wszystkieSBL,
                                  bool autostart, bool czekajNaRd1, bool znacznik,
                                  const std::vector<std::string>& linieO, const std::string& tekst,
                                  bool dyktowany) {
    return RozkazSN(*this, n, 1, sygnaly, wszystkieSBL, autostart, czekajNaRd1, znacznik, linieO,
                    tekst, dyktowany);
}

TSRK::TWynikRozkazu TSRK::RozkazN(int n, const std::string& sygnaly, bool wszystkieSBL,
                                  bool autostart, bool czekajNaRd1,
                                  const std::vector<std::string>& linieO, const std::string& tekst,
                                  bool dyktowany) {
    return RozkazSN(*this, n, 2, sygnaly, wszystkieSBL, autostart, czekajNaRd1, false, linieO,
                    tekst, dyktowany);
}

void TSRK::DodajPunktRozkazu(int n, bool odwrotnie, float km, float minuty, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return;
    TLineStop s;
    s.Km = km;
    s.Postoj = odwrotnie ? -minuty : minuty;
    p->PunktyZatrzymania.push_back(s);
    if (radio) p->TimerPotwRadio = Timer16(8000 + los_.next(2000));
}

void TSRK::ManewrZaSygnal(int n, const std::string& sygnal, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return;
    p->ManewrZa = PolePociagu(sygnal);
    p->Manewr = true;
    p->BlokadaRuszenia = -5000;
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(1000));
}

void TSRK::ManewrZaW5(int n, const std::string& km, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return;
    p->ManewrZaW5 = true;
    p->Manewr = true;
    p->BlokadaRuszenia = BlokadaStartu;
    if (JestLiczba(km)) {
        // A restriction of speed 0 stops the movement before the kilometre.
        TRestriction r;
        r.KmOd = r.KmDo = CzytajLiczbe(km);
        r.Predkosc = 0.0f;
        r.Flaga = true;
        p->Ograniczenia.push_back(r);
    }
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(1000));
}

void TSRK::OdwolajPolecenia(int n, bool radio) {
    TTrain* p = PociagDoPolecenia(*this, n);
    if (!p) return;
    // The shunting flag and the speeds stay: the driver carries on as he is.
    p->ManewrZa.clear();
    p->SygnalyDozwolone.clear();
    p->SygnalyRozkazu.clear();
    p->TekstRozkazu.clear();
    p->ManewrZaW5 = false;
    p->PoRozkazieS = false;
    p->NakazRd1 = false;
    p->KierunekOdMnie = false;
    p->PoNakazieJazdy = false;
    p->RozkazO = false;
    p->RozkazS = false;
    p->TimerPowtorz = 0;
    p->TimerRozkazuS = 0;
    p->TimerStartu = 0;
    p->TimerZapowiedzi = 0;
    p->TimerSz = 0;
    p->Ograniczenia.clear();
    p->PunktyZatrzymania.clear();
    if (radio) p->TimerPotwRadio = Timer16(3000 + los_.next(2000));
}

}  // namespace nemb
