// The station's dialogue with a line post: departures and arrivals it must
// expect, trains stopped, end-of-train reporting or telephone announcing,
// closed tracks and its level crossing.
#include "comms/HostTelefonu.h"
#include "common/NumberText.h"

namespace nemb {

// The action number picks the phrase. Train phrases go through frazaPociagu with two callbacks,
// one building the sentence and one telling the post; an empty result leaves the read-back duties
// as they were. An action with no case here ends without a sentence.
void HostTelefonu::RozmowaPostD(TAkcja& a, RozmowcaPostD& post, std::string_view stacje, std::string_view tory,
                                std::string_view maska, std::string_view toryKsp) {
    if (!poczatekRozmowy(a, post)) return;
    const bool bezPowt = uslugi_.BezPowtTel();
    // The read-back duty: the sentence, or without read-backs the bare
    // number when it is one.
    const auto powtorzenie = [&](const std::string& fraza, const std::string& rodzaj) {
        if (!bezPowt)
            post.DodajPowtorzenie(fraza, rodzaj);
        else if (parseInteger(a.numer))
            post.DodajPowtorzenie(a.numer, rodzaj);
    };
    // Commas around both sides make only whole names match: in "1,2" track "1" is found as ",1,",
    // while "12" is not. An empty track counts as a match.
    const bool toryKspTor =
        a.tor.empty() || ("," + std::string(toryKsp) + ",").find("," + a.tor + ",") != std::string::npos;

    switch (a.akcja) {
        case 6:
            if (const auto f = frazaPociagu(
                    a, true, false,
                    [&](bool manewr) {
                        if (manewr) return WzorTel("odj", {.c = a.numer, .e = a.czas});
                        return WzorTel("odj", {.c = a.numer, .d = a.tor, .e = a.czas, .m = celJazdy(a.numer)});
                    },
                    [&] { post.DodajPociagP(a.numer, a.tor, a.minuty, true); }))
                powtorzenie(*f, "odj" + MaleAscii(a.numer));
            return;
        case 7:
            if (const auto f = frazaPociagu(
                    a, true, false, [&](bool) { return WzorTel("wjedzie", {.c = a.numer, .d = a.tor, .e = a.czas}); },
                    [&] { post.DodajPociagN(a.numer, a.tor, a.minuty, true); }))
                powtorzenie(*f, "prz" + MaleAscii(a.numer));
            return;
        case 9:
            if (const auto f = frazaPociagu(
                    a, false, false, [&](bool) { return WzorTel("zatrz", {.c = a.numer}); },
                    [&] { post.ZgloszenieZatrzymania(a.numer); })) {
                if (!bezPowt) post.DodajPowtorzenie(*f, "");
                // A stopped train no longer owes the read-backs of its departure or arrival.
                post.UsunPowtorzenie("odj" + MaleAscii(a.numer));
                post.UsunPowtorzenie("prz" + MaleAscii(a.numer));
            }
            return;
        case 12:
        case 13: {
            // A track outside toryKsp gets telephone announcing switched by the general track rule
            // instead.
            if (!toryKspTor) {
                regulaToru(a, post, "wtzp", "otzp", stacje, tory,
                           [&](bool wlacz) { post.ZapowiadanieTel(a.tor, wlacz, a.minuty); });
                return;
            }
            const bool wlacz = a.akcja == 12;
            const std::string f = wlacz ? WzorTel("wskp", {.d = a.tor, .e = a.czas, .h = a.powod})
                                        : WzorTel("oskp", {.d = a.tor, .e = a.czas});
            // Nothing has been changed up to here, so a refusal leaves the fields and the post as
            // they were.
            if (!potwierdz(f)) return;
            if (wlacz) wyczysc(Powod);
            wyczysc(Tor);
            post.WlaczenieSKP(a.tor, wlacz, a.minuty);
            mow(f);
            if (!bezPowt) post.DodajPowtorzenie(f, "");
            return;
        }
        case 18:
        case 19: {
            const bool wlacz = a.akcja == 18;
            // With a track given, the action concerns that track; with none, the level crossing.
            if (!a.tor.empty()) {
                regulaToru(a, post, "zmk", "ozmk", stacje, tory,
                           [&](bool w) { post.ZamkniecieToru(a.tor, w, a.minuty); });
                return;
            }
            if (!wlacz) {
                const std::string f = WzorTel("otwp", {});
                if (!potwierdz(f)) return;
                wyczysc(Tor);
                post.OtwarciePrzejazdu();
                mow(f);
                return;
            }
            // The crossing closed for a count of shunting movements, or until opened.
            int liczba = -1;
            std::string tekstLiczby;
            // For "manewr3" the text after the sixth character is "3", and if the mask holds a '1'
            // the count becomes 3. A bare "manewr" has nothing after it and leaves the count at
            // -1.
            if (ZaczynaSieOd(a.numer, "manewr") && a.numer.size() > 6) {
                tekstLiczby = a.numer.substr(6);
                if (maska.find('1') != std::string_view::npos) liczba = parseInteger(tekstLiczby).value_or(-1);
            }
            const std::string f = WzorTel("zmkp", {.c = tekstLiczby});
            if (!potwierdz(f)) return;
            wyczysc(Powod);
            wyczysc(Tor);
            // Both -1 and a typed 0 take the second branch, the closure that lasts until opened.
            if (liczba >= 1)
                post.ZamknieciePrzejazdu(std::string(maska), liczba);
            else
                post.ZamknieciePrzejazduStale();
            mow(f);
            return;
        }
        default:
            return;
    }
}

}  // namespace nemb
