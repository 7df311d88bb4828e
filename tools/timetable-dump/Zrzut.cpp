/*
 * Parses a timetable into its tables and prints them as text that can be compared line by line.
 * The parsed timetable gives the parameter, row and post lines, and the sheet prepared from its
 * rows gives the last ones. A small writer forms each of those lines: its constructor prints the
 * kind and a number or name, chained calls add the key=value words, and its destructor ends the
 * line. It is therefore used as a temporary, whose life ends with the statement.
 */
#include "Zrzut.h"

#include <cstdio>

#include "posts/Rozklad.h"
#include "posts/TabelkaRozkladu.h"

namespace nemb::timetabledump {

namespace {

// One "key=value" word; the value quoted when empty or with a blank.
class Wiersz {
public:
    Wiersz(std::ostream& out, const char* rodzaj, std::size_t n) : out_(out) { out_ << rodzaj << ' ' << n; }
    Wiersz(std::ostream& out, const char* rodzaj, const std::string& nazwa) : out_(out) {
        out_ << rodzaj << ' ' << nazwa;
    }
    ~Wiersz() { out_ << '\n'; }

    Wiersz& operator()(const char* klucz, const std::string& v) {
        // Quoting keeps a reader that splits at blanks from breaking a value in two or losing an
        // empty one.
        const bool cytuj = v.empty() || v.find_first_of(" \t") != std::string::npos;
        out_ << ' ' << klucz << '=' << (cytuj ? "\"" : "") << v << (cytuj ? "\"" : "");
        return *this;
    }
    // The explicit std::string matters: a bare literal would convert to bool sooner than to
    // std::string, and this overload would call itself without end.
    Wiersz& operator()(const char* klucz, bool v) { return (*this)(klucz, std::string(v ? "1" : "0")); }
    // A plain int or a size converts equally well to bool, long long and double, which makes the
    // call ambiguous; that is why callers cast counts to long long.
    Wiersz& operator()(const char* klucz, long long v) { return (*this)(klucz, std::to_string(v)); }
    Wiersz& operator()(const char* klucz, double v) {
        char b[32];
        // A fixed six decimals, so 0.5 is written as 0.500000.
        std::snprintf(b, sizeof b, "%.6f", v);
        return (*this)(klucz, std::string(b));
    }

private:
    std::ostream& out_;
};

// The days 1, 3 and 5 give "1,3,5". An empty list gives an empty string, which the writer then
// shows as a pair of quotes.
std::string Dni(const std::vector<std::uint8_t>& dni) {
    std::string s;
    for (auto d : dni) s += (s.empty() ? "" : ",") + std::to_string(d);
    return s;
}

}  // namespace

void Zrzut(const std::vector<std::string>& linie, std::ostream& out) {
    // The timetable and the sheet are both built before the first output, so an exception from
    // either leaves out untouched.
    TRozkladStacji r = CzytajRozklad(linie);
    const TTabelkaRozkladu t = PrzygotujTabelke(r.PozycjeRozkladu, SzerokoscPrzyblizona);
    out << "lines " << linie.size() << " params " << r.ParametryPociagow.size() << " rows "
        << r.PozycjeRozkladu.size() << '\n';

    for (std::size_t i = 0; i < r.ParametryPociagow.size(); ++i) {
        const TParamPoc& p = r.ParametryPociagow[i];
        // Numbers start at 1, here as for the rows and remarks below.
        Wiersz(out, "param", i + 1)("Numer", p.Numer)("Lista1", p.Lista1)("Lista2", p.Lista2)(
            "NumerPowiazany", p.NumerPowiazany)("ZmieniaNumer", p.ZmieniaNumer)("KodSygnalu", p.KodSygnalu)(
            "CzasOdjazdu", static_cast<double>(p.CzasOdjazdu))("Przyjezdza", p.Przyjezdza);
    }
    for (std::size_t i = 0; i < r.PozycjeRozkladu.size(); ++i) {
        const TRJItem& w = r.PozycjeRozkladu[i];
        Wiersz(out, "row", i + 1)("Numer", w.Numer)("Nazwa", w.Nazwa)("Dni", Dni(w.Dni))("CzasSort", w.CzasSort)(
            "Poczatek", w.Poczatek)("Koniec", w.Koniec)("KodSkad", w.KodSkad)("KodDokad", w.KodDokad)(
            "OdjazdPoprz", w.OdjazdPoprz)("Przyjazd", w.Przyjazd)("Postoj", w.Postoj)("PostojMS", w.PostojMS)(
            "Odjazd", w.Odjazd)("PrzyjazdNast", w.PrzyjazdNast)("Tor", w.Tor)("Skad", w.Skad)("Dokad", w.Dokad)(
            "KategoriaPelna", w.KategoriaPelna)("Kategoria", w.Kategoria)("Przewoznik", w.Przewoznik)(
            "Priorytet", static_cast<long long>(w.Priorytet))("Kolor", static_cast<long long>(w.Kolor))(
            "SzansaKursu", static_cast<long long>(w.SzansaKursu))(
            "SzansaSkrajni", static_cast<long long>(w.SzansaSkrajni))(
            "SzansaTWR", static_cast<long long>(w.SzansaTWR))("NaTabelce", w.NaTabelce)("WRejestrze", w.WRejestrze)(
            "Wyrozniony", w.Wyrozniony)("DniOpis", w.DniOpis)("Uwagi", w.Uwagi)("Uwagi2", w.Uwagi2)(
            "Ladunek", w.Ladunek)("RodzajOpis", w.RodzajOpis)("Rodzaj", w.Rodzaj)("Odsylacze", w.Odsylacze);
    }
    for (const TRozkladPosterunku& p : r.Posterunki) {
        std::string numery;
        std::vector<std::string_view> pola;
        for (const std::string& l : p.Linie) {
            PodzielLinieRozkladu(l, pola);
            // Takes the eleventh field, so a line must split into at least eleven. It is copied
            // into numery at once, because pola is reused for the next line.
            numery += (numery.empty() ? "" : ",") + std::string(pola[10]);
        }
        Wiersz(out, "post", p.Kod)("lines", static_cast<long long>(p.Linie.size()))("trains", numery);
    }
    // Here the number after the kind is not an index but the count of remark lines that follow.
    Wiersz(out, "sheet", t.UwagiTabelki.size())("SzerTabelki", static_cast<long long>(t.SzerTabelki))(
        "Wysokosc", static_cast<long long>(t.Wysokosc));
    for (std::size_t i = 0; i < t.UwagiTabelki.size(); ++i) Wiersz(out, "remark", i + 1)("text", t.UwagiTabelki[i]);
}

}  // namespace nemb::timetabledump
