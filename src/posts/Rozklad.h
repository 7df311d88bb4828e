#pragma once
// The weekly timetable text: one train per line, 47 fields separated by
// blanks, "none" for an empty field and "_" for a blank inside one. The
// station reads every line twice (the per-train parameters, then the
// station's rows) and hands each neighbouring station the lines of the
// trains that come from it. Fields are numbered from 0.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/LayoutLine.h"

namespace nemb {

// Fields every line has.
inline constexpr std::size_t PolaRozkladu = 47;

// One train's number and the parameters the station keeps for it; one per
// line of the text, in the order of the lines.
struct TParamPoc {
    std::string Numer;           // field 10 as written
    std::string Lista1;          // field 16 as written: the stops handed to the engine's train
    std::string Lista2;          // field 17 as written: the signals where it waits for its departure
    std::string NumerPowiazany;  // field 26 without its leading "-"
    std::string KodSygnalu;      // field 27 as written: the aspect for the posts' signals
    float CzasOdjazdu = -1.0f;   // field 18 in days; -1 when it is no time
    // What the platform watch records of the engine's train changes as the
    // trains move, while the station's table hands its rows out read-only
    // (see TParametryPociagow): so these four are mutable.
    mutable bool WMiejscu = false;    // the engine's train stands in the platform area
    mutable bool Znaleziony = false;  // matched to an engine train in the current tick
    bool Przyjezdza = false;     // the train arrives at the station from outside
    bool ZmieniaNumer = false;   // field 26 began with "-": the train takes on NumerPowiazany
    mutable std::int32_t IndeksPociagu = -1;  // the engine's train carrying this number; -1 none
    mutable std::int32_t Odliczanie = 0;      // ms, the renumbering's countdown
};

// The station's table of train parameters. Its rows are read-only from
// outside, so a row's number and the rest of what the timetable gave it
// change only through the writes below, and each of them counts: whoever
// keeps an index of the rows (the platform watch, on every tick) knows by
// the count whether it still holds, without comparing the rows.
class TParametryPociagow {
public:
    TParametryPociagow() = default;
    TParametryPociagow(const TParametryPociagow& t) : w_(t.w_) {}
    // An assigned table counts on from its own count, never taking over
    // the other's: an index made of this one must see the change.
    TParametryPociagow& operator=(const TParametryPociagow& t) {
        w_ = t.w_;
        ++zmiany_;
        return *this;
    }
    TParametryPociagow& operator=(std::vector<TParamPoc> wiersze) {
        w_ = std::move(wiersze);
        ++zmiany_;
        return *this;
    }
    void clear() {
        w_.clear();
        ++zmiany_;
    }
    void push_back(TParamPoc p) {
        w_.push_back(std::move(p));
        ++zmiany_;
    }

    const std::vector<TParamPoc>& Wiersze() const { return w_; }
    operator const std::vector<TParamPoc>&() const { return w_; }
    std::vector<TParamPoc>::const_iterator begin() const { return w_.begin(); }
    std::vector<TParamPoc>::const_iterator end() const { return w_.end(); }
    std::size_t size() const { return w_.size(); }
    bool empty() const { return w_.empty(); }
    const TParamPoc& operator[](std::size_t i) const { return w_[i]; }
    const TParamPoc& back() const { return w_.back(); }
    // Grows with every write of the rows.
    std::uint64_t Zmiany() const { return zmiany_; }

private:
    std::vector<TParamPoc> w_;
    std::uint64_t zmiany_ = 0;
};

// One row of the station's timetable.
struct TRJItem {
    std::vector<std::uint8_t> Dni;  // days of running, 0 Monday .. 6 Sunday, as written
    double CzasSort = 0.0;          // place in the day in days; 1 or more: after midnight
    bool Poczatek = false;          // starts at the station (no arrival)
    bool Koniec = false;            // ends at the station (no departure)
    bool Jednorazowy = false;       // an extra train, entered in the register once
    bool Wpisany = false;           // that one entry has been made
    std::int32_t Kolor = 0;         // text colour, low byte red
    std::string DniOpis;
    std::string KategoriaPelna;
    std::string Kategoria;   // the category without its carrier letters
    std::string Przewoznik;  // the carrier's name; empty when no code matched
    std::string Numer;
    std::string Nazwa;
    std::string OdjazdPoprz;  // hh:mm or empty, as the three times below
    std::string Przyjazd;
    std::string Tor;
    std::string Postoj;    // the stop: "m" or "m,s"; empty without one
    std::string PostojMS;  // the same stop as "m:s"
    std::string Odjazd;
    std::string PrzyjazdNast;
    std::string Skad;
    std::string Dokad;
    std::string Uwagi;
    std::string Ladunek;
    std::string Uwagi2;
    std::string RodzajOpis;
    std::string Rodzaj;
    std::string Odsylacze;  // the sheet's days and remark references
    bool NaTabelce = false;
    bool WRejestrze = false;
    bool Wyrozniony = false;
    std::uint8_t Priorytet = 0;
    std::uint8_t SzansaKursu = 0;
    std::uint8_t SzansaSkrajni = 0;
    std::uint8_t SzansaTWR = 0;
    std::string KodSkad;   // field 24 as written
    std::string KodDokad;  // field 25 as written

    bool operator==(const TRJItem&) const = default;
};

// A line that cannot be read: its number (from 1), the field and the reason.
class BladRozkladu : public BladUkladu {
public:
    BladRozkladu(int wiersz, int pole, const std::string& powod);
    int Pole() const { return pole_; }
    const std::string& Powod() const { return powod_; }

private:
    int pole_;
    std::string powod_;
};

// The codes of the four neighbouring stations, in the order they are handed
// their lines: TestowoW, TestowoZ, Wilamowice, DEDIDO.
inline constexpr std::array<const char*, 4> KodyPosterunkow = {"tw", "tz", "wi", "tm"};

// The lines one neighbouring station is given, unchanged and in their order.
struct TRozkladPosterunku {
    std::string Kod;
    std::vector<std::string> Linie;
    // Each line's number in the whole text, from 1, for the messages.
    std::vector<int> Wiersze;
};

// What the station builds from a timetable text.
struct TRozkladStacji {
    std::vector<TParamPoc> ParametryPociagow;
    std::vector<TRJItem> PozycjeRozkladu;
    // In the order of KodyPosterunkow.
    std::array<TRozkladPosterunku, 4> Posterunki;
};

// Cuts a line into its fields: runs of blanks separate like one, so no
// field is empty, and a single or double quote opens a stretch, up to the
// same quote, whose blanks do not separate (the quotes stay). Every reader
// of the text, the choice of a post's lines included, cuts lines this way.
void PodzielLinieRozkladu(std::string_view linia, std::vector<std::string_view>& pola);

// The field clean-up: "none" is the empty text, every "_" a blank.
std::string PoleRozkladu(std::string_view pole);

// A field as a time of day in days (hh:mm, h:mm, seconds allowed); nothing
// for any other text, "none" included.
std::optional<double> CzasRozkladu(std::string_view pole);

// A days field with its ranges written out, framed and separated by
// commas: "1-3,5" gives ",1,2,3,5,". Other characters stay as they are.
std::string RozwinDniKursowania(std::string_view pole);

// The days of running of a days field ("1-5", "1,3,5", "2-7") as 0 Monday
// .. 6 Sunday in the order written; ranges a-b need a < b. Nothing when a
// character is left that is not a day 1..7 (a range written backwards
// keeps its "-").
std::optional<std::vector<std::uint8_t>> DniKursowania(std::string_view pole);

// The stop between an arrival and a departure (fields 31 and 18 as written):
// {"m" or "m,s", "m:s"}, both empty when either is no time or the stop is
// shorter than a second. A departure earlier in the day is on the next day.
std::pair<std::string, std::string> PostojPociagu(std::string_view przyjazd, std::string_view odjazd);

// Reads every line: the parameters of each, the station's rows of those on
// the sheet or in the register, and each neighbouring station's lines.
// A line that cannot be read throws BladRozkladu; nothing is kept then. So
// does a line that repeats an earlier one field for field.
TRozkladStacji CzytajRozklad(const std::vector<std::string>& linie);

// The lines of the trains that come from the post with code `kod`: field 24
// equal to it (case matters) and field 5, read as a number, not 0.
std::vector<std::string> RozkladPosterunku(const std::vector<std::string>& linie, std::string_view kod);
// The same lines with their numbers in the text.
TRozkladPosterunku LiniePosterunku(const std::vector<std::string>& linie, std::string_view kod);

// An external timetable file, written in code page 1250, as lines; nothing
// when it cannot be read, and then the errno why in `blad` when given. A
// file in UTF-8 throws BladRozkladu, as SprawdzStroneKodowa.
std::optional<std::vector<std::string>> WczytajPlikRozkladu(const std::filesystem::path& plik, int* blad = nullptr);

// Throws BladRozkladu naming the line and field of the first character
// when the bytes are UTF-8 rather than code page 1250: well-formed UTF-8
// with a character beyond ASCII (Polish text in code page 1250 hardly ever
// is); or when they begin with UTF-8's byte-order mark, which the reason
// then names.
void SprawdzStroneKodowa(std::string_view bajty);

}  // namespace nemb
