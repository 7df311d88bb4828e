#include "StationRun.h"

#include <charconv>

#include "AutoDyzurny.h"
#include "Bezpieczenstwo.h"
#include <ostream>

#include "common/Resources.h"
#include "engine/LayoutText.h"

namespace nemb::stationrun {

namespace {

// The names of the lines of one keyword of the main desk's layout, in
// order: the last token in apostrophes, "" when the line has none.
std::vector<std::string> NazwyPulpitu(std::string_view slowo) {
    std::vector<std::string> out;
    std::vector<std::string_view> t;
    for (const std::string& l : resourceLines("PULPIT")) {
        PodzielNaTokeny(l, t);
        if (t.empty() || t[0] != slowo) continue;
        const std::string_view n = t.back();
        out.emplace_back(t.size() > 1 && n.size() >= 2 && n.front() == '\'' && n.back() == '\''
                             ? n.substr(1, n.size() - 2)
                             : std::string_view{});
    }
    return out;
}

// A name among `nazwy`, or an index below `liczba`.
int Element(const std::vector<std::string>& nazwy, std::size_t liczba, const std::string& s, const char* co) {
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        if (nazwy[i] == s) return static_cast<int>(i);
    if (auto n = CzytajCalkowita(s); n && *n >= 0 && static_cast<std::size_t>(*n) < liczba) return *n;
    throw BladSkryptu(std::string("nie ma ") + co + " „" + s + "”");
}

std::string Tekst(float v) {
    char buf[64];
    auto [koniec, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, koniec) : "?";
}

const char* NazwaOdpowiedzi(MessageAnswer a) {
    switch (a) {
        case MessageAnswer::Ok: return "Ok";
        case MessageAnswer::Cancel: return "Cancel";
        case MessageAnswer::Yes: return "Yes";
        case MessageAnswer::No: return "No";
    }
    return "?";
}

}  // namespace

// ---- Printed lines ----

Linia::Linia(std::ostream& out, std::uint32_t t, std::string_view co) : out_(out) { s_ << "t=" << t << ' ' << co; }
Linia::~Linia() { out_ << s_.str() << '\n'; }
Linia& Linia::Arg(std::string_view nazwa, int v) {
    s_ << ' ' << nazwa << '=' << v;
    return *this;
}
Linia& Linia::Arg(std::string_view nazwa, bool v) {
    s_ << ' ' << nazwa << '=' << (v ? 1 : 0);
    return *this;
}
Linia& Linia::Arg(std::string_view nazwa, float v) {
    s_ << ' ' << nazwa << '=' << Tekst(v);
    return *this;
}
Linia& Linia::Arg(std::string_view nazwa, const std::string& v) {
    s_ << ' ' << nazwa << "=\"" << v << '"';
    return *this;
}

// ---- The user ----

MessageAnswer UzytkownikSkryptu::ask(const std::string& title, const std::string& text, MessageButtons buttons,
                                     MessageIcon) {
    const MessageAnswer a = buttons == MessageButtons::Ok      ? MessageAnswer::Ok
                            : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                               : MessageAnswer::Cancel;
    k_.WypiszLog();
    k_.Wypisz("ask").Arg("title", title).Arg("text", text).Arg("answer", std::string(NazwaOdpowiedzi(a)));
    return a;
}

std::optional<std::string> UzytkownikSkryptu::askLine(const std::string& caption, const std::string& text) {
    k_.WypiszLog();
    k_.Wypisz("askLine").Arg("caption", caption).Arg("text", text).Arg("answer", std::string("none"));
    return std::nullopt;
}

std::optional<std::string> UzytkownikSkryptu::openFileName(const std::string& title, const std::string& filter) {
    k_.WypiszLog();
    k_.Wypisz("openFile").Arg("title", title).Arg("filter", filter).Arg("answer", std::string("none"));
    return std::nullopt;
}

std::optional<std::string> UzytkownikSkryptu::saveFileName(const std::string& title, const std::string& filter,
                                                           const std::string&) {
    k_.WypiszLog();
    k_.Wypisz("saveFile").Arg("title", title).Arg("filter", filter).Arg("answer", std::string("none"));
    return std::nullopt;
}

// ---- Context ----

Kontekst::Kontekst(std::ostream& out)
    : out_(out), przyciski_(NazwyPulpitu("button")), lampyS_(NazwyPulpitu("slight")) {}

Kontekst::~Kontekst() = default;

TPrzeladowanie PrzeladujStan(Kontekst& k) {
    TPrzeladowanie w;
    w.obraz = k.st.ObrazStanu();
    const int pozycja = k.st.Predkosc.Pozycja();
    k.WypiszLog();
    const std::size_t log = k.st.Dziennik.Linie.size();
    k.st.WczytajObrazStanu(w.obraz, "test", true);
    if (k.st.Dziennik.Linie.size() > log) {
        w.wpis = k.st.Dziennik.Linie.back();
        k.st.Dziennik.Linie.pop_back();
    }
    k.LogZastapiony(0);
    k.st.Predkosc.UstawPozycje(pozycja);
    w.znowu = k.st.ObrazStanu();
    return w;
}

bool Kontekst::Uruchom() {
    TOpcjeStartu opcje;  // no settings file: every default
    opcje.Ziarno = 1;
    const bool ok = st.Uruchom(opcje);
    WypiszLog();
    return ok;
}

void Kontekst::Przewin(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 10) {
        const std::uint32_t krok = std::min<std::uint32_t>(10, ms - t);
        czas_ += krok;
        st.Krok(krok);
        st.Timer1Timer();
        WypiszLog();
        if (Dyzurny) Dyzurny->Krok();
        if (Reka) Reka->Krok();
        if (Straznik) Straznik->Krok();
        if (PoKroku) PoKroku();
    }
}

void Kontekst::WypiszLog() {
    const auto& linie = st.Dziennik.Linie;
    for (; wypisanyLog_ < linie.size(); ++wypisanyLog_) out_ << "t=" << czas_ << " log " << linie[wypisanyLog_] << '\n';
}

void Kontekst::LogZastapiony(std::size_t nowe) {
    const std::size_t n = st.Dziennik.Linie.size();
    wypisanyLog_ = n - std::min(n, nowe);
}

int Kontekst::Przycisk(const std::string& s) const {
    return Element(przyciski_, st.Pulpit.Przyciski().size(), s, "przycisku");
}

int Kontekst::LampaS(const std::string& s) const { return Element(lampyS_, st.Pulpit.LampyS().size(), s, "lampki"); }

const std::string& Kontekst::NazwaLampyS(std::size_t n) const {
    static const std::string brak;
    return n < lampyS_.size() ? lampyS_[n] : brak;
}

int Kontekst::Obwod(const std::string& s) const {
    // The station's circuits are named only in the fault registry.
    for (const TUrzadzenieUst& u : st.Usterki.Elementy)
        if (u.Rodzaj == 3 && u.Nazwa == s) return u.Element;
    return Element({}, st.SRK1.Obwody.size(), s, "obwodu");
}

void Kontekst::Mysz(int n, bool lewy, bool wdol, TKlawisze k) {
    const TDeskButton& b = st.Pulpit.Przyciski().at(static_cast<std::size_t>(n));
    const int x = TPulpit::PunktPola(b.x) - 1, y = TPulpit::PunktPola(b.y) - 1;
    const TMouseButton m = lewy ? TMouseButton::mbLeft : TMouseButton::mbRight;
    if (wdol) st.Pulpit.MouseDown(m, x, y, k);
    else st.Pulpit.MouseUp(m, x, y, k);
    WypiszLog();
}

namespace {
const RejestracjaPolecenia help{"help", ": list every command", [](Kontekst& k, const Argumenty&) {
                                    for (const auto& p : skrypt::Polecenia<Kontekst>())
                                        k.Wypisz("command").Arg("name", p.nazwa).Arg("usage", p.opis);
                                }};
}  // namespace

// ---- Running ----

void Wykonaj(Kontekst& k, std::string_view linia) {
    const Argumenty a = skrypt::Slowa(linia);
    if (a.empty()) return;
    const auto* p = skrypt::Polecenie<Kontekst>(a[0]);
    if (!p) throw BladSkryptu("nieznane polecenie „" + a[0] + "”");
    p->wykonaj(k, a);
    k.WypiszLog();
}

bool WykonajSkrypt(Kontekst& k, const std::vector<std::string>& skrypt, std::ostream& err) {
    for (std::size_t i = 0; i < skrypt.size(); ++i) {
        try {
            Wykonaj(k, skrypt[i]);
        } catch (const std::exception& e) {
            err << "skrypt, wiersz " << (i + 1) << ": " << e.what() << '\n';
            return false;
        }
    }
    return true;
}

int Uruchom(const std::vector<std::string>& skrypt, std::ostream& out, std::ostream& err) {
    Kontekst k(out);
    if (!k.Uruchom()) {
        err << "uruchomienie stacji nie powiodło się\n";
        return 1;
    }
    return WykonajSkrypt(k, skrypt, err) ? 0 : 2;
}

int UruchomPlik(const std::string& plikSkryptu, std::ostream& out, std::ostream& err) {
    std::vector<std::string> skrypt;
    try {
        if (!plikSkryptu.empty()) skrypt = nemb::skrypt::CzytajPlik(plikSkryptu);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 2;
    }
    return Uruchom(skrypt, out, err);
}

}  // namespace nemb::stationrun
