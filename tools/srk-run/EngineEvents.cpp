// Prints every event of the engine, named with its arguments.
#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// Uruchom calls this lambda before the layout is loaded, so events raised during the load are
// bound too. Each Powiaz assigns the engine's std::function, so whatever is assigned to the same
// event later replaces the printer set here.
const RejestracjaZdarzen zdarzeniaSilnika{[](Kontekst& k) {
    TSRK& s = k.srk;
    // The names pair with the event's parameters by position. A list that is too long does not
    // compile, but one that is too short leaves null names, so a changed event signature needs its
    // list changed as well. The quoted event name both starts the printed line and is the word
    // that mute matches.
    k.Powiaz(s.OnTimer, "OnTimer", {"dt", "dtr", "czas"});
    k.Powiaz(s.OnKnZw, "OnKnZw", {"n", "pl", "mi", "bkn"});
    k.Powiaz(s.OnKnZwM, "OnKnZwM", {"n", "pl", "mi"});
    k.Powiaz(s.OnRuchZw, "OnRuchZw", {"n", "pol", "rz"});
    k.Powiaz(s.OnRozpZw, "OnRozpZw", {"n"});
    k.Powiaz(s.OnBlokZw, "OnBlokZw", {"n"});
    k.Powiaz(s.OnStopZw, "OnStopZw", {"n"});
    k.Powiaz(s.OnPrzecZw, "OnPrzecZw", {"n"});
    k.Powiaz(s.OnPrzejZw, "OnPrzejZw", {"n", "v"});
    k.Powiaz(s.OnPrzekorbowanaZw, "OnPrzekorbowanaZw", {"n"});
    k.Powiaz(s.OnUszkodzenieZw, "OnUszkodzenieZw", {"n"});
    k.Powiaz(s.OnKnWk, "OnKnWk", {"n", "pl", "mi", "bkn"});
    k.Powiaz(s.OnKnWkM, "OnKnWkM", {"n", "pl", "mi"});
    k.Powiaz(s.OnRuchWk, "OnRuchWk", {"n", "pol", "rz"});
    k.Powiaz(s.OnPrzejWk, "OnPrzejWk", {"n", "v"});
    k.Powiaz(s.OnRozpWk, "OnRozpWk", {"n"});
    k.Powiaz(s.OnStopWk, "OnStopWk", {"n"});
    k.Powiaz(s.OnPrzekorbowanaWk, "OnPrzekorbowanaWk", {"n"});
    k.Powiaz(s.OnCzujnik, "OnCzujnik", {"n", "v"});
    k.Powiaz(s.OnJazda, "OnJazda", {"n", "v", "numer"});
    k.Powiaz(s.OnZmianaIt, "OnZmianaIt", {"n", "wolny"});
    k.Powiaz(s.OnZmianaEON, "OnZmianaEON", {"n", "pw1", "pw2", "w1", "w2"});
    k.Powiaz(s.OnRuchObr, "OnRuchObr", {"n", "pol"});
    k.Powiaz(s.OnBlokObr, "OnBlokObr", {"n"});
    k.Powiaz(s.OnRuchPrzes, "OnRuchPrzes", {"n", "pol"});
    k.Powiaz(s.OnBlokPrzes, "OnBlokPrzes", {"n"});
    k.Powiaz(s.OnRadarHam, "OnRadarHam", {"n", "v"});
    // With n 3 and v 40 at 1200 ms this prints "t=1200 OnRadar n=3 v=40".
    k.Powiaz(s.OnRadar, "OnRadar", {"n", "v"});
    k.Powiaz(s.OnZajTorK, "OnZajTorK", {"n", "z"});
    k.Powiaz(s.OnPrzyjazd, "OnPrzyjazd", {"n", "num", "sett"});
    k.Powiaz(s.OnPrzyjazdMulti, "OnPrzyjazdMulti", {"n", "params"});
    k.Powiaz(s.OnRuchSygnKs, "OnRuchSygnKs", {"n", "pol"});
    // Names swapped within a long list still compile and only mislabel the output, so keep the
    // order of the event's parameters.
    k.Powiaz(s.OnKnSygnSw, "OnKnSygnSw",
             {"n", "kcn", "ko", "kpz", "kp", "kz", "kb", "ksz", "kw24", "kwz", "kvm", "kv100",
              "kv60", "kv40"});
    k.Powiaz(s.OnKnSygnToP, "OnKnSygnToP", {"n", "osp1", "osp2"});
    // k3p, k4p and k5p stand after k7 because the list follows the parameter order, not the
    // numbering.
    k.Powiaz(s.OnKnSygnTr, "OnKnSygnTr",
             {"n", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k3p", "k4p", "k5p"});
    k.Powiaz(s.OnKnSygnKsS, "OnKnSygnKsS", {"n", "ko", "kpz", "ksz", "kw24"});
    k.Powiaz(s.OnStykRam, "OnStykRam", {"n", "styk"});
    k.Powiaz(s.OnKnRg, "OnKnRg", {"n", "otw", "zamkn"});
    k.Powiaz(s.OnRuchRg, "OnRuchRg", {"n", "pol"});
    k.Powiaz(s.OnZmianaPN, "OnZmianaPN", {"n", "i"});
    k.Powiaz(s.OnWykolejenie, "OnWykolejenie", {"n"});
    k.Powiaz(s.OnZglosRadio, "OnZglosRadio", {"n"});
    k.Powiaz(s.OnPotwRadio, "OnPotwRadio", {"n"});
    k.Powiaz(s.OnGotow, "OnGotow", {"n"});
    k.Powiaz(s.OnRozlacz, "OnRozlacz", {"n"});
    // The last two parameters are references meant for the host's answer. This printer only reads
    // them, so they stay as the engine passed them until the Rozruch command installs a handler
    // that fills them in.
    k.Powiaz(s.OnRozruch, "OnRozruch", {"n", "e", "f", "m", "wygas", "defekt"});
    k.Powiaz(s.OnZmianaNrSk, "OnZmianaNrSk", {"z", "na"});
    k.Powiaz(s.OnDefekt, "OnDefekt", {"n", "sprawnypoj"});
    k.Powiaz(s.OnWygasl, "OnWygasl", {"n", "sem"});
    k.Powiaz(s.OnCiemny, "OnCiemny", {"n", "sem"});
    k.Powiaz(s.OnMoznaDyktowac, "OnMoznaDyktowac", {"n"});
    k.Powiaz(s.OnMoznaPodawacSz, "OnMoznaPodawacSz", {"n"});
    k.Powiaz(s.OnPowtorzRadio, "OnPowtorzRadio", {"n", "tresc"});
    k.Powiaz(s.OnZglosWykol, "OnZglosWykol", {"n"});
    k.Powiaz(s.OnZglosRadioStop, "OnZglosRadioStop", {"n"});
    k.Powiaz(s.OnKoniecSieci, "OnKoniecSieci", {"n"});
    k.Powiaz(s.OnKnSygnDrogK1, "OnKnSygnDrogK1", {"n", "k"});
    k.Powiaz(s.OnKnSygnDrogK2, "OnKnSygnDrogK2", {"n", "k"});
    k.Powiaz(s.OnLog, "OnLog", {"msg"});
}};

}  // namespace

}  // namespace nemb::srkrun
