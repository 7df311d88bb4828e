// The phrase buttons: the dispatcher reads and checks the four fields, finds
// the one line picked up and runs the dialogue of the post(s) behind it.
#include <algorithm>

#include "comms/HostTelefonu.h"
#include "common/TextHelpers.h"
#include "common/TimeTexts.h"

namespace nemb {

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part.
// UstalTorySzlaku relies on this: an empty track list has an odd size and is not paired.
std::vector<std::string> HostTelefonu::podziel(std::string_view s, char znak) {
    std::vector<std::string> w;
    std::size_t p = 0;
    for (;;) {
        const std::size_t q = s.find(znak, p);
        w.emplace_back(s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
        if (q == std::string_view::npos) break;
        p = q + 1;
    }
    return w;
}

// Who talks behind each line with a dialogue: stations as "from;to" in the
// genitive, the line's track pairs, and the crossing whose restriction the
// station may dictate (the decimal mark is always a comma).
struct HostTelefonu::TKonfiguracjaLinii {
    int linia;
    // Pointers to members let the table stay constant while the posts themselves are looked up in
    // posty_ at each press. A null pointer means the line has no post of that type.
    RozmowcaPostR* TPosterunkiTelefonu::*postR;
    RozmowcaPostD* TPosterunkiTelefonu::*postD;
    const char* stacje;
    const char* tory;
    const char* km;
};

namespace {

using K = TPosterunkiTelefonu;
// Both line posts share the crossing mask and the tracks with end-of-train reporting.
constexpr const char* MaskaPrzejazdu = "1";
constexpr const char* ToryKsp = "1,2";

}  // namespace

bool HostTelefonu::SprawdzNumer(std::string_view tekst, bool tor) {
    // The text is reduced to its shape, with runs of digits, blanks and other characters each
    // written once: "12345" is "-c" and "12a" is "-cl". The leading hyphen keeps back() valid on
    // the first character, and an empty text stays "-" and is refused.
    std::string ksztalt = "-";
    for (char c : tekst) {
        const char z = c >= '0' && c <= '9' ? 'c' : c == ' ' ? '_' : 'l';
        if (ksztalt.back() != z) ksztalt += z;
    }
    if (tor) return ksztalt == "-c" || ksztalt == "-cl";
    // A number may have a prefix but no suffix, so "EC123" passes and "123a" does not. A blank is
    // accepted just in the form "manewr 3".
    return ksztalt == "-c" || ksztalt == "-lc" || (ksztalt == "-l_c" && ZaczynaSieOd(tekst, "manewr"));
}

std::string HostTelefonu::UstalTorySzlaku(TAkcja& a, std::string_view stacje, std::string_view tory) const {
    std::string inny;
    const std::vector<std::string> t = podziel(tory, ',');
    if (t.size() % 2 == 0) {
        for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
            // The first track of a pair runs in the direction listed and the second against it.
            // With "1,2" and track 2, the result is "1" and prosba becomes true; a track in no
            // pair leaves prosba as it was.
            if (MaleAscii(a.tor) == MaleAscii(t[i])) {
                inny = t[i + 1];
                a.prosba = false;
            } else if (MaleAscii(a.tor) == MaleAscii(t[i + 1])) {
                inny = t[i];
                a.prosba = true;
            }
        }
    }
    const std::vector<std::string> s = podziel(stacje, ';');
    if (s.size() == 2) {
        a.od = s[0];
        a.do_ = s[1];
    } else {
        // Any other length is read in threes: a comma-separated track list, then from and to. If
        // several lists hold the track, the last one wins.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const std::vector<std::string> lista = podziel(s[i], ',');
            if (std::find(lista.begin(), lista.end(), a.tor) == lista.end()) continue;
            a.od = s[i + 1];
            a.do_ = s[i + 2];
        }
    }
    // The swap has to wait until both ends are set, and turns them round for travel against the
    // listed direction.
    if (a.prosba) std::swap(a.od, a.do_);
    return inny;
}

bool HostTelefonu::potwierdz(const std::string& fraza, bool zawsze) {
    // The user is asked if the caller insists or the setting is on; otherwise the phrase counts as
    // confirmed.
    if (!zawsze && !uslugi_.PotwTel()) return true;
    return uslugi_.Potwierdz("Potwierdzenie poprawności telefonogramu", fraza);
}

void HostTelefonu::wyczysc(Pole p) {
    if (Pola[p].empty()) return;
    Pola[p].clear();
    zmiana();
}

std::string HostTelefonu::celJazdy(const std::string& numer) {
    std::string cel;
    // The search also writes: Czas is set anew on every entry with this number. The last match
    // supplies the answer, which is empty if there is none.
    for (TTelJazdaDo& j : TelJazdaDo) {
        if (j.Numer != numer) continue;
        cel = j.Cel;
        j.Czas = 10'800'000;
    }
    return cel;
}

void HostTelefonu::Sluchanie(const TAkcja& a, RozmowcaPostu& post) {
    const TLink& l = LinieTel[static_cast<std::size_t>(a.linia)];
    // The order decides what the same button says: goodbye if the end is due, the introduction if
    // a call is open, and otherwise the start of a call for queued phrases. With none of these it
    // stays silent.
    if (KoniecNaPrzycisku) {
        post.KoniecRozmowy();
        mow(WzorTel("koniec", {}));
    } else if (l.Rozmowa) {
        mow(WzorTel("przedst", {.a = NazwaStacjiTel, .b = uslugi_.NazwiskoDyzurnego()}));
    } else if (!l.Kolejka.empty()) {
        RozpocznijRozmowe(a.linia);
        mow(WzorTel("sluch", {.a = NazwaStacjiTel, .b = uslugi_.NazwiskoDyzurnego()}));
    }
}

void HostTelefonu::Odczytanie(RozmowcaPostu& post) {
    post.Przedstawienie();
    // The read-back must be composed before the dictated values are cleared, or it would have
    // nothing to repeat.
    mow(Powtorzenie(ZlaczDyktowane()));
    WyczyscDyktowane();
}

bool HostTelefonu::poczatekRozmowy(const TAkcja& a, RozmowcaPostu& post) {
    // Action 0 is handled before the check for an open call because it is the one that can open
    // it. True is returned for the remaining phrases alone, and just while a call is open.
    if (a.akcja == 0) {
        Sluchanie(a, post);
        return false;
    }
    if (!LinieTel[static_cast<std::size_t>(a.linia)].Rozmowa) return false;
    if (a.akcja == 1) {
        Odczytanie(post);
        return false;
    }
    return true;
}

bool HostTelefonu::manewrZTorem(TAkcja& a) {
    if (!ZawieraBezWielkosciLiter(a.numer, "manewr")) return false;
    // The whole number is replaced, so "manewr" with track 2 becomes "manewr2".
    a.numer = "manewr" + a.tor;
    return true;
}

std::optional<std::string> HostTelefonu::frazaPociagu(TAkcja& a, bool torZawsze, bool zawsze,
                                                      const std::function<std::string(bool manewr)>& zdanie,
                                                      const std::function<void()>& powiedzPostowi) {
    if (a.numer.empty()) return std::nullopt;
    // The number is rewritten before zdanie builds the sentence, so a callback that reads the same
    // action sees the new form. Nothing is cleared or said until the user confirms, and an empty
    // result means the phrase was not spoken. Clearing the Tor field leaves a.tor intact for
    // powiedzPostowi.
    const bool manewr = manewrZTorem(a);
    const std::string f = zdanie(manewr);
    if (!potwierdz(f, zawsze)) return std::nullopt;
    if (torZawsze || manewr) wyczysc(Tor);
    powiedzPostowi();
    mow(f);
    return f;
}

void HostTelefonu::regulaToru(TAkcja& a, RozmowcaPostu& post, const char* kodWl, const char* kodWyl,
                              std::string_view stacje, std::string_view tory,
                              const std::function<void(bool wlacz)>& powiedzPostowi) {
    // Even action numbers switch the rule on and odd ones off, so new actions have to keep this
    // pairing.
    const bool wlacz = a.akcja % 2 == 0;
    // Called for its effect on a.od and a.do_, which the phrase below needs; the opposite track it
    // returns is not used.
    UstalTorySzlaku(a, stacje, tory);
    const std::string f = WzorTel(wlacz ? kodWl : kodWyl, {.d = a.tor, .e = a.czas, .f = a.od, .g = a.do_, .h = a.powod});
    if (!potwierdz(f)) return;
    if (wlacz) wyczysc(Powod);
    wyczysc(Tor);
    powiedzPostowi(wlacz);
    mow(f);
    if (!uslugi_.BezPowtTel()) post.DodajPowtorzenie(f, "");
}

void HostTelefonu::TelefonAkcja(int akcja) {
    static constexpr TKonfiguracjaLinii Linie[] = {
        {0, &K::DEDIDO, nullptr, "Testowa Fabrycznego;TEFAMY", "", ""},
        {3, nullptr, &K::PostSKPTW, "Testowa Fabrycznego;Wilamowic", "1,2", ""},
        {5, &K::TestowoW, nullptr, "Testowa Fabrycznego;Testowa Wschodniego", "", ""},
        {6, &K::TestowoZ, nullptr, "Testowa Fabrycznego;Testowa Zachodniego", "2,1", ""},
        {9, &K::Wilamowice, &K::Tecza, "Testowa Fabrycznego;Wilamowic", "1,2", "69,691"},
    };
    // Cleared before the dialogues so that the check at the end sees just what this press has set.
    TFMowil = false;
    if (podniesione() == 1) {
        TAkcja a;
        a.akcja = akcja;
        a.linia = static_cast<int>(
            std::find_if(LinieTel.begin(), LinieTel.end(), [](const TLink& l) { return l.Podniesiona; }) -
            LinieTel.begin());
        a.numer = Przytnij(Pola[Numer]);
        // A bare "manewr" has no digits and would fail the shape check, so it is let through by
        // name. Other malformed numbers become empty.
        if (!SprawdzNumer(a.numer, false) && MaleAscii(a.numer) != "manewr") a.numer.clear();
        // Action 18 keeps the track typed after the word, and the blank at position 6 is then
        // removed below: "manewr 3" becomes "manewr3".
        if (ZawieraBezWielkosciLiter(a.numer, "manewr") && akcja != 18) a.numer = "manewr";
        a.czas = Przytnij(Pola[Godzina]);
        a.powod = Przytnij(Pola[Powod]);
        a.tor = Przytnij(Pola[Tor]);
        if (!SprawdzNumer(a.tor, true)) a.tor.clear();
        if (ZaczynaSieOd(a.numer, "manewr ")) a.numer.erase(6, 1);
        if (const auto t = CzytajGodzine(a.czas)) {
            const std::int64_t r = RoznicaDoby(*t, uslugi_.Czas());
            // 60000 units make a minute, so a difference of 90000 gives 1.5. A time already
            // reached gives 0, and an unreadable one empties a.czas.
            a.minuty = r > 0 ? static_cast<float>(r) / 60000.0f : 0.0f;
        } else {
            a.czas.clear();
        }
        // This must precede the dispatch, since the dialogues choose the phrase by a.akcja.
        if (a.akcja == 2 && a.numer == "manewr") a.akcja = 3;
        for (const TKonfiguracjaLinii& k : Linie) {
            if (k.linia != a.linia) continue;
            if (k.postR && posty_.*k.postR) RozmowaPostR(a, *(posty_.*k.postR), k.stacje, k.tory, k.km);
            if (k.postD && posty_.*k.postD) RozmowaPostD(a, *(posty_.*k.postD), k.stacje, k.tory, MaskaPrzejazdu, ToryKsp);
        }
        NumerRecznie = false;
    }
    // Once something was said, the next action 0 closes the call, as Sluchanie tests this flag
    // first.
    if (TFMowil && !KoniecNaPrzycisku) {
        KoniecNaPrzycisku = true;
        zmiana();
    }
    TFMowil = false;
}

}  // namespace nemb
