#pragma once
// A neighbouring station as the telephone talks to it: the calls the post
// offers go to it; a phrase it does not offer yet is heard and left
// unanswered, and its queries answer that nothing is closed or two-way.
#include "comms/RozmowcyTelefonu.h"
#include "posts/PostR.h"

namespace nemb {

class TelefonPostR : public RozmowcaPostR {
public:
    explicit TelefonPostR(TPostR& post) : post_(post) {}

    void Wywolanie() override { post_.Wywolanie(); }
    void OtworzRozmowe() override { post_.OtworzRozmowe(); }
    std::string Dyzurny() const override { return post_.Dyzurny(); }
    void Przedstawienie() override { post_.Przedstawienie(); }
    void KoniecRozmowy() override { post_.KoniecRozmowy(); }
    void DodajPowtorzenie(const std::string&, const std::string&) override {}
    void UsunPowtorzenie(const std::string&) override {}
    void ZadaniePozwolenia(const std::string&, const std::string&, bool) override {}
    void DaniePozwolenia(const std::string&, bool) override {}
    void Stoj(const std::string&) override {}
    void Odjazd(const std::string&, const std::string&, bool) override {}
    void Przyjazd(const std::string&, bool) override {}
    void Przejazd() override {}
    void Zatrzymac(const std::string&) override {}
    void Zatrzymany(const std::string&) override {}
    void WstrzymanieWyprawiania(const std::string&, bool, float) override {}
    void ZapowiadanieTel(const std::string&, bool, float) override {}
    void RuchDwukierunkowy(const std::string&, bool, float, bool, bool) override {}
    void ZamkniecieToru(const std::string&, bool, float) override {}
    void DodajOgrSSP(const std::string&, const std::string&) override {}
    void UsunOgrSSP(const std::string&, const std::string&) override {}
    bool CzyTorZamkniety(const std::string&) const override { return false; }
    bool CzyRuchDwukierunkowy(const std::string&) const override { return false; }

    TPostR& Post() { return post_; }

private:
    TPostR& post_;
};

}  // namespace nemb
