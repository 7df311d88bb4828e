#pragma once
// The station's services as the telephone asks for them.
#include "comms/UslugiTelefonu.h"

namespace nemb {

class Station;

class UslugiTelefonuStacji : public UslugiTelefonu {
public:
    explicit UslugiTelefonuStacji(Station& st) : st_(st) {}
    void Loguj(std::string_view zrodlo, std::string_view tekst) override;
    double Czas() const override;
    void GrajDzwiek(int i) override;
    void ZatrzymajDzwiek(int i) override;
    bool DzwiekGra(int i) const override;
    void OgraniczPredkosc() override;
    void DodajKomunikat(const std::string& tytul, const std::string& tekst) override;
    int Glosnosc() const override;
    std::string NazwiskoDyzurnego() const override;
    bool PotwTel() const override;
    bool BezTelKoniec() const override;
    bool BezPowtTel() const override;
    bool Potwierdz(const std::string& tytul, const std::string& tekst) override;
    std::optional<std::string> ZapytajLinie(const std::string& podpis, const std::string& tekst) override;
    // The user interface has no list to choose from, so nothing is chosen;
    // the station's only restricted crossing needs no choice.
    std::optional<std::size_t> WybierzZListy(const std::string&, const std::vector<std::string>&) override {
        return std::nullopt;
    }

private:
    Station& st_;
};

}  // namespace nemb
