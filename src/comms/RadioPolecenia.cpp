// The radio's command buttons: each addresses the train in the number
// field, takes it into radio contact, gives the engine its command and
// says the command as the station.
#include "comms/HostRadia.h"
#include "common/TextHelpers.h"
#include "engine/Srk.h"

namespace nemb {

const std::array<TOpisPolecenia, LiczbaPolecenRadiowych> PoleceniaRadiowe{{
    {"Button27", "Wywołaj"},
    {"Button28", "Słychać dobrze"},
    {"Button29", "Wjazd podany"},
    {"Button30", "Czekaj"},
    {"Button31", "Jazda na Sz"},
    {"Button32", "Nakaz jazdy"},
    {"Button36", "Manewr za S1/Ms1..."},
    {"Button37", "Manewr za W5"},
    {"Button38", "Do mnie"},
    {"Button39", "Ode mnie"},
    {"Button46", "Stój"},
    {"Button47", "Odwołaj polecenia"},
}};

namespace {

// The point where the signaller shows "Do mnie" and "Ode mnie" by hand.
constexpr float ReczneX = -37.5f;
constexpr float ReczneY = -24.8f;

}  // namespace

void HostRadia::Polecenie(TPolecenieRadiowe p) {
    const std::string nr = Przytnij(Edit5);
    if (nr.empty()) return;
    std::string sygnal;
    if (p == TPolecenieRadiowe::ManewrZaSygnal) {
        const auto odp = uslugi_.ZapytajLinie("Nazwa sygnalizatora:", "");
        if (!odp || odp->empty()) return;
        sygnal = *odp;
    }
    DodajKontaktRadiowy(nr);
    // The commands that take the train by its index look it up here; the
    // others find it themselves from the text.
    const int n = srk_.ZnajdzPociag(nr);
    std::string zdanie;
    switch (p) {
        case TPolecenieRadiowe::Wywolaj:
            srk_.WywolajMaszyniste(nr);
            zdanie = nr + " do Testowa Fabrycznego.";
            break;
        case TPolecenieRadiowe::SlychacDobrze:
            zdanie = nr + " słychać dobrze.";
            break;
        case TPolecenieRadiowe::WjazdPodany:
            srk_.PotwierdzRadio(nr);
            zdanie = nr + " wjazd podany.";
            break;
        case TPolecenieRadiowe::Czekaj:
            srk_.PotwierdzRadio(nr);
            zdanie = nr + " narazie stoimy.";
            break;
        case TPolecenieRadiowe::JazdaNaSz:
            srk_.JazdaNaSz(nr);
            zdanie = nr + " jazda odbędzie się na sygnał zastępczy.";
            break;
        case TPolecenieRadiowe::NakazJazdy:
            srk_.NakazJazdy(n, true, 40.0f);
            zdanie = nr + " można jechać.";
            break;
        case TPolecenieRadiowe::ManewrZaSygnal:
            srk_.ManewrZaSygnal(n, sygnal, true);
            zdanie = nr + " zezwalam na manewr za sygnał zabraniający na sygnalizatorze " + sygnal + ".";
            break;
        case TPolecenieRadiowe::ManewrZaW5:
            // No kilometre: the movement is not held at a point.
            srk_.ManewrZaW5(n, "", true);
            zdanie = nr + " zezwalam na manewr za wskaźnik W5.";
            break;
        case TPolecenieRadiowe::DoMnie:
            srk_.DoMnieRm1(n, true, ReczneX, ReczneY);
            zdanie = nr + " jazda do mnie.";
            break;
        case TPolecenieRadiowe::OdeMnie:
            srk_.OdeMnieRm2(n, true, ReczneX, ReczneY);
            zdanie = nr + " jazda ode mnie.";
            break;
        case TPolecenieRadiowe::Stoj:
            srk_.StojD2(n, true);
            zdanie = nr + " stój.";
            break;
        case TPolecenieRadiowe::OdwolajPolecenia:
            srk_.OdwolajPolecenia(n, true);
            zdanie = nr + " odwołuję polecenia.";
            break;
    }
    MowRadio(KodStacji, zdanie, false);
}

}  // namespace nemb
