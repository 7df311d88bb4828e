#include "interlocking/DrogiDalej.h"

#include <algorithm>
#include <optional>

#include "interlocking/Drogi.h"

namespace nemb {

namespace {

using drogi::Jest;

bool MaPunkt(const std::vector<TPunktDrogi>& v, TPunktDrogi p) { return std::find(v.begin(), v.end(), p) != v.end(); }

// Route d wants unit p on some branch: on its path, in its overlap or as
// its flank.
bool Chce(const TDrogaPrzebiegu& d, TPunktDrogi p) {
    return std::any_of(d.Galezie.begin(), d.Galezie.end(), [&](const TGalazDrogi& g) {
        return MaPunkt(g.Punkty, p) || MaPunkt(g.Zakladka, p) || MaPunkt(g.Boczne, p);
    });
}

bool MaObwod(const std::vector<TOdcinekDrogi>& v, int c) {
    return std::any_of(v.begin(), v.end(), [c](const TOdcinekDrogi& o) { return o.Obwod == c; });
}

}  // namespace

const TDrogaPrzebiegu& TDrogiDalej::Droga(int n) const {
    return w_.DrogiPrzebiegow().Drogi[static_cast<std::size_t>(n)];
}

// ---- Which routes onwards count ----

bool TDrogiDalej::Dla(int a, TPunktDrogi p, TPytanie jak, bool bokiem) const {
    const TDrogaPrzebiegu& d = Droga(a);
    // A route onwards being laid may have it only before a train has passed
    // the signal, which then has the whole route to run before it could
    // reach the point; and the throw only while no train stands at the
    // signal or comes so fast that it could no longer stop in front of it.
    // Asked once, and only when a route onwards wants the point so.
    std::optional<bool> przedPociagiem;
    const auto wolno = [&] {
        if (!przedPociagiem) przedPociagiem = jak == TPytanie::Rzut ? w_.RzutNaKoncuWolny(a) : !w_.PociagWDrodze(a);
        return *przedPociagiem;
    };
    for (int n : d.Nastepne) {
        if (!Chce(Droga(n), p)) continue;
        // Set or locked, it holds the point itself.
        if (w_.AlternatywaWUzyciu(n) && w_.GalazDrogi(n) >= 0) return true;
        if (!wolno()) continue;
        // The automatic setting throws for the route it works on, not for
        // routes onwards nobody asked for.
        if (jak == TPytanie::Rzut && w_.RzutDla() && !Jest(*w_.RzutDla(), n)) continue;
        // A flank point found lying towards a as a is set lies for a route
        // onwards only as the points beyond it lie: its leg leads where
        // they do. (Swung there, it goes for a route whose points may still
        // be brought over; its ways are kept free meanwhile.)
        if (bokiem && jak == TPytanie::Ustawienie && !PunktyLeza(n, p)) continue;
        if (jak == TPytanie::Trwanie ? Wolna(a, n, true) : Mozliwa(a, n, p)) return true;
    }
    return false;
}

bool TDrogiDalej::PunktyLeza(int n, TPunktDrogi p) const {
    const TDrogaPrzebiegu& d = Droga(n);
    const auto lezy = [&](const TPunktDrogi& q) {
        return q.Jednostka == p.Jednostka || w_.PunktLezy(q);
    };
    const TGalazDrogi& g = d.Galezie.front();
    return std::all_of(d.Punkty.begin(), d.Punkty.end(), lezy) && std::all_of(g.Punkty.begin(), g.Punkty.end(), lezy);
}

bool TDrogiDalej::Wolna(int a, int n, bool pojazdy) const {
    const TDrogaPrzebiegu& d = Droga(n);
    // Its signal set or locked for another of its ways.
    const TPrzebiegPociagowy& f = w_.GrupaPociagowa(d.Grupa);
    if (f.Ustawiony != 0 || f.Zamkniety != 0) return false;
    return !Spotyka(a, n) && (!pojazdy || NicNieStoi(a, n));
}

bool TDrogiDalej::Spotyka(int a, int n) const {
    for (int k : Droga(n).Konflikty)
        if (k != a && w_.AlternatywaWUzyciu(k)) return true;
    return w_.KresyDrog().Spotyka(w_.DrogiPrzebiegow(), n);
}

bool TDrogiDalej::NicNieStoi(int a, int n) const {
    const TDrogaPrzebiegu& d = Droga(n);
    // a's train runs on a's own circuits, its end circuit where n starts.
    const std::vector<TOdcinekDrogi>& pierwsza = Droga(a).Odcinki;
    const auto wolny = [&](int c) { return w_.ObwodWolny(c) || MaObwod(pierwsza, c); };
    return std::all_of(d.Odcinki.begin(), d.Odcinki.end(), [&](const TOdcinekDrogi& o) { return wolny(o.Obwod); }) &&
           std::all_of(d.Wolne.begin(), d.Wolne.end(), wolny) &&
           std::all_of(d.Nakladajace.begin(), d.Nakladajace.end(), wolny);
}

bool TDrogiDalej::Mozliwa(int a, int n, TPunktDrogi p) const {
    if (!Wolna(a, n, true)) return false;
    const TDrogaPrzebiegu& d = Droga(n);
    // Nor does it meet the way another swung point leads into.
    for (const std::vector<int>& r : w_.ZastrzezoneDrogi())
        if (!Jest(r, n) && std::any_of(r.begin(), r.end(), [&](int b) { return w_.DrogiPrzebiegow().Konflikt(n, b); }))
            return false;
    const auto moze = [&](TPunktDrogi q) {
        return q.Jednostka == p.Jednostka || w_.PunktLezy(q) || !TrzymanaInaczej(a, q);
    };
    // Its row, its points brought where it wants them.
    std::vector<int> pominiete;
    for (const TOdcinekDrogi& o : Droga(a).Odcinki) pominiete.push_back(o.Obwod);
    if (!w_.RzadMoznaSpelnic(n, moze, pominiete)) return false;
    // Its path, its flank as it would take it now and its overlap.
    const TGalazDrogi& g = d.Galezie.front();
    const TBokDrogi bok = w_.BokGdybyUstawiona(n);
    return std::all_of(g.Punkty.begin(), g.Punkty.end(), moze) &&
           std::all_of(bok.Wymagane.begin(), bok.Wymagane.end(), moze) &&
           std::all_of(g.Zakladka.begin(), g.Zakladka.end(), moze);
}

bool TDrogiDalej::TrzymanaInaczej(int a, TPunktDrogi q) const {
    return w_.ZablokowanaPrzyPulpicie(q.Jednostka, Droga(a).Grupa) || w_.TrzymanaPoza(q.Jednostka, q.Plus, a);
}

// ---- The ways kept free ----

std::vector<std::vector<int>> TDrogiDalej::Zastrzezenia() const {
    std::vector<std::vector<int>> wynik;
    // A point at a's end not lying as a needs it (gone over, going, or back
    // on its way) leads a train that overruns a's end signal onto the ways
    // of the routes onwards that want it the other way.
    const auto zbadaj = [&](int a, const TGalazDrogi& g, const TBokDrogi& bok) {
        const TDrogaPrzebiegu& d = Droga(a);
        const auto punkt = [&](const TPunktDrogi& p) {
            if (!g.NaKoncu(p.Jednostka) || w_.PunktLezy(p)) return;
            const TPunktDrogi inaczej{p.Jednostka, !p.Plus};
            std::vector<int> licza, bezPojazdow;
            for (int n : d.Nastepne) {
                if (!Chce(Droga(n), inaczej)) continue;
                // One of them set: its own locking keeps its way.
                if (w_.AlternatywaWUzyciu(n) && w_.GalazDrogi(n) >= 0) return;
                // Never one that meets a route in use: that route stands.
                if (Wolna(a, n, true)) licza.push_back(n);
                else if (Wolna(a, n, false)) bezPojazdow.push_back(n);
            }
            // With a vehicle come onto every way the point leads into, the
            // signal has dropped; the ways stay kept all the same.
            if (licza.empty()) licza = std::move(bezPojazdow);
            if (!licza.empty()) wynik.push_back(std::move(licza));
        };
        for (const TPunktDrogi& p : g.Zakladka) punkt(p);
        for (const TPunktDrogi& p : bok.Wymagane) punkt(p);
        for (const TPunktDrogi& p : bok.ZakladkaJakLezala) punkt(p);
    };
    for (int grupa = 0; grupa < LiczbaGrupPociagowych; ++grupa) {
        const TPrzebiegPociagowy& f = w_.GrupaPociagowa(grupa);
        if (f.Ustawiony == 0 && f.Zamkniety == 0) continue;
        for (int a : w_.AlternatywyPociagoweWUzyciu(grupa)) {
            const int b = w_.GalazDrogi(a);
            if (b < 0 || w_.PociagUKresu(a)) continue;
            zbadaj(a, Droga(a).Galezie[static_cast<std::size_t>(b)], w_.BokDrogi(a));
        }
    }
    for (const auto& [a, k] : w_.KresyDrog().Wszystkie())
        if (k.zachowana && !w_.AlternatywaWUzyciu(a))
            zbadaj(a, Droga(a).Galezie[static_cast<std::size_t>(k.galaz)], k.bok);
    return wynik;
}

}  // namespace nemb
