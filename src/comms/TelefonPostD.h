#pragma once
// A line post as the telephone talks to it: every call goes to the post's
// method of the same name. A template over the post's class, so that the
// telephone does not depend on it.
#include "comms/RozmowcyTelefonu.h"

namespace nemb {

template <class P>
class TelefonPostD final : public RozmowcaPostD {
public:
    explicit TelefonPostD(P& post) : post_(post) {}

    void Wywolanie() override { post_.Wywolanie(); }
    void OtworzRozmowe() override { post_.OtworzRozmowe(); }
    std::string Dyzurny() const override { return post_.Dyzurny(); }
    void Przedstawienie() override { post_.Przedstawienie(); }
    void KoniecRozmowy() override { post_.KoniecRozmowy(); }
    void DodajPowtorzenie(const std::string& w, const std::string& r) override { post_.DodajPowtorzenie(w, r); }
    void UsunPowtorzenie(const std::string& r) override { post_.UsunPowtorzenie(r); }
    void DodajPociagP(const std::string& n, const std::string& t, float m, bool w) override {
        post_.DodajPociagP(n, t, m, w);
    }
    void DodajPociagN(const std::string& n, const std::string& t, float m, bool w) override {
        post_.DodajPociagN(n, t, m, w);
    }
    void ZgloszenieZatrzymania(const std::string& n) override { post_.ZgloszenieZatrzymania(n); }
    void WlaczenieSKP(const std::string& t, bool w, float m) override { post_.WlaczenieSKP(t, w, m); }
    void ZapowiadanieTel(const std::string& t, bool w, float m) override { post_.ZapowiadanieTel(t, w, m); }
    void ZamkniecieToru(const std::string& t, bool w, float m) override { post_.ZamkniecieToru(t, w, m); }
    void ZamknieciePrzejazdu(const std::string& maska, int n) override { post_.ZamknieciePrzejazdu(maska, n); }
    void ZamknieciePrzejazduStale() override { post_.ZamknieciePrzejazduStale(); }
    void OtwarciePrzejazdu() override { post_.OtwarciePrzejazdu(); }

private:
    P& post_;
};

}  // namespace nemb
