/*
 * Turns a filled-in order form into two parallel results: Polish text arranged by column, and
 * compact lines of three tokens for the restriction rows. The TrescRozkazu overloads build both
 * from one pass over the form, and a row that fails the checks in Odcinek reaches neither. The
 * column text starts with a comma, so CialoRozkazu can append it straight after its opening words.
 * TekstMowiony and TekstDlaSilnika then supply the first letter that the body lacks.
 */
#include "comms/RozkazTekst.h"

#include "common/TextHelpers.h"

namespace nemb {
namespace {

// A std::string rather than the bare pointer, because the expressions below join it to literals
// with +, which two character pointers do not allow.
const std::string RdzenS = RdzenPisemny;

// The engine reads three tokens, so blanks typed inside a value must not
// make more of them.
std::string Scisnij(std::string s) {
    // Runs of blanks shrink first, so the later steps meet at most one blank after a hyphen or at
    // either end. "12  -  5" becomes "12 - 5" and then "12 -5", which keeps the sign attached to
    // its number.
    for (std::size_t p; (p = s.find("  ")) != std::string::npos;) s.erase(p, 1);
    for (std::size_t p; (p = s.find("- ")) != std::string::npos;) s.erase(p + 1, 1);
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct TOdcinek {
    std::string od, do_;
    bool wazny = false;
};

TOdcinek Odcinek(const TWierszBlankietu& w, std::vector<std::string>& linie) {
    // A row with one end filled in describes a single point: the missing end is copied from the
    // other, so the compact line still gets two positions.
    TOdcinek o{w.od, w.do_};
    if (o.do_.empty())
        o.do_ = o.od;
    else if (o.od.empty())
        o.od = o.do_;
    // Both ends and the speed must be numbers and the speed must be above zero. The sign is needed
    // for something else in the compact line.
    o.wazny = JestLiczba(o.od) && JestLiczba(o.do_) && JestLiczba(w.predkosc) &&
              CzytajLiczbe(w.predkosc) > 0;
    // A minus before the speed carries the czola flag: 12.3 to 12.9 at 40 gives "12.3 12.9 -40"
    // with it and "12.3 12.9 40" without. Scisnij runs on the joined line, so a blank typed before
    // the speed cannot split the minus from it.
    if (o.wazny) linie.push_back(Scisnij(o.od + " " + o.do_ + (w.czola ? " -" : " ") + w.predkosc));
    return o;
}

// Before a piece: "," unless the text ends in ":".
void Separator(std::string& t) {
    if (t.empty() || t.back() != ':') t += ",";
}

// The permission follows the hand signal unless "tylko tego rozkazu".
std::string Zezwolenie(const TCombo& c) {
    return c.ItemIndex == TylkoTegoRozkazu ? " tylko tego rozkazu " + RdzenS + "ego"
                                           : " sygnału „Nakaz jazdy”";
}

const char* const SBL =
    "ruch pociągów prowadzony jest w odstępie posterunków następczych, wskazania semaforów SBL są "
    "nieważne, zachować ostrożność od ostatniego semafora ze wskaźnikiem „W18”";

std::string Uniewaznienie(const std::string& od, const std::string& do_, const std::string& tor,
                          const std::string& poc, const std::string& dokad, const std::string& o) {
    std::string t;
    // The range is spoken when both ends are known; one end alone is left out.
    if (!od.empty() && !do_.empty()) t += "od " + od + " do " + do_ + " ";
    if (!tor.empty()) t += "po torze nr " + tor + " ";
    t += SBL;
    // The report of the last train needs its number, place and time together, otherwise the whole
    // clause is dropped.
    if (!poc.empty() && !dokad.empty() && !o.empty())
        t += ", szlak wolny, ostatni pociąg nr " + poc + " przybył do " + dokad + " o godzinie " + o;
    return t;
}

template <std::size_t N>
void Wiersze(const std::array<TWierszBlankietu, N>& w, TTrescRozkazu& t, std::string& kolumna) {
    // The count rises together with t.linie, since a valid row adds exactly one line.
    for (const TWierszBlankietu& x : w)
        if (WierszOgraniczenia(x, t.linie, kolumna)) ++t.waznychWierszy;
}

// An accumulated column starts with its separator, which the heading replaces.
void DodajKolumne(TTrescRozkazu& t, const char* naglowek, const std::string& akumulator) {
    if (!akumulator.empty()) t.kolumny += naglowek + akumulator.substr(1);
}

const char* const PrzejechacObok = " przejechać obok wskazującego sygnał „Stój” semafora ";

}  // namespace

std::string TekstNotatki(std::string tekst) {
    // The pair must be replaced before the single line feed. In the other order "\r\n" would leave
    // its carriage return behind in the text.
    for (const char* koniec : {"\r\n", "\n"})
        for (std::size_t p; (p = tekst.find(koniec)) != std::string::npos;)
            tekst.replace(p, std::char_traits<char>::length(koniec), " ");
    if (!tekst.empty() && tekst.back() == ' ') tekst.pop_back();
    return tekst;
}

bool WierszOgraniczenia(const TWierszBlankietu& w, std::vector<std::string>& linie,
                        std::string& kolumna) {
    // Odcinek has already appended the compact line when it reports a valid row, so the words
    // below must follow for both results to stay in step.
    TOdcinek o = Odcinek(w, linie);
    if (!o.wazny) return false;
    // An empty accumulator gets a leading comma, which DodajKolumne cuts off later. A column that
    // already ends in its heading's colon gets none.
    if (kolumna.empty())
        kolumna = ",";
    else if (kolumna.back() != ':')
        kolumna += ",";
    // The ends are compared as text. A row with one end typed has two equal strings here and is
    // spoken as a single kilometre.
    kolumna += o.od == o.do_ ? " kilometr " + o.od : " od kilometra " + o.od + " do kilometra " + o.do_;
    kolumna += " prędkość najwyżej " + w.predkosc;
    if (w.jo) kolumna += ", jechać ostrożnie";
    if (w.czola) kolumna += ", dotyczy czoła pociągu";
    if (!w.powod.empty()) kolumna += ", z powodu: " + w.powod;
    return true;
}

bool TekstOdcinka(const TWierszBlankietu& w, std::vector<std::string>& linie) {
    return Odcinek(w, linie).wazny;
}

TTrescRozkazu TrescRozkazu(const TBlankietO& b) {
    TTrescRozkazu t;
    const std::string pusta = ", rubryka pierwsza:";
    // The column starts as its bare heading and is kept if the rows have changed it, so a form
    // without valid rows does not announce an empty column.
    std::string kolumna = pusta;
    Wiersze(b.Wiersze, t, kolumna);
    if (kolumna != pusta) t.kolumny += kolumna;
    const char* const czesciowo =
        ", rubryka druga: wjazd na tor częściowo zajęty z prędkością do 20 km/h, zachować ostrożność";
    // The tick and the note share column two: both together join into one sentence with the fixed
    // wording first, and either one alone still gets the heading.
    if (b.CheckBox21 && !b.Memo1.empty())
        t.kolumny += std::string(czesciowo) + ", " + b.Memo1;
    else if (!b.Memo1.empty())
        t.kolumny += ", rubryka druga: " + b.Memo1;
    else if (b.CheckBox21)
        t.kolumny += czesciowo;
    return t;
}

TTrescRozkazu TrescRozkazu(const TBlankietS& b) {
    TTrescRozkazu t;
    const std::string P = Zezwolenie(b.ComboBox1);
    if (!b.Edit1.empty() || !b.Edit2.empty()) {
        // RadioButton1 moves the permission from column one to column two, and further down
        // changes its wording from leaving a station track to entering from a line track.
        std::string k = b.RadioButton1 ? ", rubryka druga:" : ", rubryka pierwsza:";
        if (!b.Edit1.empty()) k += " zezwalam po otrzymaniu" + P + PrzejechacObok + b.Edit1;
        if (!b.Edit2.empty()) {
            // Adds a comma after the first permission. When Edit1 was empty the text still ends in
            // the heading's colon and stays as it is.
            Separator(k);
            k += " zezwalam po otrzymaniu" + P +
                 (b.RadioButton1 ? " wjechać z nieposiadającego semafora wjazdowego toru szlakowego nr "
                                 : " wyjechać z nieposiadającego semafora wyjazdowego toru nr ") +
                 b.Edit2;
        }
        t.kolumny += k;
    }
    if (b.CheckBox1)
        t.kolumny += ", rubryka trzecia: " +
                     Uniewaznienie(b.Edit17, b.Edit18, b.Edit19, b.Edit20, b.Edit21, b.Edit22);
    // The pieces of column four gather here, and the first one present must begin with a comma
    // because DodajKolumne removes one character. ", postój w kilometrze 5" thus ends up as ",
    // rubryka czwarta: postój w kilometrze 5".
    std::string a;
    if (b.CheckBox3) {
        a += ", zezwalam na jazdę manewrową poza wskaźnik W5";
        if (!b.Edit25.empty()) a += " do kilometra " + b.Edit25;
    }
    if (b.CheckBox2 && b.CheckBox9)
        a += ", jazda odbędzie się na tor zamknięty i zajęty z prędkością do 30 km/h, zachować ostrożność";
    else if (b.CheckBox2)
        a += ", jazda odbędzie się na tor zamknięty";
    else if (b.CheckBox9)
        a += ", jazda odbędzie się na tor zajęty z prędkością do 30 km/h, zachować ostrożność";
    if (b.CheckBox4) {
        // With CheckBox2 the words "jazda odbędzie się" were spoken just before, so the kilometre
        // continues that sentence instead of opening a new one.
        a += b.CheckBox2 ? ", do kilometra " + b.Edit3 + " i z powrotem"
                         : ", jazda odbędzie się do kilometra " + b.Edit3 + " i z powrotem";
        if (!b.Edit4.empty()) a += ", powrót najpóźniej do " + b.Edit4;
    } else if (b.CheckBox5) {
        a += ", postój w kilometrze " + b.Edit3;
        if (!b.Edit4.empty()) a += ", powrót najpóźniej do " + b.Edit4;
    }
    if (!b.Memo1.empty()) a += ", " + b.Memo1;
    // The rows come after the other pieces of this column. WierszOgraniczenia supplies the leading
    // comma itself if nothing else was filled in.
    Wiersze(b.Wiersze, t, a);
    DodajKolumne(t, ", rubryka czwarta:", a);
    return t;
}

TTrescRozkazu TrescRozkazu(const TBlankietN& b) {
    TTrescRozkazu t;
    const std::string P = Zezwolenie(b.ComboBox3);
    if (!b.Edit1.empty() || !b.Edit2.empty() || !b.Edit3.empty() || !b.Edit4.empty())
        t.kolumny += ", rubryka pierwsza: od " + b.Edit1 + " do " + b.Edit2 + " tor nr " + b.Edit3 +
                     " jest zamknięty, ruch jednotorowy dwukierunkowy wprowadzono po torze nr " + b.Edit4;
    // Edit5 and Edit6 serve column two or column five, as RadioButton1 decides, so at most one of
    // those blocks runs. They stand apart to let column four fall between them in spoken order.
    const bool sygnalLubTor = !b.Edit5.empty() || !b.Edit6.empty();
    if (!b.RadioButton1 && sygnalLubTor) {
        std::string k = ", rubryka druga:";
        if (!b.Edit5.empty()) k += " zezwalam po otrzymaniu" + P + PrzejechacObok + b.Edit5;
        // The Edit6 sentence already contains the departure. Without it, a direction or line track
        // needs the linking words "i wyjechać" after the signal from Edit5.
        if (!b.Edit6.empty()) {
            Separator(k);
            k += " zezwalam po otrzymaniu" + P +
                 " wyjechać z nieposiadającego semafora wyjazdowego toru nr " + b.Edit6;
        } else if (!b.Edit8.empty() || !b.Edit9.empty()) {
            k += " i wyjechać";
        }
        if (!b.Edit8.empty()) k += " w kierunku " + b.Edit8;
        if (!b.Edit9.empty()) k += " na tor szlakowy nr " + b.Edit9;
        t.kolumny += k;
    }
    if (!b.Edit30.empty()) {
        std::string k = ", rubryka czwarta: wjazd";
        if (!b.Edit22.empty()) k += " z toru szlakowego nr " + b.Edit22;
        k += " na";
        // The first two choices have wording fixed here to fit the sentence; any other index uses
        // the text of the box unchanged.
        switch (b.ComboBox1.ItemIndex) {
            case 0: k += " stację"; break;
            case 1: k += " posterunek odgałęźny"; break;
            default: k += " " + b.ComboBox1.Text;
        }
        k += " " + b.Edit30 + " odbędzie się po otrzymaniu";
        switch (b.ComboBox2.ItemIndex) {
            case 0: k += " sygnału zastępczego „Sz” na osobnym urządzeniu ustawionym z lewej strony toru"; break;
            case 1: k += " sygnału zastępczego „Sz” na osobnym urządzeniu ustawionym z prawej strony toru"; break;
            case 2: k += " rozkazu " + RdzenS + "ego „N”"; break;
            default: k += " " + b.ComboBox2.Text;
        }
        t.kolumny += k;
    }
    if (b.RadioButton1 && sygnalLubTor) {
        std::string k = ", rubryka piąta:";
        if (!b.Edit5.empty()) {
            k += " zezwalam po otrzymaniu" + P;
            if (!b.Edit7.empty() || !b.Edit9.empty()) {
                // L has no leading blank and gets one between its parts if both are present. The
                // closing " i" leads into PrzejechacObok, which brings its own blank.
                std::string L;
                if (!b.Edit7.empty()) L = "z kierunku " + b.Edit7;
                if (!b.Edit9.empty()) L += (L.empty() ? "" : " ") + std::string("z toru szlakowego nr ") + b.Edit9;
                k += " wjechać " + L + " i";
            }
            k += PrzejechacObok + b.Edit5;
        }
        if (!b.Edit6.empty()) {
            Separator(k);
            k += " zezwalam po otrzymaniu" + P +
                 " wjechać z nieposiadającego semafora wjazdowego toru szlakowego nr " + b.Edit6;
            if (!b.Edit7.empty()) k += " z kierunku " + b.Edit7;
        }
        t.kolumny += k;
    }
    // Column six is gathered as column four of the S form is: comma-led pieces first, restriction
    // rows last, then the heading in place of the first comma.
    std::string a;
    if (b.CheckBox3)
        a += ", " + Uniewaznienie(b.Edit23, b.Edit24, b.Edit25, b.Edit26, b.Edit27, b.Edit28);
    if (!b.Memo1.empty()) a += ", " + b.Memo1;
    Wiersze(b.Wiersze, t, a);
    DodajKolumne(t, ", rubryka szósta:", a);
    return t;
}

std::string ZnakRozkazu(TRodzajRozkazu r) {
    switch (r) {
        case TRodzajRozkazu::O: return "„O”";
        case TRodzajRozkazu::S: return "„S”";
        case TRodzajRozkazu::N: return "„N”";
    }
    // Reached only by a value outside the three enumerators, which yields an empty mark.
    return {};
}

std::string CialoRozkazu(TRodzajRozkazu r, int numer, const std::string& pociag,
                         const std::string& kolumny) {
    // The first letter is missing on purpose of the callers: "R" opens the spoken sentence and "r"
    // the engine's text, so the rest of the body is identical in both.
    return "ozkaz " + RdzenS + "y " + ZnakRozkazu(r) + " nr " + std::to_string(numer) +
           " dla pociągu nr " + pociag + ", data dzisiejsza" + kolumny;
}

std::string TekstMowiony(const std::string& cialo, const std::string& czas,
                         const std::string& nazwisko) {
    return "R" + cialo + ". Testowo Fabryczne TF, godzina " + czas + ", nadał dyżurny " + nazwisko + ".";
}

std::string TekstDlaSilnika(const std::string& cialo) { return "r" + cialo; }

}  // namespace nemb
