#include "engine/LookAheadIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/Srk.h"

namespace nemb {

TIndeksDrogi::TPodpis TIndeksDrogi::Podpis(const TModelStacji& m) {
    // A table replaced whole (a new layout, a state block) has new storage;
    // one grown or cut (a disc set down) has a new size.
    TPodpis p;
    int i = 0;
    auto tabela = [&](const auto& t) {
        p.dane[i] = t.data();
        p.rozmiary[i++] = t.size();
    };
    tabela(m.Tory);
    tabela(m.Zwrotnice);
    tabela(m.Wskazniki);
    tabela(m.SygnalyM);
    tabela(m.SygnalyL);
    tabela(m.Wykolejnice);
    return p;
}

void TIndeksDrogi::Aktualizuj(const TModelStacji& m) {
    TPodpis p = Podpis(m);
    if (aktualny_ && p == podpis_) return;
    Buduj(m);
    podpis_ = p;
    aktualny_ = true;
}

void TIndeksDrogi::Buduj(const TModelStacji& m) {
    tory_ = m.Tory.size();
    const std::size_t zwrotnice = m.Zwrotnice.size();

    // Joined ends: the walk goes on at the first element, tracks before
    // switches and each table in index order, with a point exactly where the
    // exit is; the element left is never entered again.
    struct TPunktWejscia {
        float x, y;
        TSasiad sasiad;
    };
    std::vector<TPunktWejscia> punkty;
    punkty.reserve(2 * tory_ + 3 * zwrotnice);
    auto dodaj = [&](const TPunkt& p, Wejscie w, std::size_t element) {
        // A point that is not a number equals no point.
        if (std::isnan(p.x) || std::isnan(p.y)) return;
        punkty.push_back(
            {p.x, p.y, {.wejscie = w, .element = static_cast<std::uint16_t>(element)}});
    };
    for (std::size_t i = 0; i < tory_; ++i) {
        dodaj(m.Tory[i].P0, Wejscie::ToruP0, i);
        dodaj(m.Tory[i].P3, Wejscie::ToruP3, i);
    }
    for (std::size_t i = 0; i < zwrotnice; ++i) {
        dodaj(m.Zwrotnice[i].P0, Wejscie::ZwrotnicyP0, i);
        dodaj(m.Zwrotnice[i].P3, Wejscie::ZwrotnicyP3, i);
        dodaj(m.Zwrotnice[i].P3b, Wejscie::ZwrotnicyP3b, i);
    }
    // Equal coordinates compare as the walk compares them (0 equals -0); the
    // stable sort keeps the search order among the points of one place.
    auto przed = [](const TPunktWejscia& a, const TPunktWejscia& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    };
    std::stable_sort(punkty.begin(), punkty.end(), przed);

    auto sasiad = [&](const TPunkt& wyjscie, bool zTory, std::size_t element) {
        TSasiad s;
        if (std::isnan(wyjscie.x) || std::isnan(wyjscie.y)) return s;
        const TPunktWejscia klucz{wyjscie.x, wyjscie.y, {}};
        auto [od, doo] = std::equal_range(punkty.begin(), punkty.end(), klucz, przed);
        for (auto it = od; it != doo; ++it) {
            const bool naTorze = it->sasiad.wejscie == Wejscie::ToruP0 ||
                                 it->sasiad.wejscie == Wejscie::ToruP3;
            if (naTorze == zTory && it->sasiad.element == element) continue;
            return it->sasiad;
        }
        return s;
    };
    // An exit also tells whether the catenary ends there, and an exit that
    // joins nothing whether it is a boundary.
    auto siecWejscia = [&](const TSasiad& s) {
        const bool tor = s.wejscie == Wejscie::ToruP0 || s.wejscie == Wejscie::ToruP3;
        return tor ? m.Tory[s.element].Siec : m.Zwrotnice[s.element].Siec;
    };
    auto wyjscie = [&](const TPunkt& p, bool zTory, std::size_t element, bool siec, bool granica) {
        TSasiad s = sasiad(p, zTory, element);
        if (s.wejscie == Wejscie::Brak)
            s.granica = granica;
        else
            s.koniecSieci = siec && !siecWejscia(s);
        return s;
    };
    sasiedzi_.assign(3 * (tory_ + zwrotnice), TSasiad{});
    for (std::size_t i = 0; i < tory_; ++i) {
        const TTrack& t = m.Tory[i];
        const bool granica = t.Wyposazenie == WyposazenieGranica;
        sasiedzi_[3 * i] = wyjscie(t.P0, true, i, t.Siec, granica);
        sasiedzi_[3 * i + 1] = wyjscie(t.P3, true, i, t.Siec, granica);
    }
    for (std::size_t i = 0; i < zwrotnice; ++i) {
        const TSwitch& z = m.Zwrotnice[i];
        const std::size_t b = 3 * (tory_ + i);
        sasiedzi_[b] = wyjscie(z.P0, false, i, z.Siec, false);
        sasiedzi_[b + 1] = wyjscie(z.P3, false, i, z.Siec, false);
        sasiedzi_[b + 2] = wyjscie(z.P3b, false, i, z.Siec, false);
    }

    // What stands on each track: signs, semaphores, colour-light signals,
    // derailers, each kind in table order.
    poczatki_.assign(tory_ + 1, 0);
    auto policz = [&](const auto& tabela) {
        for (const auto& e : tabela)
            if (e.Tor < tory_) ++poczatki_[e.Tor + 1u];
    };
    policz(m.Wskazniki);
    policz(m.SygnalyM);
    policz(m.SygnalyL);
    policz(m.Wykolejnice);
    for (std::size_t i = 0; i < tory_; ++i) poczatki_[i + 1] += poczatki_[i];
    przedmioty_.resize(poczatki_[tory_]);
    std::vector<std::uint32_t> wolne(poczatki_.begin(), poczatki_.end() - 1);
    auto wpisz = [&](const auto& tabela, Rodzaj r) {
        for (std::size_t i = 0; i < tabela.size(); ++i)
            if (tabela[i].Tor < tory_)
                przedmioty_[wolne[tabela[i].Tor]++] = {r, tabela[i].Zwrot, tabela[i].T,
                                                       static_cast<std::uint32_t>(i)};
    };
    wpisz(m.Wskazniki, Rodzaj::Wskaznik);
    wpisz(m.SygnalyM, Rodzaj::SygnalM);
    wpisz(m.SygnalyL, Rodzaj::SygnalL);
    wpisz(m.Wykolejnice, Rodzaj::Wykolejnica);

    odcinki_.assign(tory_ + zwrotnice, TOdcinek{});
    for (std::size_t i = 0; i < tory_; ++i)
        odcinki_[i] = {m.Tory[i].Dlugosc, poczatki_[i], poczatki_[i + 1], -1};
    for (std::size_t i = 0; i < zwrotnice; ++i)
        odcinki_[tory_ + i].dlugosc = m.Zwrotnice[i].Dlugosc;

    konce_.clear();
    sloty_.clear();
    konceStale = true;
}

void TIndeksDrogi::IndeksujKonce(const std::vector<TTrain>& pociagi) {
    for (std::size_t s : sloty_) odcinki_[s].pierwszyKoniec = -1;
    konce_.clear();
    sloty_.clear();
    const std::size_t zwrotnice = odcinki_.size() - tory_;
    for (const TTrain& p : pociagi) {
        if (p.Osie.empty()) continue;
        for (const TAxle* os : {&p.Osie.front(), &p.Osie.back()}) {
            // A point on no element is met by no walk.
            std::size_t slot;
            if (os->NaTorze() && os->Element < tory_)
                slot = os->Element;
            else if (os->NaZwrotnicy() && os->Element < zwrotnice)
                slot = tory_ + os->Element;
            else
                continue;
            konce_.push_back({os->T, os->Odwrotnie, p.Stan >= StanZMaszynista, p.Predkosc, -1});
            sloty_.push_back(slot);
        }
    }
    // Linked from the last to the first, so each element lists its ends in
    // table order.
    for (std::size_t i = konce_.size(); i-- > 0;) {
        konce_[i].nastepny = odcinki_[sloty_[i]].pierwszyKoniec;
        odcinki_[sloty_[i]].pierwszyKoniec = static_cast<std::int32_t>(i);
    }
}

}  // namespace nemb
