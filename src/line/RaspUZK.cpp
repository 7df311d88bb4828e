// The terminal's intake of a crossing's status report: the state flags,
// the per-element fault flags, the event lines and the alarms.
#include "line/HostRASP.h"

namespace nemb {

namespace {

// Which elements of a crossing's list (its first `n` entries) the report's
// list names among its first four entries. An empty entry names nothing.
template <std::size_t N>
std::array<bool, N> Wymienione(const std::string& raport, const std::vector<std::string>& lista) {
    std::array<bool, N> w{};
    if (raport.empty()) return w;
    const std::vector<std::string> r = WpisyRASP(raport, 0);
    for (std::size_t i = 0; i < r.size() && i < 4; ++i) {
        if (r[i].empty()) continue;
        for (std::size_t e = 0; e < N && e < lista.size(); ++e)
            if (lista[e] == r[i]) w[e] = true;
    }
    return w;
}

// A flag's lines: the first when it rises, the second (if any) when it falls.
struct TZmiana {
    bool przed, po;
    bool Narasta() const { return !przed && po; }
    bool Opada() const { return przed && !po; }
};

constexpr const char* NazwyCzujnikow[8] = {"C1", "C2", "C3", "C4", "C11", "C12", "C13", "C14"};
// The sensors whose fault is of category I: the outer ones of each track.
constexpr bool CzujnikKatI[8] = {true, false, false, true, true, false, false, true};
constexpr const char* ObwodySD[4] = {"S1 i S2 komora A", "S1 i S2 komora B", "S3 i S4 komora A", "S3 i S4 komora B"};

}  // namespace

void HostRASP::alarmI(TPrzejazdRASP& p, bool ust1) {
    if (!ust1) return;
    if (p.tAlarmI == 0) p.tAlarmI = CzasAlarmu;
    if (p.tAlarmII > 0) Uslugi.ZatrzymajDzwiek(Stan.DzwUsterkaII);
    Uslugi.GrajDzwiek(Stan.DzwUsterkaI);
}

void HostRASP::alarmII(TPrzejazdRASP& p, bool ust2) {
    if (!ust2) return;
    if (p.tAlarmII == 0) p.tAlarmII = CzasAlarmu;
    if (p.tAlarmI == 0) Uslugi.GrajDzwiek(Stan.DzwUsterkaII);
}

void HostRASP::RASPStanZRaportu(int k, const TRaportUZK& r) {
    RASPStanUZK(k, r.os, r.zamyk, r.otwier, r.zmk, r.ust1, r.ust2, r.ustsys, r.ustsda, r.ustsdb, r.ustrg, r.ustct,
                r.usttopb, r.usttopp, r.it[0][0], r.it[0][1], r.it[0][2], r.it[1][0], r.it[1][1], r.it[1][2]);
}

void HostRASP::RASPStanUZK(int k, bool os, bool, bool, bool, bool ust1, bool ust2, bool ustsys,
                           const std::string& ustsda, const std::string& ustsdb, const std::string& ustrg,
                           const std::string& ustct, const std::string& usttopb, const std::string& usttopp,
                           bool it11, bool it12, bool it13, bool it21, bool it22, bool it23) {
    if (k < 1 || k > LiczbaPrzejazdowRASP) return;
    TPrzejazdRASP& p = Stan.Przejazdy[static_cast<std::size_t>(k - 1)];

    // 1. Zones (occupied = the count is not 0).
    p.Strefa1 = {!it11, !it12, !it13};
    p.Strefa2 = {!it21, !it22, !it23};

    // 2. The warning; its end puts out "WYZEROWANIE" unless a diagnosis is due.
    const TZmiana zOs{p.Ostrzeganie, os}, zUst1{p.UsterkaI, ust1}, zUst2{p.UsterkaII, ust2};
    p.Ostrzeganie = os;
    if (zOs.Opada() && p.tDiagnostyka == 0) p.Wyzerowanie = false;

    // 3. The fault fields.
    const TZmiana zSys{p.AwariaSys, ustsys};
    p.AwariaSys = ustsys;
    p.AwariaSygn = !(ustsda + ustsdb).empty();
    p.AwariaNap = !ustrg.empty();
    p.AwariaCz = !ustct.empty();
    p.UsterkaI = ust1;
    p.UsterkaII = ust2;

    // 4. Repaint, unless another crossing's report changed nothing it shows.
    if (k == Stan.Wybrany || zOs.przed != os || zUst1.przed != ust1 || zUst2.przed != ust2) Stan.Odswiez = true;

    // 5. The elements' fault flags, rebuilt from the report.
    std::vector<std::string> czujniki = WpisyRASP(p.Czujniki1 + "," + p.Czujniki2, 8);
    const auto staryCz = p.UstCz;
    p.UstCz = Wymienione<8>(ustct, czujniki);

    const std::vector<std::string> sygn = WpisyRASP(p.SygnD, 4);
    const auto staryGrupy = p.UstSD;
    const auto a = Wymienione<4>(ustsda, sygn), b = Wymienione<4>(ustsdb, sygn);
    p.UstSD = {a[0] || a[1], b[0] || b[1], a[2] || a[3], b[2] || b[3]};

    const auto staryNap = p.UstNap;
    p.UstNap = Wymienione<4>(ustrg, WpisyRASP(p.Rogatki, 4));

    const std::vector<std::string> tarcze = {"1", "2", "3", "4"};
    const auto staryToP = p.UstToP;
    const auto biale = Wymienione<4>(usttopb, tarcze), pomar = Wymienione<4>(usttopp, tarcze);
    for (std::size_t e = 0; e < 4; ++e) p.UstToP[e] = {biale[e], pomar[e]};

    // The event lines, in their order, with the alarms they start.
    auto z = [&](const std::string& t) { RASPDopisz(k, t, 'Z'); };
    if (zOs.Narasta()) z("OSTRZEGANIE");
    if (zOs.Opada()) z("OCZEKIWANIE");
    if (zUst1.Narasta()) {
        z("USTERKA kat. I");
        alarmI(p, ust1);
    }
    if (zUst2.Narasta()) {
        z("USTERKA kat. II");
        alarmII(p, ust2);
    }
    if (zSys.Narasta()) z("AWARIA SYSTEMU");
    if (zSys.Opada()) z("Zanik awarii systemu");
    for (std::size_t e = 0; e < 8; ++e)
        if (!staryCz[e] && p.UstCz[e]) {
            z(std::string("Awaria czujnika ") + NazwyCzujnikow[e]);
            if (CzujnikKatI[e])
                alarmI(p, ust1);
            else
                alarmII(p, ust2);
        }
    for (std::size_t e = 0; e < 8; ++e)
        if (staryCz[e] && !p.UstCz[e]) z(std::string("Zanik awarii czujnika ") + NazwyCzujnikow[e]);
    for (std::size_t e = 0; e < 4; ++e)
        if (!staryGrupy[e] && p.UstSD[e]) {
            z(std::string("Usterka w obwodzie świateł sygn. ") + ObwodySD[e]);
            alarmI(p, ust1);
        }
    for (std::size_t e = 0; e < 4; ++e)
        if (staryGrupy[e] && !p.UstSD[e]) z(std::string("Zanik usterki w obwodzie świateł sygn. ") + ObwodySD[e]);
    for (std::size_t e = 0; e < 4; ++e)
        if (!staryNap[e] && p.UstNap[e]) {
            z("Awaria napędu N" + std::to_string(e + 1));
            alarmI(p, ust1);
            alarmII(p, ust2);
        }
    for (std::size_t e = 0; e < 4; ++e)
        if (staryNap[e] && !p.UstNap[e]) z("Zanik awarii napędu N" + std::to_string(e + 1));
    for (bool TTarczaRASP::*lampa : {&TTarczaRASP::Biala, &TTarczaRASP::Pomar}) {
        const std::string kolor = lampa == &TTarczaRASP::Biala ? "białych" : "pomarańczowych";
        for (std::size_t e = 0; e < 4; ++e)
            if (!(staryToP[e].*lampa) && p.UstToP[e].*lampa) {
                z("Usterka w obwodzie świateł tarcz " + kolor + " TOP" + std::to_string(e + 1));
                alarmII(p, ust2);
            }
    }
    for (bool TTarczaRASP::*lampa : {&TTarczaRASP::Biala, &TTarczaRASP::Pomar}) {
        const std::string kolor = lampa == &TTarczaRASP::Biala ? "białych" : "pomarańczowych";
        for (std::size_t e = 0; e < 4; ++e)
            if (staryToP[e].*lampa && !(p.UstToP[e].*lampa))
                z("Zanik usterki w obwodzie świateł tarcz " + kolor + " TOP" + std::to_string(e + 1));
    }
    if (zUst1.Opada()) z("Zanik usterki kat. I");
    if (zUst2.Opada()) z("Zanik usterki kat. II");
}

}  // namespace nemb
