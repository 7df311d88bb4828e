// The automatic signaller's trains: where each timetabled train stands, the
// next route it needs and the hands that set it through the automatic route
// setting (the start and the end button held together).
#include "AutoDyzurny.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <span>

#include "StationRun.h"
#include "common/TimeTexts.h"
#include "common/Tydzien.h"
#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/DaneZaleznosci.h"
#include "interlocking/Grupy.h"
#include "interlocking/Warunki.h"

namespace nemb::stationrun {

namespace {

enum class Kierunek { DoL, DoX };  // towards Wilamowice's end of the station, towards the other

// A signal that starts train routes, the way it faces and the circuits a
// train stands on when it waits in front of it.
struct TSygnalStartu {
    std::string_view nazwa;
    Kierunek kierunek;
    std::array<int, 2> dojazd;  // -1 none
};
constexpr TSygnalStartu SygnalyStartu[] = {
    {"A", Kierunek::DoL, {24, 25}}, {"B", Kierunek::DoL, {5, -1}},   {"C", Kierunek::DoL, {26, -1}},
    {"N3", Kierunek::DoL, {16, -1}}, {"M", Kierunek::DoL, {15, -1}},  {"L", Kierunek::DoL, {17, -1}},
    {"K", Kierunek::DoL, {21, -1}},  {"J6", Kierunek::DoL, {19, -1}}, {"J8", Kierunek::DoL, {13, -1}},
    {"S", Kierunek::DoL, {28, -1}},  {"R", Kierunek::DoL, {39, -1}},  {"T", Kierunek::DoX, {44, -1}},
    {"W", Kierunek::DoX, {45, -1}},  {"O", Kierunek::DoX, {28, -1}},  {"P", Kierunek::DoX, {39, -1}},
    {"D3", Kierunek::DoX, {16, -1}}, {"E", Kierunek::DoX, {15, -1}},  {"F", Kierunek::DoX, {17, -1}},
    {"G", Kierunek::DoX, {21, -1}},  {"H6", Kierunek::DoX, {19, -1}}, {"H8", Kierunek::DoX, {13, -1}},
};

// A station track: its circuit and its exit signal each way.
struct TTorStacji {
    std::string_view nazwa;
    int obwod;
    std::string_view doL;
    std::string_view doX;
    bool peron;
};
constexpr TTorStacji ToryStacji[] = {
    {"3", 16, "N3", "D3", false}, {"1a", 15, "M", "E", false}, {"2a", 17, "L", "F", false},
    {"4b", 21, "K", "G", false},  {"6", 19, "J6", "H6", false}, {"8", 13, "J8", "H8", false},
    {"1b", 28, "S", "O", true},   {"2b", 39, "R", "P", true},
};

// The circuits of the points at each end of the station, and those of the
// lines beyond the signals at its ends.
constexpr int ZwrotniceX[] = {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 14, 18, 20, 46, 23, 4, 22};
constexpr int ZwrotniceL[] = {27, 29, 30, 31, 32, 33, 34, 35, 37, 38};

bool Jest(std::span<const int> lista, int o) { return std::find(lista.begin(), lista.end(), o) != lista.end(); }

// Whether circuit o lies beyond signal s, where the route from it would run.
bool ZaSygnalem(const TSygnalStartu& s, int o) {
    const std::string_view n = s.nazwa;
    if (n == "S") return o == 41 || o == 42 || o == 44;
    if (n == "R") return o == 40 || o == 43 || o == 45;
    if (n == "T") return o == 42 || o == 41;
    if (n == "W") return o == 43 || o == 40;
    const bool naKoncuX = s.kierunek == Kierunek::DoX ? !(n == "O" || n == "P") : (n == "A" || n == "B" || n == "C");
    return Jest(naKoncuX ? std::span<const int>(ZwrotniceX) : std::span<const int>(ZwrotniceL), o);
}

const TTorStacji* TorStacji(std::string_view n) {
    for (const TTorStacji& t : ToryStacji)
        if (n == t.nazwa) return &t;
    return nullptr;
}

// Each neighbour: the entry signal its trains come to, the line a train for
// it leaves on (the end button's name without "_p").
struct TSasiad {
    std::string_view kod;
    std::string_view wjazd;
    std::string_view szlak;
    Kierunek kierunekWyjazdu;
};
constexpr TSasiad Sasiedzi[] = {
    {"tz", "C", "2z", Kierunek::DoX},
    {"tw", "A", "1w", Kierunek::DoX},
    {"wi", "W", "1l", Kierunek::DoL},
};

const TSasiad* Sasiad(std::string_view kod) {
    for (const TSasiad& s : Sasiedzi)
        if (kod == s.kod) return &s;
    return nullptr;
}

std::string BezP(std::string_view koniec) {
    return std::string(koniec.size() > 2 && koniec.ends_with("_p") ? koniec.substr(0, koniec.size() - 2) : koniec);
}

// The first route from `sygnal` of the shortest chain of routes that reaches
// `cel` (a station track or a line), passing only tracks `wolny` accepts.
template <typename Wolny>
std::optional<std::string> PierwszyKrok(const std::string& sygnal, Kierunek kier, std::string_view cel, Wolny wolny) {
    struct TWezel {
        std::string sygnal;
        std::string pierwszyKoniec;
    };
    std::vector<TWezel> fala{{sygnal, ""}};
    std::set<std::string> byly{sygnal};
    for (int glebokosc = 0; glebokosc < 4 && !fala.empty(); ++glebokosc) {
        std::vector<TWezel> nastepna;
        for (const TWezel& w : fala)
            for (const TTrasaPN& t : TrasyPN) {
                if (t.NazwaStartu != w.sygnal) continue;
                const std::string koniec = BezP(t.NazwaKonca);
                const std::string pierwszy = w.pierwszyKoniec.empty() ? std::string(t.NazwaKonca) : w.pierwszyKoniec;
                if (koniec == cel) return pierwszy;
                const TTorStacji* tor = TorStacji(koniec);
                if (!tor || !wolny(koniec)) continue;
                const std::string dalej(kier == Kierunek::DoL ? tor->doL : tor->doX);
                if (byly.insert(dalej).second) nastepna.push_back({dalej, pierwszy});
            }
        fala = std::move(nastepna);
    }
    return std::nullopt;
}

// Point positions as unit name -> plus, from a list such as "1_2-, 51+"
// (the route tables) or "1/2- 51+" (the automatic setting's table, whose
// names differ a little).
std::map<std::string, bool> Polozenia(std::string_view lista) {
    std::map<std::string, bool> w;
    std::string slowo;
    const auto dodaj = [&] {
        if (slowo.size() < 2) {
            slowo.clear();
            return;
        }
        const bool plus = slowo.back() == '+';
        std::string nazwa = slowo.substr(0, slowo.size() - 1);
        for (char& z : nazwa) z = z == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(z)));
        if (nazwa == "3_101") nazwa = "3_wk1";
        w[nazwa] = plus;
        slowo.clear();
    };
    for (char z : lista) {
        if (z == ' ' || z == ',') dodaj();
        else slowo += z;
    }
    dodaj();
    return w;
}

}  // namespace

const std::map<std::string, bool>& AutoDyzurny::ZwrotniceTrasy(const std::string& sygnal, const std::string& koniec) {
    // Worked out from the fixed tables alone, so once per route; asked
    // whenever a train waits for one.
    thread_local std::map<std::pair<std::string, std::string>, std::map<std::string, bool>> znane;
    auto it = znane.find({sygnal, koniec});
    if (it == znane.end()) it = znane.emplace(std::pair{sygnal, koniec}, WyznaczZwrotniceTrasy(sygnal, koniec)).first;
    return it->second;
}

std::map<std::string, bool> AutoDyzurny::WyznaczZwrotniceTrasy(const std::string& sygnal, const std::string& koniec) {
    // The automatic setting throws only the points of its own list; the
    // route's table row may want more (flank points, a point the list
    // leaves out). The row taken is the one that agrees with the list and
    // wants fewest others.
    const TTrasaPN* trasa = nullptr;
    for (const TTrasaPN& t : TrasyPN)
        if (t.NazwaStartu == sygnal && t.NazwaKonca == koniec) trasa = &t;
    if (!trasa) return {};
    std::map<std::string, bool> pn = Polozenia(trasa->Zwrotnice);
    std::optional<std::map<std::string, bool>> najmniej;
    for (const TWierszPrzebiegu& w : TablicaPociagowa) {
        if (w.Grupa != sygnal) continue;
        std::map<std::string, bool> inne;
        bool zgodny = true;
        for (const auto& [nazwa, plus] : Polozenia(w.Zwrotnice)) {
            const auto it = pn.find(nazwa);
            if (it == pn.end()) inne[nazwa] = plus;
            else zgodny = zgodny && it->second == plus;
        }
        if (zgodny && (!najmniej || inne.size() < najmniej->size())) najmniej = std::move(inne);
    }
    if (najmniej) pn.insert(najmniej->begin(), najmniej->end());
    return pn;
}

std::optional<std::pair<int, bool>> AutoDyzurny::ZwrotnicaPrzedPrzebiegiem(
    const std::map<std::string, bool>& zwrotnice) const {
    for (const auto& [nazwa, plus] : zwrotnice)
        for (const TJednostka& j : Jednostki)
            if (j.Nazwa == nazwa && !k_->st.USRK.Wykryta(j, plus)) return std::pair{j.Przycisk, plus};
    return std::nullopt;
}

bool AutoDyzurny::Przestawialne(const std::map<std::string, bool>& zwrotnice) const {
    const Zaleznosci& z = k_->st.USRK;
    for (const auto& [nazwa, plus] : zwrotnice)
        for (const TJednostka& j : Jednostki) {
            if (j.Nazwa != nazwa || z.Wykryta(j, plus)) continue;
            const TZwrotnicaPulpitu* r = ZwrotnicaPulpitu(j.Przycisk);
            if (r && !JednostkaDoPrzestawienia(z, *r, plus)) return false;
        }
    return true;
}

int AutoDyzurny::Brakujace(const std::map<std::string, bool>& zwrotnice) const {
    int n = 0;
    for (const auto& [nazwa, plus] : zwrotnice)
        for (const TJednostka& j : Jednostki)
            if (j.Nazwa == nazwa && !k_->st.USRK.Wykryta(j, plus)) ++n;
    return n;
}

bool AutoDyzurny::KolidujeZNastawionymi(const std::map<std::string, bool>& zwrotnice, const std::string& trasa) {
    // Routes the signaller set hold their points until their group is
    // released; a route that would throw one of them waits. Some table
    // rows want points the interlocking does not lock for them. So do the
    // routes it is laying: two trains whose routes want a point each its
    // own way would otherwise throw it over and back for ever, neither
    // route ever lying whole.
    const double teraz = k_->st.SRK1.Czas();
    std::erase_if(nastawione_, [&](const auto& n) {
        return !PrzebiegZamkniety(n.first) && DniOdDo(n.second.kiedy, teraz) > 60.0 / 86400.0;
    });
    std::erase_if(ukladane_, [&](const auto& u) { return DniOdDo(u.second.pytany, teraz) > 10.0 / 86400.0; });
    const auto przeciw = [&](const std::map<std::string, bool>& inne) {
        for (const auto& [nazwa, plus] : zwrotnice)
            if (const auto it = inne.find(nazwa); it != inne.end() && it->second != plus) return true;
        return false;
    };
    for (const auto& [grupa, n] : nastawione_)
        if (przeciw(n.zwrotnice)) return true;
    for (const auto& [inna, u] : ukladane_)
        if (inna != trasa && przeciw(u.zwrotnice)) return true;
    return false;
}

bool AutoDyzurny::WKonflikcie(const std::string& sygnal, const std::string& koniec) const {
    const Zaleznosci& z = k_->st.USRK;
    if (z.Drogi.Puste()) return false;
    for (std::size_t i = 0; i < TrasyPN.size(); ++i) {
        if (TrasyPN[i].NazwaStartu != sygnal || TrasyPN[i].NazwaKonca != koniec) continue;
        const std::vector<int> alternatywy = z.AlternatywyTrasyPN(i);
        return !alternatywy.empty() && std::all_of(alternatywy.begin(), alternatywy.end(), [&](int a) {
            const std::vector<int>& k = z.Drogi.Drogi[static_cast<std::size_t>(a)].Konflikty;
            return std::any_of(k.begin(), k.end(), [&](int b) { return z.AlternatywaWUzyciu(b); });
        });
    }
    return false;
}

AutoDyzurny::AutoDyzurny(Kontekst& k) : k_(&k) {
    // Every phrase goes out without asking first: the run's user would refuse.
    k_->st.Ustawienia.W.PotwTel = false;
}

void AutoDyzurny::Krok() {
    // A tick moves the clock a second at most (the week wraps from Sunday to
    // Monday); a longer jump either way is a loaded state or a moved clock.
    constexpr double NajdluzszyKrok = 60.0 / 86400.0;
    const double teraz = k_->st.SRK1.Czas();
    if (ostatniCzas_) {
        if (DniOdDo(*ostatniCzas_, teraz) > NajdluzszyKrok) PoWczytaniu();
    }
    ostatniCzas_ = teraz;
    KrokRak();
    KrokTelefonu();
    KrokBlokad();
    ZwolnijZawieszone();
    ZglaszajUsterki();
    ObserwujNieuzywane();
    KrokPociagow();
    Obserwuj();
}

void AutoDyzurny::Przenies(Kontekst& k) {
    k_ = &k;
    indeksRozkladu_ = {};
    obwodyPociagu_.clear();
    obecne_.clear();
}

void AutoDyzurny::Pusc() {
    if (ruch_)
        for (auto it = ruch_->przyciski.rbegin(); it != ruch_->przyciski.rend(); ++it)
            k_->Mysz(*it, ruch_->lewy, false);
    ruch_.reset();
}

void AutoDyzurny::PoWczytaniu() {
    // The hands let go, as a user's do once the load is done.
    Pusc();
    rozmowa_.reset();
    wywolania_.clear();
    proby_.clear();
    pociagi_.clear();
    miejsca_.clear();
    indeksRozkladu_ = {};
    nastawione_.clear();
    ukladane_.clear();
    porzucone_.clear();
    zawieszone_.clear();
    nieuzywane_.clear();
    zapowiedziane_.clear();
    skonczone_.clear();
    zgodyDane_.clear();
    wyslane_.clear();
    zajeteTory_.clear();
    pnZajetyOd_.reset();
    ostatniCzas_ = k_->st.SRK1.Czas();
    // The loaded settings may ask before every phrase again.
    k_->st.Ustawienia.W.PotwTel = false;
}

// ---- Hands ----

void AutoDyzurny::Wcisnij(std::vector<int> przyciski, bool lewy) {
    constexpr double Trzymanie = 1.5 / 86400.0;
    for (int p : przyciski) k_->Mysz(p, lewy, true);
    ruch_ = TRuch{std::move(przyciski), lewy, k_->st.SRK1.Czas() + Trzymanie, 0};
}

void AutoDyzurny::KrokRak() {
    if (!ruch_ || (++ruch_->ticki < 2 || PrzedWTygodniu(k_->st.SRK1.Czas(), ruch_->puscPo))) return;
    for (auto it = ruch_->przyciski.rbegin(); it != ruch_->przyciski.rend(); ++it) k_->Mysz(*it, ruch_->lewy, false);
    ruch_.reset();
}

// ---- What stands where ----

bool AutoDyzurny::ObwodWolny(int obwod) const { return k_->st.SRK1.ItWolny(obwod); }

bool AutoDyzurny::PrzebiegZamkniety(std::string_view sygnal) const {
    // The train groups by name, made once: asked for many signals per tick.
    static const std::map<std::string, std::size_t, std::less<>> grupy = [] {
        std::map<std::string, std::size_t, std::less<>> m;
        for (std::size_t g = GrupyPociagowe.size(); g-- > 0;) m[std::string(GrupyPociagowe[g].Nazwa)] = g;
        return m;
    }();
    const auto it = grupy.find(sygnal);
    if (it == grupy.end()) return false;
    const TFlagiPrzebiegow& f = k_->st.USRK.FlagiPrzebiegow;
    return f.Pociagowe[it->second].Zamkniety != 0 || f.Pociagowe[it->second].Ustawiony != 0;
}

bool AutoDyzurny::TorWolny(std::string_view tor) const {
    const TTorStacji* t = TorStacji(tor);
    if (!t || !ObwodWolny(t->obwod)) return false;
    // A track a route was set to is kept for its train a while.
    const auto it = zajeteTory_.find(tor);
    return it == zajeteTory_.end() || DniOdDo(it->second, k_->st.SRK1.Czas()) > ZajecieToru;
}

const TRJItem* AutoDyzurny::Pozycja(const std::string& numer) const {
    // Indexed once per timetable: a load may have built the rows anew.
    const std::vector<TRJItem>& rozklad = k_->st.PozycjeRozkladu;
    if (indeksRozkladu_.dane != rozklad.data() || indeksRozkladu_.rozmiar != rozklad.size()) {
        indeksRozkladu_ = {rozklad.data(), rozklad.size(), {}};
        for (const TRJItem& r : rozklad) indeksRozkladu_.wiersze.emplace(r.Numer, &r);
    }
    const auto it = indeksRozkladu_.wiersze.find(numer);
    return it == indeksRozkladu_.wiersze.end() ? nullptr : it->second;
}

double AutoDyzurny::DoOdjazdu(const TRJItem& r) const {
    const auto odj = CzytajCzasKlucza(r.Odjazd);
    if (!odj || !odj->Godzina) return 0.0;
    const double teraz = k_->st.SRK1.Czas();
    double roznica = *odj->Godzina - (teraz - std::floor(teraz));
    if (roznica > 0.5) roznica -= 1.0;
    if (roznica < -0.5) roznica += 1.0;
    return roznica;
}

bool AutoDyzurny::CzekaNaCzas(const TTrain& p, double dluzejNiz) const {
    if (p.Odjazd < 0.0f || p.CzekajNa == "none") return false;
    const double teraz = k_->st.SRK1.Czas();
    double doOdjazdu = p.Odjazd - (teraz - std::floor(teraz));
    if (doOdjazdu < -0.75) doOdjazdu += 1.0;
    else if (doOdjazdu > 0.25) doOdjazdu -= 1.0;
    return doOdjazdu > dluzejNiz;
}

void AutoDyzurny::KrokPociagow() {
    const TSRK& c = k_->st.SRK1;
    // A route the automatic setting could not set holds it busy: cancel it.
    if (k_->st.USRK.ZajetoscPN == 0) {
        pnZajetyOd_.reset();
    } else if (!pnZajetyOd_) {
        pnZajetyOd_ = c.Czas();
    } else if (DniOdDo(*pnZajetyOd_, c.Czas()) > 60.0 / 86400.0 && RekaWolna()) {
        Wcisnij({k_->Przycisk("pn_pk")});
        pnZajetyOd_.reset();
        return;
    }
    for (std::size_t n = 0; n < c.Pociagi.size(); ++n) {
        const TRJItem* r = Pozycja(c.Pociagi[n].Numer);
        // A train taken off the layout ends this pass: the table has moved.
        if (r && ProwadzPociag(n, *r)) break;
    }
}

bool AutoDyzurny::ProwadzPociag(std::size_t n, const TRJItem& r) {
    TSRK& c = k_->st.SRK1;
    const TTrain& p = c.Pociagi[n];
    // Every circuit the train stands on, each once and in order; found when
    // first asked.
    bool obwodyZnane = false;
    const auto obwodyPociagu = [&]() -> const std::vector<int>& {
        if (!obwodyZnane) {
            obwodyPociagu_.clear();
            for (const TAxle& os : p.Osie) obwodyPociagu_.push_back(c.ObwodOsi(os));
            std::sort(obwodyPociagu_.begin(), obwodyPociagu_.end());
            obwodyPociagu_.erase(std::unique(obwodyPociagu_.begin(), obwodyPociagu_.end()), obwodyPociagu_.end());
            obwodyZnane = true;
        }
        return obwodyPociagu_;
    };
    const auto stoiNa = [&](int o) {
        const std::vector<int>& obwody = obwodyPociagu();
        return std::binary_search(obwody.begin(), obwody.end(), o);
    };
    // A train in from line L is announced to the crossing keeper once it
    // comes up to W or T, whether it stops there or the automatic setting
    // has cleared the signal for it already: the keeper must see it pass,
    // or the line's end block is never given behind it.
    const auto znany = pociagi_.find(p.Numer);
    if (znany == pociagi_.end() || !znany->second.Dotarl) {
        for (const TSygnalStartu& s : SygnalyStartu) {
            const std::string_view nazwa = s.nazwa;
            if (nazwa != "W" && nazwa != "T") continue;
            const bool naDojezdzie = stoiNa(s.dojazd[0]);
            if (naDojezdzie && zapowiedziane_.insert("wjazd:" + p.Numer).second)
                Zadzwon(LiniaSKP, {{Wjedzie, p.Numer, nazwa == "W" ? "2" : "1"}});
        }
    }
    if (std::abs(p.Predkosc) > 0.5f) return false;  // the signaller acts for trains that wait

    // Track 22 is reached by shunting only: a train for it comes to a track
    // off the platforms first.
    const bool doToru22 = r.Tor == "22";
    const TTorStacji* planowany = TorStacji(doToru22 ? "8" : r.Tor);
    const TSasiad* skad = Sasiad(r.KodSkad);
    const TSasiad* dokad = Sasiad(r.KodDokad);

    // Where it goes next and which way it runs to get there: to its track
    // at the station, and once it has stood there on towards its line.
    bool& dotarl = pociagi_[p.Numer].Dotarl;
    if (planowany && stoiNa(planowany->obwod)) dotarl = true;
    // A train that starts here, renumbered at whichever track it came to,
    // leaves from where it stands.
    const auto naTorze = [&](bool peronTez) {
        return std::any_of(std::begin(ToryStacji), std::end(ToryStacji), [&](const TTorStacji& t) {
            return (peronTez || !t.peron) && stoiNa(t.obwod);
        });
    };
    if (r.Poczatek && naTorze(true)) dotarl = true;
    // A train for a track off the platforms may have been given another.
    if (planowany && !planowany->peron && naTorze(false)) dotarl = true;
    std::string cel;
    Kierunek kier;
    if (dotarl && ((!dokad && std::string_view(r.KodDokad) == "tm" && !r.Koniec &&
                    (r.Postoj.empty() || DoOdjazdu(r) <= 0.0)) ||
                   doToru22)) {
        // On into the factory siding or onto track 22 is shunting work,
        // which is not done here: the train is taken off the layout as if
        // it had gone there.
        pociagi_[p.Numer].DoBocznicy = true;
        c.UsunPociag(static_cast<int>(n));
        return true;
    }
    if (dotarl) {
        if (r.Koniec || !dokad) return false;  // it ends here: renumbered, or shunted on
        // A train with a stop leaves at its time; the driver keeps it, too.
        if (!r.Postoj.empty() && DoOdjazdu(r) > 2.0 / 1440.0) return false;
        cel = dokad->szlak;
        kier = dokad->kierunekWyjazdu;
    } else if (planowany) {
        cel = planowany->nazwa;
        if (r.Poczatek && dokad)
            kier = dokad->kierunekWyjazdu;
        else if (skad)
            kier = skad->kod == "wi" ? Kierunek::DoX : Kierunek::DoL;
        else
            return false;
    } else {
        return false;  // a track the routes do not reach (the siding, track 22)
    }

    // The signal it waits at.
    const TSygnalStartu* przed = nullptr;
    for (const TSygnalStartu& s : SygnalyStartu) {
        if (s.kierunek != kier) continue;
        for (int d : s.dojazd)
            if (d >= 0 && stoiNa(d)) przed = &s;
        if (przed) break;
    }
    if (!przed || PrzebiegZamkniety(przed->nazwa)) return false;
    // A train that overhangs its signal stands on points the route would
    // throw: it waits until a signaller comes by hand.
    for (int o : obwodyPociagu())
        if (o >= 0 && ZaSygnalem(*przed, o)) return false;

    const std::string sygnal(przed->nazwa);
    // A driver who waits at this signal for his time goes no sooner: his
    // route waits as well, rather than hold the routes it meets meanwhile.
    if ((',' + p.CzekajNa + ',').find(',' + sygnal + ',') != std::string::npos && CzekaNaCzas(p, 2.0 / 1440.0))
        return false;
    const auto przejezdny = [&](std::string_view t) { return TorWolny(t); };
    // The crossing keeper's barriers must be down for the routes in from line L.
    if (sygnal == "W" || sygnal == "T") {
        if (zapowiedziane_.insert("wjazd:" + p.Numer).second)
            Zadzwon(LiniaSKP, {{Wjedzie, p.Numer, sygnal == "W" ? "2" : "1"}});
        if (!k_->st.USRK.RogatkiZamkniete) return false;
    }

    auto krok = PierwszyKrok(sygnal, kier, cel, przejezdny);
    if (krok && TorStacji(cel) && !przejezdny(cel)) krok.reset();
    if (!krok && TorStacji(cel) && !TorStacji(cel)->peron) {
        // Its own track is taken: any free track off the platforms will do.
        for (const TTorStacji& t : ToryStacji) {
            if (t.peron || !przejezdny(t.nazwa)) continue;
            krok = PierwszyKrok(sygnal, kier, t.nazwa, przejezdny);
            if (krok) break;
        }
    }
    if (!krok) return false;
    // Onto a line only once the line is ready for it.
    const TTorStacji* koniecToru = TorStacji(BezP(*krok));
    if (!koniecToru && !SzlakGotowy(BezP(*krok), p.Numer)) return false;
    if (NastawPrzebieg(sygnal, *krok, p) && BezP(*krok) == "2z" && zapowiedziane_.insert("2z:" + p.Numer).second)
        Zadzwon(LiniaTZ, {{Odjechal, p.Numer, ""}});
    return false;
}

bool AutoDyzurny::NastawPrzebieg(const std::string& sygnal, const std::string& koniec, const TTrain& pociag) {
    // A route being laid that comes no nearer this long (a point it needs
    // does not come over) is given up, and laid again no sooner than that.
    constexpr double PostojUkladanej = 60.0 / 86400.0, OdstepPorzuconej = 300.0 / 86400.0;
    const std::string trasa = sygnal + ">" + koniec;
    const double teraz = k_->st.SRK1.Czas();
    if (const auto u = ukladane_.find(trasa); u != ukladane_.end()) u->second.pytany = teraz;
    if (!RekaWolna() || k_->st.USRK.ZajetoscPN != 0 || k_->st.USRK.TrybPN != 1) return false;
    const std::map<std::string, bool> zwrotnice = ZwrotniceTrasy(sygnal, koniec);
    // A route that waits is not being laid: its points are let go to the others meanwhile.
    const auto czeka = [&] {
        ukladane_.erase(trasa);
        return false;
    };
    // A route that meets one in use is not laid, nor asked for: its points
    // would be thrown for nothing, and the automatic setting would stand
    // busy with it. One that nobody uses is released meanwhile.
    if (KolidujeZNastawionymi(zwrotnice, trasa) || WKonflikcie(sygnal, koniec)) {
        ZwolnijWDrodze(sygnal, koniec, zwrotnice, pociag);
        return czeka();
    }
    if (const auto z = ZwrotnicaPrzedPrzebiegiem(zwrotnice)) {
        const int brakuje = Brakujace(zwrotnice);
        auto u = ukladane_.find(trasa);
        if (u == ukladane_.end()) {
            // Laid only when every point it still needs may go over now:
            // one held would leave the others thrown for nothing, and in the
            // way of the routes that could be set meanwhile. One given up
            // lets the others have its points a while.
            if (const auto p = porzucone_.find(trasa); p != porzucone_.end()) {
                if (DniOdDo(p->second, teraz) < OdstepPorzuconej) return false;
                porzucone_.erase(p);
            }
            if (!Przestawialne(zwrotnice)) {
                ZwolnijWDrodze(sygnal, koniec, zwrotnice, pociag);
                return false;
            }
            u = ukladane_.emplace(trasa, TUkladany{zwrotnice, teraz, teraz, brakuje}).first;
        } else if (brakuje < u->second.brakuje) {
            u->second.postep = teraz;
            u->second.brakuje = brakuje;
        } else if (DniOdDo(u->second.postep, teraz) > PostojUkladanej) {
            ukladane_.erase(u);
            porzucone_[trasa] = teraz;
            return false;
        }
        // The point button pressed for plus, pulled for minus.
        if (Proba("zw" + std::to_string(z->first), 10.0 / 86400.0)) Wcisnij({z->first}, z->second);
        return false;
    }
    if (!Proba(sygnal + ">" + koniec, 60.0 / 86400.0)) return false;
    ukladane_.erase(trasa);
    Wcisnij({k_->Przycisk(sygnal), k_->Przycisk(koniec)});
    if (TorStacji(BezP(koniec))) zajeteTory_[BezP(koniec)] = k_->st.SRK1.Czas();
    nastawione_[sygnal] = {zwrotnice, k_->st.SRK1.Czas()};
    ++przebiegi_;
    return true;
}

// ---- The report's record ----

void AutoDyzurny::Obserwuj() {
    const double teraz = k_->st.SRK1.Czas();
    const TSRK& c = k_->st.SRK1;
    // The timetabled numbers in the area, sorted to be looked up.
    std::vector<std::string_view>& sa = obecne_;
    sa.clear();
    const auto jest = [&](std::string_view numer) { return std::binary_search(sa.begin(), sa.end(), numer); };
    for (const TTrain& p : c.Pociagi) {
        const TRJItem* r = Pozycja(p.Numer);
        if (!r) continue;
        sa.push_back(p.Numer);
        TPociag& z = pociagi_[p.Numer];
        if (z.Numer.empty()) {
            z.Numer = p.Numer;
            z.Wjazd = teraz;
            z.Manewrowy = !TorStacji(r->Tor) || std::string_view(r->KodSkad) == "tm" ||
                          std::string_view(r->KodDokad) == "tm";
        }
        const std::pair<int, int> gdzie{p.Osie.front().Rodzaj, p.Osie.front().Element};
        auto& m = miejsca_[p.Numer];
        // Standing at its track until the timetable's departure (its stop,
        // or its driver's time at the exit signal) is not a wait, nor is a
        // train that ends here standing there to be renumbered.
        const bool doOdjazdu =
            z.Dotarl && (r->Koniec || (!r->Postoj.empty() && DoOdjazdu(*r) > 0.0) || CzekaNaCzas(p));
        if (m.first != gdzie || std::abs(p.Predkosc) > 0.5f || doOdjazdu) m = {gdzie, teraz};
        if (const double postoj = DniOdDo(m.second, teraz); postoj > z.Postoj) {
            z.Postoj = postoj;
            z.PostojOd = m.second;
            z.PostojDoWyjazdu = z.Dotarl;
            z.Gdzie = std::to_string(gdzie.first) + "/" + std::to_string(gdzie.second);
        }
    }
    std::sort(sa.begin(), sa.end());
    // A run that has left goes to the record; the number may come again
    // another day, and then everything about it starts afresh.
    for (auto it = pociagi_.begin(); it != pociagi_.end();) {
        if (jest(it->first)) {
            ++it;
            continue;
        }
        const std::string numer = it->first;
        TPociag z = std::move(it->second);
        it = pociagi_.erase(it);
        z.Wyjazd = teraz;
        const TRJItem* r = Pozycja(numer);
        const TParamPoc* par = nullptr;
        for (const TParamPoc& q : k_->st.ParametryPociagow)
            if (q.Numer == numer) par = &q;
        z.Przemianowany = r && r->Koniec && par && par->ZmieniaNumer && jest(par->NumerPowiazany);
        przejazdy_.push_back(std::move(z));
        Zapomnij(numer);
    }
}

void AutoDyzurny::Zapomnij(const std::string& numer) {
    const auto oNim = [&](const std::string& klucz) {
        return klucz.size() > numer.size() && klucz.ends_with(numer) &&
               !std::isdigit(static_cast<unsigned char>(klucz[klucz.size() - numer.size() - 1]));
    };
    std::erase_if(zapowiedziane_, oNim);
    std::erase_if(skonczone_, [&](const auto& k) { return oNim(k.first); });
    std::erase_if(proby_, [&](const auto& k) { return oNim(k.first); });
    miejsca_.erase(numer);
}

std::vector<AutoDyzurny::TPociag> AutoDyzurny::Pociagi() const {
    std::vector<TPociag> w = przejazdy_;
    for (const auto& [numer, z] : pociagi_) w.push_back(z);
    return w;
}

}  // namespace nemb::stationrun
