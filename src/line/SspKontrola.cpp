// The crossing's self-check: sensor fault categories every step, the field
// check once per second of simulated time, the two fault categories, and
// the status report whenever its key changes.
#include <algorithm>

#include "line/Ssp.h"

namespace nemb {

namespace {

// Time between two checks, counted in pieces of at most PlasterKontroli ms
// per step, so that a long step never runs two checks in a row.
constexpr std::int32_t OkresKontroli = 1000;
constexpr int PlasterKontroli = 400;

void Dopisz(std::string& lista, const std::string& wpis) {
    if (!lista.empty()) lista += ',';
    lista += wpis;
    if (lista.size() > TSSP::DlugoscListy) lista.resize(TSSP::DlugoscListy);
}

void DopiszRaz(std::string& lista, int n) {
    const std::string w = std::to_string(n);
    if (("," + lista + ",").find("," + w + ",") == std::string::npos) Dopisz(lista, w);
}

}  // namespace

void TSSP::krokKontroli(int dt) {
    kategorieCzujnikow();
    const int d = std::min(dt, PlasterKontroli);
    lnKontrola = lnKontrola < 0 ? std::max(1, OkresKontroli - d) : std::max(0, lnKontrola - d);
    if (lnKontrola == 0) {
        Kontrola();
        lnKontrola = OkresKontroli;
    }
    Ust1 = UsterkaCtI || UsterkaRgI || UsterkaSD || UstSys;
    Ust2 = UsterkaCtII || UsterkaRgII || UsterkaToP;
    // A mismatch must last the whole grace time before a check registers it.
    karencja_ = niezgodnosc_ ? std::max(0, karencja_ - d) : Karencja;
    Raportuj();
}

void TSSP::kategorieCzujnikow() {
    const std::array<int, 2> zewn = LiczyOsie() ? std::array<int, 2>{0, 3} : std::array<int, 2>{0, 2};
    UsterkaCtI = UsterkaCtII = false;
    for (const TSSPTor& t : Tory)
        for (int p = 0; p < 4; ++p) {
            if (!t.UsterkaCz[p]) continue;
            if (p == zewn[0] || p == zewn[1]) UsterkaCtI = true;
            else if (LiczyOsie() || p == 1) UsterkaCtII = true;
        }
    ListaCt.clear();
    if (!UsterkaCtI && !UsterkaCtII) return;
    std::string lista;
    const std::array<std::vector<std::string>, 2> czujniki{WpisySSP(U.Czujniki1), WpisySSP(U.Czujniki2)};
    for (int tor = 0; tor < 2; ++tor) {
        for (int p = 0; p < 4; ++p) {
            if (!Tory[tor].UsterkaCz[p]) continue;
            // The position's entry as the list spells it, empty past its end.
            const std::string wpis = p < static_cast<int>(czujniki[tor].size()) ? czujniki[tor][p] : std::string();
            lista += wpis + ",";
        }
    }
    lista.pop_back();
    ListaCt = lista.substr(0, DlugoscListy);
}

void TSSP::Kontrola() {
    ListaRg.clear();
    ListaSDA.clear();
    ListaSDB.clear();
    ListaToPb.clear();
    ListaToPp.clear();
    UsterkaRgI = UsterkaRgII = UsterkaSD = UsterkaToP = false;
    niezgodnosc_ = false;
    // A detection that disagrees with the command; a fault only once the
    // grace time has run out.
    auto niezgodne = [this] {
        niezgodnosc_ = true;
        return karencja_ == 0;
    };

    for (int n : ElementySSP(U.SygnD)) {
        if (Ostrzega() && OnSprSygnDrog && !OnSprSygnDrog(n) && niezgodne()) {
            UsterkaSD = true;
            Dopisz(ListaSDA, std::to_string(n));
            Dopisz(ListaSDB, std::to_string(n));
        }
        if (OnSprUsterkaSDA && OnSprUsterkaSDA(n)) {
            UsterkaSD = true;
            DopiszRaz(ListaSDA, n);
        }
        if (OnSprUsterkaSDB && OnSprUsterkaSDB(n)) {
            UsterkaSD = true;
            DopiszRaz(ListaSDB, n);
        }
    }

    if (OnSprUsterkaToPb && OnSprUsterkaToPp) {
        auto tarcze = [this](int a, int b) {
            for (int n : {a, b})
                if (OnSprUsterkaToPb(n)) Dopisz(ListaToPb, std::to_string(n));
            for (int n : {a, b})
                if (OnSprUsterkaToPp(n)) Dopisz(ListaToPp, std::to_string(n));
        };
        tarcze(1, 2);
        if (!U.Czujniki2.empty()) tarcze(3, 4);
        UsterkaToP = !ListaToPb.empty() || !ListaToPp.empty();
    }

    if (!MaRogatki()) return;
    std::vector<int> rogatki = ElementySSP(U.RogatkiP);
    for (int n : ElementySSP(U.RogatkiL)) rogatki.push_back(n);
    for (int n : rogatki) {
        if (OnSprRgOtw && !Ostrzega() && !OnSprRgOtw(n) && niezgodne()) {
            UsterkaRgII = true;
            Dopisz(ListaRg, std::to_string(n));
        }
        if (OnSprRgZmk && Ostrzeganie && lnzmk == 0 && !OnSprRgZmk(n) && niezgodne()) {
            UsterkaRgI = true;
            Dopisz(ListaRg, std::to_string(n));
        }
        if (OnSprUsterkaRg && OnSprUsterkaRg(n)) {
            // A faulty barrier that is down still protects the road.
            if (OnSprRgZmk && OnSprRgZmk(n)) UsterkaRgII = true;
            else UsterkaRgI = true;
            DopiszRaz(ListaRg, n);
        }
    }
}

std::string TSSP::KluczUZK() const {
    std::string k;
    KluczUZK(k);
    return k;
}

void TSSP::KluczUZK(std::string& k) const {
    k.clear();
    // "-1" for true and "0" for false.
    const auto dopisz = [&k](bool b) {
        if (b) k.append("-1", 2);
        else k.push_back('0');
    };
    for (bool b : {Ostrzega(), Zamyka(), Otwiera(), Zamkniety(), Ust1, Ust2, UstSys}) dopisz(b);
    for (const std::string* l : {&ListaSDA, &ListaSDB, &ListaRg, &ListaCt, &ListaToPb, &ListaToPp}) {
        k += *l;
        k += ',';
    }
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < 3; ++s) dopisz(OdcinekUZK(t, s));
}

TRaportUZK TSSP::Raport() const {
    TRaportUZK r;
    r.os = Ostrzega();
    r.popos = PopOs;
    r.zamyk = Zamyka();
    r.otwier = Otwiera();
    r.zmk = Zamkniety();
    r.ust1 = Ust1;
    r.ust2 = Ust2;
    r.ustsys = UstSys;
    r.ustsda = ListaSDA;
    r.ustsdb = ListaSDB;
    r.ustrg = ListaRg;
    r.ustct = ListaCt;
    r.usttopb = ListaToPb;
    r.usttopp = ListaToPp;
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < 3; ++s) r.it[t][s] = OdcinekUZK(t, s);
    return r;
}

void TSSP::Raportuj() {
    // The key is compared whole, so a change in any list is reported. Asked
    // on every step: built in a reused buffer, swapped in below.
    std::string& klucz = kluczRoboczy_;
    KluczUZK(klucz);
    bool zmiana = klucz != StanUZK;
    if (kluczObciety_) {
        // The state block held only the key's beginning.
        zmiana = klucz.compare(0, StanUZK.size(), StanUZK) != 0;
        kluczObciety_ = false;
    }
    if (zmiana && OnUZK) {
        OnUZK(Raport());
        PopOs = Ostrzega();
    }
    StanUZK.swap(klucz);
}

}  // namespace nemb
