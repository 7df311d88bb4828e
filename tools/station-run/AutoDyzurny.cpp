// The automatic signaller's trains: where each timetabled train stands, the
// next route it needs and the hands that set it through the automatic route
// setting (the start and the end button held together).
#include "AutoDyzurny.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "StationRun.h"
#include "common/TimeTexts.h"
#include "interlocking/DaneZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

enum class Kierunek { DoL, DoX };  // towards Wilamowice's end of the station, towards the other

// A signal that starts train routes, the way it faces and the circuits a
// train stands on when it waits in front of it.
struct TSygnalStartu {
    const char* nazwa;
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
    const char* nazwa;
    int obwod;
    const char* doL;
    const char* doX;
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
    const char* kod;
    const char* wjazd;
    const char* szlak;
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

// Whether a route runs over one of slip 23's minus branches, where trains
// come off (an open fault of the layout): such routes are not used.
bool PrzezSkrzyzowanie23(const TTrasaPN& t) {
    return t.Zwrotnice.find("23cd-") != std::string_view::npos || t.Zwrotnice.find("23ab/24-") != std::string_view::npos;
}

// The first route from `sygnal` of the shortest chain of routes that reaches
// `cel` (a station track or a line), passing only tracks `wolny` accepts.
template <typename Wolny>
std::optional<std::string> PierwszyKrok(const std::string& sygnal, Kierunek kier, const std::string& cel, Wolny wolny) {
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
                if (t.NazwaStartu != w.sygnal || PrzezSkrzyzowanie23(t)) continue;
                const std::string koniec = BezP(t.NazwaKonca);
                const std::string pierwszy = w.pierwszyKoniec.empty() ? std::string(t.NazwaKonca) : w.pierwszyKoniec;
                if (koniec == cel) return pierwszy;
                const TTorStacji* tor = TorStacji(koniec);
                if (!tor || !wolny(koniec)) continue;
                const std::string dalej = kier == Kierunek::DoL ? tor->doL : tor->doX;
                if (byly.insert(dalej).second) nastepna.push_back({dalej, pierwszy});
            }
        fala = std::move(nastepna);
    }
    return std::nullopt;
}

}  // namespace

AutoDyzurny::AutoDyzurny(Kontekst& k) : k_(k) {
    // Every phrase goes out without asking first: the run's user would refuse.
    k_.st.Ustawienia.W.PotwTel = false;
}

void AutoDyzurny::Krok() {
    KrokRak();
    KrokTelefonu();
    KrokBlokad();
    KrokPociagow();
    Obserwuj();
}

// ---- Hands ----

void AutoDyzurny::Wcisnij(std::vector<int> przyciski, bool lewy, std::uint32_t ms) {
    for (int p : przyciski) k_.Mysz(p, lewy, true);
    ruch_ = TRuch{std::move(przyciski), lewy, k_.Czas() + ms};
}

void AutoDyzurny::KrokRak() {
    if (!ruch_ || k_.Czas() < ruch_->puscPo) return;
    for (auto it = ruch_->przyciski.rbegin(); it != ruch_->przyciski.rend(); ++it) k_.Mysz(*it, ruch_->lewy, false);
    ruch_.reset();
}

// ---- What stands where ----

bool AutoDyzurny::ObwodWolny(int obwod) const { return k_.st.SRK1.ItWolny(obwod); }

bool AutoDyzurny::PrzebiegZamkniety(const std::string& sygnal) const {
    const TFlagiPrzebiegow& f = k_.st.USRK.FlagiPrzebiegow;
    for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
        if (GrupyPociagowe[g].Nazwa == sygnal) return f.Pociagowe[g].Zamkniety != 0 || f.Pociagowe[g].Ustawiony != 0;
    return false;
}

bool AutoDyzurny::TorWolny(const std::string& tor) const {
    const TTorStacji* t = TorStacji(tor);
    return t && ObwodWolny(t->obwod);
}

const TRJItem* AutoDyzurny::Pozycja(const std::string& numer) const {
    for (const TRJItem& r : k_.st.PozycjeRozkladu)
        if (r.Numer == numer) return &r;
    return nullptr;
}

double AutoDyzurny::DoOdjazdu(const TRJItem& r) const {
    const auto odj = CzytajCzasKlucza(r.Odjazd);
    if (!odj || !odj->Godzina) return 0.0;
    const double teraz = k_.st.SRK1.Czas();
    double roznica = *odj->Godzina - (teraz - std::floor(teraz));
    if (roznica > 0.5) roznica -= 1.0;
    if (roznica < -0.5) roznica += 1.0;
    return roznica;
}

void AutoDyzurny::KrokPociagow() {
    const TSRK& c = k_.st.SRK1;
    // A route the automatic setting could not set holds it busy: cancel it.
    if (k_.st.USRK.ZajetoscPN == 0) {
        pnZajetyOd_.reset();
    } else if (!pnZajetyOd_) {
        pnZajetyOd_ = c.Czas();
    } else if (c.Czas() - *pnZajetyOd_ > 60.0 / 86400.0 && RekaWolna()) {
        Wcisnij({k_.Przycisk("pn_pk")});
        pnZajetyOd_.reset();
        return;
    }
    for (std::size_t n = 0; n < c.Pociagi.size(); ++n) {
        if (const TRJItem* r = Pozycja(c.Pociagi[n].Numer)) ProwadzPociag(n, *r);
    }
}

void AutoDyzurny::ProwadzPociag(std::size_t n, const TRJItem& r) {
    const TSRK& c = k_.st.SRK1;
    const TTrain& p = c.Pociagi[n];
    if (std::abs(p.Predkosc) > 0.5f) return;  // the signaller acts for trains that wait

    const TTorStacji* planowany = TorStacji(r.Tor);
    const TSasiad* skad = Sasiad(r.KodSkad);
    const TSasiad* dokad = Sasiad(r.KodDokad);

    // Every circuit the train stands on.
    std::set<int> obwody;
    for (const TAxle& os : p.Osie) obwody.insert(c.ObwodOsi(os));

    // Where it goes next and which way it runs to get there: to its track
    // at the station, and once it has stood there on towards its line.
    bool& dotarl = pociagi_[p.Numer].Dotarl;
    if (planowany && obwody.count(planowany->obwod)) dotarl = true;
    std::string cel;
    Kierunek kier;
    if (dotarl) {
        if (r.Koniec || !dokad) return;  // it ends here: renumbered, or shunted on by hand
        // A train with a stop leaves at its time; the driver keeps it, too.
        if (!r.Postoj.empty() && DoOdjazdu(r) > 2.0 / 1440.0) return;
        cel = dokad->szlak;
        kier = dokad->kierunekWyjazdu;
    } else if (planowany) {
        cel = planowany->nazwa;
        if (r.Poczatek && dokad)
            kier = dokad->kierunekWyjazdu;
        else if (skad)
            kier = std::string_view(skad->kod) == "wi" ? Kierunek::DoX : Kierunek::DoL;
        else
            return;
    } else {
        return;  // a track the routes do not reach (the siding, track 22)
    }

    // The signal it waits at.
    const TSygnalStartu* przed = nullptr;
    for (const TSygnalStartu& s : SygnalyStartu) {
        if (s.kierunek != kier) continue;
        for (int d : s.dojazd)
            if (d >= 0 && obwody.count(d)) przed = &s;
        if (przed) break;
    }
    if (!przed || PrzebiegZamkniety(przed->nazwa)) return;
    // A train that overhangs its signal stands on points the route would
    // throw: it waits until a signaller comes by hand.
    for (int o : obwody)
        if (o >= 0 && ZaSygnalem(*przed, o)) return;

    const std::string sygnal = przed->nazwa;
    // Track 3 is left alone: the only way from it to Wilamowice runs over
    // slip 23's minus branch.
    const auto przejezdny = [&](const std::string& t) { return TorWolny(t) && t != "3"; };
    // The crossing keeper's barriers must be down for the routes in from line L.
    if (sygnal == "W" || sygnal == "T") {
        if (zapowiedziane_.insert("wjazd:" + p.Numer).second)
            Zadzwon(LiniaSKP, {{Wjedzie, p.Numer, sygnal == "W" ? "2" : "1"}});
        if (!k_.st.USRK.RogatkiZamkniete) return;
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
    if (!krok) return;
    // Onto a line only once the line is ready for it.
    const TTorStacji* koniecToru = TorStacji(BezP(*krok));
    if (!koniecToru && !SzlakGotowy(BezP(*krok), p.Numer)) return;
    if (NastawPrzebieg(sygnal, *krok) && BezP(*krok) == "2z" && zapowiedziane_.insert("2z:" + p.Numer).second)
        Zadzwon(LiniaTZ, {{Odjechal, p.Numer, ""}});
}

bool AutoDyzurny::NastawPrzebieg(const std::string& sygnal, const std::string& koniec) {
    if (!RekaWolna() || k_.st.USRK.ZajetoscPN != 0 || k_.st.USRK.TrybPN != 1) return false;
    if (!Proba(sygnal + ">" + koniec, 60.0 / 86400.0)) return false;
    Wcisnij({k_.Przycisk(sygnal), k_.Przycisk(koniec)});
    ++przebiegi_;
    return true;
}

// ---- The report's record ----

void AutoDyzurny::Obserwuj() {
    const double teraz = k_.st.SRK1.Czas();
    const TSRK& c = k_.st.SRK1;
    std::set<std::string> sa;
    for (const TTrain& p : c.Pociagi) {
        const TRJItem* r = Pozycja(p.Numer);
        if (!r) continue;
        sa.insert(p.Numer);
        TPociag& z = pociagi_[p.Numer];
        if (z.Numer.empty()) {
            z.Numer = p.Numer;
            z.Wjazd = teraz;
            z.Manewrowy = !TorStacji(r->Tor) || std::string_view(r->KodSkad) == "tm" ||
                          std::string_view(r->KodDokad) == "tm";
        }
        std::string gdzie = std::to_string(p.Osie.front().Rodzaj) + "/" + std::to_string(p.Osie.front().Element);
        auto& m = miejsca_[p.Numer];
        if (m.first != gdzie || std::abs(p.Predkosc) > 0.5f) m = {gdzie, teraz};
        if (teraz - m.second > z.Postoj) {
            z.Postoj = teraz - m.second;
            z.Gdzie = gdzie;
        }
    }
    for (auto& [numer, z] : pociagi_)
        if (z.Wyjazd < 0 && !sa.count(numer)) {
            z.Wyjazd = teraz;
            const TRJItem* r = Pozycja(numer);
            const TParamPoc* par = nullptr;
            for (const TParamPoc& q : k_.st.ParametryPociagow)
                if (q.Numer == numer) par = &q;
            z.Przemianowany = r && r->Koniec && par && par->ZmieniaNumer && sa.count(par->NumerPowiazany);
            miejsca_.erase(numer);
        }
}

}  // namespace nemb::stationrun
