// A route's flank and clearance: the points beside its path within its
// clearance, which must be free, and its flank points, the nearest on each
// leg that would lead a movement into the path, held leading away, with
// what protects each leg further out.
#include <algorithm>
#include <map>
#include <set>

#include "interlocking/Skrajnia.h"
#include "interlocking/WyprowadzenieDrog.h"

namespace nemb::drogi {

TLinia Wyprowadzenie::Obrys(const TMarsz& l) const {
    TLinia calosc;
    calosc.xmin = calosc.ymin = 1e30f;
    calosc.xmax = calosc.ymax = -1e30f;
    for (int o : l.linie) {
        const TLinia& k = odcinki_[static_cast<std::size_t>(o)];
        calosc.xmin = std::min(calosc.xmin, k.xmin);
        calosc.ymin = std::min(calosc.ymin, k.ymin);
        calosc.xmax = std::max(calosc.xmax, k.xmax);
        calosc.ymax = std::max(calosc.ymax, k.ymax);
    }
    return calosc;
}

bool Wyprowadzenie::Strzezony(const TMarsz& l, int c) const {
    // The circuit the movement stands on, reaching behind its signal, is
    // occupied by it: a movement led in there meets it first, so a leg is
    // followed no further than that circuit and is not measured against it.
    // A shunting movement goes into the plain track it ends on on sight, as
    // it would go in occupied: a movement led in there it meets on sight
    // too, so that track is not guarded by flank points either.
    return !(startZaSygnalem_ && c == obwodStartu_) && !(manewrowa_ && c >= 0 && WolnyKoniec(l, c));
}

bool Wyprowadzenie::BliskoDalej(const TMarsz& l, const TLinia& calosc, const std::vector<int>& linie,
                                const std::vector<int>* gdzie) {
    for (int kandydat : linie) {
        // A leg that leads in where the movement is met anyway leads no further.
        if (!Strzezony(l, obwodyKandydatow_[static_cast<std::size_t>(kandydat)])) return false;
        if (Daleko(calosc, kandydaci_[static_cast<std::size_t>(kandydat)])) continue;
        for (std::size_t i = 0; i < l.linie.size(); ++i)
            if (Strzezony(l, l.obwodyLinii[i]) && (!gdzie || Jest(*gdzie, l.obwodyLinii[i])) &&
                Blisko(l.linie[i], kandydat))
                return true;
    }
    return false;
}

void Wyprowadzenie::ZbierzNakladajace(TMarsz& l, const TLinia& calosc) {
    TGalazDrogi& g = l.g;
    for (std::size_t i = 0; i < m_.Zwrotnice.size(); ++i) {
        const int c = m_.Zwrotnice[i].Obwod;
        if (c < 0 || c == obwodStartu_ || zaStartem_.count(c)) continue;
        if (std::find(l.zwrotnice.begin(), l.zwrotnice.end(), i) != l.zwrotnice.end()) continue;
        if (std::any_of(g.Odcinki.begin(), g.Odcinki.end(), [c](const TOdcinekDrogi& o) { return o.Obwod == c; }))
            continue;
        const TNogi& n = nogi_[i];
        if (BliskoCalej(l, calosc, n.prosto) || BliskoCalej(l, calosc, n.bocznie)) DodajObwod(g.Nakladajace, c);
    }
}

bool Wyprowadzenie::BliskoCalej(const TMarsz& l, const TLinia& calosc, int kandydat) {
    if (Daleko(calosc, kandydaci_[static_cast<std::size_t>(kandydat)])) return false;
    return std::any_of(l.linie.begin(), l.linie.end(), [&](int o) { return Blisko(o, kandydat); });
}

void Wyprowadzenie::ZbierzBoki(TMarsz& l, const TLinia& calosc) {
    TGalazDrogi& g = l.g;
    std::map<int, std::pair<bool, std::size_t>> boczne;  // unit -> position leading away, its first switch
    std::map<int, std::vector<int>> zwrotnice;           // unit -> every switch of it leading in
    std::set<int> niezgodne, konca;
    for (std::size_t i = 0; i < m_.Zwrotnice.size(); ++i) {
        const int c = m_.Zwrotnice[i].Obwod;
        if (std::find(l.zwrotnice.begin(), l.zwrotnice.end(), i) != l.zwrotnice.end()) continue;
        if (c == obwodStartu_ || zaStartem_.count(c)) continue;
        const TNogi& n = nogi_[i];
        // A movement facing the points from beyond the clearance is led by
        // them into the path on one leg and away on the other: a flank
        // point, held leading away. Points whose toe is within the
        // clearance already foul the path themselves; points the overlap
        // runs over or ends at lie for it, and are held so.
        const int j = n.jednostka;
        if (j < 0 || Zawiera(g.Punkty, j) || Zawiera(g.Zakladka, j) || Jest(g.ZakladkaJakLeza, j) ||
            BliskoCalej(l, calosc, n.iglica))
            continue;
        const bool plus = BliskoDalej(l, calosc, n.dalejProsto, nullptr);
        const bool minus = BliskoDalej(l, calosc, n.dalejBocznie, nullptr);
        if (plus == minus) continue;
        const auto [it, nowa] = boczne.emplace(j, std::pair{!plus, i});
        if (!nowa && it->second.first != !plus) niezgodne.insert(j);
        zwrotnice[j].push_back(static_cast<int>(i));
        // The leg leads into the end circuit or the overlap.
        if (BliskoDalej(l, calosc, plus ? n.dalejProsto : n.dalejBocznie, &g.Koniec)) konca.insert(j);
    }
    for (const auto& [j, bok] : boczne) {
        const TPunktDrogi p{j, bok.first};
        // A leg the row guards is left to the row.
        if (niezgodne.count(j) || std::find(oslonyRzedu_.begin(), oslonyRzedu_.end(), p) != oslonyRzedu_.end())
            continue;
        g.Boczne.push_back(p);
        g.ZwrotniceBoczne.push_back(zwrotnice[j]);
        if (konca.count(j)) g.BoczneKonca.push_back(p);
        std::vector<TPunktDrogi> dalej;
        for (const TPunktDrogi& q : nogi_[bok.second].zaIglica)
            if (q.Jednostka != j && !Zawiera(g.Punkty, q.Jednostka)) dalej.push_back(q);
        g.BoczneDalej.push_back(std::move(dalej));
    }
}

std::vector<TPunktDrogi> Wyprowadzenie::ZaIglica(std::uint16_t e) const {
    std::vector<TPunktDrogi> v;
    const int wlasna = nogi_[e].jednostka;
    TMiejsce p{OsNaZwrotnicyProsto, e, 1.0f, true};
    float przebyte = 0.0f;
    for (int krok = 0; krok < NajwiecejElementow && przebyte < DlugoscOslony; ++krok) {
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
        if (krok > 0) przebyte += o->dlugosc * (p.wstecz ? p.t : 1.0f - p.t);
        const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
        if (!Wejdz(s, p)) return v;  // facing points or the track's end
        if (ObwodElementu(m_, p.rodzaj, p.element) < 0) return v;  // out of the station
        if (NaTorze(p)) {
            const auto it = wykolejniceToru_.find(p.element);
            if (it != wykolejniceToru_.end())
                for (int j : it->second)
                    if (j != wlasna && !Zawiera(v, j)) v.push_back({j, true});
        } else {
            const int j = JednostkaZwrotnicy(m_, p.element);
            if (j >= 0 && j != wlasna && !Zawiera(v, j)) v.push_back({j, p.rodzaj != OsNaZwrotnicyProsto});
        }
    }
    return v;
}

int Wyprowadzenie::Kandydat(TLinia l, int obwod) {
    kandydaci_.push_back(std::move(l));
    obwodyKandydatow_.push_back(obwod);
    return static_cast<int>(kandydaci_.size()) - 1;
}

bool Wyprowadzenie::Blisko(int o, int k) {
    if (bliskie_.size() < odcinki_.size()) bliskie_.resize(odcinki_.size());
    auto& wiersz = bliskie_[static_cast<std::size_t>(o)];
    if (wiersz.empty()) wiersz.assign(kandydaci_.size(), -1);
    std::int8_t& w = wiersz[static_cast<std::size_t>(k)];
    if (w < 0) w = WSkrajni(odcinki_[static_cast<std::size_t>(o)], kandydaci_[static_cast<std::size_t>(k)]) ? 1 : 0;
    return w != 0;
}

std::vector<int> Wyprowadzenie::Dalej(TMiejsce p, int noga) {
    std::vector<int> linie{noga};
    float zostalo = DlugoscBoku;
    for (int krok = 0; krok < NajwiecejElementow && zostalo > 0.0f; ++krok) {
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
        if (krok > 0)
            linie.push_back(Kandydat(Linia(m_, p.rodzaj, p.element, p.t, p.wstecz ? 0.0f : 1.0f),
                                     ObwodElementu(m_, p.rodzaj, p.element)));
        zostalo -= o->dlugosc * (p.wstecz ? p.t : 1.0f - p.t);
        const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
        if (!Wejdz(s, p)) return linie;  // the track ends, or facing points
    }
    return linie;
}

}  // namespace nemb::drogi
