// The line post's side of the telephone: the call state that decides when
// it hangs up, the repeat-back list, and the methods by which the station's
// phrases change what the post knows.
#include <algorithm>

#include "common/LayoutLine.h"
#include "common/Rounding.h"
#include "common/TimeTexts.h"
#include "engine/TrainComposition.h"
#include "posts/PostD.h"

namespace nemb {

namespace {

// A call from the station makes a crossing keeper list an unnamed train this
// much later; a second call while more than 25000 ms are left turns its direction.
constexpr std::int32_t NieznanyPoWywolaniu = 30000;
constexpr std::int32_t ZmianaKierunku = 25001;

}  // namespace

// koniec_ is the whole call state: BrakRozmowy means no call, RozmowaCzekaNaFraze a call in which
// the next phrase starts the hang-up countdown, 0 a call with no countdown, and a positive value
// the ms left.
void TPostD::OtworzRozmowe() { koniec_ = RozmowaCzekaNaFraze; }

// Arms only from the waiting state, so a second phrase does not prolong a running countdown and a
// phrase outside a call starts none. The result lies between 4000 and 4999 ms.
void TPostD::UzbrojKoniecRozmowy() {
    if (koniec_ == RozmowaCzekaNaFraze) koniec_ = 4000 + los_->next(1000);
}

// Speaking outside a call opens one with no countdown. A calling phrase during a countdown goes
// back to waiting, so the post does not hang up before the answer.
void TPostD::PosterunekMowi(bool wzywa) {
    if (koniec_ == BrakRozmowy)
        koniec_ = 0;
    else if (wzywa && koniec_ > 0)
        koniec_ = RozmowaCzekaNaFraze;
}

void TPostD::Wywolanie() {
    if (koniec_ == RozmowaCzekaNaFraze || koniec_ > 0) koniec_ = 0;
    // Unnamed trains left from an earlier call lose their mark here, so UsunNieznane can no longer
    // take them away when a number is named in this call.
    usunNieznane_ = false;
    for (auto* l : {&listaP_, &listaN_})
        for (TPociagD& p : *l) p.unnamed = false;
    DodajZdarzenie(ZdDOdbierz, 4000 + los_->next(2000));
    if (odstepowy_) return;
    // The sign carries the direction. A first call sets 30000; a second one with 26000 left makes
    // it -26000, while one with 20000 left changes nothing. A negative value is below the limit,
    // so a third call does not turn it back.
    if (nieznany_ == 0)
        nieznany_ = NieznanyPoWywolaniu;
    else if (nieznany_ >= ZmianaKierunku)
        nieznany_ = -nieznany_;
}

void TPostD::Przedstawienie() { UzbrojKoniecRozmowy(); }

void TPostD::KoniecRozmowy() {
    // Replaces a running countdown as well, so the post hangs up 3 to 4 seconds after the closing
    // phrase whatever was armed before.
    if (koniec_ != BrakRozmowy) koniec_ = 3000 + los_->next(1000);
}

void TPostD::DodajPowtorzenie(const std::string& value, const std::string& kind) {
    // The kind is cut before the comparison because the list holds cut kinds; an uncut long one
    // would never match and duplicates would pile up.
    const std::string k = PrzytnijNapis(kind, DlNapisu16);
    for (const TPowtTel& p : powtorzenia_)
        if (RowneBezWielkosci(p.value, value) && RowneBezWielkosci(p.kind, k)) return;
    powtorzenia_.push_back({value, k});
}

void TPostD::UsunPowtorzenie(const std::string& kind) {
    if (kind.empty()) return;
    for (std::size_t i = powtorzenia_.size(); i-- > 0;)
        if (RowneBezWielkosci(powtorzenia_[i].kind, kind)) {
            // The last item fills the gap, which does not keep the order. Going from the back, the
            // item moved in has already been checked.
            powtorzenia_[i] = std::move(powtorzenia_.back());
            powtorzenia_.pop_back();
        }
}

// Builds the text as two halves around "|": integers and times joined by ", ", then other words
// joined by spaces. The values 101, tor, 202 give "101, 202|tor". A value listed under two kinds
// is spoken once.
std::string TPostD::TekstPowtorzenia() const {
    std::vector<std::string> wziete;
    std::string a, b;
    for (const TPowtTel& p : powtorzenia_) {
        if (std::any_of(wziete.begin(), wziete.end(),
                        [&](const std::string& w) { return RowneBezWielkosci(w, p.value); }))
            continue;
        wziete.push_back(p.value);
        const bool liczba = CzytajCalkowita(p.value) || CzytajGodzine(p.value);
        std::string& cel = liczba ? a : b;
        if (!cel.empty()) cel += liczba ? ", " : " ";
        cel += p.value;
    }
    auto ucieczka = [](std::string s) {
        // A "|" inside a value would look like the separator, so it becomes "&$"; q then steps
        // over both characters put in.
        for (std::size_t q = 0; (q = s.find('|', q)) != std::string::npos; q += 2) s.replace(q, 1, "&$");
        return s;
    };
    return ucieczka(a) + "|" + ucieczka(b);
}

// ---- Phrase methods ----

void TPostD::Zatrzymac(const std::string& numer0) {
    const std::string numer = TPostR::UsunBiale(numer0);
    nieznany_ = 0;
    UsunNieznane();
    // Held trains form one text with a comma before each number: ",101" becomes ",101,202". The
    // whole text is cut to 64 bytes, the width the state block gives it.
    if (!zatrzymany(numer)) stop_ = PrzytnijNapis(stop_ + "," + numer, DlNapisu64);
    DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
}

void TPostD::DaniePozwolenia(const std::string& numer0) {
    const std::string numer = TPostR::UsunBiale(numer0);
    nieznany_ = 0;
    UsunNieznane();
    UzbrojKoniecRozmowy();
    // Permission makes sense only for a train held earlier. stop_ is not touched here; the release
    // is queued as an event 9 to 11 seconds ahead, after the spoken answer has been queued
    // separately.
    if (zatrzymany(numer)) {
        DodajZdarzenie(ZdDZezwolenie, 9000 + los_->next(2000), numer);
        DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
    } else {
        DodajZdarzenie(ZdDJakiNr, losOdpowiedzi());
    }
}

// Removes at most one entry, and only one at -2, since a train that has not passed the post cannot
// have arrived. With mow false the list changes but no answer is queued.
void TPostD::PotwierdzeniePrzyjazdu(const std::string& numer0, bool mow) {
    const std::string numer = TPostR::UsunBiale(numer0);
    nieznany_ = 0;
    UsunNieznane();
    UzbrojKoniecRozmowy();
    bool usuniety = false;
    for (auto* l : {&listaP_, &listaN_}) {
        for (std::size_t i = l->size(); i-- > 0;)
            if (RowneBezWielkosci((*l)[i].number, numer) && (*l)[i].approach == -2) {
                Loguj("Telefoniczne potwierdzenie przyjazdu " + (*l)[i].number);
                l->erase(l->begin() + static_cast<std::ptrdiff_t>(i));
                usuniety = true;
                break;
            }
        if (usuniety) break;
    }
    if (!mow) return;
    // A confirmation repeated for a train already removed is still understood if a track remembers
    // the number as its last confirmed one.
    const bool znany = usuniety || std::any_of(tory_t_.begin(), tory_t_.end(), [&](const TTorD& t) {
                           return RowneBezWielkosci(t.lastConfirmed, numer);
                       });
    DodajZdarzenie(znany ? ZdDZrozumial : ZdDJakiNr, losOdpowiedzi());
}

void TPostD::ZgloszenieZatrzymania(const std::string& numer0) {
    const std::string numer = TPostR::UsunBiale(numer0);
    nieznany_ = 0;
    UsunNieznane();
    UzbrojKoniecRozmowy();
    for (auto* l : {&listaP_, &listaN_})
        for (std::size_t i = l->size(); i-- > 0;) {
            const TPociagD& p = (*l)[i];
            // A train with a negative approach has already passed this post, so a report that it
            // was stopped does not remove it.
            if (!RowneBezWielkosci(p.number, numer) || p.approach < 0) continue;
            if (p.approach == 0) zwolnijPrzejazdy();
            Loguj("Zgłoszenie zatrzymania " + p.number);
            l->erase(l->begin() + static_cast<std::ptrdiff_t>(i));
            DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
            return;
        }
    // No entry was removed. A number still in historia_ gets no spoken answer; only one the post
    // has not met brings the question for the number.
    if (std::none_of(historia_.begin(), historia_.end(),
                     [&](const std::string& h) { return RowneBezWielkosci(h, numer); }))
        DodajZdarzenie(ZdDJakiNr, losOdpowiedzi());
}

void TPostD::ZamknieciePrzejazdu(const std::string& maska, std::int32_t n) {
    nieznany_ = 0;
    UsunNieznane();
    // The mask has one character per crossing, and a shorter one is ignored so that maska[k] stays
    // in range. With "101" and n = -2, crossings 0 and 2 each gain two requests.
    if (maska.size() >= przejazdy_.size())
        for (std::size_t k = 0; k < przejazdy_.size(); ++k)
            if (maska[k] == '1') przejazdy_[k].requests += std::abs(n);
    DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
}

void TPostD::ZamknieciePrzejazduStale() {
    nieznany_ = 0;
    UsunNieznane();
    // The standing closure is added on top of the trains' requests, and at most once. A count of 2
    // becomes ZamknietyStale + 2, and OtwarciePrzejazdu brings it back to 2.
    for (TPrzejazdD& p : przejazdy_)
        if (p.requests < ZamknietyStale) p.requests += ZamknietyStale;
    DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
}

void TPostD::OtwarciePrzejazdu() {
    nieznany_ = 0;
    UsunNieznane();
    for (TPrzejazdD& p : przejazdy_)
        if (p.requests >= ZamknietyStale) p.requests -= ZamknietyStale;
    std::string zebrane;
    for (auto* l : {&listaP_, &listaN_})
        for (std::size_t i = l->size(); i-- > 0;) {
            const TPociagD& p = (*l)[i];
            const bool nazwany = !p.unnamed && p.number != NieznanyPociag;
            if (nazwany && p.drop == 0) {
                // Only named trains less than a minute away, or already at 0, make the post
                // refuse. Those further off stay listed and do not block the opening.
                if (p.approach < 60000) zebrane += (zebrane.empty() ? "" : ", ") + p.number;
                continue;
            }
            if (p.approach == 0) zwolnijPrzejazdy();
            l->erase(l->begin() + static_cast<std::ptrdiff_t>(i));
        }
    // Trains still due keep the crossings' requests: the post refuses to
    // open. Otherwise no train left holds a request (those holding one are
    // due), so every crossing may open.
    if (!zebrane.empty()) {
        DodajZdarzenie(ZdDNiePrzejechal, losOdpowiedzi(), zebrane);
        return;
    }
    for (TPrzejazdD& p : przejazdy_) p.requests = 0;
    DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
}

void TPostD::PotwierdzenieManewru() {
    nieznany_ = 0;
    UsunNieznane();
    DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
}

// Shared by the four track settings: the change is queued for later while the answer is given at
// once. calyPost lets a call that resolves to no track apply to the whole post.
void TPostD::flagaToru(std::int32_t kind, const std::string& tor0, bool wl, float minuty, bool calyPost) {
    UzbrojKoniecRozmowy();
    nieznany_ = 0;
    const std::string tor = TPostR::UsunBiale(tor0);
    const int t = IndeksToru(tor);
    const std::int32_t opoznienie = std::max<std::int32_t>(1, static_cast<std::int32_t>(roundEven(minuty * 60000.0)));
    if (t >= 0) {
        // The index is raised by one so that its sign can carry on or off: track 0 gives "1" or
        // "-1", track 2 switched off gives "-3". Without the shift track 0 could not be switched
        // off.
        DodajZdarzenie(kind, opoznienie, std::to_string(wl ? t + 1 : -(t + 1)));
    } else if (calyPost) {
        DodajZdarzenie(ZdDSkpPostu, opoznienie, wl ? "1" : "0");
    }
    DodajZdarzenie(t >= 0 || calyPost ? ZdDZrozumial : ZdDJakiTor, losOdpowiedzi());
}

void TPostD::ZapowiadanieTel(const std::string& tor, bool wl, float minuty) {
    flagaToru(ZdDZapowiadanie, tor, wl, minuty, false);
}
void TPostD::RuchDwukierunkowy(const std::string& tor, bool wl, float minuty) {
    flagaToru(ZdDDwukierunkowy, tor, wl, minuty, false);
}
void TPostD::ZamkniecieToru(const std::string& tor, bool wl, float minuty) {
    flagaToru(ZdDZamkniecie, tor, wl, minuty, false);
}
void TPostD::WlaczenieSKP(const std::string& tor, bool wl, float minuty) {
    flagaToru(ZdDSkpToru, tor, wl, minuty, true);
}

// This query and the two after it return false when the name resolves to no track, so false alone
// does not prove that the track exists.
bool TPostD::CzyZapowiadanieTel(const std::string& tor) const {
    const int t = IndeksToru(tor);
    return t >= 0 && tory_t_[static_cast<std::size_t>(t)].TZP;
}
bool TPostD::CzyRuchDwukierunkowy(const std::string& tor) const {
    const int t = IndeksToru(tor);
    return t >= 0 && tory_t_[static_cast<std::size_t>(t)].R2K;
}
bool TPostD::CzyTorZamkniety(const std::string& tor) const {
    const int t = IndeksToru(tor);
    return t >= 0 && tory_t_[static_cast<std::size_t>(t)].ZMK;
}

}  // namespace nemb
