#include "engine/MotionIndex.h"

#include "engine/Srk.h"

namespace nemb {

TIndeksRuchu::TPodpis TIndeksRuchu::Podpis(const TModelStacji& m) {
    TPodpis p;
    p.dane[0] = m.Tory.data();
    p.rozmiary[0] = m.Tory.size();
    p.dane[1] = m.Wykolejnice.data();
    p.rozmiary[1] = m.Wykolejnice.size();
    p.dane[2] = m.Czujniki.data();
    p.rozmiary[2] = m.Czujniki.size();
    return p;
}

namespace {
// Files the elements of `tabela` by their track, each track's in table order.
template <class T>
void IndeksujPoTorach(const std::vector<T>& tabela, std::size_t tory,
                      std::vector<std::uint32_t>& poczatki, std::vector<std::uint32_t>& lista) {
    poczatki.assign(tory + 1, 0);
    for (const T& e : tabela)
        if (e.Tor < tory) ++poczatki[e.Tor + 1u];
    for (std::size_t i = 0; i < tory; ++i) poczatki[i + 1] += poczatki[i];
    lista.resize(poczatki[tory]);
    std::vector<std::uint32_t> wolne(poczatki.begin(), poczatki.end() - 1);
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].Tor < tory) lista[wolne[tabela[i].Tor]++] = static_cast<std::uint32_t>(i);
}
}  // namespace

void TIndeksRuchu::Buduj(const TModelStacji& m) {
    const TPodpis p = Podpis(m);
    IndeksujPoTorach(m.Wykolejnice, m.Tory.size(), poczatkiWk_, wk_);
    IndeksujPoTorach(m.Czujniki, m.Tory.size(), poczatkiCz_, cz_);
    podpis_ = p;
    aktualny_ = true;
}

}  // namespace nemb
