/*
 * Binds the radio's service interface to one station, so that the radio can call it without
 * knowing the Station class.
 */
#pragma once
// The station's services as the train radio asks for them.
#include "comms/UslugiRadia.h"

namespace nemb {

// Declared only: a reference needs no more, and the .cpp includes the full class.
class Station;

class UslugiRadiaStacji : public UslugiRadia {
public:
    explicit UslugiRadiaStacji(Station& st) : st_(st) {}
    double Czas() const override;
    void GrajDzwiek(int i) override;
    void ZatrzymajDzwiek(int i) override;
    void OgraniczPredkosc() override;
    void DodajKomunikat(const std::string& tytul, const std::string& tekst) override;
    bool Potwierdz(const std::string& tytul, const std::string& tekst) override;
    std::optional<std::string> ZapytajLinie(const std::string& podpis, const std::string& tekst) override;

private:
    // Not owned; the station must outlive this object.
    Station& st_;
};

}  // namespace nemb
