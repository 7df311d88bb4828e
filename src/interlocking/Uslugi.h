#pragma once
// What the interlocking needs of the rest of the program, as two narrow
// interfaces handed to it at construction: the shell's services (log, random
// faults, sounds, the fault registry) and the line blocks with the posts
// they lead to. The interlocking calls nothing else outside the engine and
// the main desk.
#include <cstdint>
#include <string>
#include <string_view>

namespace nemb {

class UslugiZaleznosci {
public:
    virtual ~UslugiZaleznosci() = default;
    // A log line with its source ("PN", "APP", ...).
    virtual void Loguj(std::string_view zrodlo, std::string_view tekst) = 0;
    // One random failure test with base chance p, scaled by the fault level.
    virtual bool LosujZdarzenie(float p) = 0;
    virtual void GrajDzwiek(int i) = 0;
    virtual void ZatrzymajDzwiek(int i) = 0;
    // The user's bell-off setting.
    virtual bool DzwonekWylaczony() const = 0;
    // The fault registry: emptied, then filled by the interlocking's set-up.
    virtual void WyczyscUsterki() = 0;
    virtual void DodajUsterke(std::int32_t rodzaj, const std::string& nazwa, std::int32_t element,
                              std::int32_t partner, std::uint8_t flaga) = 0;
    virtual bool JestUsterka(std::int32_t rodzaj, std::int32_t n) const = 0;
    // The fault dialog's lists follow the equipment again.
    virtual void OdswiezUsterki() = 0;
};

// The station's line blocks; end 1 of each is the station's end.
enum class TBlokada : std::uint8_t { BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L };

// The line blocks' operations as the interlocking calls them, and the
// Wilamowice post's answers to the line requests of EAP2L. The answers here
// are those of a line that is free and lets trains go: they stand until the
// line blocks are joined to the station.
class BlokadyZaleznosci {
public:
    virtual ~BlokadyZaleznosci() = default;
    virtual void WcisnijKo1(TBlokada) {}
    virtual bool BlokujKo1(TBlokada) { return false; }
    virtual void BlokujPo1(TBlokada) {}
    virtual void NadajPoz1(TBlokada) {}
    virtual void WyciagnijDPo1(TBlokada) {}
    virtual void ZwolnijDPo1(TBlokada) {}
    virtual void WyciagnijDKo1(TBlokada) {}
    virtual void WyciagnijDSkp1(TBlokada) {}
    virtual void KasujPwl1(TBlokada) {}
    virtual void KasujPwl2(TBlokada) {}
    virtual bool WcisnijWbl1(TBlokada) { return false; }
    virtual bool WyciagnijWbl1(TBlokada) { return false; }
    virtual void UstawSem1(TBlokada, bool) {}
    virtual bool MoznaWyprawic1(TBlokada) { return true; }
    virtual bool BrakWjazdu1(TBlokada) { return true; }
    virtual void ZajecieOdcinka1(TBlokada) {}
    virtual void ZwolnienieOdcinka1(TBlokada) {}
    // The Wilamowice post: the station requests or withdraws line track n.
    virtual void PrzyjmijWbl(int n) {}
    virtual void PrzyjmijOWbl(int n) {}
};

}  // namespace nemb
