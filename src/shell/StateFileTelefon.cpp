/*
 * Copies the telephone's state into the staged section record and back, converting between the
 * live types and the file's. Lines are matched by index, while queues and lists are emptied and
 * rebuilt, so a second pass does not double them. Loading changes the telephone directly and calls
 * its change handler last, when all the fields are in place.
 */
#include "shell/StateFileTelefon.h"

#include <algorithm>

#include "common/CodePage.h"

namespace nemb {

void TelefonDoSekcji(const HostTelefonu& t, TSekcjeOkna& s) {
    TSekcjaLacznosci& l = s.Lacznosc;
    // The record has places for twenty lines, so the telephone must not have more.
    for (std::size_t i = 0; i < t.LinieTel.size(); ++i) {
        const TLink& z = t.LinieTel[i];
        TLiniaTel& d = l.Linie[i];
        d.Podniesiona = z.Podniesiona;
        d.Dzwoni = z.Dzwoni;
        d.Otwarta = z.Rozmowa;
        d.Kolejka.clear();
        // The values are matched by position, and the two types order them differently: the call
        // flag is third here and last in TelefonZSekcji.
        for (const TWypowiedzTel& w : z.Kolejka) d.Kolejka.push_back({w.Kto, w.Tekst, w.Wywolanie, w.Numer, w.Wartosc, w.Powtorz});
        d.DoWypowiedzi = z.DoWypowiedzi;
        d.PonowneWywolanie = z.DoPonowienia;
    }
    l.Rozmowa = t.OstatniaWypowiedz;
    l.Koniec = t.KoniecNaPrzycisku;
    l.Powtorzenia.clear();
    for (const TPowtTel& p : t.Dyktowane) {
        TPowtTelStan st{p.value, {}};
        // Cut after conversion, so that 16 counts stored bytes and no UTF-8 letter is split.
        const std::string rodzaj = utf8ToCp1250(p.kind).substr(0, 16);
        // Byte 0 holds the length and the text follows: a kind of 5 letters stores 5, the letters
        // and 11 zeros.
        st.Rodzaj[0] = static_cast<std::uint8_t>(rodzaj.size());
        std::copy(rodzaj.begin(), rodzaj.end(), st.Rodzaj.begin() + 1);
        l.Powtorzenia.push_back(st);
    }
    l.Usterki = t.ZgloszoneAwarieBlokad;
    l.CzasRecznie = t.CzasRecznie;
    l.NumerRecznie = t.NumerRecznie;
    l.Przejazdy.clear();
    for (const TTelPrzej& p : t.TelPrzej) l.Przejazdy.push_back({p.Numer, p.Drugi, p.Punkt});
    l.JazdyDo.clear();
    for (const TTelJazdaDo& j : t.TelJazdaDo) l.JazdyDo.push_back({j.Numer, j.Cel, j.Czas});
    s.DwieLinie = t.DwieLinie;
    std::copy(t.Pola.begin(), t.Pola.end(), s.Pola.begin());
}

void TelefonZSekcji(HostTelefonu& t, const TSekcjeOkna& s) {
    const TSekcjaLacznosci& l = s.Lacznosc;
    for (std::size_t i = 0; i < t.LinieTel.size(); ++i) {
        const TLiniaTel& z = l.Linie[i];
        TLink& d = t.LinieTel[i];
        d.Podniesiona = z.Podniesiona;
        d.Dzwoni = z.Dzwoni;
        d.Rozmowa = z.Otwarta;
        d.Kolejka.clear();
        for (const TWypowiedz& w : z.Kolejka)
            d.Kolejka.push_back({w.Kto, w.Tekst, w.Pociag, w.Wartosc, w.Powtorzenie != 0, w.Wywolanie != 0});
        d.DoWypowiedzi = z.DoWypowiedzi;
        d.DoPonowienia = z.PonowneWywolanie;
    }
    t.OstatniaWypowiedz = l.Rozmowa;
    t.KoniecNaPrzycisku = l.Koniec;
    t.Dyktowane.clear();
    for (const TPowtTelStan& p : l.Powtorzenia) {
        // The length byte comes from the file and can be up to 255, while just 16 characters
        // follow it; the limit keeps the copy inside the array.
        const std::size_t n = std::min<std::size_t>(p.Rodzaj[0], 16);
        t.Dyktowane.push_back(
            {p.Wartosc, cp1250ToUtf8(std::string(p.Rodzaj.begin() + 1, p.Rodzaj.begin() + 1 + static_cast<long>(n)))});
    }
    t.ZgloszoneAwarieBlokad = l.Usterki;
    t.CzasRecznie = l.CzasRecznie;
    t.NumerRecznie = l.NumerRecznie;
    t.TelPrzej.clear();
    for (const TTelPrzejStan& p : l.Przejazdy) t.TelPrzej.push_back({p.Numer, p.Drugi, p.Punkt});
    t.TelJazdaDo.clear();
    for (const TTelJazdaDoStan& j : l.JazdyDo) t.TelJazdaDo.push_back({j.Numer, j.Cel, j.Czas});
    t.DwieLinie = s.DwieLinie;
    // The first four edits are taken back here; the record's fifth is not used.
    std::copy(s.Pola.begin(), s.Pola.begin() + 4, t.Pola.begin());
    t.Log.clear();
    for (const TLiniaLogu& r : s.LogTelefonu) t.Log.push_back({r.Pogrubione, r.Zwykle});
    // The handler is optional.
    if (t.OnZmiana) t.OnZmiana();
}

}  // namespace nemb
