/*
 * Drives a whole station from a list of text commands and prints what happens as one-line records.
 * Uruchom builds a Kontekst, starts its station and passes the script to WykonajSkrypt, where
 * Wykonaj finds each line's command in the registry and runs it on that Kontekst. Time passes in
 * Przewin, which steps the engine, prints its log and then lets the helpers act. They share one
 * log cursor, wypisanyLog_: WypiszLog prints from it and moves it on, and after the log has been
 * replaced LogZastapiony must set it again. The remaining code turns the words of a command into
 * desk elements, and lamp states into colour names.
 */
#include "StationRun.h"

#include <algorithm>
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
        // A nameless line still adds an entry, because the position in the result is the element's
        // index: lines 'A', no name, 'B' give "A", "", "B", and B keeps index 2.
        out.emplace_back(t.size() > 1 && n.size() >= 2 && n.front() == '\'' && n.back() == '\''
                             ? n.substr(1, n.size() - 2)
                             : std::string_view{});
    }
    return out;
}

// A name among `nazwy`, or an index below `liczba`, bare or as "#n".
int Element(const std::vector<std::string>& nazwy, std::size_t liczba, const std::string& s, const char* co) {
    // Names go before numbers, so an element named "12" in the layout is found by that name even
    // when another one has index 12. Of equal names the first wins.
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        if (nazwy[i] == s) return static_cast<int>(i);
    std::optional<int> n = Indeks(s);
    if (!n) n = CzytajCalkowita(s);
    if (n && *n >= 0 && static_cast<std::size_t>(*n) < liczba) return *n;
    throw BladSkryptu(std::string("nie ma ") + co + " „" + s + "”");
}

std::string Tekst(float v) {
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // whatever the locale: 0.1f prints as 0.1, and equal values print alike from run to run.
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

// What a small lamp's state means: its sheet columns come in pairs per
// colour, even dark and odd lit; the seventh pair has no colour of its own.
constexpr const char* KoloryMalych[] = {"white", "red", "orange", "green", "blue", "bluish-white", "lit"};

// What a big lamp's state means: columns 1..4 of the rows of types 0..11;
// types 12 and above have one lit picture.
std::string KolorDuzej(int typ, int stan) {
    // The order of the tests matters: zero or less is dark for every type, then types from 12 up
    // are lit in any other state. Only below 12 does the number pick a colour, so state 4 is green
    // on type 3 and yellow on type 5.
    if (stan <= 0) return "dark";
    if (typ >= 12) return "lit";
    switch (stan) {
        case 1: return "warm-white";
        case 2: return "red";
        case 3: return "bluish-white";
        case 4: return typ == 3 || typ == 6 ? "green" : "yellow";
        default: return "?";
    }
}

}  // namespace

std::optional<int> Indeks(std::string_view s, std::string_view przedrostek) {
    // At least one character must follow "#" and the prefix: with prefix "d", "#d7" has the three
    // needed and "#d" is turned down.
    if (s.size() < 2 + przedrostek.size() || s[0] != '#' || s.substr(1, przedrostek.size()) != przedrostek)
        return std::nullopt;
    s.remove_prefix(1 + przedrostek.size());
    int n = 0;
    auto [koniec, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The number must fill the rest of the word. "#7x" stops before the end, a number too big for
    // int sets ec, and from_chars accepts a minus sign, so "#-3" needs the test for n < 0.
    if (ec != std::errc() || koniec != s.data() + s.size() || n < 0) return std::nullopt;
    return n;
}

const char* NazwaRodzaju(RodzajLampy r) {
    switch (r) {
        case RodzajLampy::Mala: return "small";
        case RodzajLampy::Duza: return "big";
        case RodzajLampy::Grupa: return "group";
    }
    return "?";
}

// ---- Printed lines ----

Linia::Linia(std::ostream& out, std::uint32_t t, std::string_view co) : out_(out) { s_ << "t=" << t << ' ' << co; }
// The line is written in one piece here, so a temporary from Wypisz prints at the end of its full
// expression, while a Linia kept in a variable prints only when its scope ends.
Linia::~Linia() { out_ << s_.str() << '\n'; }
Linia& Linia::Arg(std::string_view nazwa, int v) {
    s_ << ' ' << nazwa << '=' << v;
    return *this;
}
// A bare string literal would choose this overload, since pointer to bool is a standard conversion
// and beats building a std::string. Callers therefore wrap literals in std::string; without that,
// "none" would print as 1.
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
    // Log lines still waiting go out before the question, so the output keeps the order in which
    // things happened.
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
    : out_(out),
      przyciski_(NazwyPulpitu("button")),
      lampyS_(NazwyPulpitu("slight")),
      lampyD_(NazwyPulpitu("dlight")),
      grupyD_(NazwyPulpitu("dlightgroup")) {}

// Defined here and not in the header, where the classes held by the unique_ptr members are only
// declared; deleting them needs the complete types.
Kontekst::~Kontekst() = default;

TPrzeladowanie PrzeladujStan(Kontekst& k) {
    TPrzeladowanie w;
    w.obraz = k.st.ObrazStanu();
    const int pozycja = k.st.Predkosc.Pozycja();
    // Must come before the load, which replaces the log; lines not printed by then would be
    // missing from the output.
    k.WypiszLog();
    const std::size_t log = k.st.Dziennik.Linie.size();
    k.st.WczytajObrazStanu(w.obraz, "test", true);
    // One line more than before is the load's own. With 40 lines before and 41 after, the last
    // moves to wpis and the log is back at 40 before the second image is taken; left in, it would
    // make the two images differ.
    if (k.st.Dziennik.Linie.size() > log) {
        w.wpis = k.st.Dziennik.Linie.back();
        k.st.Dziennik.Linie.pop_back();
    }
    k.LogZastapiony(0);
    k.st.Predkosc.UstawPozycje(pozycja);
    w.znowu = k.st.ObrazStanu();
    return w;
}

TPrzeladowanie Kontekst::Przejmij(Kontekst& z) {
    if (z.Straznik || z.PoKroku || !z.CichePosterunki.empty())
        throw std::logic_error("Przejmij: the safety watch, the per-tick hook and quiet posts do not come over");
    TPrzeladowanie w;
    w.obraz = z.st.ObrazStanu();
    // Lines the old station logged since its last tick's print (the
    // signaller's and the hand's, after the tick) are printed here with
    // the next tick, as the run without the load prints them.
    const std::size_t zalegle = z.st.Dziennik.Linie.size() - std::min(z.st.Dziennik.Linie.size(), z.wypisanyLog_);
    WypiszLog();
    // The file's log replaces this station's; the load's own line, when
    // logging is on, comes after it.
    const std::size_t log = z.st.Dziennik.Linie.size();
    st.Los = z.st.Los;
    // The hands come over holding what they held.
    const std::vector<int> wRece = z.st.PrzyciskiWRece();
    // The last argument passes the buttons held in z, read before the load, so that the loaded
    // station goes on with them pressed.
    st.WczytajObrazStanu(w.obraz, "test", true, &wRece);
    if (st.Dziennik.Linie.size() > log) {
        w.wpis = st.Dziennik.Linie.back();
        st.Dziennik.Linie.pop_back();
    }
    // Counts from the log's end, so the load's own line must be out by now. With 50 lines in z's
    // log and its cursor at 47, zalegle is 3 and printing resumes at the fourth line from... index
    // 47.
    LogZastapiony(zalegle);
    st.Predkosc.UstawPozycje(z.st.Predkosc.Pozycja());
    czas_ = z.czas_;
    Trzymane = z.Trzymane;
    // Moving leaves z's pointer empty, so ticks of z no longer run the signaller; the hand below
    // is handled the same way. Przenies then hands each of them this context in place of z.
    Dyzurny = std::move(z.Dyzurny);
    if (Dyzurny) Dyzurny->Przenies(*this);
    Reka = std::move(z.Reka);
    if (Reka) Reka->Przenies(*this);
    w.znowu = st.ObrazStanu();
    return w;
}

bool Kontekst::Uruchom() {
    TOpcjeStartu opcje;  // no settings file: every default
    opcje.Ziarno = 1;
    const bool ok = st.Uruchom(opcje);
    // Printed before the result is returned, so the log of a failed start is seen too.
    WypiszLog();
    return ok;
}

void Kontekst::Przewin(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 10) {
        // The last tick takes what is left: 25 ms run as 10, 10 and 5, and 0 ms run no tick at
        // all.
        const std::uint32_t krok = std::min<std::uint32_t>(10, ms - t);
        // The clock moves before the engine steps, so lines logged during the tick are printed
        // with the time at its end.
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
    // The time printed is that of the printing, not of the logging, so the log has to be flushed
    // before czas_ moves on if a line is to carry its own time.
    for (; wypisanyLog_ < linie.size(); ++wypisanyLog_) out_ << "t=" << czas_ << " log " << linie[wypisanyLog_] << '\n';
}

void Kontekst::LogZastapiony(std::size_t nowe) {
    const std::size_t n = st.Dziennik.Linie.size();
    // The min keeps the unsigned subtraction from wrapping: 5 lines with nowe 2 put the cursor at
    // 3, and with nowe 8 at 0, which prints the whole log.
    wypisanyLog_ = n - std::min(n, nowe);
}

int Kontekst::Przycisk(const std::string& s) const {
    return Element(przyciski_, st.Pulpit.Przyciski().size(), s, "przycisku");
}

int Kontekst::LampaS(const std::string& s) const { return Element(lampyS_, st.Pulpit.LampyS().size(), s, "lampki"); }

const std::string& Kontekst::NazwaLampyS(std::size_t n) const {
    // Static, because a reference is returned and must outlive the call; an index past the names
    // gives this empty string.
    static const std::string brak;
    return n < lampyS_.size() ? lampyS_[n] : brak;
}

const std::string& Kontekst::NazwaPrzycisku(std::size_t n) const {
    static const std::string brak;
    return n < przyciski_.size() ? przyciski_[n] : brak;
}

std::size_t Kontekst::LiczbaLamp(RodzajLampy r) const {
    switch (r) {
        case RodzajLampy::Mala: return st.Pulpit.LampyS().size();
        case RodzajLampy::Duza: return st.Pulpit.LampyD().size();
        case RodzajLampy::Grupa: return st.Pulpit.GrupyD().size();
    }
    return 0;
}

TLampa Kontekst::Lampa(const std::string& s) const {
    const std::pair<RodzajLampy, const std::vector<std::string>*> rodzaje[] = {
        {RodzajLampy::Mala, &lampyS_}, {RodzajLampy::Duza, &lampyD_}, {RodzajLampy::Grupa, &grupyD_}};
    for (const auto& [r, nazwy] : rodzaje)
        for (std::size_t i = 0; i < nazwy->size(); ++i)
            if ((*nazwy)[i] == s) return {r, static_cast<int>(i)};
    const std::pair<RodzajLampy, const char*> przedrostki[] = {
        {RodzajLampy::Duza, "d"}, {RodzajLampy::Grupa, "g"}, {RodzajLampy::Mala, ""}};
    for (const auto& [r, p] : przedrostki)
        if (auto n = Indeks(s, p)) {
            // An index out of range leaves the loop, and LampaS below then refuses the word with
            // BladSkryptu, as it does for an unknown name. A bare number also ends up there and
            // means a small lamp.
            if (static_cast<std::size_t>(*n) >= LiczbaLamp(r)) break;
            return {r, *n};
        }
    return {RodzajLampy::Mala, LampaS(s)};
}

const std::string& Kontekst::NazwaLampy(TLampa l) const {
    static const std::string brak;
    const std::vector<std::string>& nazwy = l.rodzaj == RodzajLampy::Mala   ? lampyS_
                                            : l.rodzaj == RodzajLampy::Duza ? lampyD_
                                                                            : grupyD_;
    return l.n >= 0 && static_cast<std::size_t>(l.n) < nazwy.size() ? nazwy[static_cast<std::size_t>(l.n)] : brak;
}

TStanLampy Kontekst::StanLampy(TLampa l) const {
    TStanLampy w;
    // A negative n becomes a huge index here, which at() below refuses by throwing; NazwaLampy
    // gives an empty name for the same lamp.
    const auto n = static_cast<std::size_t>(l.n);
    if (l.rodzaj == RodzajLampy::Mala) {
        const TSLight& s = st.Pulpit.LampyS().at(n);
        w.state = s.blinking ? s.blinkState : s.state;
        w.blinking = s.blinking;
        w.lit = w.state % 2 == 1;
        // State 3 is odd, so lit, and 3 / 2 = 1 gives red; state 2 is the dark half of that pair.
        // The clamp sends states from 14 up to the last entry, keeping the index inside the table.
        w.colour = w.lit ? KoloryMalych[std::clamp(w.state / 2, 0, 6)] : "dark";
        w.burnt = s.faultMask;
        return w;
    }
    // A big lamp keeps the wanted state as pending while its delay runs.
    int typ = 0;
    if (l.rodzaj == RodzajLampy::Duza) {
        const TDLight& d = st.Pulpit.LampyD().at(n);
        // Blinking goes first, then a running delay, then the settled state, so a lamp waiting to
        // change already reports the state it is going to. Groups follow the same order.
        w.state = d.blinking ? d.blinkState : d.delayLeft > 0 ? d.pendingState : d.state;
        w.blinking = d.blinking;
        w.burnt = d.faultMask;
        typ = d.row;
    } else {
        const TDLightGroup& g = st.Pulpit.GrupyD().at(n);
        w.state = g.blinking ? g.blinkState : g.delayLeft > 0 ? g.pendingState : g.state;
        w.blinking = g.blinking;
        // A group takes its colours from its first member's type, or type 0 when empty. Its fault
        // mask joins those of its members: masks 1 and 4 give 5.
        typ = g.members.empty() ? 0 : g.members.front().row;
        for (const TDLight& m : g.members) w.burnt |= m.faultMask;
    }
    w.lit = w.state > 0;
    w.colour = KolorDuzej(typ, w.state);
    return w;
}

int Kontekst::Obwod(const std::string& s) const {
    // The station's circuits are named only in the fault registry.
    for (const TUrzadzenieUst& u : st.Usterki.Elementy)
        if (u.Rodzaj == 3 && u.Nazwa == s) return u.Element;
    // No names are passed, so only an index can match here, which also reaches circuits the
    // registry does not name.
    return Element({}, st.SRK1.Obwody.size(), s, "obwodu");
}

int Kontekst::SygnalL(const std::string& s) const {
    const auto& t = st.SRK1.SygnalyL;
    // Only the "#n" form counts as an index; a bare number is looked up as a name, unlike for
    // buttons and lamps. An index out of range falls through to the names and then to the error.
    if (const auto n = Indeks(s); n && static_cast<std::size_t>(*n) < t.size()) return *n;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].Nazwa == s) return static_cast<int>(i);
    throw BladSkryptu("nie ma sygnału „" + s + "”");
}

void Kontekst::Mysz(int n, bool lewy, bool wdol, TKlawisze k) {
    const TDeskButton& b = st.Pulpit.Przyciski().at(static_cast<std::size_t>(n));
    const int x = TPulpit::PunktPola(b.x) - 1, y = TPulpit::PunktPola(b.y) - 1;
    const TMouseButton m = lewy ? TMouseButton::mbLeft : TMouseButton::mbRight;
    if (wdol) st.Pulpit.MouseDown(m, x, y, k);
    else st.Pulpit.MouseUp(m, x, y, k);
    // What the press or release logged is printed at once, with the current time, not at the next
    // tick. A full click takes two calls, one with wdol true and one with it false.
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
    // A line without words does nothing and is no error, so a script may have empty lines.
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
            // Lines are counted from 1, so a failure in skrypt[4] is reported as 5. What the
            // earlier lines did to the station stays done.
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
        // The file is read before any station is started, so one that cannot be read gives code 2
        // with nothing run. With an empty name the station starts, runs no command and gives 0.
        if (!plikSkryptu.empty()) skrypt = nemb::skrypt::CzytajPlik(plikSkryptu);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 2;
    }
    return Uruchom(skrypt, out, err);
}

}  // namespace nemb::stationrun
