// The state file: the header, the components' blocks in their fixed order,
// the main window's sections, the trailer. Loading reads the whole file
// twice: first into nothing (the components only check their blocks, the
// interlocking reads into a scratch instance, the sections into a fresh
// record), then, only when all of it was sound, into the station.
#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "common/BledyPlikow.h"
#include "common/Resources.h"
#include "common/ZapisPliku.h"
#include "shell/Station.h"
#include "shell/StateFileSections.h"
#include "shell/StateFileRadio.h"
#include "shell/StateFileRozklad.h"
#include "shell/StateFileRozkazy.h"
#include "shell/StateFileTelefon.h"
#include "shell/StateFileUsterki.h"
#include "shell/TextHelpers.h"
#include "shell/TimeTexts.h"

namespace nemb {

namespace {

constexpr const char* Naglowek = "nemb_tf_11";

// No state file is larger: every length and count in it is a signed 32-bit
// number, and the writer refuses an image that would not fit one as a whole.
constexpr std::size_t NajwiekszyPlikStanu = 0x7FFFFFFF;

// A block or section that does not fit; the reader's progress names where.
class BladOdczytu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the reader is given: the components, and whether it takes the state
// over or only checks it.
struct TCelOdczytu {
    Station& st;
    Zaleznosci& usrk;  // the station's own or a scratch instance
    bool przejmij;
};

template <class K>
void Blok(ByteReader& r, K& komponent, bool przejmij) {
    std::string powod;
    const bool ok = przejmij ? komponent.WczytajStan(r, &powod) : komponent.SprawdzStan(r, &powod);
    if (!ok) throw BladOdczytu(powod);
}

// A component that can be copied is checked on a copy of itself.
template <class K>
void BlokKopii(ByteReader& r, K& komponent, bool przejmij) {
    std::string powod;
    K kopia = komponent;
    const bool ok = (przejmij ? komponent : kopia).WczytajStan(r, &powod);
    if (!ok) throw BladOdczytu(powod);
}

template <class F>
void Sekcja(F czytaj) {
    std::string powod;
    if (!czytaj(&powod)) throw BladOdczytu(powod);
}

// Reads the whole image; `postep` names the block or section being read.
void CzytajObraz(ByteReader r, const TCelOdczytu& cel, TSekcjeOkna& s, std::string& postep) {
    Station& st = cel.st;
    Zaleznosci& usrk = cel.usrk;
    postep = "wersja";
    if (CzytajTekst(r) != Naglowek) throw BladOdczytu("");

    postep = "TSRK";
    Blok(r, st.SRK1, cel.przejmij);
    postep = "Pulpit";
    Blok(r, st.Pulpit, cel.przejmij);
    postep = "PulpitTel";
    Blok(r, st.PulpitTel, cel.przejmij);
    postep = "PulpitRadio";
    Blok(r, st.PulpitRadio, cel.przejmij);
    postep = "BLC1W";
    BlokKopii(r, st.BLC1W, cel.przejmij);
    postep = "BLC1Z";
    BlokKopii(r, st.BLC1Z, cel.przejmij);
    postep = "BLC2Z";
    BlokKopii(r, st.BLC2Z, cel.przejmij);
    postep = "BLC1L";
    BlokKopii(r, st.BLC1L, cel.przejmij);
    postep = "EAP2L";
    BlokKopii(r, st.EAP2L, cel.przejmij);
    postep = "TestowoW";
    Blok(r, st.TestowoW, cel.przejmij);
    postep = "TestowoZ";
    Blok(r, st.TestowoZ, cel.przejmij);
    postep = "Wilamowice";
    Blok(r, st.Wilamowice, cel.przejmij);
    postep = "Dedido";
    Blok(r, st.DEDIDO, cel.przejmij);
    postep = "PostSKPTW";
    Blok(r, st.PostSKPTW, cel.przejmij);
    postep = "Tecza";
    Blok(r, st.Tecza, cel.przejmij);
    postep = "ERP5";
    Blok(r, st.erp5p, cel.przejmij);
    postep = "KM1044";
    BlokKopii(r, st.KM1044, cel.przejmij);
    postep = "KM69708";
    BlokKopii(r, st.KM69708, cel.przejmij);
    postep = "KM72034";
    BlokKopii(r, st.KM72034, cel.przejmij);

    postep = "ustawienia";
    CzytajUstawienia(r, s.Ustawienia);
    postep = "debuglog";
    CzytajDebuglog(r, s);
    postep = "numery rozkazów";
    CzytajNumery(r, s);
    postep = "łączność";
    CzytajLacznosc(r, s.Lacznosc);
    postep = "archiwum rozkazów";
    CzytajArchiwum(r, s.Archiwum);
    postep = "rozkład";
    CzytajRozklad(r, s.Rozklad);
    postep = "dźwięk";
    CzytajDzwiek(r, s);
    postep = "usterki, przyciski";
    CzytajUsterkiPoczatek(r, s.Usterki);
    Sekcja([&](std::string* p) { return usrk.WczytajOdliczanie(r, p); });
    CzytajRASP(r, s.Usterki);
    Sekcja([&](std::string* p) { return TStanRASP{}.Wczytaj(s.Usterki.StanRASP, p); });
    Sekcja([&](std::string* p) { return usrk.WczytajPrzyciski(r, p); });
    postep = "formularze łączności";
    CzytajFormularze(r, s);
    postep = "USRK";
    Sekcja([&](std::string* p) { return usrk.WczytajUSRK(r, p); });
    postep = "USRK - indywidualne";
    Sekcja([&](std::string* p) { return usrk.WczytajIndywidualne(r, p); });
    Sekcja([&](std::string* p) { return st.Przejazdy.ERP5.WczytajRekord(usrk.StanERP5, cel.przejmij, p); });

    // The interlocking's memory, opened by its header text between the last
    // section and the closing header; a file without it is one written
    // before it was kept.
    postep = Zaleznosci::NaglowekPamieci;
    ByteReader dalej = r;
    bool pamiec = false;
    try {
        pamiec = CzytajTekst(dalej) == Zaleznosci::NaglowekPamieci;
    } catch (const StreamError&) {
        // Not the memory: the closing header's check below says what is wrong.
    }
    if (pamiec) {
        r = dalej;
        // Marks, in the interlocking, that the file held it.
        Sekcja([&](std::string* p) { return usrk.WczytajPamiec(r, p); });
        // What the automatic setting has said, likewise after its own header.
        postep = Zaleznosci::NaglowekKomunikatow;
        dalej = r;
        bool komunikaty = false;
        try {
            komunikaty = CzytajTekst(dalej) == Zaleznosci::NaglowekKomunikatow;
        } catch (const StreamError&) {
            // Not it: a file written before it was kept, or the check below says what is wrong.
        }
        if (komunikaty) {
            r = dalej;
            Sekcja([&](std::string* p) { return usrk.WczytajKomunikaty(r, p); });
        }
    }

    postep = "niewłaściwa struktura pliku";
    if (CzytajTekst(r) != Naglowek) throw BladOdczytu("");
}

bool BlokPostu(const std::string& postep) {
    return postep == "TestowoW" || postep == "TestowoZ" || postep == "Wilamowice" || postep == "Dedido";
}

std::string KomunikatBledu(const std::string& postep, const std::string& szczegol) {
    if (postep == "wersja") return "Nieprawidłowy plik.";
    std::string k = "Wystąpił błąd podczas odczytu stanu: " + postep + szczegol +
                    ". Aplikacja może nie działać poprawnie. ";
    if (BlokPostu(postep))
        k += "Błąd może być spowodowany modyfikacją pliku rozkładu - w przeciwnym razie proszę o kontakt oraz "
             "przesłanie pliku stanu powodującego błąd.";
    else
        k += "Proszę o kontakt oraz przesłanie pliku stanu powodującego błąd.";
    return k;
}

std::string Szczegol(const std::exception& e) {
    // A block that refused itself says why in its own words.
    if (dynamic_cast<const BladOdczytu*>(&e))
        return e.what()[0] ? std::string(" (") + e.what() + ")" : std::string();
    return " (klasa wyjątku: \"" + NazwaKlasy(e) + "\", komunikat: \"" + e.what() + "\")";
}

// A file refused before its image is read: the message for the user.
class OdmowaPliku : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a state file; OdmowaPliku when it cannot be one. A file
// whose header is not a state file's gives what was read of it: the
// image's reader then refuses it as it refuses any such image.
std::vector<std::uint8_t> CzytajPlikStanu(const std::string& nazwa) {
    TPlikDoOdczytu f(nazwa);
    const auto nieMoznaOdczytac = [&] { return OdmowaPliku(NieMoznaOdczytac(nazwa, f.Blad())); };
    if (f.Blad()) throw nieMoznaOdczytac();

    // The header first: a foreign file is refused as soon as it is seen,
    // through the reader's own check, before anything else of it is read.
    const std::vector<std::uint8_t> naglowek = [] {
        ByteWriter w;
        PiszTekst(w, Naglowek);
        return w.take();
    }();
    std::vector<std::uint8_t> obraz(naglowek.size());
    std::size_t jest = 0;
    while (jest < obraz.size())
        if (const std::size_t n = f.Czytaj(obraz.data() + jest, obraz.size() - jest)) jest += n;
        else break;
    // A folder opens and fails only here.
    if (f.Blad()) throw nieMoznaOdczytac();
    obraz.resize(jest);
    if (obraz != naglowek) return obraz;

    std::error_code ec;
    const std::uintmax_t rozmiar = std::filesystem::file_size(nazwa, ec);
    const OdmowaPliku zaDuzy("Nieprawidłowy plik \"" + nazwa + "\": ma więcej niż " +
                             std::to_string(NajwiekszyPlikStanu) + " bajtów, a tyle plik stanu mieć nie może.");
    if (!ec && rozmiar > NajwiekszyPlikStanu) throw zaDuzy;
    if (!ec) obraz.reserve(static_cast<std::size_t>(rozmiar));
    // Read in pieces, never past the bound: the size told may not be the
    // size there is (a device, a file still growing).
    std::vector<char> kawalek(1 << 20);
    while (const std::size_t n = f.Czytaj(kawalek.data(), kawalek.size())) {
        if (obraz.size() + n > NajwiekszyPlikStanu) throw zaDuzy;
        obraz.insert(obraz.end(), kawalek.begin(), kawalek.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (f.Blad()) throw nieMoznaOdczytac();
    return obraz;
}

}  // namespace

std::vector<std::uint8_t> Station::ObrazStanu() {
    std::vector<std::uint8_t> obraz;
    ObrazStanu(obraz);
    return obraz;
}

void Station::ObrazStanu(std::vector<std::uint8_t>& obraz) {
    TSekcjeOkna s;
    const TUstawienia& u = Ustawienia.W;
    TSekcjaUstawien& su = s.Ustawienia;
    // The terrain view: where it looks and the train it follows.
    su.Cx = Widok.Nawigacja.cx;
    su.Cy = Widok.Nawigacja.cy;
    su.Skala = Widok.Nawigacja.skala;
    su.Sledzenie = Widok.Sledzenie ? 1 : 0;
    su.TekstSledzenia = Widok.TekstSledzenia;
    su.PozycjaPauzy = Predkosc.PozycjaPauzy;
    su.WylDzw = u.WylDzw;
    su.Nazwisko = u.Nazwisko;
    su.WidokWykazu = Sepe.Wykaz.WidokWykazu ? 1 : 0;
    su.PotwTel = u.PotwTel;
    su.BezTelKoniec = u.BezTelKoniec;
    su.BezPowtTel = u.BezPowtTel;
    su.BezzwlUsuwUst = u.BezzwlUsuwUst;
    su.ZapisujCo = u.ZapisujCo;
    su.Opoznienia = u.Opoznienia;
    su.RuchDod = u.RuchDod;
    su.Glosnosc = u.Glosnosc;
    su.Usterki = u.Usterki;
    s.Logowanie = Dziennik.Logowanie;
    s.WymuszonyDefekt = Szanse.WymuszonyDefekt;
    s.Lacznosc.PokazywanieKomunikatow = Komunikaty.PokazywanieKomunikatow;
    s.Lacznosc.Komunikaty.assign(Komunikaty.Komunikaty.begin(), Komunikaty.Komunikaty.end());
    s.Grane = Dzwiek.Grane;
    // "łączność", "dźwięk" and "formularze łączności": the telephone's parts.
    TelefonDoSekcji(Telefon, s);
    // The radio's parts of "łączność" and "formularze łączności".
    RadioDoSekcji(Radio, s);
    // "numery rozkazów" and "archiwum rozkazów".
    RozkazyDoSekcji(Rozkazy, s);
    s.Usterki.StanRASP = Rasp.Stan.Zapisz();
    s.Usterki.RASPPotwierdzenie = Rasp.RASPPotwierdzenie ? 1 : 0;
    s.Usterki.RASPZdarzenia = Rasp.RASPZdarzenia;
    // The technician: his counters and queue.
    KontrolaDoSekcji(Kontrola, s.Usterki);
    // "rozkład": the trains' parameters, and the rows: the extra trains' whole.
    for (const TParamPoc& p : ParametryPociagow)
        s.Rozklad.Parametry.push_back({{p.Numer, p.Lista1, p.Lista2, p.NumerPowiazany, p.KodSygnalu},
                                       p.CzasOdjazdu,
                                       {p.WMiejscu, p.Znaleziony, p.Przyjezdza, p.ZmieniaNumer},
                                       p.IndeksPociagu,
                                       p.Odliczanie});
    WierszeDoSekcji(PozycjeRozkladu, s.Rozklad);
    // The running register and the train list's filters.
    s.Rozklad.Sepe = Sepe.Rejestr.Zapisz();
    s.Rozklad.OdliczanieSepe = Sepe.Rejestr.OdliczanieDoZapisu();
    s.Rozklad.Filtr1 = Sepe.Wykaz.FiltrRodzaju;
    s.Rozklad.Filtr2 = Sepe.Wykaz.FiltrPotwierdzenia;
    s.Rozklad.TekstFiltru = Sepe.Wykaz.FiltrNumeru;

    ByteWriter w(std::move(obraz));
    PiszTekst(w, Naglowek);
    SRK1.ZapiszStan(w);
    Pulpit.ZapiszStan(w);
    PulpitTel.ZapiszStan(w);
    PulpitRadio.ZapiszStan(w);
    BLC1W.ZapiszStan(w);
    BLC1Z.ZapiszStan(w);
    BLC2Z.ZapiszStan(w);
    BLC1L.ZapiszStan(w);
    EAP2L.ZapiszStan(w);
    TestowoW.ZapiszStan(w);
    TestowoZ.ZapiszStan(w);
    Wilamowice.ZapiszStan(w);
    DEDIDO.ZapiszStan(w);
    PostSKPTW.ZapiszStan(w);
    Tecza.ZapiszStan(w);
    erp5p.ZapiszStan(w);
    KM1044.ZapiszStan(w);
    KM69708.ZapiszStan(w);
    KM72034.ZapiszStan(w);

    ZapiszUstawienia(w, s.Ustawienia);
    // The logs are written from where they live, converted only as far as
    // the image before did not reach.
    ZapiszDebuglog(w, s, logiZapisu_, Dziennik.Linie);
    ZapiszNumery(w, s);
    ZapiszLacznosc(w, s.Lacznosc);
    ZapiszArchiwum(w, s.Archiwum);
    ZapiszRozklad(w, s.Rozklad);
    ZapiszDzwiek(w, s);
    ZapiszUsterkiPoczatek(w, s.Usterki);
    USRK.ZapiszOdliczanie(w);
    ZapiszRASP(w, s.Usterki);
    USRK.ZapiszPrzyciski(w);
    ZapiszFormularze(w, s, logiZapisu_, Telefon, Radio);
    USRK.ZapiszUSRK(w);
    USRK.StanERP5 = Przejazdy.ERP5.Rekord();
    USRK.ZapiszIndywidualne(w);
    PiszTekst(w, Zaleznosci::NaglowekPamieci);
    USRK.ZapiszPamiec(w);
    PiszTekst(w, Zaleznosci::NaglowekKomunikatow);
    USRK.ZapiszKomunikaty(w);
    PiszTekst(w, Naglowek);
    if (w.size() > NajwiekszyPlikStanu)
        throw std::runtime_error("Stan jest zbyt duży, by go zapisać (" + std::to_string(w.size()) + " bajtów).");
    obraz = w.take();
}

void Station::ZapiszStan(const std::filesystem::path& plik) {
    // An autosave still being written might be of the same file.
    DokonczZapis();
    ZapiszPlikBezpiecznie(plik, ObrazStanu());
}

void Station::DokonczZapis() {
    for (const std::string& blad : zapisWTle_.Czekaj()) Loguj("ERR", blad);
}

void Station::autozapis(const std::filesystem::path& plik) {
    std::vector<std::uint8_t> obraz = zapisWTle_.WolnyBufor();
    ObrazStanu(obraz);
    zapisWTle_.Zlec(plik, std::move(obraz));
}

bool Station::JestStanStartowy(int n) const {
    const std::string nazwa = "START" + std::to_string(n);
    if (opcje_.StanWbudowany) return opcje_.StanWbudowany(nazwa).has_value();
    return findResource(nazwa).has_value();
}

std::vector<int> Station::PrzyciskiWRece() const {
    std::vector<int> w = Pulpit.WRece();
    std::erase_if(w, [&](int n) { return !USRK.WKolejce(n); });
    return w;
}

void Station::WczytajStan(const std::string& nazwa, bool zPliku) {
    std::vector<std::uint8_t> obraz;
    const bool wbudowany = !zPliku && nazwa.size() == 6 && nazwa.rfind("START", 0) == 0 && nazwa[5] >= '1' &&
                           nazwa[5] <= '4';
    if (wbudowany) {
        std::optional<std::vector<std::uint8_t>> b;
        if (opcje_.StanWbudowany) {
            b = opcje_.StanWbudowany(nazwa);
        } else if (auto r = findResource(nazwa)) {
            b.emplace(r->begin(), r->end());
        }
        if (b) obraz = std::move(*b);
    } else {
        try {
            obraz = CzytajPlikStanu(nazwa);
        } catch (const OdmowaPliku& e) {
            Loguj("APP", "Wczytano stan symulacji " + nazwa);
            Loguj("ERR", e.what());
            throw std::runtime_error(e.what());
        }
    }
    WczytajObrazStanu(obraz, nazwa, zPliku || !wbudowany);
}

void Station::WczytajObrazStanu(std::span<const std::uint8_t> obraz, const std::string& nazwa, bool zPliku,
                                const std::vector<int>* wRece) {
    std::string postep;
    TSekcjeOkna s;
    try {
        // First pass: everything is read and checked, nothing changes. The
        // interlocking's memory is checked against the station's routes.
        Zaleznosci proba{SRK1, Pulpit, UslugiUSRK, BlokadyUSRK};
        proba.Drogi = USRK.Drogi;
        CzytajObraz(ByteReader(obraz), {*this, proba, false}, s, postep);
    } catch (const std::exception& e) {
        const std::string k = KomunikatBledu(postep, Szczegol(e));
        Loguj("APP", "Wczytano stan symulacji " + nazwa);
        Loguj("ERR", k);
        throw std::runtime_error(k);
    }

    // Second pass: the same bytes into the station. It read once against
    // the same layouts, so it cannot fail; should it all the same, the
    // station is half loaded and stops as after an error of the tick.
    const bool debugPrzed = SRK1.Debugmode;
    // What the hands on the desk hold now they go on holding; a button the
    // file has held by a hand springs back once the state is in.
    const std::vector<int> trzymane = wRece ? *wRece : PrzyciskiWRece();
    try {
        TSekcjeOkna drugi;
        CzytajObraz(ByteReader(obraz), {*this, USRK, true}, drugi, postep);
    } catch (const std::exception& e) {
        SRK1.ZablokujPetle();
        const std::string k = KomunikatBledu(postep, Szczegol(e));
        Loguj("ERR", k);
        throw std::runtime_error(k);
    }

    // "ustawienia": a built-in state keeps the user's own.
    if (zPliku) {
        TUstawienia& u = Ustawienia.W;
        const TSekcjaUstawien& su = s.Ustawienia;
        Widok.UstawStan(su.Cx, su.Cy, su.Skala, su.Sledzenie != 0, su.TekstSledzenia);
        Sepe.Wykaz.WidokWykazu = su.WidokWykazu != 0;
        Predkosc.PozycjaPauzy = su.PozycjaPauzy;
        u.WylDzw = su.WylDzw;
        u.Nazwisko = su.Nazwisko;
        u.PotwTel = su.PotwTel;
        u.BezTelKoniec = su.BezTelKoniec;
        u.BezPowtTel = su.BezPowtTel;
        u.BezzwlUsuwUst = su.BezzwlUsuwUst;
        u.ZapisujCo = su.ZapisujCo;
        u.Opoznienia = OgraniczPoziom(su.Opoznienia);
        u.RuchDod = OgraniczPoziom(su.RuchDod);
        u.Glosnosc = OgraniczPoziom(su.Glosnosc);
        u.Usterki = OgraniczPoziom(su.Usterki);
    }
    // "debuglog"
    Dziennik.Linie = std::move(s.Log);
    Dziennik.OdbudujLog = true;
    if (zPliku && Uruchomiony) Dziennik.Logowanie = s.Logowanie;
    if (!zPliku && Uruchomiony) SRK1.Debugmode = debugPrzed;
    Szanse.WymuszonyDefekt = s.WymuszonyDefekt;
    // "łączność": the notices; the guard of their display belongs to this
    // run, not to the file's. The radio takes the rest once it exists, and
    // so do the written orders, the timetable, the technician and the
    // crossing terminal their sections.
    Komunikaty.Komunikaty.assign(s.Lacznosc.Komunikaty.begin(), s.Lacznosc.Komunikaty.end());
    // The telephone's parts of "łączność", "dźwięk" and "formularze łączności".
    TelefonZSekcji(Telefon, s);
    // The radio's parts of "łączność" and "formularze łączności".
    RadioZSekcji(Radio, s);
    // "numery rozkazów" and "archiwum rozkazów".
    RozkazyZSekcji(Rozkazy, s);
    // The crossing terminal: its record was checked by the first pass.
    Rasp.WczytajStan(s.Usterki.StanRASP, s.Usterki.RASPPotwierdzenie != 0, s.Usterki.RASPZdarzenia);
    // The technician; the devices brought their faults, the lists show them.
    KontrolaZSekcji(Kontrola, s.Usterki);
    Kontrola.OdswiezUsterki();
    // "rozkład": the parameter table is replaced; the rows keep what start-up
    // read, the extra trains' rows come from the file.
    ParametryPociagow.clear();
    for (const TParamPocStan& p : s.Rozklad.Parametry)
        ParametryPociagow.push_back({p.Teksty[0], p.Teksty[1], p.Teksty[2], p.Teksty[3], p.Teksty[4], p.Odjazd,
                                     p.Flagi[0] != 0, p.Flagi[1] != 0, p.Flagi[2] != 0, p.Flagi[3] != 0,
                                     p.IndeksPociagu, p.Postoj});
    WierszeZSekcji(PozycjeRozkladu, s.Rozklad);
    // The running register; a built-in start state keeps only the touched
    // entries and scans afresh.
    Sepe.Rejestr.Wczytaj(s.Rozklad.Sepe, s.Rozklad.OdliczanieSepe);
    if (!zPliku) Sepe.Rejestr.PoWczytaniuStartowym();
    // The train list's filters are the user's: only a file the user chose
    // brings its own.
    if (zPliku) {
        Sepe.Wykaz.FiltrRodzaju = s.Rozklad.Filtr1;
        Sepe.Wykaz.FiltrPotwierdzenia = s.Rozklad.Filtr2;
        Sepe.Wykaz.FiltrNumeru = s.Rozklad.TekstFiltru;
    }
    Sepe.Wykaz.Wypelnij(true);

    // Finalisation. Sounds: every one stopped, those marked started again.
    Dzwiek.Grane = s.Grane;
    for (int i = 0; i < 15; ++i) Dzwiek.ZatrzymajDzwiek(i);
    for (int i = 0; i < 15; ++i)
        if (s.Grane[static_cast<std::size_t>(i)]) Dzwiek.GrajDzwiek(i);
    if (zPliku) {
        Predkosc.UstawPozycje(SRK1.Tempo == 0.0f ? 0 : TPredkosc::Normalna);
        if (Ustawienia.W.Glosnosc != 0) Ustawienia.ZapamietanaGlosnosc = Ustawienia.W.Glosnosc;
    }
    // The engine's factor follows the control, whatever the file held.
    if (Predkosc.OnTempo) Predkosc.OnTempo(Predkosc.Predkosc());
    Ustawienia.UstawRuchDod(Ustawienia.W.RuchDod);
    Ustawienia.UstawOpoznienia(Ustawienia.W.Opoznienia);
    Ustawienia.UstawUsterki(Ustawienia.W.Usterki);
    Ustawienia.UstawGlosnosc(Ustawienia.W.Glosnosc);
    OstatniaMinutaZapisu = MinutaGodziny(SRK1.Czas());
    OdliczaniePoZapisie = 60000;
    USRK.PoWczytaniuStanu();
    for (const int n : PrzyciskiWRece())
        if (std::find(trzymane.begin(), trzymane.end(), n) == trzymane.end()) Pulpit.Pusc(n);
    // A built-in state: each post draws a new person on duty.
    if (!zPliku) {
        TestowoW.NowyDyzurny();
        TestowoZ.NowyDyzurny();
        Wilamowice.NowyDyzurny();
        PostSKPTW.NowyDyzurny();
        DEDIDO.NowyDyzurny();
        Tecza.NowyDyzurny();
    }
    const std::size_t linie = Dziennik.Linie.size();
    Loguj("APP", "Wczytano stan symulacji " + nazwa);
    USRK.ZglosPoWczytaniu();
    LinieWczytania = Dziennik.Linie.size() - linie;
    // The first autosave after the load finds what a run that never stopped
    // has from the autosave before: the logs converted (late in the week
    // they are megabytes) and a buffer as large as the image, its memory
    // touched. Both done on that tick stalled it several times as long as
    // an autosave's.
    logiZapisu_.Przygotuj(Dziennik.Linie, Telefon.Log, Radio.Log);
    zapisWTle_.PrzygotujBufor(obraz.size());
}

}  // namespace nemb
