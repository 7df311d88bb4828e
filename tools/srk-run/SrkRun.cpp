#include "SrkRun.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>

#include "common/NumberText.h"
#include "common/Resources.h"
#include "engine/LayoutText.h"

namespace nemb::srkrun {

namespace {

std::vector<OpisPolecenia>& RejestrPolecen() {
    static std::vector<OpisPolecenia> r;
    return r;
}

std::vector<std::function<void(Kontekst&)>>& RejestrZdarzen() {
    static std::vector<std::function<void(Kontekst&)>> r;
    return r;
}

const OpisPolecenia* ZnajdzPolecenie(std::string_view nazwa) {
    const auto& r = RejestrPolecen();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->nazwa == nazwa) return &*it;
    return nullptr;
}

template <class V>
std::string Najkrotszy(V v) {
    char buf[64];
    auto [koniec, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, koniec) : "?";
}

std::vector<std::string> CzytajPlik(const std::string& nazwa) {
    std::ifstream f(nazwa, std::ios::binary);
    if (!f) throw std::runtime_error("nie można otworzyć pliku " + nazwa);
    std::string tekst((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return splitLines(tekst);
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
    if (out_) s_ << ' ' << nazwa << "=\"" << v << '"';
    return *this;
}

// ---- Context ----

Kontekst::Kontekst(std::ostream& out)
    : zegar(0), los(1), srk(zegar, los), out_(&out), poczatek_(zegar.nowMs()) {}

void Kontekst::Przewin(std::uint32_t ms, std::uint32_t takt) {
    if (takt == 0) takt = 10;
    while (ms > 0) {
        std::uint32_t krok = std::min(ms, takt);
        zegar.advance(krok);
        ms -= krok;
        srk.Krok();
    }
}

LiniaZdarzenia Kontekst::Zdarzenie(std::string_view nazwa) {
    bool cicho = wyciszone_.find(nazwa) != wyciszone_.end();
    return LiniaZdarzenia(cicho ? nullptr : out_, Czas(), nazwa);
}

void Kontekst::Wycisz(const std::string& nazwa, bool wycisz) {
    if (wycisz) wyciszone_.insert(nazwa);
    else wyciszone_.erase(nazwa);
}

const std::string& Kontekst::Slowo(const Argumenty& a, std::size_t i) const {
    if (i >= a.size())
        throw BladSkryptu(a[0] + ": brak argumentu nr " + std::to_string(i));
    return a[i];
}

int Kontekst::Pociag(const Argumenty& a, std::size_t i) const {
    const int n = Calkowita(a, i);
    if (!srk.PociagIstnieje(n)) throw BladSkryptu(a[0] + ": nie ma pociągu " + a[i]);
    return n;
}

std::int32_t Kontekst::Calkowita(const Argumenty& a, std::size_t i) const {
    const std::string& s = Slowo(a, i);
    auto v = CzytajCalkowita(s);
    if (!v) throw BladSkryptu(a[0] + ": „" + s + "” nie jest liczbą całkowitą");
    return *v;
}

double Kontekst::Liczba(const Argumenty& a, std::size_t i) const {
    const std::string& s = Slowo(a, i);
    auto v = parseNumber(s);
    if (!v) throw BladSkryptu(a[0] + ": „" + s + "” nie jest liczbą");
    return *v;
}

// ---- Registries ----

RejestracjaPolecenia::RejestracjaPolecenia(std::string nazwa, std::string opis,
                                           Polecenie wykonaj) {
    RejestrPolecen().push_back({std::move(nazwa), std::move(opis), std::move(wykonaj)});
}

RejestracjaZdarzen::RejestracjaZdarzen(std::function<void(Kontekst&)> powiaz) {
    RejestrZdarzen().push_back(std::move(powiaz));
}

const std::vector<OpisPolecenia>& Polecenia() { return RejestrPolecen(); }

// ---- Running ----

int Uruchom(const std::vector<std::string>& uklad, const std::vector<std::string>& skrypt,
            std::ostream& out, std::ostream& err) {
    Kontekst k(out);
    for (const auto& powiaz : RejestrZdarzen()) powiaz(k);

    // Events of the load are printed after the table sizes.
    std::ostringstream zaladunek;
    k.UstawWyjscie(zaladunek);
    try {
        k.srk.WczytajUklad(uklad);
    } catch (const std::exception& e) {
        out << zaladunek.str();
        err << e.what() << '\n';
        return 1;
    }
    k.UstawWyjscie(out);
    if (const OpisPolecenia* p = ZnajdzPolecenie("tables")) p->wykonaj(k, {"tables"});
    out << zaladunek.str();

    std::vector<std::string_view> tokeny;
    for (std::size_t i = 0; i < skrypt.size(); ++i) {
        std::string_view linia = skrypt[i];
        if (auto h = linia.find('#'); h != std::string_view::npos) linia = linia.substr(0, h);
        PodzielNaTokeny(linia, tokeny);
        if (tokeny.empty()) continue;
        Argumenty a(tokeny.begin(), tokeny.end());
        try {
            // "@<ms> command": run the clock up to that moment first.
            if (a[0].size() > 1 && a[0][0] == '@') {
                auto kiedy = CzytajCalkowita(std::string_view(a[0]).substr(1));
                if (!kiedy || *kiedy < 0) throw BladSkryptu("„" + a[0] + "” nie jest czasem");
                auto teraz = k.Czas();
                if (static_cast<std::uint32_t>(*kiedy) < teraz)
                    throw BladSkryptu("czas " + a[0] + " już minął (t=" + std::to_string(teraz) + ")");
                k.Przewin(static_cast<std::uint32_t>(*kiedy) - teraz);
                a.erase(a.begin());
                if (a.empty()) continue;
            }
            const OpisPolecenia* p = ZnajdzPolecenie(a[0]);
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
        uklad = CzytajPlik(plikUkladu);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    try {
        if (!plikSkryptu.empty()) skrypt = CzytajPlik(plikSkryptu);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 2;
    }
    return Uruchom(uklad, skrypt, out, err);
}

}  // namespace nemb::srkrun
