// What the signaller tells the post about the working of its tracks
// (telephone announcing, two-way working, closing a track, holding
// departures) and the crossing restrictions, the queries the telephone
// words its phrases by, and the read-back list.
#include <algorithm>

#include "common/LayoutLine.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "posts/PostR.h"

namespace nemb {

namespace {

// The change takes effect after the given minutes, at least 1 ms later.
std::int32_t PoMinutach(float minuty) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, roundEven(static_cast<double>(minuty) * 60000.0)));
}

// Blanks become commas, and a doubled comma one.
std::string ListaTorow(std::string s) {
    std::replace(s.begin(), s.end(), ' ', ',');
    std::string w;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, ",,") == 0) {
            w += ',';
            ++i;
        } else {
            w += s[i];
        }
    }
    return w;
}

// A value read back among the numbers: an integer or a real number other than -1.
bool LiczbaPowtorzenia(const std::string& v) {
    if (const auto c = CzytajCalkowita(v)) return *c != -1;
    return JestLiczba(v) && CzytajLiczbe(v) != -1.0f;
}

}  // namespace

void TPostR::ZapowiadanieTel(const std::string& tor, bool on, float minutes) {
    UzbrojKoniecRozmowy();
    const int n = wybierzTor(UsunBiale(tor), [&](const TTor& t) { return t.bl && t.TZP != on; });
    if (n < 0) return jakiTor();
    DodajZdarzenie(ZdZapowiadanie, PoMinutach(minutes), std::to_string(n), on ? "wpr" : "odw");
    zrozumial();
}

void TPostR::RuchDwukierunkowy(const std::string& tor, bool on, float minutes, bool request, bool bothTracks) {
    UzbrojKoniecRozmowy();
    const int n = wybierzTor(UsunBiale(tor), [&](const TTor& t) { return t.R2K != on; });
    if (n < 0) return jakiTor();
    const TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (!request) {
        DodajZdarzenie(ZdDwukierunkowy, PoMinutach(minutes), std::to_string(n), on ? "wpr" : "odw");
        return zrozumial();
    }
    DodajZdarzenie(ZdDwukierunkowyBL, PoMinutach(minutes) + 3000 + los_->next(2000), std::to_string(n),
                   std::string(on ? "wpr" : "odw") + (bothTracks ? "2" : "1"));
    // A request put at once is simply done, unless the line must clear first.
    const bool wolny = t.kmTrip.empty() && t.kmAnnounced.empty() && t.expected.empty();
    if (minutes <= 0.3f && (on || wolny)) return;
    zrozumial();
}

void TPostR::ZamkniecieToru(const std::string& tor, bool on, float minutes) {
    UzbrojKoniecRozmowy();
    const int n = wybierzTor(UsunBiale(tor), [&](const TTor& t) { return t.ZMK != on; });
    if (n < 0) return jakiTor();
    const float m = on ? std::max(minutes - static_cast<float>(CzasPrzej), 0.0f) : minutes;
    DodajZdarzenie(ZdZamkniecie, PoMinutach(m), std::to_string(n), on ? "wpr" : "odw");
    zrozumial();
}

void TPostR::WstrzymanieWyprawiania(const std::string& tor, bool on, float minutes) {
    UzbrojKoniecRozmowy();
    const std::string nazwa = UsunBiale(tor);
    const float m = on ? std::max(minutes - static_cast<float>(CzasPrzej), 0.0f) : minutes;
    const std::string s2 = on ? "wpr" : "odw";
    if (nazwa.empty()) {
        if (istniejaceTory() == 0) return jakiTor();
        for (std::size_t k = 0; k < tory_t_.size(); ++k)
            if (tory_t_[k].exists) DodajZdarzenie(ZdWstrzymanie, PoMinutach(m), std::to_string(k), s2);
        return zrozumial();
    }
    const int n = wybierzTor(nazwa, [&](const TTor& t) { return t.WWP != on; });
    if (n < 0) return jakiTor();
    DodajZdarzenie(ZdWstrzymanie, PoMinutach(m), std::to_string(n), s2);
    zrozumial();
}

void TPostR::DodajOgrSSP(const std::string& text, const std::string& tracks) {
    const TOgrSSP o{PrzytnijNapis(text, DlNapisu32), PrzytnijNapis(ListaTorow(tracks), DlNapisu32)};
    if (std::none_of(ograniczenia_.begin(), ograniczenia_.end(),
                     [&](const TOgrSSP& x) { return x.text == o.text && x.tracks == o.tracks; }))
        ograniczenia_.push_back(o);
    zrozumial();
}

void TPostR::UsunOgrSSP(const std::string& text, const std::string& tracks) {
    const std::string t = PrzytnijNapis(text, DlNapisu32);
    const std::string tory = PrzytnijNapis(ListaTorow(tracks), DlNapisu32);
    const auto przed = ograniczenia_.size();
    // The others keep their order, the order of a departure's restriction lines.
    std::erase_if(ograniczenia_, [&](const TOgrSSP& o) { return o.text == t && (tory.empty() || o.tracks == tory); });
    if (ograniczenia_.size() != przed)
        zrozumial();
    else
        jakiTor();
}

bool TPostR::CzyZapowiadanieTel(const std::string& tor) const {
    const int n = wybierzTor(UsunBiale(tor), [](const TTor&) { return true; });
    return n >= 0 && tory_t_[static_cast<std::size_t>(n)].TZP;
}

bool TPostR::CzyRuchDwukierunkowy(const std::string& tor) const {
    const int n = wybierzTor(UsunBiale(tor), [](const TTor&) { return true; });
    return n >= 0 && tory_t_[static_cast<std::size_t>(n)].R2K;
}

bool TPostR::CzyTorZamkniety(const std::string& tor) const {
    const int n = wybierzTor(UsunBiale(tor), [](const TTor&) { return true; });
    return n >= 0 && tory_t_[static_cast<std::size_t>(n)].ZMK;
}

void TPostR::DodajPowtorzenie(const std::string& value, const std::string& kind) {
    nemb::DodajPowtorzenie(powtorzenia_, value, kind);
}

void TPostR::UsunPowtorzenie(const std::string& kind) { nemb::UsunPowtorzenie(powtorzenia_, kind); }

std::string TPostR::TekstPowtorzenia() const { return nemb::TekstPowtorzenia(powtorzenia_, LiczbaPowtorzenia); }

}  // namespace nemb
