#pragma once
// The program's one log: timestamped lines kept in memory for the whole run
// (and in every state file); there is no log file.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

// The log's lines, oldest first: read as a vector is read, changed only
// through these members, so that any change but an append raises Wersja.
// The autosave keeps the lines it converted for the save before and
// converts only those appended since, as long as Wersja stays.
class TLinieLogu {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    TLinieLogu() = default;
    TLinieLogu(std::initializer_list<std::string> l) : v_(l) {}
    TLinieLogu& operator=(std::vector<std::string> v) {
        v_ = std::move(v);
        ++wersja_;
        return *this;
    }
    TLinieLogu& operator=(std::initializer_list<std::string> l) { return *this = std::vector<std::string>(l); }

    void push_back(std::string linia) { v_.push_back(std::move(linia)); }
    void pop_back() {
        v_.pop_back();
        ++wersja_;
    }
    void clear() {
        v_.clear();
        ++wersja_;
    }
    void resize(std::size_t n) {
        v_.resize(n);
        ++wersja_;
    }

    std::size_t size() const { return v_.size(); }
    std::size_t capacity() const { return v_.capacity(); }
    bool empty() const { return v_.empty(); }
    const std::string& operator[](std::size_t i) const { return v_[i]; }
    const std::string& back() const { return v_.back(); }
    const_iterator begin() const { return v_.begin(); }
    const_iterator end() const { return v_.end(); }
    const std::vector<std::string>& Wektor() const { return v_; }
    // Raised by every change that is not an append.
    std::uint32_t Wersja() const { return wersja_; }

    bool operator==(const TLinieLogu& o) const { return v_ == o.v_; }

private:
    std::vector<std::string> v_;
    std::uint32_t wersja_ = 0;
};

class Log {
public:
    // Logging switch (the setting "Logowanie"); while off nothing is logged.
    bool Logowanie = true;
    // Set when a line was logged before start-up finished: the debug
    // window's view of the log must then be rebuilt from Linie.
    bool OdbudujLog = false;
    // The lines, oldest first.
    TLinieLogu Linie;

    // Query: the simulated time in days (the engine's clock); 0 when unassigned.
    std::function<double()> OnCzas;
    // Query: whether start-up has finished; False when unassigned.
    std::function<bool()> OnUruchomiony;
    // A line was appended after start-up (the debug window shows it when it
    // passes the filter, see PasujeDoFiltra).
    std::function<void(const std::string& linia)> OnNowaLinia;

    // Appends one line from the given source ("TSRK", "ERR", "APP", "PN",
    // "SEPE", or a neighbour post's short name).
    void Loguj(std::string_view zrodlo, std::string_view tekst);
    // The engine's log event: a line from the source "TSRK".
    void SRK1Log(const std::string& tekst) { Loguj("TSRK", tekst); }

    // "hh:mm:ss.zzz: [zrodlo] tekst"; the day of the week is not shown.
    static std::string LiniaLogu(double czas, std::string_view zrodlo, std::string_view tekst);
    // Whether a line is shown under the debug window's filter: an empty
    // filter shows everything, otherwise the filter must occur in the line,
    // both lower-cased.
    static bool PasujeDoFiltra(std::string_view linia, std::string_view filtr);
};

// Lower case of a UTF-8 text for ASCII and the Polish letters.
std::string MaleLitery(std::string_view text);

}  // namespace nemb
