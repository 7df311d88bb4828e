#include "posts/Azn.h"

#include <algorithm>

namespace nemb {

namespace {

bool bierzeUdzial(const TParamPoc& p) { return p.Przyjezdza || p.ZmieniaNumer; }

}  // namespace

TStrazPeronu::TStrazPeronu(const TParametryPociagow& parametry, PociagiAzn& pociagi, TRejestrSepe& rejestr)
    : parametry_(parametry), pociagi_(pociagi), rejestr_(rejestr) {}

bool TStrazPeronu::WStrefie(int n) const {
    float x = 0.0f, y = 0.0f;
    pociagi_.SrodekPociagu(x, y, n);
    const float dx = x - SrodekX, dy = y - SrodekY;
    return dx * dx + dy * dy < Promien * Promien;
}

void TStrazPeronu::przenumeruj(const TParamPoc& p, int n) {
    // Copied: the parameter table is only read below, but the record is the
    // caller's element and the engine's renumbering may call back.
    const std::string stary = p.Numer, nowy = p.NumerPowiazany;
    pociagi_.ZmienNumerPociagu(n, nowy);
    rejestr_.UstawKursowanie(nowy, -1, true);
    for (const TParamPoc& q : parametry_)
        if (q.Numer == nowy) pociagi_.UstawDanePociagu(n, q.Lista1, q.Lista2, q.CzasOdjazdu);
    if (OnKomunikat) OnKomunikat("Zmiana numeru", "Pociąg " + stary + " zmienił numer na " + nowy + ".");
}

bool TStrazPeronu::aktualizujIndeks() {
    if (zmianyIndeksu_ == parametry_.Zmiany()) return false;
    zmianyIndeksu_ = parametry_.Zmiany();
    indeks_.clear();
    czynne_.clear();
    for (std::size_t i = 0; i < parametry_.size(); ++i) {
        const TParamPoc& p = parametry_[i];
        if (!bierzeUdzial(p)) continue;
        indeks_[p.Numer].push_back(i);
        if (p.Znaleziony || (p.Odliczanie > 0 && p.WMiejscu)) czynne_.push_back(i);
    }
    return true;
}

void TStrazPeronu::KrokAzn(int dt) {
    aktualizujIndeks();
    // The count, in table order, over the rows that have anything to do.
    czynneNowe_.clear();
    for (const std::size_t i : czynne_) {
        if (i >= parametry_.size()) break;
        const TParamPoc& p = parametry_[i];
        if (p.Odliczanie > 0 && p.WMiejscu) {
            p.Odliczanie = std::max(0, p.Odliczanie - dt);
            if (p.Odliczanie == 0) {
                if (p.Przyjezdza) rejestr_.PotwierdzP(p.Numer);
                // Renumbered only when the train was still there at the last tick.
                if (p.Znaleziony && p.ZmieniaNumer) przenumeruj(p, p.IndeksPociagu);
                p.IndeksPociagu = -1;
            }
        }
        p.Znaleziony = false;
        if (p.Odliczanie > 0 && p.WMiejscu) czynneNowe_.push_back(i);
    }

    // A table written during the count is scanned afresh.
    if (aktualizujIndeks()) czynneNowe_ = czynne_;
    const int liczba = pociagi_.LiczbaPociagow();
    for (int n = 0; n < liczba; ++n) {
        // The first row of the number not yet found this tick.
        const auto wiersze = indeks_.find(pociagi_.NumerPociagu(n));
        if (wiersze == indeks_.end()) continue;
        const auto it = std::find_if(wiersze->second.begin(), wiersze->second.end(),
                                     [&](std::size_t i) { return !parametry_[i].Znaleziony; });
        if (it == wiersze->second.end()) continue;
        const TParamPoc& p = parametry_[*it];
        const bool byl = p.WMiejscu;
        p.WMiejscu = WStrefie(n);
        p.Znaleziony = true;
        czynneNowe_.push_back(*it);
        if (n != p.IndeksPociagu) {
            // Linked this tick; the count starts with the next.
            p.IndeksPociagu = n;
            p.Odliczanie = 0;
            continue;
        }
        if (p.WMiejscu && (!byl || (p.Odliczanie > 0 && pociagi_.PredkoscPociagu(n) != 0.0f)))
            p.Odliczanie = CzasPostoju;
        if (byl && !p.WMiejscu && p.Odliczanie > 0) {
            // Through the area without a stop: confirmed as it leaves.
            if (p.Przyjezdza) rejestr_.PotwierdzP(p.Numer);
            if (p.ZmieniaNumer) przenumeruj(p, n);
            p.Odliczanie = 0;
            p.IndeksPociagu = -1;
        }
    }
    std::sort(czynneNowe_.begin(), czynneNowe_.end());
    czynneNowe_.erase(std::unique(czynneNowe_.begin(), czynneNowe_.end()), czynneNowe_.end());
    czynne_.swap(czynneNowe_);
}

}  // namespace nemb
