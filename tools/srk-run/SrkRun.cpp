/*
 * Runs a script against the engine on a clock that moves only when told to. Uruchom builds one
 * Kontekst, lets the registered functions bind the engine's events, loads the layout and then
 * executes the script line by line, stopping at the first error. Time passes only in Przewin,
 * which moves the clock and calls Krok. Events and commands print through LiniaZdarzenia, which
 * gathers one line and writes it on destruction, or nothing when its name is muted. Binding has to
 * come before loading, or the load events would be lost.
 */
#include "SrkRun.h"

#include <charconv>
#include <iostream>

#include "engine/LayoutText.h"

namespace nemb::srkrun {

namespace {

// The static is created on first use, so registrations made by global objects in other source
// files work in whatever order those are initialised.
std::vector<std::function<void(Kontekst&)>>& RejestrZdarzen() {
    static std::vector<std::function<void(Kontekst&)>> r;
    return r;
}

template <class V>
std::string Najkrotszy(V v) {
    char buf[64];
    auto [koniec, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, koniec) : "?";
}

}  // namespace

std::string Tekst(float v) { return Najkrotszy(v); }
std::string Tekst(double v) { return Najkrotszy(v); }

// ---- Event lines ----

LiniaZdarzenia::LiniaZdarzenia(std::ostream* out, std::uint32_t t, std::string_view nazwa)
    : out_(out) {
    if (out_) s_ << "t=" << t << ' ' << nazwa;
}

LiniaZdarzenia::~LiniaZdarzenia() {
    // The line is written whole at this point, so an event raised while another line is being
    // built cannot break into it.
    if (out_) *out_ << s_.str() << '\n';
}

LiniaZdarzenia& LiniaZdarzenia::Arg(std::string_view nazwa, int v) {
    if (out_) s_ << ' ' << nazwa << '=' << v;
    return *this;
}

LiniaZdarzenia& LiniaZdarzenia::Arg(std::string_view nazwa, bool v) {
    if (out_) s_ << ' ' << nazwa << '=' << (v ? 1 : 0);
    return *this;
}

LiniaZdarzenia& LiniaZdarzenia::Arg(std::string_view nazwa, float v) {
    if (out_) s_ << ' ' << nazwa << '=' << Tekst(v);
    return *this;
}

LiniaZdarzenia& LiniaZdarzenia::Arg(std::string_view nazwa, double v) {
    if (out_) s_ << ' ' << nazwa << '=' << Tekst(v);
    return *this;
}

LiniaZdarzenia& LiniaZdarzenia::Arg(std::string_view nazwa, const std::string& v) {
    // Quotes inside the text are not escaped.
    if (out_) s_ << ' ' << nazwa << "=\"" << v << '"';
    return *this;
}

// ---- Context ----

Kontekst::Kontekst(std::ostream& out)
    : zegar(0), los(1), srk(zegar, los), out_(&out), poczatek_(zegar.nowMs()) {}

void Kontekst::Przewin(std::uint32_t ms, std::uint32_t takt) {
    if (takt == 0) takt = 10;
    while (ms > 0) {
        // The last step is shortened to fit: 25 ms with a takt of 10 runs steps of 10, 10 and 5.
        std::uint32_t krok = std::min(ms, takt);
        zegar.advance(krok);
        ms -= krok;
        // Called after the clock has moved, so the step sees the new time.
        srk.Krok();
    }
}

LiniaZdarzenia Kontekst::Zdarzenie(std::string_view nazwa) {
    // A muted name gives a line without a stream, so callers need no check of their own.
    bool cicho = wyciszone_.find(nazwa) != wyciszone_.end();
    return LiniaZdarzenia(cicho ? nullptr : out_, Czas(), nazwa);
}

void Kontekst::Wycisz(const std::string& nazwa, bool wycisz) {
    if (wycisz) wyciszone_.insert(nazwa);
    else wyciszone_.erase(nazwa);
}

int Kontekst::Pociag(const Argumenty& a, std::size_t i) const {
    const int n = Calkowita(a, i);
    if (!srk.PociagIstnieje(n)) throw BladSkryptu(a[0] + ": nie ma pociągu " + a[i]);
    return n;
}

// ---- Registries ----

RejestracjaZdarzen::RejestracjaZdarzen(std::function<void(Kontekst&)> powiaz) {
    RejestrZdarzen().push_back(std::move(powiaz));
}

// ---- Running ----

int Uruchom(const std::vector<std::string>& uklad, const std::vector<std::string>& skrypt,
            std::ostream& out, std::ostream& err) {
    Kontekst k(out);
    for (const auto& powiaz : RejestrZdarzen()) powiaz(k);

    // Events of the load are printed after the table sizes.
    std::ostringstream zaladunek;
    // The sizes are known only after the load but are printed first, so load events are held back
    // here. On failure they are still printed, ahead of the error.
    k.UstawWyjscie(zaladunek);
    try {
        k.srk.WczytajUklad(uklad);
    } catch (const std::exception& e) {
        out << zaladunek.str();
        err << e.what() << '\n';
        return 1;
    }
    k.UstawWyjscie(out);
    if (const OpisPolecenia* p = nemb::skrypt::Polecenie<Kontekst>("tables")) p->wykonaj(k, {"tables"});
    out << zaladunek.str();

    for (std::size_t i = 0; i < skrypt.size(); ++i) {
        Argumenty a = nemb::skrypt::Slowa(skrypt[i]);
        if (a.empty()) continue;
        try {
            // "@<ms> command": run the clock up to that moment first.
            if (a[0].size() > 1 && a[0][0] == '@') {
                auto kiedy = CzytajCalkowita(std::string_view(a[0]).substr(1));
                if (!kiedy || *kiedy < 0) throw BladSkryptu("„" + a[0] + "” nie jest czasem");
                auto teraz = k.Czas();
                // Tested before the unsigned subtraction below, which would wrap for a past
                // moment. The current moment is allowed and runs no step.
                if (static_cast<std::uint32_t>(*kiedy) < teraz)
                    throw BladSkryptu("czas " + a[0] + " już minął (t=" + std::to_string(teraz) + ")");
                k.Przewin(static_cast<std::uint32_t>(*kiedy) - teraz);
                // With the time removed, the command name is at a[0], as in a line without a
                // prefix. A lone "@500" only advances the clock.
                a.erase(a.begin());
                if (a.empty()) continue;
            }
            const OpisPolecenia* p = nemb::skrypt::Polecenie<Kontekst>(a[0]);
            if (!p) throw BladSkryptu("nieznane polecenie „" + a[0] + "”");
            p->wykonaj(k, a);
        } catch (const std::exception& e) {
            err << "skrypt, wiersz " << (i + 1) << ": " << e.what() << '\n';
            return 2;
        }
    }
    return 0;
}

int UruchomPliki(const std::string& plikUkladu, const std::string& plikSkryptu,
                 std::ostream& out, std::ostream& err) {
    std::vector<std::string> uklad, skrypt;
    try {
        uklad = nemb::skrypt::CzytajPlik(plikUkladu);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    try {
        // The exit code tells which file failed: 1 for the layout, 2 for the script.
        if (!plikSkryptu.empty()) skrypt = nemb::skrypt::CzytajPlik(plikSkryptu);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 2;
    }
    return Uruchom(uklad, skrypt, out, err);
}

}  // namespace nemb::srkrun
