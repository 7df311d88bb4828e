#pragma once
// The station's side of written orders: the blanks it keeps, the numbers,
// the hand-over to the engine by radio or at the vehicle, and the archive.
#include <cstdint>
#include <string>
#include <vector>

#include "comms/RozkazBlanki.h"
#include "comms/RadioKontakty.h"
#include "comms/RozkazNumeracja.h"

namespace nemb {

class HostRadia;
class Random;
class TSRK;

// What an opened blank shows above and below its fields.
struct TNaglowekBlankietu {
    std::string Caption;      // "Rozkaz pisemny „S” nr 118"
    std::string Pociag;       // "dla pociągu nr 12345"
    std::string MiejsceCzas;  // "Testowo Fabryczne, TF, godz. 14:35"
    std::string Dyzurny;      // "dyżurny Kowalski"
    std::string Seria;        // "000017", drawn on the strip
    bool TylkoOdczyt = false; // an archived order, shown and closed
};

// What the orders need of the window: the clock, the operator and the
// modal blanks.
class UslugiRozkazow {
public:
    virtual ~UslugiRozkazow() = default;
    virtual std::string CzasTekst() const = 0;
    virtual std::string NazwiskoDyzurnego() const = 0;
    // Shows the kind's blank (the host's Blankiet*) modally under the
    // header; true when it was closed with "OK".
    virtual bool PokazBlankiet(TRodzajRozkazu r, const TNaglowekBlankietu& n) = 0;
};

// The header of an archived order.
struct TNaglowekArchiwum {
    std::int32_t Sekwencja = 0, Numer = 0, NumerMaszynisty = 0, Seria = 0;
    std::string Pociag, Dyzurny, Maszynista, Czas, Dzien;
    bool operator==(const TNaglowekArchiwum&) const = default;
};
struct TArchRozO {
    TBlankietO Blankiet;
    TNaglowekArchiwum N;
    bool operator==(const TArchRozO&) const = default;
};
struct TArchRozS {
    TBlankietS Blankiet;
    TNaglowekArchiwum N;
    bool operator==(const TArchRozS&) const = default;
};
struct TArchRozN {
    TBlankietN Blankiet;
    TNaglowekArchiwum N;
    bool operator==(const TArchRozN&) const = default;
};

class HostRozkazow {
public:
    HostRozkazow(TSRK& srk, HostRadia& radio, UslugiRozkazow& uslugi, Random& los);

    TNumeracjaRozkazow Numery;
    // The blanks live for the whole run and are emptied after each use.
    TBlankietO BlankietO;
    TBlankietS BlankietS;
    TBlankietN BlankietN;
    std::vector<TArchRozO> ArchiwumO;
    std::vector<TArchRozS> ArchiwumS;
    std::vector<TArchRozN> ArchiwumN;
    std::int32_t LicznikRozkazow = 0;

    // Start-up, after the generator is seeded: fresh numbers, empty archive.
    void UstawDomyslne();

    // The radio's buttons "Rozkaz „O”..." and the others, for the train in
    // the radio's number field: the first press announces, a later one
    // while announced opens the blank and dictates it.
    void RozkazPrzezRadio(TRodzajRozkazu r);
    // The vehicle popup's entries: the order handed over at a standing
    // train; `wybranyPociag` is cleared afterwards.
    void RozkazPrzyPojezdzie(TRodzajRozkazu r, int& wybranyPociag);

    // The header a blank gets when opened for the train at time `czas`.
    TNaglowekBlankietu Naglowek(TRodzajRozkazu r, const std::string& pociag,
                                const std::string& czas) const;
    // Empties the kind's blank.
    void ZresetujBlankiet(TRodzajRozkazu r);

    // The archive window's list, one line per sequence number.
    std::vector<std::string> ListaArchiwum() const;
    // "Archiwum rozkazów pisemnych", the archive window's caption.
    static std::string TytulArchiwum();
    // Shows the order of that sequence number in its blank, read-only.
    void PokazZArchiwum(std::int32_t sekwencja);
    void WyczyscArchiwum();

private:
    struct TWydanie;  // one use of a blank
    bool otworz(TRodzajRozkazu r, TWydanie& w);
    void wydajPrzezRadio(TRodzajRozkazu r, std::vector<TStrInt>& lista, std::size_t i);
    struct TWynik {
        int numer = -1;
        std::string nazwisko;
    };
    TWynik przekaz(TRodzajRozkazu r, int n, const std::vector<std::string>& linie,
                   const std::string& tekst, bool dyktowany);
    void poleceniaS(int n);
    void przyjmij(TRodzajRozkazu r, const TWydanie& w, const TWynik& wynik);

    TSRK& srk_;
    HostRadia& radio_;
    UslugiRozkazow& uslugi_;
    Random& los_;
};

}  // namespace nemb
