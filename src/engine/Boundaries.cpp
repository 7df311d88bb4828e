// Trains leaving the area over its boundaries and entering it from the
// neighbouring posts.
#include <cmath>
#include <cstdio>

#include "common/CodePage.h"
#include "common/Rounding.h"
#include "engine/LayoutText.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr float PozycjaWjazdu = 30.0f;  // m from the boundary track's start

// The point runs towards t = 1 of a boundary track.
bool KuKoncowiGranicy(const std::vector<TTrack>& tory, const TAxle& os, float predkosc) {
    if (!os.NaTorze() || os.Element >= tory.size()) return false;
    if (tory[os.Element].Wyposazenie != WyposazenieGranica) return false;
    // A reversed point nears t = 1 when the speed is negative. A standing train runs towards
    // neither end.
    return (!os.Odwrotnie && predkosc > 0.0f) || (os.Odwrotnie && predkosc < 0.0f);
}

bool NaTorze(const TAxle& os, int tor) { return os.NaTorze() && os.Element == tor; }

// Fields of the description record.
std::string Tekst(const std::string& s) {
    // Fields are separated by blanks, so a text must not contain one: blanks become underscores
    // and real underscores get a backslash, "R 12_a" giving "R_12\_a". An empty text is written as
    // a word, or its field would vanish between two blanks.
    if (s.empty()) return "none";
    std::string w;
    for (char c : s) {
        if (c == '_') w += "\\_";
        else if (c == ' ') w += '_';
        else w += c;
    }
    return w;
}

// Up to four decimals after a comma, without trailing zeros: -12.5 gives "-12,5" and 3 gives "3".
// The sign is written separately because the whole part of -0.5 is 0 and would lose it.
std::string Liczba(float v) {
    std::int64_t q = roundEven(static_cast<double>(v) * 10000.0);
    std::string w = q < 0 ? "-" : "";
    q = q < 0 ? -q : q;
    w += std::to_string(q / 10000);
    int ulamek = static_cast<int>(q % 10000);
    // The padding keeps leading zeros, so 0.05 gives "0500" and then "05". A fraction other than
    // zero has a digit that stops the trimming.
    if (ulamek != 0) {
        char cyfry[8];
        std::snprintf(cyfry, sizeof cyfry, "%04d", ulamek);
        std::string c = cyfry;
        while (c.back() == '0') c.pop_back();
        w += ',' + c;
    }
    return w;
}

std::string Flaga(bool b) { return b ? "1" : "0"; }

}  // namespace

// Only marks the train with the boundary it leaves by; KrokWyjazdy does the removal. Either end of
// the train running towards the end of a boundary track is enough to look further.
void TSRK::TestWyjazdu(int n) {
    if (!PociagIstnieje(n) || Pociagi[n].Osie.empty()) return;
    TTrain& p = Pociagi[n];
    const TAxle& pierwsza = p.Osie.front();
    const TAxle& ostatnia = p.Osie.back();
    const bool a = KuKoncowiGranicy(Tory, pierwsza, p.Predkosc);
    const bool b = KuKoncowiGranicy(Tory, ostatnia, p.Predkosc);
    if (!a && !b) return;
    const int tor = a ? pierwsza.Element : ostatnia.Element;
    // Should several boundaries name the same track, the last one counts. A track that belongs to
    // none lets no train out.
    int granica = -1;
    for (std::size_t i = 0; i < Granice.size(); ++i)
        if (Granice[i].Tor == tor) granica = static_cast<int>(i);
    if (granica < 0) return;

    if (Granice[granica].Numer == -1) {
        // An ordinary exit takes the whole train at once.
        if (NaTorze(pierwsza, tor) && NaTorze(ostatnia, tor))
            p.GranicaWyjazdu = static_cast<std::int16_t>(granica);
        return;
    }
    const float dlugosc = Tory[tor].Dlugosc;
    // At a numbered boundary the train goes as soon as its leading end is on the track: the first
    // point at positive speed, the last at negative. A trailing end running the same way does not
    // count. The distance along the track is kept for the description: T = 0.25 on a length of 200
    // gives 50.
    if (NaTorze(pierwsza, tor) && !pierwsza.Odwrotnie && p.Predkosc > 0.0f) {
        p.GranicaWyjazdu = static_cast<std::int16_t>(granica);
        p.PozycjaWyjazdu = pierwsza.T * dlugosc;
    } else if (NaTorze(ostatnia, tor) && ostatnia.Odwrotnie && p.Predkosc < 0.0f) {
        p.GranicaWyjazdu = static_cast<std::int16_t>(granica);
        p.PozycjaWyjazdu = ostatnia.T * dlugosc;
    }
}

// Takes the marked trains off the table and reports them. A mark that matches no boundary still
// removes the train, but without an event.
void TSRK::KrokWyjazdy(int) {
    for (int n = 0; n < LiczbaPociagow(); ++n) {
        TTrain& p = Pociagi[n];
        const int granica = p.GranicaWyjazdu;
        if (granica == -1) continue;
        const bool znana = granica >= 0 && granica < static_cast<int>(Granice.size());
        const bool zwykla = znana && Granice[granica].Numer == -1;
        // Filled before the removal, because p refers to a table slot that may hold another train
        // afterwards.
        std::string numer, sklad, opis;
        if (zwykla) {
            numer = p.Numer;
            sklad = TekstSkladu(n);
        } else if (znana) {
            // The sign of the timer overrides the flag just before it is written into the
            // description; zero leaves it alone.
            if (p.TimerWjazdu > 0) p.Wjechal = true;
            else if (p.TimerWjazdu < 0) p.Wjechal = false;
            opis = OpisPociagu(n, Granice[granica].Numer);
        }
        // The train moved into this slot is examined in the next sub-step.
        UsunPociag(n);
        // Reported after the removal and from copies, so the handlers find the table without this
        // train; p must not be used from here on.
        if (zwykla) {
            if (OnPrzyjazd) OnPrzyjazd(granica, numer, sklad);
        } else if (znana) {
            if (OnPrzyjazdMulti) OnPrzyjazdMulti(granica, opis);
        }
    }
}

std::string TSRK::TekstSkladu(int n) const {
    if (!PociagIstnieje(n)) return {};
    const TTrain& p = Pociagi[n];
    const std::size_t liczba = p.NazwyPojazdow.size();
    std::string w;
    for (std::size_t j = 0; j < liczba; ++j) {
        // Vehicles are listed from the leading one. With A (4 points, kind 0) and B (2 points,
        // kind 1), speed 40 gives "A,4,0,B,2,1" and speed -40 gives "B,2,1,A,4,0". A standing
        // train is listed like one running backwards.
        const std::size_t k = p.Predkosc > 0.0f ? j : liczba - 1 - j;
        w += p.NazwyPojazdow[k] + ',' + std::to_string(p.PunktyPojazdu[k]) + ',' +
             std::to_string(p.RodzajPojazdu[k]) + ',';
    }
    if (!w.empty()) w.pop_back();
    return w;
}

// Writes the train as one line of blank-separated fields known by position alone, so adding or
// moving one shifts all that follow. Each list comes after its own length, and a checksum and an
// end mark close the line.
std::string TSRK::OpisPociagu(int n, int numerWyjscia) const {
    if (!PociagIstnieje(n)) return {};
    const TTrain& p = Pociagi[n];
    std::vector<std::string> pola = {
        "pc1",
        Tekst(p.Numer),
        std::to_string(numerWyjscia),
        Liczba(p.PozycjaWyjazdu),
        std::to_string(p.Stan),
        Liczba(p.Predkosc),
        Liczba(p.PredkoscZadana),
        Liczba(p.PredkoscDocelowa),
        std::to_string(p.OpoznienieReakcji),
        Liczba(p.OgraniczenieManewru),
        std::to_string(p.ZnacznikiTrasy),
        std::to_string(p.TimerZglosRadioStop),
        Flaga(p.MinalSBL),
        Flaga(p.Wykolejony),
        Flaga(p.Manewr),
        Flaga(p.Odrzuc),
        Flaga(p.RozkazO),
        Flaga(p.RozkazS),
        Flaga(p.RozkazSPrzejechal),
        Flaga(p.Wjechal),
        std::to_string(p.TimerPostoju),
        std::to_string(p.TimerZglosRadio),
        std::to_string(p.TimerPotwRadio),
        std::to_string(p.TimerPowtorz),
        Tekst(p.TekstRozkazu),
        Tekst(p.SygnalyDozwolone),
        Tekst(p.SygnalyRozkazu),
        std::to_string(p.TimerRozkazuS),
        std::to_string(p.TimerZapowiedzi),
        std::to_string(p.TimerSz),
        std::to_string(p.OpoznienieReakcji2),
        Liczba(p.PredkoscPo2),
        Liczba(p.PredkoscWarunek),
        std::to_string(p.Ograniczenia.size()),
    };
    for (const TRestriction& r : p.Ograniczenia) {
        pola.insert(pola.end(), {Liczba(r.KmOd), Liczba(r.KmDo), Liczba(r.Predkosc),
                                 Flaga(r.Flaga), Flaga(r.Stan1 != 0)});
    }
    pola.push_back(std::to_string(p.PunktyZatrzymania.size()));
    for (const TLineStop& s : p.PunktyZatrzymania)
        pola.insert(pola.end(), {Liczba(s.Km), Liczba(s.Postoj), Liczba(s.Predkosc)});
    pola.push_back(std::to_string(p.NazwyPojazdow.size()));
    // The numbers of all vehicles come first and the names after them, under the one count: the
    // vehicles A and B above give "2 4 0 2 1 A B".
    for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k) {
        pola.push_back(std::to_string(p.PunktyPojazdu[k]));
        pola.push_back(std::to_string(p.RodzajPojazdu[k]));
    }
    for (const std::string& nazwa : p.NazwyPojazdow) pola.push_back(Tekst(nazwa));

    std::string w;
    for (const std::string& pole : pola) w += (w.empty() ? "" : " ") + pole;
    // The sum runs over the code page 1250 bytes, so a Polish letter counts as one byte and not as
    // the two of UTF-8. It covers everything before the blank in front of the checksum.
    int suma = 0;
    for (unsigned char c : utf8ToCp1250(w)) suma += c;
    while (suma > 1000) suma -= 1000;
    char kontrola[16];
    // The reduction stops at 1000 and is no plain remainder: 2345 gives 345, but 2000 gives 1000.
    // Small sums are padded, 45 to "045".
    std::snprintf(kontrola, sizeof kontrola, "%03d", suma);
    return w + ' ' + kontrola + " pc5";
}

int TSRK::WjazdPociagu(const std::string& numer, const std::string& sklad,
                       const std::string& postoje, const std::string& czekajNa,
                       const std::string& ograniczenia, bool sbl, bool rozkazS, bool wjazd,
                       bool manewr, int n, float predkosc, float predkoscZadana, float odjazd) {
    // An unknown boundary gives -1 and creates nothing; otherwise the result is the one
    // DodajPociag returned.
    if (n < 0 || n >= static_cast<int>(Granice.size())) return -1;
    const int tor = Granice[n].Tor;
    if (tor >= static_cast<int>(Tory.size())) return -1;
    const int p = DodajPociag(numer, sklad, postoje, czekajNa, tor, PozycjaWjazdu, true, false,
                              manewr, predkosc, predkoscZadana, odjazd);
    // Handlers of the creation's events may have changed the table.
    if (!PociagIstnieje(p)) return p;
    TTrain& pc = Pociagi[p];
    // Limited in size with its direction kept: with a Vmax of 80, -100 becomes -80.
    if (std::fabs(pc.Predkosc) > pc.Vmax) pc.Predkosc = std::copysign(pc.Vmax, pc.Predkosc);
    // Only ever sets the flag; false leaves what the creation put there.
    if (wjazd) pc.Wjechal = true;
    // Restrictions or the block permission bring about a written order; rozkazS alone does not, it
    // is merely passed along with one.
    if (!ograniczenia.empty() || sbl) RozkazWjazdu(p, ograniczenia, sbl, rozkazS);
    return p;
}

// An entering train is handed a written order S with no signal names: its
// restriction lines (separated by ";"), the automatic-block permission and
// the order flag, given in writing.
void TSRK::RozkazWjazdu(int n, const std::string& ograniczenia, bool sbl, bool rozkazS) {
    std::vector<std::string> linie;
    std::string_view reszta = ograniczenia;
    while (!reszta.empty()) {
        const std::size_t sr = reszta.find(';');
        // An empty piece is skipped, so "a;;b;" gives the two lines a and b. At the last piece
        // find returns npos, substr takes all that is left, and the loop ends.
        if (sr != 0) linie.emplace_back(reszta.substr(0, sr));
        reszta.remove_prefix(sr == std::string_view::npos ? reszta.size() : sr + 1);
    }
    RozkazS(n, "", sbl, false, false, rozkazS, linie, "", false);
}

}  // namespace nemb
