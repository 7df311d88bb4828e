/*
 * Lets the telephone drive a line post of class P through the RozmowcaPostD interface, which is
 * all that RozmowaPostD sees. The base class supplies the calls common to both kinds of post and
 * keeps the post by reference, so the post must outlive this object.
 */
#pragma once
// A line post as the telephone talks to it: every call goes to the post's
// method of the same name.
#include "comms/TelefonPostu.h"

namespace nemb {

// The base depends on P, so a bare post_ would not be looked up in it; the using declaration below
// makes the name visible to the overrides.
template <class P>
class TelefonPostD final : public TelefonPostu<RozmowcaPostD, P> {
    using TelefonPostu<RozmowcaPostD, P>::post_;

public:
    using TelefonPostu<RozmowcaPostD, P>::TelefonPostu;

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
};

}  // namespace nemb
