#include "posts/Azn.h"

#include <algorithm>

namespace nemb {

namespace {

bool bierzeUdzial(const TParamPoc& p) { return p.Przyjezdza || p.ZmieniaNumer; }

}  // namespace

TStrazPeronu::TStrazPeronu(std::vector<TParamPoc>& parametry, PociagiAzn& pociagi, TRejestrSepe& rejestr)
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

void TStrazPeronu::aktualizujIndeks() {
    bool aktualny = numeryIndeksu_.size() == parametry_.size();
    for (std::size_t i = 0; aktualny && i < parametry_.size(); ++i)
        aktualny = parametry_[i].Numer == numeryIndeksu_[i] && bierzeUdzial(parametry_[i]) == udzialIndeksu_[i];
    if (aktualny) return;
    numeryIndeksu_.clear();
    udzialIndeksu_.clear();
    indeks_.clear();
    for (std::size_t i = 0; i < parametry_.size(); ++i) {
        const TParamPoc& p = parametry_[i];
        numeryIndeksu_.push_back(p.Numer);
        udzialIndeksu_.push_back(bierzeUdzial(p));
        if (bierzeUdzial(p)) indeks_[p.Numer].push_back(i);
    }
}

void TStrazPeronu::KrokAzn(int dt) {
    for (TParamPoc& p : parametry_) {
        if (!bierzeUdzial(p)) continue;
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
    }

    aktualizujIndeks();
    const int liczba = pociagi_.LiczbaPociagow();
    for (int n = 0; n < liczba; ++n) {
        // The first row of the number not yet found this tick.
        const auto wiersze = indeks_.find(pociagi_.NumerPociagu(n));
        if (wiersze == indeks_.end()) continue;
        const auto it = std::find_if(wiersze->second.begin(), wiersze->second.end(),
                                     [&](std::size_t i) { return !parametry_[i].Znaleziony; });
        if (it == wiersze->second.end()) continue;
        TParamPoc& p = parametry_[*it];
        const bool byl = p.WMiejscu;
        p.WMiejscu = WStrefie(n);
        p.Znaleziony = true;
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
}

}  // namespace nemb
