#pragma once
// The station's telephone: 20 lines behind the key panel "KTE", six of them
// to the neighbouring posts; each line's queue of the far end's utterances,
// released one by one once the station has answered; the conversation log;
// the values the far end dictated for the station's read-back; and the
// station's own side of the dialogue, the twenty phrase buttons with their
// four fields. The posts speak only through PostRMowi / PostDMowi and hear
// the station only through RozmowcaPostR / RozmowcaPostD.
// Behaviour areas live in their own files: TelefonLinie.cpp (the queue,
// the log, ringing, the tick), TelefonKlawisze.cpp (the key panel and the
// fields' flags), TelefonDyktowane.cpp (the read-back list and the phoned
// block faults), TelefonAkcja.cpp (the phrase buttons' dispatcher and its
// field checks), TelefonRozmowaR.cpp and TelefonRozmowaD.cpp (the dialogue
// with a neighbouring station and with a line post).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comms/RozmowcyTelefonu.h"
#include "comms/UslugiTelefonu.h"
#include "comms/WzorTel.h"
#include "common/LinieLogu.h"
#include "posts/PostR.h"

namespace nemb {

class Random;
class TPulpit;

// One utterance of the far end waiting on a line.
struct TWypowiedzTel {
    std::string Kto;      // speaker code
    std::string Tekst;    // the sentence
    std::string Numer;    // a train number for the number field; "" none
    std::string Wartosc;  // a value the station must read back; "" none
    bool Powtorz = false;    // the whole sentence must be read back
    bool Wywolanie = false;  // part of a call: it may ring the line and survives a hang-up
    bool operator==(const TWypowiedzTel&) const = default;
};

// One telephone line.
struct TLink {
    std::string Nazwa;  // empty: the line does not exist
    bool Podniesiona = false;
    bool Dzwoni = false;
    bool Rozmowa = false;
    std::vector<TWypowiedzTel> Kolejka;  // first is said next
    std::int32_t DoWypowiedzi = 0;       // ms until the head is said
    std::int32_t DoPonowienia = 0;       // ms after a hang-up until the line rings again
};

// A trip of a train to a kilometre point asked for by telephone.
struct TTelJazdaDo {
    std::string Numer;
    std::string Cel;  // "kilometra 3,5 i z powrotem"
    std::int32_t Czas = 0;  // ms left
};

// A passing report the station owes (number, an unused text, the point).
struct TTelPrzej {
    std::string Numer, Drugi, Punkt;
};

// One line of the conversation log: the bold beginning (time and speaker)
// and the plain rest; a line without a bold part is a conversation's grey
// header, an empty one a gap.
struct TLiniaRozmowy {
    std::string Pogrubione;
    std::string Zwykle;
    bool Naglowek() const { return Pogrubione.empty() && !Zwykle.empty(); }
    bool operator==(const TLiniaRozmowy&) const = default;
};

// The posts behind the lines; a post not given is not there to talk to.
struct TPosterunkiTelefonu {
    RozmowcaPostR* DEDIDO = nullptr;
    RozmowcaPostD* PostSKPTW = nullptr;
    RozmowcaPostR* TestowoW = nullptr;
    RozmowcaPostR* TestowoZ = nullptr;
    RozmowcaPostR* Wilamowice = nullptr;
    RozmowcaPostD* Tecza = nullptr;
};

class HostTelefonu {
public:
    static constexpr int LiczbaLinii = 20;
    // The key panel: 'PO' and 'PD' ring the far end; line n has key 5 + n and lamp n.
    static constexpr int KlawiszPO = 3;
    static constexpr int KlawiszPD = 4;
    static constexpr int PierwszyKlawiszLinii = 5;
    // Sounds: the bell, the tone of two lines, the ringing-out tone.
    static constexpr int DzwiekDzwonka = 5;
    static constexpr int DzwiekDwochLinii = 6;
    static constexpr int DzwiekPrzerywacza = 8;
    // The station as it speaks and introduces itself.
    static constexpr const char* KodStacji = "TF";
    static constexpr const char* NazwaStacjiTel = "Testowo Fabryczne";
    // The fields under the log: train number, time, reason, line track.
    enum Pole { Numer, Godzina, Powod, Tor };

    HostTelefonu(TPulpit& pulpitTel, UslugiTelefonu& uslugi, Random& los, TPosterunkiTelefonu posterunki);

    // ---- State ----
    std::array<TLink, LiczbaLinii> LinieTel;
    std::string OstatniaWypowiedz;  // the last logged "who: text"
    bool NumerRecznie = false;      // the user has touched the number field
    bool CzasRecznie = false;       // the user has changed the time field
    bool DwieLinie = false;         // two or more lines picked up
    bool KoniecNaPrzycisku = false; // the talk button reads "Koniec"
    bool TFMowil = false;           // the station spoke during the current phrase action
    std::vector<TPowtTel> Dyktowane;                 // the station's read-back duties
    std::vector<std::uint8_t> ZgloszoneAwarieBlokad;  // lines whose block fault was phoned
    std::vector<TTelJazdaDo> TelJazdaDo;
    std::vector<TTelPrzej> TelPrzej;

    // ---- What the window shows and edits ----
    // Emptied or replaced, it raises its version: a view rebuilds rather than appends.
    TLinieLogu<TLiniaRozmowy> Log;
    std::array<std::string, 4> Pola;  // Edit1..Edit4
    bool FokusNumeru = false;          // Edit1 has the focus
    bool FokusCzasu = false;           // Edit2 has the focus
    bool StronaLacznosci = false;      // the page "Łączność" is shown
    // The log, a field or the talk button changed.
    std::function<void()> OnZmiana;
    std::string NapisPrzycisku11() const { return KoniecNaPrzycisku ? "Koniec" : "Słucham"; }

    // ---- Start-up ----
    // Every line cleared, then the six to the posts named.
    void NazwijLinie();

    // ---- Lines and the queue (TelefonLinie.cpp) ----
    void KolejkujWypowiedz(int linia, const std::string& kto, const std::string& tekst, const std::string& numer,
                           std::string dyktowane, bool powtorz, bool wywolanie, bool teraz);
    // A post speaks on its line; `stacja` is its name in the introduction.
    void PostRMowi(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostR& post,
                   const std::string& tekst, const std::string& numer, const std::string& dyktowane, bool powtorz,
                   bool wywolanie, bool teraz) {
        PostMowi(linia, kto, stacja, post, tekst, numer, dyktowane, powtorz, wywolanie, teraz);
    }
    void PostDMowi(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostD& post,
                   const std::string& tekst, const std::string& numer, const std::string& dyktowane, bool powtorz,
                   bool wywolanie, bool teraz) {
        PostMowi(linia, kto, stacja, post, tekst, numer, dyktowane, powtorz, wywolanie, teraz);
    }
    void MowTel(const std::string& kto, const std::string& tekst);
    // A post answers the station's call on its line: the conversation opens
    // and the post says who it is at once.
    void PostOdbiera(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostu& post);
    // A post hangs up, saying so unless the settings leave the end unsaid.
    void PostKonczy(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostu& post);
    void RozpocznijRozmowe(int linia);
    void DzwonLinia(int linia);
    // Phase "łączność telefoniczna".
    void KrokTelefonu(int dt);
    // Before the phase "usterki": the trips asked for age.
    void KrokJazdDo(int dt);
    // Phase "widok": the time field follows the clock unless the user has it.
    void CzasWidoku();
    // The sentence of a phrase code against the station's clock.
    std::string WzorTel(std::string_view kod, TRoleTel r) const;
    std::string Powtorzenie(std::string_view zlaczone) const;

    // ---- Read-back list and phoned faults (TelefonDyktowane.cpp) ----
    void DodajDyktowane(const std::string& wartosc, const std::string& rodzaj);
    std::string ZlaczDyktowane() const;
    void WyczyscDyktowane() { Dyktowane.clear(); }
    bool DodajZgloszonaAwarieBlokady(int linia);
    void UsunZgloszonaAwarieBlokady(int linia);

    // ---- The key panel and the fields (TelefonKlawisze.cpp) ----
    void PulpitTelWcisn(int klawisz);
    void PulpitTelZwoln(int klawisz);
    void Edit1KeyDown() { NumerRecznie = true; }
    void Edit1ContextPopup() { NumerRecznie = true; }
    void Edit2Change() { CzasRecznie = true; }
    // The user typed into field `p`; the time field marks itself changed.
    void UstawPole(Pole p, const std::string& tekst);
    // Another page is shown; `zachowajCzas` for "Rozkład jazdy" and "Łączność".
    void PageControl1Change(bool lacznosc, bool zachowajCzas);
    // "Wyczyść okno rozmowy": asks first.
    void Wyczyoknorozmowytel1Click();
    // Before a start file is written: the number, reason and track fields
    // emptied, the time field showing `czas`.
    void WyczyscFormularz(const std::string& czas);

    // ---- The phrase buttons (TelefonAkcja.cpp) ----
    // Button 0 "Słucham"/"Koniec" to 19 "Otwórz".
    void TelefonAkcja(int akcja);
    // The syntax of a train number (tor false) or of a line track (tor true).
    static bool SprawdzNumer(std::string_view tekst, bool tor);

private:
    // The prepared fields of one phrase action, shared by the dialogues.
    struct TAkcja {
        int akcja = 0;
        int linia = -1;
        std::string numer, czas, powod, tor;
        float minuty = 0.0f;
        std::string inny, od, do_;
        bool prosba = false;
    };
    struct TKonfiguracjaLinii;

    void PostMowi(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostu& post,
                  const std::string& tekst, const std::string& numer, const std::string& dyktowane, bool powtorz,
                  bool wywolanie, bool teraz);
    void wpiszNumer(const std::string& numer, bool wTakcie);
    void lampy();
    int podniesione() const;
    void zmiana() {
        if (OnZmiana) OnZmiana();
    }
    TKontekstWzoru kontekst() const;

    // The dialogues (TelefonRozmowaR.cpp, TelefonRozmowaD.cpp).
    void RozmowaPostR(TAkcja& a, RozmowcaPostR& post, std::string_view stacje, std::string_view tory,
                      std::string_view km);
    void RozmowaPostD(TAkcja& a, RozmowcaPostD& post, std::string_view stacje, std::string_view tory,
                      std::string_view maska, std::string_view toryKsp);
    // Action 0 with either kind of post.
    void Sluchanie(const TAkcja& a, RozmowcaPostu& post);
    // Action 1 with either kind of post.
    void Odczytanie(RozmowcaPostu& post);
    // What both dialogues do first: actions 0 and 1, and nothing more while
    // the line's conversation is not open. True when the action goes on.
    bool poczatekRozmowy(const TAkcja& a, RozmowcaPostu& post);
    // A shunting movement is named with its track, which the phrase moves
    // into the track's place; true for shunting.
    static bool manewrZTorem(TAkcja& a);
    // A working rule of a line track switched on (kodWl, with its reason)
    // or off (kodWyl), between the stations of the track pair: the phrase,
    // its confirmation and fields, then `powiedzPostowi`, the phrase said
    // and read back.
    void regulaToru(TAkcja& a, RozmowcaPostu& post, const char* kodWl, const char* kodWyl, std::string_view stacje,
                    std::string_view tory, const std::function<void(bool wlacz)>& powiedzPostowi);
    static std::vector<std::string> podziel(std::string_view s, char znak);
    // A phrase about the train in the number field, nothing without one:
    // shunting named with its track, the phrase `zdanie` (told whether it
    // is shunting) confirmed (always with `zawsze`), the track field cleared
    // (for shunting only unless `torZawsze`), then `powiedzPostowi` and the
    // phrase said. The phrase when it was said.
    std::optional<std::string> frazaPociagu(TAkcja& a, bool torZawsze, bool zawsze,
                                            const std::function<std::string(bool manewr)>& zdanie,
                                            const std::function<void()>& powiedzPostowi);
    std::string UstalTorySzlaku(TAkcja& a, std::string_view stacje, std::string_view tory) const;
    // The confirmation the settings (or `zawsze`) ask for; true to go on.
    bool potwierdz(const std::string& fraza, bool zawsze = false);
    void mow(const std::string& fraza) { MowTel(KodStacji, fraza); }
    void wyczysc(Pole p);
    // The destination of the train's trip to a kilometre point; its
    // entries now live 3 h from its departure.
    std::string celJazdy(const std::string& numer);

    TPulpit& PulpitTel;
    UslugiTelefonu& uslugi_;
    Random& los_;
    // The time field's text for the minute it was made for (formatted once a minute, not every step).
    long long minutaCzasu_ = -1;
    std::string tekstCzasu_;
    TPosterunkiTelefonu posty_;
};

}  // namespace nemb
