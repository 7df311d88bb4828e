#pragma once
// The driver of one manned train in one sub-step: he looks along the line,
// reads what he sees in the light of his orders and state
// (DriverDecisions.cpp), then decides when to start, when to brake and what
// to report (DriverStarts.cpp). Decisions only set speeds, delays and flags
// of the train record; the dynamics act on them.
#include <string>
#include <string_view>

#include "engine/LookAhead.h"
#include "engine/SpeedCodes.h"
#include "engine/Srk.h"

namespace nemb {

class TMaszynista {
public:
    // `widok` is the buffer the look-ahead is kept in, shared by the drivers
    // of one pass so that its storage is reused.
    TMaszynista(TSRK& srk, int n, int dt, TSigRec& widok) : srk_(srk), n_(n), dt_(dt), R_(widok) {
        R_.Wyczysc();
    }
    TMaszynista(const TMaszynista&) = delete;
    TMaszynista& operator=(const TMaszynista&) = delete;

    // The whole pass for this train: before looking, both running
    // directions, then what follows from both.
    void Krok();

private:
    // ---- Reading the line (DriverDecisions.cpp) ----
    void PrzedPatrzeniem();                 // reaction delays, line stops, fresh state
    void Patrz(int k);                      // one running direction, reading and deciding
    void WzdluzPociagu(int k, const TAxle& glowa, bool wstecz);
    void Kilometraz(int k);
    void SygnalyZaPociagiem();
    void TarczeObokPostoju();
    void Reguly(int k);                     // the reading rules, entry by entry
    void PorzadekTrybow();
    void NajblizszePierwsze();
    void Zasieg();
    void UstawienieW5();
    void BlokadyITryby();
    void SygnalZastepczy();

    // ---- Deciding (DriverStarts.cpp) ----
    void Decyduj(int k);                    // the rest of a running direction
    void SygnalWygasly();
    bool SygnalCiemny();                    // false when the train is gone meanwhile
    void KolejnoscWagi();
    void DojazdDoW4(int k);
    void Ruszanie(int k);
    void TimerWjazdu();
    void MijanieSBL(int k);
    void FlagiWRuchu();
    void Hamowanie(int k);
    bool PoKierunkach();                    // false when the train is gone meanwhile
    void ZgodaNaSygnal();                   // the permission rule of the W5 ahead

    // ---- Shared helpers ----
    TTrain& P() { return srk_.Pociagi[static_cast<std::size_t>(n_)]; }
    bool Istnieje() const { return n_ < static_cast<int>(srk_.Pociagi.size()); }
    float L() { return 5.0f * static_cast<float>(P().Osie.size()); }
    bool Dozwolony(const std::string& nazwa);           // in SygnalyDozwolone
    bool DozwolonyRozkazem(const std::string& nazwa);   // ... or in SygnalyRozkazu
    bool NaLiscieP(float w);                            // a W4 number in Postoje
    bool CzekaNaOdjazd(const std::string& nazwa);       // the departure wait
    void Skresl(std::size_t i) { R_[i].Kod = KodBrak; }
    int Losuj(int k) { return srk_.Los().next(k); }

    TSRK& srk_;
    const int n_;
    const int dt_;
    TSigRec& R_;
    bool zwolnienie_ = true;       // a start hold may run down
    bool postojNaLinii_ = false;   // held at a line stop
    bool szGotowy_ = false;        // at a signal at stop, told to pass on Sz
    bool szZablokowany_ = false;   // ... but his departure time has not come
    // The entries of the look-ahead that lie beside the train: [obokOd_, obokDo_).
    std::size_t obokOd_ = 0;
    std::size_t obokDo_ = 0;
};

// ASCII letters compared without case.
bool RowneBezWielkosciAscii(std::string_view a, std::string_view b);

// A text made of up to three parts, read as if they were joined: the lists
// the driver searches are tested without building the joined strings.
class TSklejony {
public:
    TSklejony(std::string_view a, std::string_view b = {}, std::string_view c = {})
        : czesci_{a, b, c} {}
    std::size_t size() const { return czesci_[0].size() + czesci_[1].size() + czesci_[2].size(); }
    char operator[](std::size_t i) const {
        for (std::string_view c : czesci_) {
            if (i < c.size()) return c[i];
            i -= c.size();
        }
        return '\0';
    }

private:
    std::string_view czesci_[3];
};

// `szukany` occurs in `tekst`, both taken as joined.
bool Zawiera(const TSklejony& tekst, const TSklejony& szukany);

}  // namespace nemb
