#include "app/BlankietyRozkazow.h"

#include "shell/Station.h"

std::array<OknoRozkazu*, 3> PodlaczBlankiety(QWidget* rodzic, nemb::Station& st) {
    using nemb::TRodzajRozkazu;
    std::array<OknoRozkazu*, 3> okna{new OknoRozkazu(TRodzajRozkazu::O, st.Rozkazy, rodzic),
                                     new OknoRozkazu(TRodzajRozkazu::S, st.Rozkazy, rodzic),
                                     new OknoRozkazu(TRodzajRozkazu::N, st.Rozkazy, rodzic)};
    st.UslugiRozkazy.Blankiet = [okna](TRodzajRozkazu r, const nemb::TNaglowekBlankietu& n) {
        return okna[static_cast<std::size_t>(r)]->pokaz(n);
    };
    return okna;
}
