// The station's dialogue with a neighbouring station: each phrase button
// builds its sentence, asks for confirmation when the settings want it,
// tells the post, says it and leaves the post its read-back duty.
#include <algorithm>

#include "comms/HostTelefonu.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

namespace nemb {

namespace {

bool Calkowita(const std::string& s) { return parseInteger(s).has_value(); }

}  // namespace

// Train phrases go through frazaPociagu, whose first callback builds the sentence and whose second
// tells the post; an empty result skips the read-back. Phrases about tracks and crossings confirm,
// clear the fields and tell the post here, or leave that to regulaToru.
void HostTelefonu::RozmowaPostR(TAkcja& a, RozmowcaPostR& post, std::string_view stacje, std::string_view tory,
                                std::string_view km) {
    if (!poczatekRozmowy(a, post)) return;
    const bool bezPowt = uslugi_.BezPowtTel();
    // Needed after frazaPociagu has returned, in action 3; the callbacks get their own parameter
    // of the same name.
    const bool manewr = ZawieraBezWielkosciLiter(a.numer, "manewr");
    const auto powtorzenie = [&](const std::string& wartosc, const std::string& rodzaj) {
        if (!bezPowt) post.DodajPowtorzenie(wartosc, rodzaj);
    };
    // The counterpart of powtorzenie for when read-backs are off: number "1234" is then registered
    // bare, while a text that is no integer adds nothing.
    const auto numerBezPowt = [&](const std::string& rodzaj) {
        if (bezPowt && Calkowita(a.numer)) post.DodajPowtorzenie(a.numer, rodzaj);
    };

    switch (a.akcja) {
        case 2:
            frazaPociagu(
                a, true, false,
                [&](bool) { return WzorTel("zpoz", {.c = a.numer, .d = a.tor, .n = post.CzyTorZamkniety(a.tor)}); },
                [&] { post.ZadaniePozwolenia(a.numer, a.tor, false); });
            return;
        case 3: {
            // The destination is asked first; a number is a kilometre point.
            std::string m;
            const auto f = frazaPociagu(
                a, true, true,
                [&](bool manewr) {
                    const std::string wzor = "kilometra ... i z powrotem";
                    const std::string t = uslugi_.ZapytajLinie("Jazda do:", wzor).value_or(wzor);
                    // An untouched or cancelled dialog gives "kilometra i z powrotem", "12" gives
                    // "kilometra 12 i z powrotem", and a place name is used as typed.
                    m = t == wzor ? "kilometra i z powrotem" : JestLiczba(t) ? "kilometra " + t + " i z powrotem" : t;
                    if (manewr) return WzorTel("zpozkm", {.c = a.numer, .m = m});
                    return WzorTel("zpozkm", {.c = a.numer, .d = a.tor, .m = m, .n = post.CzyTorZamkniety(a.tor)});
                },
                [&] { post.ZadaniePozwolenia(a.numer, a.tor, true); });
            // The first callback fills m through its reference capture, so m is read only after a
            // sentence has come back. KrokJazdDo counts the entry down from 43'200'000 and then
            // removes it; shunting movements are not stored.
            if (f && !manewr && !m.empty()) TelJazdaDo.push_back({a.numer, m, 43'200'000});
            return;
        }
        case 4:
            if (const auto f = frazaPociagu(
                    a, false, false, [&](bool) { return WzorTel("dpoz", {.c = a.numer}); },
                    [&] { post.DaniePozwolenia(a.numer, true); }))
                powtorzenie(*f, "dpoz" + MaleAscii(a.numer));
            return;
        case 5:
            frazaPociagu(
                a, false, false, [&](bool) { return WzorTel("stoj", {.c = a.numer}); }, [&] { post.Stoj(a.numer); });
            return;
        case 6:
            if (const auto f = frazaPociagu(
                    a, true, false,
                    [&](bool manewr) {
                        if (manewr) return WzorTel("odj", {.c = a.numer, .e = a.czas});
                        return WzorTel("odj", {.c = a.numer, .d = a.tor, .e = a.czas, .m = celJazdy(a.numer),
                                               .n = post.CzyTorZamkniety(a.tor)});
                    },
                    [&] { post.Odjazd(a.numer, a.tor, true); })) {
                powtorzenie(*f, "odj" + MaleAscii(a.numer));
                numerBezPowt("");
            }
            return;
        case 7: {
            // A passing report the station owes replaces the arrival.
            auto przej = TelPrzej.end();
            if (const auto f = frazaPociagu(
                    a, false, false,
                    [&](bool) {
                        przej = std::find_if(TelPrzej.begin(), TelPrzej.end(),
                                             [&](const TTelPrzej& p) { return p.Numer == a.numer; });
                        if (przej != TelPrzej.end())
                            return WzorTel("przej", {.c = a.numer, .e = a.czas, .k = przej->Punkt});
                        return WzorTel("przyj", {.c = a.numer, .e = a.czas});
                    },
                    [&] {
                        // No passing report is owed for this number, so it is an ordinary arrival.
                        // Otherwise the report is removed once the post has been told, so the next
                        // use of the button gives an arrival.
                        if (przej == TelPrzej.end()) {
                            post.Przyjazd(a.numer, true);
                            return;
                        }
                        post.Przejazd();
                        TelPrzej.erase(przej);
                    })) {
                powtorzenie(*f, "");
                numerBezPowt("");
            }
            return;
        }
        case 8:
            frazaPociagu(
                a, false, false, [&](bool) { return WzorTel("zatrzmc", {.c = a.numer}); },
                [&] { post.Zatrzymac(a.numer); });
            return;
        case 9:
            if (const auto f = frazaPociagu(
                    a, false, false, [&](bool) { return WzorTel("zatrz", {.c = a.numer}); },
                    [&] {
                        // A stopped train loses its stored destination, and further down the
                        // read-backs of its permission and departure.
                        std::erase_if(TelJazdaDo, [&](const TTelJazdaDo& j) { return j.Numer == a.numer; });
                        post.Zatrzymany(a.numer);
                    })) {
                powtorzenie(*f, "");
                post.UsunPowtorzenie("dpoz" + MaleAscii(a.numer));
                post.UsunPowtorzenie("odj" + MaleAscii(a.numer));
            }
            return;
        case 10:
        case 11: {
            const bool wlacz = a.akcja == 10;
            const std::string f = wlacz ? WzorTel("wwp", {.d = a.tor, .e = a.czas, .h = a.powod})
                                        : WzorTel("owwp", {.d = a.tor, .e = a.czas});
            // A refusal returns before any field is cleared or the post is told.
            if (!potwierdz(f)) return;
            if (wlacz) wyczysc(Powod);
            wyczysc(Tor);
            mow(f);
            post.WstrzymanieWyprawiania(a.tor, wlacz, a.minuty);
            powtorzenie(f, "");
            return;
        }
        case 12:
        case 13:
            regulaToru(a, post, "wtzp", "otzp", stacje, tory,
                       [&](bool wlacz) { post.ZapowiadanieTel(a.tor, wlacz, a.minuty); });
            return;
        case 14: {
            if (tory.empty()) return;
            const std::string inny = UstalTorySzlaku(a, stacje, tory);
            // The wording depends on the other track of the line: closed gives the "2k1" patterns,
            // open the "2k2" ones. A request takes the pattern with the leading "p".
            const bool obaTory = !post.CzyTorZamkniety(inny);
            std::string f;
            if (!obaTory)
                f = a.prosba ? WzorTel("pwr2k1", {.d = a.tor, .f = a.od, .g = a.do_})
                             : WzorTel("wr2k1", {.c = a.numer, .d = a.tor, .e = a.czas, .f = a.od, .g = a.do_});
            else
                f = a.prosba ? WzorTel("pwr2k2", {.d = a.tor, .f = a.od, .g = a.do_})
                             : WzorTel("wr2k2", {.c = a.numer, .d = a.tor, .e = a.czas, .f = a.od, .g = a.do_});
            if (!potwierdz(f)) return;
            wyczysc(Tor);
            post.RuchDwukierunkowy(a.tor, true, 0.0f, a.prosba, obaTory);
            mow(f);
            // A request leaves no read-back duty; only the actual order does.
            if (!a.prosba) powtorzenie(f, "");
            return;
        }
        case 15: {
            if (tory.empty()) return;
            // Remembered before a.tor is filled in below, so that a track chosen by the code is
            // not announced as if the user had typed it.
            const bool wpisany = !a.tor.empty();
            // One comma means exactly two tracks. From "1,2" the second, "2", is taken if it has
            // two-way traffic, otherwise "1". With any other count the track stays empty at this
            // point.
            if (!wpisany && std::count(tory.begin(), tory.end(), ',') == 1) {
                const std::size_t p = tory.find(',');
                const std::string drugi(tory.substr(p + 1));
                a.tor = post.CzyRuchDwukierunkowy(drugi) ? drugi : std::string(tory.substr(0, p));
            }
            const std::string inny = UstalTorySzlaku(a, stacje, tory);
            // With "1" typed and "2" as the other track this reads "1, 2"; with nothing typed it
            // stays empty.
            const std::string d = wpisany ? a.tor + ", " + inny : std::string();
            const std::string f = a.prosba ? WzorTel("por2k", {.d = d, .f = a.od, .g = a.do_})
                                           : WzorTel("or2k", {.d = d, .e = a.czas, .f = a.od, .g = a.do_});
            if (!potwierdz(f)) return;
            wyczysc(Tor);
            post.RuchDwukierunkowy(a.tor, false, a.minuty, a.prosba, false);
            mow(f);
            if (!a.prosba) powtorzenie(f, "");
            return;
        }
        case 16:
        case 17: {
            if (km.empty()) return;
            std::string przejazd(km);
            bool zawsze = false;
            // Several crossings come separated by semicolons and the user picks one; closing the
            // list without a choice ends the action with nothing changed. A picked crossing also
            // passes true as the second argument of potwierdz.
            if (przejazd.find(';') != std::string::npos) {
                const std::vector<std::string> pozycje = podziel(przejazd, ';');
                const auto w = uslugi_.WybierzZListy("Usterka SSP", pozycje);
                if (!w || *w >= pozycje.size()) return;
                przejazd = pozycje[*w];
                zawsze = true;
            }
            const bool wlacz = a.akcja == 16;
            const std::string f = WzorTel(wlacz ? "wogrssp" : "oogrssp", {.d = a.tor, .m = przejazd});
            if (!potwierdz(f, zawsze)) return;
            wyczysc(Tor);
            // Crossing "12.3" gives "12.3 12.3 -20". Adding and removing use the same text, so a
            // change of format must serve both.
            const std::string wiersz = przejazd + " " + przejazd + " -20";
            if (wlacz)
                post.DodajOgrSSP(wiersz, a.tor);
            else
                post.UsunOgrSSP(wiersz, a.tor);
            mow(f);
            return;
        }
        case 18:
        case 19:
            // The callback reads a.tor only when it is called, so it sees a track filled in by
            // then.
            regulaToru(a, post, "zmk", "ozmk", stacje, tory,
                       [&](bool wlacz) { post.ZamkniecieToru(a.tor, wlacz, a.minuty); });
            return;
        default:
            return;
    }
}

}  // namespace nemb
