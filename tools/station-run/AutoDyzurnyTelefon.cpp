// The automatic signaller on the telephone: one conversation at a time,
// calls coming in before calls going out; it listens to the far end's
// sentences in the conversation log and answers with the phrase buttons.
#include "AutoDyzurny.h"

#include "StationRun.h"
#include "comms/HostTelefonu.h"
#include "common/Tydzien.h"
#include "common/TextHelpers.h"

namespace nemb::stationrun {

namespace {

constexpr double SekundaTelefonu = 1.0 / 86400.0;
constexpr double PrzerwaMiedzyFrazami = 3 * SekundaTelefonu;
constexpr double CiszaPrzedKoncem = 8 * SekundaTelefonu;
constexpr double NajdluzszaRozmowa = 300 * SekundaTelefonu;

// The train number that follows `po` in a sentence, "" when none.
std::string NumerPo(const std::string& tekst, std::string_view po) {
    // The number starts right after `po` and runs to the first space, full stop, comma or question
    // mark: "Czy droga dla pociągu 4512 wolna?" gives "4512".
    const std::size_t p = tekst.find(po);
    if (p == std::string::npos) return "";
    std::size_t i = p + po.size();
    std::string n;
    while (i < tekst.size() && tekst[i] != ' ' && tekst[i] != '.' && tekst[i] != ',' && tekst[i] != '?') n += tekst[i++];
    return n;
}

}  // namespace

// Press and release in one go. The same key answers, calls out and hangs up, so whoever means to
// hang up must first see that the line is lifted.
void AutoDyzurny::KlawiszLinii(int linia) {
    TPulpit& p = k_->st.PulpitTel;
    const int n = HostTelefonu::PierwszyKlawiszLinii + linia;
    if (p.OnWcisn) p.OnWcisn(p, n);
    if (p.OnZwoln) p.OnZwoln(p, n);
}

// Only queues the call; KrokTelefonu dials it once no conversation is on and no line rings. A
// `klucz` that is not empty gets its time in skonczone_ at the hang-up, which SzlakGotowy reads
// for the crossing keeper.
void AutoDyzurny::Zadzwon(int linia, std::vector<TWypowiedz> co, std::string klucz) {
    TRozmowa r;
    r.linia = linia;
    r.klucz = std::move(klucz);
    r.wychodzaca = true;
    r.doPowiedzenia.assign(co.begin(), co.end());
    wywolania_.push_back(std::move(r));
}

// Needs a conversation in rozmowa_, whose silence starts anew here. An empty number leaves the
// number field as it was, while the track field is written every time, so an earlier track does
// not linger.
void AutoDyzurny::Powiedz(const TWypowiedz& w) {
    HostTelefonu& t = k_->st.Telefon;
    if (!w.numer.empty()) {
        t.Edit1KeyDown();
        t.UstawPole(HostTelefonu::Numer, w.numer);
    }
    t.UstawPole(HostTelefonu::Tor, w.tor);
    t.TelefonAkcja(w.fraza);
    rozmowa_->ostatnio = k_->st.SRK1.Czas();
}

void AutoDyzurny::Usluchaj(TRozmowa& r) {
    const HostTelefonu& t = k_->st.Telefon;
    if (t.Log.size() < r.przeczytane) r.przeczytane = 0;  // the log was emptied
    for (; r.przeczytane < t.Log.size(); ++r.przeczytane) {
        const TLiniaRozmowy& l = t.Log[r.przeczytane];
        // Lines with no speaker and the station's own sentences neither count as an answer nor
        // renew the silence.
        if (l.Pogrubione.empty() || ZawieraBezWielkosciLiter(l.Pogrubione, std::string(HostTelefonu::KodStacji) + ":")) continue;
        const std::string& tekst = l.Zwykle;
        r.ostatnio = k_->st.SRK1.Czas();
        if (!r.przedstawiony && r.wychodzaca) {
            // The far end has answered: the station says who it is, then its business.
            r.przedstawiony = true;
            r.doPowiedzenia.push_front({SluchamKoniec, "", ""});
            continue;
        }
        if (const std::string n = NumerPo(tekst, "Czy droga dla pociągu "); !n.empty()) {
            r.doPowiedzenia.push_back({DrogaWolna, n, ""});
            // The promise KrokBlokad acts on when it hands over the permission; while it stands,
            // SzlakGotowy does not ask for that line itself.
            zgodyDane_.insert(r.linia);
        } else if (ZawieraBezWielkosciLiter(tekst, "Jaki numer?") || ZawieraBezWielkosciLiter(tekst, "Co wyjechało?")) {
            if (auto it = wyslane_.find(r.linia); it != wyslane_.end())
                r.doPowiedzenia.push_back({Odjechal, it->second, ""});
        }
    }
}

void AutoDyzurny::KrokTelefonu() {
    HostTelefonu& t = k_->st.Telefon;
    const double teraz = k_->st.SRK1.Czas();
    if (!rozmowa_) {
        for (int n = 0; n < HostTelefonu::LiczbaLinii; ++n) {
            const TLink& l = t.LinieTel[static_cast<std::size_t>(n)];
            if (l.Nazwa.empty() || !l.Dzwoni || l.Podniesiona) continue;
            KlawiszLinii(n);
            TRozmowa r;
            r.linia = n;
            r.poczatek = r.ostatnio = teraz;
            r.przeczytane = t.Log.size();
            r.doPowiedzenia.push_back({SluchamKoniec, "", ""});
            r.przedstawiony = true;
            rozmowa_ = std::move(r);
            ++rozmowy_;
            return;
        }
        if (wywolania_.empty()) return;
        rozmowa_ = std::move(wywolania_.front());
        wywolania_.pop_front();
        // A call put back after no answer still carries its old start and reading place, so both
        // are renewed. The place is taken before the keys are pressed, so that what is logged from
        // then on gets read.
        rozmowa_->poczatek = rozmowa_->ostatnio = teraz;
        rozmowa_->przeczytane = t.Log.size();
        KlawiszLinii(rozmowa_->linia);
        TPulpit& p = k_->st.PulpitTel;
        if (p.OnWcisn) p.OnWcisn(p, HostTelefonu::KlawiszPO);
        if (p.OnZwoln) p.OnZwoln(p, HostTelefonu::KlawiszPO);
        ++rozmowy_;
        return;
    }

    TRozmowa& r = *rozmowa_;
    const TLink& l = t.LinieTel[static_cast<std::size_t>(r.linia)];
    Usluchaj(r);
    // Destroys the conversation `r` refers to: the caller must not touch `r` afterwards, and
    // copies beforehand what it wants to keep.
    const auto odloz = [&] {
        if (t.LinieTel[static_cast<std::size_t>(r.linia)].Podniesiona) KlawiszLinii(r.linia);
        if (!r.klucz.empty()) skonczone_[r.klucz] = teraz;
        rozmowa_.reset();
    };
    if (!l.Podniesiona || DniOdDo(r.poczatek, teraz) > NajdluzszaRozmowa) {
        odloz();
        return;
    }
    if (DniOdDo(r.ostatnio, teraz) < PrzerwaMiedzyFrazami) return;
    if (r.wychodzaca && !r.przedstawiony) {
        // Nobody answers: try again later.
        if (DniOdDo(r.poczatek, teraz) > 60 * SekundaTelefonu) {
            TRozmowa ponow = r;
            odloz();
            wywolania_.push_back(std::move(ponow));
        }
        return;
    }
    // Dictation is read back before any queued phrase, which waits for a later step.
    if (!t.Dyktowane.empty()) {
        Powiedz({Powtarzam, "", ""});
        return;
    }
    if (!r.doPowiedzenia.empty()) {
        const TWypowiedz w = r.doPowiedzenia.front();
        r.doPowiedzenia.pop_front();
        Powiedz(w);
        return;
    }
    // Silence counts from the last sentence of either side. After one at 10:00:00 a queued phrase
    // may go out from 10:00:03 and the closing one from 10:00:08; that restarts the silence, so
    // the hang-up follows at 10:00:16 at the earliest.
    if (!l.Kolejka.empty() || DniOdDo(r.ostatnio, teraz) < CiszaPrzedKoncem) return;
    if (!r.koniec && t.KoniecNaPrzycisku) {
        r.koniec = true;
        Powiedz({SluchamKoniec, "", ""});
        return;
    }
    odloz();
}

}  // namespace nemb::stationrun
