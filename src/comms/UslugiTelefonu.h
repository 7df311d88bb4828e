#pragma once
// What the telephone needs of the rest of the program, as one narrow
// interface handed to it at construction: the log and the clock, sounds,
// the speed cap, notices, the settings it reads, and the user's answers.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

class UslugiTelefonu {
public:
    virtual ~UslugiTelefonu() = default;
    virtual void Loguj(std::string_view zrodlo, std::string_view tekst) = 0;
    // The simulated clock, days since Monday 00:00.
    virtual double Czas() const = 0;
    virtual void GrajDzwiek(int i) = 0;
    virtual void ZatrzymajDzwiek(int i) = 0;
    // A looped sound is playing.
    virtual bool DzwiekGra(int i) const = 0;
    // Holds the speed at 1x or less.
    virtual void OgraniczPredkosc() = 0;
    virtual void DodajKomunikat(const std::string& tytul, const std::string& tekst) = 0;
    // The settings: the volume (0..10), the operator's surname, confirm every
    // phrase, no "Koniec" on the talk button, no read-back duties.
    virtual int Glosnosc() const = 0;
    virtual std::string NazwiskoDyzurnego() const = 0;
    virtual bool PotwTel() const = 0;
    virtual bool BezTelKoniec() const = 0;
    virtual bool BezPowtTel() const = 0;
    // An OK/Cancel question with the question icon; true on OK.
    virtual bool Potwierdz(const std::string& tytul, const std::string& tekst) = 0;
    // The one-line dialog with `podpis` as its caption; nothing when the
    // user closed it without OK.
    virtual std::optional<std::string> ZapytajLinie(const std::string& podpis, const std::string& tekst) = 0;
    // A choice from a list under `podpis`; nothing without a selection.
    virtual std::optional<std::size_t> WybierzZListy(const std::string& podpis,
                                                     const std::vector<std::string>& pozycje) = 0;
};

}  // namespace nemb
