#pragma once
// The train radio: one channel shared by the station and every driver. The
// station talks and rings from the panel "RADIO" and the command buttons;
// the drivers, simulated by the engine, answer through its events, which
// become sentences of the radio log. The host keeps the talk, call-tone
// and alarm timers that light the panel, sequences a driver's incoming
// ring, gives the radio-stop, and runs the five call points at which
// drivers approaching an entry signal at stop call the station.
// Behaviour areas live in their own files: RadioPanel.cpp (the log, the
// lamps, the keys and the timers of the tick), RadioMaszynisci.cpp (the
// drivers' phrases), RadioPolecenia.cpp (the command buttons) and
// RadioPunkty.cpp (the call points and the engine's OnJazda).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comms/RadioKontakty.h"
#include "comms/UslugiRadia.h"
#include "common/LinieLogu.h"
#include "common/Random.h"

namespace nemb {

class TPulpit;
class TSRK;
struct TParamPoc;

// An automatic call point on an entry approach.
struct TPunktWywolania {
    std::int32_t Odcinek = 0;  // the sensor whose OnJazda arms the point
    std::int32_t Sygnal = 0;   // the entry signal guarding the approach
    std::int32_t Czas = 0;     // 0 idle; < 0 counting up to a ring; > 0 down to a sentence
    std::string Pociag;        // the train that will call; "" none (at most 16 letters)
    // The approach as the driver names it; whole, though the state file's
    // record keeps 16 letters of it.
    std::string Nazwa;
    bool Semafor = false;      // the signal is a semaphore
    bool PodwojnyZew = false;  // the driver rings twice
    bool ProbaRadia = false;   // the driver announces a radio check, whatever the signal
    bool operator==(const TPunktWywolania&) const = default;
};

// The first 16 letters: what a call point's record keeps of a text.
std::string Przytnij16(const std::string& s);

// One line of the radio log: the bold beginning (time and speaker) and the
// plain rest; the alarm's line is red; an empty line parts conversations.
struct TLiniaRadia {
    std::string Pogrubione;
    std::string Zwykle;
    bool Alarm = false;
    bool operator==(const TLiniaRadia&) const = default;
};

// The command buttons of the radio, in their row's order.
enum class TPolecenieRadiowe {
    Wywolaj,           // Button27
    SlychacDobrze,     // Button28
    WjazdPodany,       // Button29
    Czekaj,            // Button30
    JazdaNaSz,         // Button31
    NakazJazdy,        // Button32
    ManewrZaSygnal,    // Button36, asks the signal's name first
    ManewrZaW5,        // Button37
    DoMnie,            // Button38
    OdeMnie,           // Button39
    Stoj,              // Button46
    OdwolajPolecenia,  // Button47
};
inline constexpr int LiczbaPolecenRadiowych = 12;

struct TOpisPolecenia {
    const char* Przycisk;  // the button's object name
    const char* Napis;     // its caption
};
extern const std::array<TOpisPolecenia, LiczbaPolecenRadiowych> PoleceniaRadiowe;

class HostRadia {
public:
    // The panel "RADIO": keys and lamps by their index in the layout.
    static constexpr int KlawiszAlarm = 0;
    static constexpr int KlawiszZew1 = 1;
    static constexpr int KlawiszZew3 = 2;
    static constexpr int LampaLED1 = 0;
    static constexpr int LampaNadOdb = 1;
    static constexpr int LampaAlarm = 2;
    static constexpr int LampaZew = 3;
    // Sounds: the station's two call tones (the drivers ring with the
    // second), the alarm (looped) and the click after a ring.
    static constexpr int DzwiekZew1 = 0;
    static constexpr int DzwiekZew3 = 2;
    static constexpr int DzwiekAlarm = 3;
    static constexpr int DzwiekTrzask = 4;
    // How long a train stays in radio contact, and the quiet after which the
    // next conversation starts below an empty line (ms).
    static constexpr std::int32_t CzasKontaktu = 300000;
    static constexpr std::int32_t CzasAktywnosci = 300000;
    static constexpr const char* KodStacji = "TF";

    // The posts are told of approaching trains through the events below;
    // `parametry` is the timetable's table of trains, read when a train
    // passes a call point.
    HostRadia(TSRK& srk, TPulpit& pulpitRadio, UslugiRadia& uslugi, Random& los,
              const std::vector<TParamPoc>& parametry);

    // ---- State (ms, counted down by the tick) ----
    std::int32_t NadawanieTF = 0;    // the station's talk
    std::int32_t OdbiorPociagu = 0;  // a driver's talk or incoming ring
    std::int32_t Zew = 0;            // the station's tone: > 0 'ZEW1', < 0 'ZEW3'
    std::int32_t CzasZew = 2000;     // a call tone's length after its key is let go
    std::int32_t ZewPociagu = 0;     // a driver's incoming ring, a small sequencer; 0 none
    std::int32_t Alarm = 0;          // 1100 when switched on, held at 1 after the radio-stop
    std::int32_t AktywnoscRadia = 0;
    std::vector<TStrInt> KontaktyRadiowe;
    // The written orders announced and not yet dictated; the radio only ages them.
    std::vector<TStrInt> ZapowiedzianeO, ZapowiedzianeS, ZapowiedzianeN;
    std::vector<TPunktWywolania> PunktyWywolania;

    // ---- What the window shows and edits ----
    // Emptied or replaced, it raises its version: a view rebuilds rather than appends.
    TLinieLogu<TLiniaRadia> Log;
    std::string Edit5;               // the train number the commands address
    bool FokusNumeru = false;        // Edit5 has the focus
    bool StronaLacznosci = false;    // the page "Łączność" is shown
    // The log or the number field changed.
    std::function<void()> OnZmiana;

    // ---- What the posts are told (bound by the station's wiring) ----
    // A train approaches a neighbouring station over its line track `tor`;
    // `post` in the order TestowoW, TestowoZ, Wilamowice.
    std::function<void(int post, const std::string& numer, int tor)> OnZblizaSiePociag;
    // A train approaches the block post Tęcza from either side.
    std::function<void(const std::string& numer, int tor)> OnZblizaSiePociagP;
    std::function<void(const std::string& numer, int tor)> OnZblizaSiePociagN;
    // A train passes the crossing post's track correction point.
    std::function<void(const std::string& numer, int tor)> OnKorektaToru;

    // ---- Start-up: every timer and list cleared, the five call points set ----
    void UstawDomyslne();

    // ---- The log, the lamps and the keys (RadioPanel.cpp) ----
    // One sentence: `kto` a train number, "TF", or "" with "ALARM" for the
    // alarm's red line.
    void MowRadio(const std::string& kto, const std::string& tekst, bool przychodzace);
    void LampyRadia(bool nadawanie, bool odbior);
    void DodajKontaktRadiowy(const std::string& numer);
    void PulpitRadioWcisn(int klawisz);
    // Nobody talks, no tone sounds, no alarm.
    bool RadioWolne() const { return NadawanieTF <= 0 && OdbiorPociagu <= 0 && Zew == 0 && Alarm <= 0; }
    // Phase "radiotelefon".
    void KrokRadia(int dt);
    // "Wyczyść okno rozmowy": asks first.
    void Wyczyoknorozmowyradio1Click();
    // The user typed into the number field.
    void UstawNumer(const std::string& tekst);

    // ---- The drivers' phrases (RadioMaszynisci.cpp), the engine's events ----
    void SRK1ZglosRadio(int n);
    void SRK1PotwRadio(int n);
    void SRK1MoznaDyktowac(int n);
    void SRK1MoznaPodawacSz(int n);
    void SRK1PowtorzRadio(int n, const std::string& tresc);
    void SRK1KoniecSieci(int n);
    void SRK1ZglosWykol(int n);
    void SRK1ZglosRadioStop(int n);
    void SRK1Ciemny(int n, const std::string& sem);
    void SRK1Wygasl(int n, const std::string& sem);
    void SRK1Gotow(int n);
    void SRK1Defekt(int n, bool sprawnypoj);

    // ---- The command buttons (RadioPolecenia.cpp) ----
    void Polecenie(TPolecenieRadiowe p);

    // ---- The call points (RadioPunkty.cpp) ----
    void SRK1Jazda(int n, float v, const std::string& numer);
    bool SygnalPunktuZezwala(int sygnal, bool semafor);
    // Step 8 of the phase.
    void KrokPunktow(int dt);

private:
    bool wKontakcie(const std::string& numer) const;
    bool wRozkladzie(const std::string& numer) const;
    // Rings the station from a call point, when the radio is free.
    void dzwonPunktu(const TPunktWywolania& p);
    // The driver's words at a call point; "" when he keeps silent.
    std::string slowaPunktu(const TPunktWywolania& p);
    void krokZewuStacji(int dt);
    void krokZewuPociagu(int dt);
    // The click that ends a driver's ring, unless the station's own 'ZEW3' sounds.
    void trzask();
    void wpiszNumer(const std::string& numer);
    void zmiana() {
        if (OnZmiana) OnZmiana();
    }
    // "Testowo Fabryczne do " + the train's number.
    std::string tfDo(const std::string& nr) const;
    // One of the texts at random.
    template <std::size_t N>
    const char* jeden(const std::array<const char*, N>& t) {
        return t[static_cast<std::size_t>(los_.next(static_cast<int>(N)))];
    }

    TSRK& srk_;
    TPulpit& PulpitRadio;
    UslugiRadia& uslugi_;
    Random& los_;
    const std::vector<TParamPoc>& parametry_;
};

}  // namespace nemb
