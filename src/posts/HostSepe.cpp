/*
 * Ties the running register, the train list and the platform watch to one shared set of timetable
 * rows, with the engine as clock, and passes their log lines and notices on to the station.
 */
#include "posts/HostSepe.h"

namespace nemb {

HostSepe::HostSepe(TSRK& srk, Random& los, const TParametryPociagow& parametry, std::vector<TRJItem>& pozycje)
    : Rejestr(parametry, pozycje, los, [&srk] { return srk.Czas(); }),
      Wykaz(Rejestr),
      pociagi_(srk),
      straz_(parametry, pociagi_, Rejestr) {
    // The events are read when they fire: the station binds them later.
    Rejestr.OnLog = [this](const std::string& t) {
        if (OnLog) OnLog(t);
    };
    Rejestr.OnWypelnij = [this] { Wykaz.Wypelnij(true); };
    straz_.OnKomunikat = [this](const std::string& tytul, const std::string& tekst) {
        if (OnKomunikat) OnKomunikat(tytul, tekst);
    };
}

std::string HostSepe::KodGranicy(int granica) {
    // Boundaries 1 and 2 lead to the same post, as do 3 and 4.
    switch (granica) {
        case 0: return "tw";
        case 1:
        case 2: return "tz";
        case 3:
        case 4: return "wi";
        case 5: return "tm";
        default: return "";
    }
}

void HostSepe::PociagOddany(int granica, const std::string& numer) {
    const std::string kod = KodGranicy(granica);
    // A boundary without a post confirms nothing.
    if (!kod.empty()) Rejestr.PotwierdzO(numer, kod);
}

}  // namespace nemb
