#pragma once
// The main window's sections of a state file, as one staged record: the
// writer fills it from the running station and writes it; the reader reads
// a whole file into a fresh one before anything of the station changes.
// Fields of parts of the station not built yet are kept here with the
// values those parts start with, so the file keeps its layout; reading
// checks them and then lets them go.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "comms/HostTelefonu.h"
#include "comms/RadioKontakty.h"
#include "common/LinieLogu.h"
#include "shell/Notices.h"
#include "shell/RichText.h"

namespace nemb {

class HostRadia;
class TLogiZapisu;

// ---- "ustawienia" ----
struct TSekcjaUstawien {
    float Cx = 0.0f, Cy = 0.0f, Skala = 1.0f;  // the terrain view's centre and scale
    std::int32_t PozycjaPauzy = 0;
    std::uint8_t WylDzw = 0;
    std::uint8_t Sledzenie = 0;     // "śledzenie składu:"
    std::string TekstSledzenia;     // the follow combo box
    std::string Nazwisko;
    std::uint8_t WidokWykazu = 0;   // train list rather than the sheet
    std::uint8_t PotwTel = 0, BezTelKoniec = 0, BezPowtTel = 0, BezzwlUsuwUst = 0;
    std::int32_t ZapisujCo = 0;
    std::uint8_t Opoznienia = 0, RuchDod = 0, Glosnosc = 0, Usterki = 0;
};

// ---- "łączność" ----
struct TWypowiedz {
    std::string Kto, Tekst;
    std::uint8_t Wywolanie = 0;
    std::string Pociag, Wartosc;
    std::uint8_t Powtorzenie = 0;
};
struct TLiniaTel {
    std::uint8_t Podniesiona = 0, Dzwoni = 0, Otwarta = 0;
    std::vector<TWypowiedz> Kolejka;
    std::int32_t DoWypowiedzi = 0, PonowneWywolanie = 0;
};
struct TPowtTelStan {
    std::string Wartosc;
    std::array<std::uint8_t, 17> Rodzaj{};  // string[16]
};
struct TTelPrzejStan {
    std::string Numer, Drugi, Punkt;
};
struct TTelJazdaDoStan {
    std::string Numer, Cel;
    std::int32_t Czas = 0;
};
struct TSekcjaLacznosci {
    // Station talk, train talk, call tone, incoming tone, call-tone length, alarm, log gap (ms).
    std::array<std::int32_t, 7> Radio{0, 0, 0, 0, 2000, 0, 0};
    std::array<TLiniaTel, 20> Linie;
    std::string Rozmowa;
    std::uint8_t Koniec = 0;
    std::vector<TPowtTelStan> Powtorzenia;
    std::vector<std::uint8_t> Usterki;
    std::uint8_t CzasRecznie = 0, NumerRecznie = 0;
    std::vector<TTelPrzejStan> Przejazdy;
    std::vector<TTelJazdaDoStan> JazdyDo;
    std::vector<std::array<std::uint8_t, 52>> PunktyWywolania;
    std::vector<TStrInt> Kontakty, DyktowaneO, DyktowaneS, DyktowaneN;
    std::uint8_t PokazywanieKomunikatow = 0;  // stored, never taken back
    std::vector<TKomunikat> Komunikaty;
};

// ---- "archiwum rozkazów" ----
struct TWierszRozkazu {
    std::array<std::string, 4> Pola;
    std::uint8_t Znak1 = 0, Znak2 = 0;
};
struct TNaglowekRozkazu {
    std::array<std::int32_t, 4> Liczby{};  // sequence, number, engine index, blank serial
    std::array<std::string, 5> Osoby;      // train, operator, driver, time, day
};
struct TArchRozOStan {
    std::array<TWierszRozkazu, 10> Wiersze;
    std::string Tekst;
    std::uint8_t Flaga = 0;
    TNaglowekRozkazu N;
};
struct TArchRozSStan {
    std::array<TWierszRozkazu, 3> Wiersze;
    std::array<std::string, 12> Teksty;
    std::array<std::uint8_t, 8> Flagi{};
    TNaglowekRozkazu N;
};
struct TArchRozNStan {
    std::array<TWierszRozkazu, 3> Wiersze;
    std::array<std::string, 18> Teksty;
    std::array<std::uint8_t, 5> Flagi{};
    TNaglowekRozkazu N;
};
struct TSekcjaArchiwum {
    std::vector<TArchRozOStan> O;
    std::vector<TArchRozSStan> S;
    std::vector<TArchRozNStan> N;
    std::int32_t Licznik = 0;
};

// ---- "rozkład" ----
struct TParamPocStan {
    std::array<std::string, 5> Teksty;  // number, first list, second list, linked number, aspect code
    float Odjazd = 0.0f;
    std::array<std::uint8_t, 4> Flagi{};
    std::int32_t IndeksPociagu = -1, Postoj = 0;
};
struct TRJItemDane {
    std::vector<std::uint8_t> Dni;
    double Czas = 0.0;
    std::array<std::uint8_t, 3> Flagi{};
    std::int32_t Kolor = 0;
    std::array<std::string, 21> Teksty;
    std::array<std::uint8_t, 7> Male{};
    std::array<std::string, 2> Posterunki;
};
struct TRJItemStan {
    std::uint8_t Jednorazowy = 0;  // only such a row stores the rest
    // Held apart: a row of one byte must not cost a whole row in memory.
    std::shared_ptr<TRJItemDane> Dane;
};
struct TSekcjaRozkladu {
    std::vector<TParamPocStan> Parametry;
    std::vector<TRJItemStan> Pozycje;
    std::vector<std::array<std::uint8_t, 72>> Sepe;
    std::int32_t OdliczanieSepe = 1;
    std::int32_t Filtr1 = 1, Filtr2 = 6;  // "wszystkie", "wszystkie"
    std::string TekstFiltru;
};

// ---- "usterki, przyciski" (the shell's own items; the interlocking writes its own) ----
struct TSekcjaUsterek {
    std::array<std::int32_t, 3> Odliczania{};  // technician, faults, seals
    std::vector<std::array<std::uint8_t, 8>> KolejkaMontera;
    std::vector<std::uint8_t> StanRASP = std::vector<std::uint8_t>(3664, 0);
    std::uint8_t RASPPotwierdzenie = 0;
    std::array<std::vector<std::string>, 8> RASPZdarzenia;
};

struct TSekcjeOkna {
    TSekcjaUstawien Ustawienia;
    std::vector<std::string> Log;
    std::uint8_t Logowanie = 1;
    std::uint8_t WymuszonyDefekt = 0;
    std::array<std::int32_t, 6> NumeryRozkazow{};
    TSekcjaLacznosci Lacznosc;
    TSekcjaArchiwum Archiwum;
    TSekcjaRozkladu Rozklad;
    std::uint8_t DwieLinie = 0;
    std::array<std::uint8_t, 40> Grane{};
    TSekcjaUsterek Usterki;
    // "formularze łączności": the telephone's edits 1 to 5, then the two logs.
    std::array<std::string, 5> Pola;
    std::vector<TLiniaLogu> LogTelefonu, LogRadia;
};

// Readers throw StreamError (the message names the field and the offset).
// Each section has its own pair; `przejmijUstawienia` false skips the
// settings by their length as a built-in state does.
void ZapiszUstawienia(ByteWriter& w, const TSekcjaUstawien& s);
void CzytajUstawienia(ByteReader& r, TSekcjaUstawien& s);
void ZapiszDebuglog(ByteWriter& w, const TSekcjeOkna& s);
// The same with the station's own log rather than s.Log, its lines kept
// converted in `logi` from the save before.
void ZapiszDebuglog(ByteWriter& w, const TSekcjeOkna& s, TLogiZapisu& logi, const TLinieLogu<std::string>& linie);
void CzytajDebuglog(ByteReader& r, TSekcjeOkna& s);
void ZapiszNumery(ByteWriter& w, const TSekcjeOkna& s);
void CzytajNumery(ByteReader& r, TSekcjeOkna& s);
void ZapiszLacznosc(ByteWriter& w, const TSekcjaLacznosci& s);
void CzytajLacznosc(ByteReader& r, TSekcjaLacznosci& s);
void ZapiszArchiwum(ByteWriter& w, const TSekcjaArchiwum& s);
void CzytajArchiwum(ByteReader& r, TSekcjaArchiwum& s);
void ZapiszRozklad(ByteWriter& w, const TSekcjaRozkladu& s);
void CzytajRozklad(ByteReader& r, TSekcjaRozkladu& s);
void ZapiszDzwiek(ByteWriter& w, const TSekcjeOkna& s);
void CzytajDzwiek(ByteReader& r, TSekcjeOkna& s);
// The shell's items of "usterki, przyciski" before the interlocking's
// countdown, and those between it and the interlocking's queues.
void ZapiszUsterkiPoczatek(ByteWriter& w, const TSekcjaUsterek& s);
void CzytajUsterkiPoczatek(ByteReader& r, TSekcjaUsterek& s);
void ZapiszRASP(ByteWriter& w, const TSekcjaUsterek& s);
void CzytajRASP(ByteReader& r, TSekcjaUsterek& s);
void ZapiszFormularze(ByteWriter& w, const TSekcjeOkna& s);
// The same with the telephone's and the radio's logs taken from where they
// live rather than from `s`, their lines kept converted in `logi` from the
// save before.
void ZapiszFormularze(ByteWriter& w, const TSekcjeOkna& s, TLogiZapisu& logi, const HostTelefonu& telefon,
                      const HostRadia& radio);
void CzytajFormularze(ByteReader& r, TSekcjeOkna& s);

// The state file's str: an i32 length and the text in code page 1250; a
// length of 0 or less reads as an empty text.
void PiszTekst(ByteWriter& w, const std::string& utf8);
std::string CzytajTekst(ByteReader& r);

}  // namespace nemb
