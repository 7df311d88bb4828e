/*
 * Hands out order windows through two routes, the returned function and the station's hook; both
 * hold the same shared array, so a kind has one window whichever route asks first.
 */
#include "app/BlankietyRozkazow.h"

#include <array>
#include <memory>

#include "shell/Station.h"

Blankiety PodlaczBlankiety(QWidget* rodzic, nemb::Station& st) {
    auto okna = std::make_shared<std::array<OknoRozkazu*, 3>>();
    Blankiety blankiet = [okna, rodzic, &rozkazy = st.Rozkazy](nemb::TRodzajRozkazu r) {
        OknoRozkazu*& o = (*okna)[static_cast<std::size_t>(r)];
        if (!o) o = new OknoRozkazu(r, rozkazy, rodzic);
        return o;
    };
    st.UslugiRozkazy.Blankiet = [blankiet](nemb::TRodzajRozkazu r, const nemb::TNaglowekBlankietu& n) {
        return blankiet(r)->pokaz(n);
    };
    return blankiet;
}
