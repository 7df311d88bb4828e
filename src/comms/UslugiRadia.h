#pragma once
// What the train radio needs of the rest of the program, as one narrow
// interface handed to it at construction: the clock for the log, sounds,
// the speed cap, notices and the user's answers.
#include <optional>
#include <string>

namespace nemb {

class UslugiRadia {
public:
    virtual ~UslugiRadia() = default;
    // The simulated clock, days since Monday 00:00.
    virtual double Czas() const = 0;
    virtual void GrajDzwiek(int i) = 0;
    virtual void ZatrzymajDzwiek(int i) = 0;
    // Holds the speed at 1x or less.
    virtual void OgraniczPredkosc() = 0;
    virtual void DodajKomunikat(const std::string& tytul, const std::string& tekst) = 0;
    // An OK/Cancel question with the question icon; true on OK.
    virtual bool Potwierdz(const std::string& tytul, const std::string& tekst) = 0;
    // The one-line dialog with `podpis` as its caption; nothing when the
    // user closed it without OK.
    virtual std::optional<std::string> ZapytajLinie(const std::string& podpis, const std::string& tekst) = 0;
};

}  // namespace nemb
