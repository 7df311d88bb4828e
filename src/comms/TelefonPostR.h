/*
 * Lets RozmowaPostR drive a TPostR through the RozmowcaPostR interface. The dialogue asks the two
 * const queries while it builds a sentence and calls the other methods to tell the post what was
 * agreed. The post is kept by reference in the base class, so it must outlive this object.
 */
#pragma once
// A neighbouring station as the telephone talks to it: every call goes to
// the post's method of the same name.
#include "comms/TelefonPostu.h"
#include "posts/PostR.h"

namespace nemb {

class TelefonPostR : public TelefonPostu<RozmowcaPostR, TPostR> {
public:
    using TelefonPostu::TelefonPostu;

    // Phrase 2 passes km as false and phrase 3, the run to a point and back, passes true.
    void ZadaniePozwolenia(const std::string& n, const std::string& t, bool km) override {
        post_.ZadaniePozwolenia(n, t, km);
    }
    void DaniePozwolenia(const std::string& n, bool o) override { post_.DaniePozwolenia(n, o); }
    void Stoj(const std::string& n) override { post_.Stoj(n); }
    void Odjazd(const std::string& n, const std::string& t, bool o) override { post_.Odjazd(n, t, o); }
    void Przyjazd(const std::string& n, bool o) override { post_.Przyjazd(n, o); }
    void Przejazd() override { post_.Przejazd(); }
    void Zatrzymac(const std::string& n) override { post_.Zatrzymac(n); }
    void Zatrzymany(const std::string& n) override { post_.Zatrzymany(n); }
    void WstrzymanieWyprawiania(const std::string& t, bool w, float m) override {
        post_.WstrzymanieWyprawiania(t, w, m);
    }
    void ZapowiadanieTel(const std::string& t, bool w, float m) override { post_.ZapowiadanieTel(t, w, m); }
    // Phrase 14 passes w as true, with oba telling that the other track is not closed; phrase 15
    // passes w and oba as false.
    void RuchDwukierunkowy(const std::string& t, bool w, float m, bool prosba, bool oba) override {
        post_.RuchDwukierunkowy(t, w, m, prosba, oba);
    }
    void ZamkniecieToru(const std::string& t, bool w, float m) override { post_.ZamkniecieToru(t, w, m); }
    void DodajOgrSSP(const std::string& w, const std::string& t) override { post_.DodajOgrSSP(w, t); }
    void UsunOgrSSP(const std::string& w, const std::string& t) override { post_.UsunOgrSSP(w, t); }
    bool CzyTorZamkniety(const std::string& t) const override { return post_.CzyTorZamkniety(t); }
    bool CzyRuchDwukierunkowy(const std::string& t) const override { return post_.CzyRuchDwukierunkowy(t); }

    // Hands out the post itself, not a copy, so changes made through it are seen by the dialogue.
    TPostR& Post() { return post_; }
};

}  // namespace nemb
