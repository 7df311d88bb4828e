// The engine's block of a state file: the dynamic state of every element
// table and of the trains, little-endian, with no markers. The static layout
// always comes from the layout text, so a block fits only an engine that
// loaded a layout with the same numbers of elements.
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Srk.h"
#include "engine/StateBlockIO.h"

namespace nemb {

// ---- Field codecs ----

// Every real of the block is a position, length, speed, angle or factor of
// the station's world; far beyond its scale it can only be damage, and the
// passes that round such values to integers must never meet it.
constexpr float NajwiekszaWartosc = 1e6f;

void CzytnikStanu::f32(float& v) {
    const std::size_t gdzie = Pozycja();
    CzytnikPol::f32(v);
    if (std::fabs(v) > NajwiekszaWartosc) Blad("liczba rzeczywista " + std::to_string(v) + " poza zakresem", gdzie);
}

// The layout's own value passes as well: the loader keeps what the text says.
void CzytnikStanu::indeks16(std::uint16_t& v, std::size_t rozmiar, std::uint16_t brak) {
    const std::size_t gdzie = Pozycja();
    const std::uint16_t dotad = v;
    u16(v);
    if (v != brak && v != dotad && v >= rozmiar)
        Blad("indeks " + std::to_string(v) + " poza tabelą o rozmiarze " + std::to_string(rozmiar), gdzie);
}

namespace {

constexpr std::size_t RozmiarD1 = 12;

// ---- Records, one field list each ----

template <class A, class Z>
void PolaZwrotnicy(A& a, Z& z) {
    a.i16(z.Przeciazenie);
    a.u8(z.Rozruch);
    a.f32(z.Polozenie);
    a.f32(z.GranicaMinus);
    a.f32(z.GranicaPlus);
    a.f32(z.GranicaNapeduMinus);
    a.f32(z.GranicaNapeduPlus);
    a.u8(z.Kierunek);
    a.u8(z.Korba);
    a.u8(z.Zablokowana);
    a.u8(z.Sterowana);
    a.u8(z.Rozpruta);
    a.u8(z.Spona);
    a.u8(z.Zasilona);
    a.u8(z.NastPlus);
    a.u8(z.NastMinus);
    a.u16(z.CzasBezKontroli);
    a.u8(z.KPlus);
    a.u8(z.KMinus);
    a.u8(z.KBrak);
    a.u8(z.WPlus);
    a.u8(z.WMinus);
    a.u8(z.Usterka1);
    a.u8(z.Usterka2);
    a.u8(z.Usterka3);
    a.i16(z.ZwlokaKontroli);
}

template <class A, class W>
void PolaWykolejnicy(A& a, W& w) {
    a.u8(w.Rozruch);
    a.f32(w.Polozenie);
    a.u8(w.Kierunek);
    a.u8(w.Korba);
    a.u8(w.Sterowana);
    a.u8(w.Rozpruta);
    a.u8(w.Zasilona);
    a.u8(w.Nast0);
    a.u8(w.Nast1);
    a.u16(w.CzasBezKontroli);
    a.u8(w.KPlus);
    a.u8(w.KMinus);
    a.u8(w.KBrak);
    a.u8(w.WPlus);
    a.u8(w.WMinus);
    a.u8(w.Usterka1);
    a.u8(w.Usterka2);
    a.u8(w.Usterka3);
    a.i16(w.ZwlokaKontroli);
}

template <class A, class Z>
void Bajty(A& a, Z& tablica) {
    for (auto& v : tablica) a.u8(v);
}

template <class A, class Z>
void Slowa(A& a, Z& tablica) {
    for (auto& v : tablica) a.u16(v);
}

template <class A, class S>
void PolaSygnalu(A& a, S& s, std::size_t bramy) {
    Bajty(a, s.KomoryZadane);
    Bajty(a, s.KomoryWidoczne);
    Bajty(a, s.Przepalone);
    Slowa(a, s.ZmianaKomory);
    a.i32(s.ZwlokaSterowania);
    a.u8(s.Zapalony);
    a.u8(s.DrogaVmax);
    a.u8(s.Droga100);
    a.u8(s.Droga60);
    a.u8(s.Droga40);
    a.u8(s.NastepnyVmax);
    a.u8(s.Nastepny100);
    a.u8(s.Nastepny60);
    a.u8(s.Manewrowy);
    a.u8(s.Sz);
    a.u8(s.W24);
    a.u8(s.SzW24);
    a.u8(s.SzWidoczny);
    a.u8(s.Kpz);
    a.u8(s.Kp);
    a.u8(s.Kz);
    a.u8(s.Kvm);
    a.u8(s.Kv100);
    a.u8(s.Kv60);
    a.u8(s.Kv40);
    a.i16(s.PodtrzymanieKpz);
    a.i16(s.PodtrzymanieKp);
    a.i16(s.PodtrzymanieKz);
    a.i16(s.PodtrzymanieKvm);
    a.i16(s.PodtrzymanieKv100);
    a.i16(s.PodtrzymanieKv60);
    a.i16(s.PodtrzymanieKv40);
    a.u16(s.Wskazanie);
    a.i16(s.Faza);
    a.i16(s.FazaSz);
    a.i16(s.FazaZadana);
    a.i16(s.FazaSzZadana);
    a.indeks16(s.Brama, bramy, std::uint16_t{65535});
}

template <class A, class S>
void PolaSemafora(A& a, S& s, std::size_t bramy) {
    Bajty(a, s.KomoryZadane);
    Bajty(a, s.KomoryWidoczne);
    Bajty(a, s.Przepalone);
    Slowa(a, s.ZmianaKomory);
    a.i16(s.ZwlokaSterowania);
    a.i16(s.CzasRamienia);
    a.u8(s.Zapalony);
    a.u8(s.Sz);
    a.u8(s.Zielony);
    a.u8(s.ZielonyMigajacy);
    a.u8(s.PomaranczowyMigajacy);
    a.u8(s.W24);
    a.u8(s.SzWidoczny);
    a.f32(s.Ramie);
    a.i8(s.RamieZadane);
    a.u16(s.Wskazanie);
    a.i16(s.Faza);
    a.i16(s.FazaSz);
    a.i16(s.FazaZadana);
    a.i16(s.FazaSzZadana);
    a.indeks16(s.Brama, bramy, std::uint16_t{65535});
}

template <class A, class R>
void PolaRogatki(A& a, R& r) {
    a.f32(r.Polozenie);
    a.u8(r.Komenda);
    a.u8(r.Usterka1);
    a.u8(r.Usterka2);
    a.u8(r.Zamknieta);
    a.u8(r.Otwarta);
}

template <class A, class S>
void PolaSygnaluDrogowego(A& a, S& s) {
    a.u16(s.Faza1);
    a.u16(s.Faza2);
    a.u8(s.Grupa1);
    a.u8(s.Grupa2);
    a.u8(s.UsterkaA);
    a.u8(s.UsterkaB);
    a.u8(s.K1);
    a.u8(s.K2);
    a.u8(s.K1Poprzedni);
    a.u8(s.K2Poprzedni);
}

// Number of trailing signs that are D1 discs: the discs placed at run time.
std::size_t LiczbaD1(const std::vector<TSign>& znaki) {
    std::size_t c = 0;
    while (c < znaki.size() && znaki[znaki.size() - 1 - c].Typ == TypZnakuD1) ++c;
    return c;
}

void ZapiszD1(PisarzStanu& a, const std::vector<TSign>& znaki) {
    const std::size_t c = LiczbaD1(znaki);
    a.w().i32(static_cast<std::int32_t>(c));
    for (std::size_t i = znaki.size() - c; i < znaki.size(); ++i) {
        const TSign& z = znaki[i];
        a.u16(z.Tor);
        a.zera(2);
        a.f32(z.T);
        a.u8(z.Zwrot);
        a.w().u8(1);
        a.zera(2);
    }
}

// The discs of the block replace the trailing run of discs.
void CzytajD1(CzytnikStanu& a, std::vector<TSign>& znaki) {
    znaki.resize(znaki.size() - LiczbaD1(znaki));
    const std::size_t c = a.Licznik(RozmiarD1);
    for (std::size_t i = 0; i < c; ++i) {
        a.Rekord("tarcza D1", i);
        TSign z;
        const std::size_t tor = a.Pozycja();
        a.u16(z.Tor);
        if (z.Tor >= a.Uklad().Tory.size())
            a.Blad("tor " + std::to_string(z.Tor) + " nie istnieje", tor);
        a.zera(2);
        a.f32(z.T);
        a.u8(z.Zwrot);
        a.zera(1);  // always 1
        a.zera(2);
        z.Obecny = 1;
        z.Przesuniecie = 0.0f;
        z.Typ = TypZnakuD1;
        z.Wartosc1 = z.Wartosc2 = 0.0f;
        z.Nazwa = "wD1";
        z.Kod = 0;
        znaki.push_back(std::move(z));
    }
}

// Every item after the counts, in block order. M is the engine itself when
// writing and a copy of its dynamic tables when reading.
template <class A, class M>
void Bloki(A& a, M& m, const TModelStacji& uklad) {
    a.Rekord("zegar", 0);
    const std::size_t zegar = a.Pozycja();
    a.f64(m.czas);
    // The step brings the clock back into the week by one turn at most.
    if constexpr (A::Czyta)
        if (m.czas < -7.0 || m.czas >= 14.0) a.Blad("zegar wskazuje " + std::to_string(m.czas) + " dni", zegar);
    a.f32(m.Tempo);
    a.u8(m.Debugmode);
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i) {
        a.Rekord("zwrotnica", i);
        PolaZwrotnicy(a, m.Zwrotnice[i]);
    }
    for (std::size_t i = 0; i < m.Wykolejnice.size(); ++i) {
        a.Rekord("wykolejnica", i);
        PolaWykolejnicy(a, m.Wykolejnice[i]);
    }
    for (std::size_t i = 0; i < m.SygnalyL.size(); ++i) {
        a.Rekord("semafor świetlny", i);
        PolaSygnalu(a, m.SygnalyL[i], uklad.Bramy.size());
    }
    for (std::size_t i = 0; i < m.SygnalyM.size(); ++i) {
        a.Rekord("semafor kształtowy", i);
        PolaSemafora(a, m.SygnalyM[i], uklad.Bramy.size());
    }
    if constexpr (A::Czyta)
        CzytajD1(a, m.Wskazniki);
    else
        ZapiszD1(a, m.Wskazniki);
    for (std::size_t i = 0; i < m.Czujniki.size(); ++i) {
        a.Rekord("czujnik", i);
        a.s64(m.Czujniki[i].OstatniNumer);
        a.u8(m.Czujniki[i].OstatniKierunek);
    }
    for (std::size_t i = 0; i < m.Hamulce.size(); ++i) {
        a.Rekord("hamulec", i);
        a.f32(m.Hamulce[i].Czynny);
        a.f32(m.Hamulce[i].Predkosc);
    }
    for (std::size_t i = 0; i < m.Radary.size(); ++i) {
        a.Rekord("radar", i);
        a.f32(m.Radary[i].Predkosc);
    }
    for (std::size_t i = 0; i < m.CzujnikiZajetosci.size(); ++i) {
        a.Rekord("czujnik zajętości", i);
        a.f32(m.CzujnikiZajetosci[i].Zajetosc);
    }
    for (std::size_t i = 0; i < m.Obrotnice.size(); ++i) {
        a.Rekord("obrotnica", i);
        a.f32(m.Obrotnice[i].Kat);
        a.f32(m.Obrotnice[i].KatZadany);
        a.f32(m.Obrotnice[i].PredkoscKatowa);
    }
    for (std::size_t i = 0; i < m.Przesuwnice.size(); ++i) {
        a.Rekord("przesuwnica", i);
        a.f32(m.Przesuwnice[i].Przesuniecie);
        a.f32(m.Przesuwnice[i].PrzesuniecieZadane);
        a.f32(m.Przesuwnice[i].Predkosc);
    }
    for (std::size_t i = 0; i < m.Obwody.size(); ++i) {
        a.Rekord("obwód torowy", i);
        auto& o = m.Obwody[i];
        a.u16(o.LicznikOsi);
        a.u16(o.Migotanie);
        a.u8(o.Wymuszony);
        a.u8(o.StaleZajety);
        a.u8(o.Jednorazowe);
        a.u8(o.Wolny);
    }
    for (std::size_t i = 0; i < m.Eony.size(); ++i) {
        a.Rekord("czujnik EON", i);
        auto& e = m.Eony[i];
        a.u8(e.Wolny1);
        a.u8(e.Wolny2);
        a.u8(e.Usterka1);
        a.u8(e.Usterka2);
        a.s64(e.NumerPociagu);
    }
    for (std::size_t i = 0; i < m.KodyPredkosci.size(); ++i) {
        a.Rekord("kod prędkości", i);
        a.f32(m.KodyPredkosci[i]);
    }
    for (std::size_t i = 0; i < m.Rogatki.size(); ++i) {
        a.Rekord("rogatka", i);
        PolaRogatki(a, m.Rogatki[i]);
    }
    for (std::size_t i = 0; i < m.SygnalyDrogowe.size(); ++i) {
        a.Rekord("sygnalizator drogowy", i);
        PolaSygnaluDrogowego(a, m.SygnalyDrogowe[i]);
    }
    for (std::size_t i = 0; i < m.GrupyNapedow.size(); ++i) {
        a.Rekord("grupa napędów", i);
        a.u8(m.GrupyNapedow[i].Wlaczona);
        a.i32(m.GrupyNapedow[i].Prad);
        a.i32(m.GrupyNapedow[i].PradPoprzedni);
    }
    a.Rekord("tabela pociągów", 0);
    a.licznik(m.Pociagi, NajkrotszyPociag);
    for (std::size_t i = 0; i < m.Pociagi.size(); ++i) {
        a.Rekord("pociąg", i);
        if constexpr (A::Czyta)
            CzytajPociag(a, m.Pociagi[i]);
        else
            ZapiszPociag(a, m.Pociagi[i]);
    }
}

// The tables whose lengths open the block, in block order.
struct TLicznikTabeli {
    const char* nazwa;
    std::size_t rozmiar;
};

std::vector<TLicznikTabeli> LicznikiTabel(const TModelStacji& m) {
    std::vector<TLicznikTabeli> liczniki;
    KazdaTabelaModelu([&](const auto& t) {
        if (t.licznik) liczniki.push_back({t.licznik, (m.*t.pole).size()});
    });
    return liczniki;
}

// What a block restores, read apart from the engine and taken over whole:
// the tables of TabeleModelu marked with state (the others stay empty).
struct TKopiaStanu : TModelStacji {
    double czas = 0.0;
    float Tempo = 0.0f;
    bool Debugmode = false;
};

// Gives the busy flag back its value when it goes out of scope, whatever
// the path out.
class TPrzywrocZajety {
public:
    explicit TPrzywrocZajety(bool& flaga) : flaga_(flaga), poprzednia_(flaga) {}
    ~TPrzywrocZajety() {
        if (!zatwierdzona_) flaga_ = poprzednia_;
    }
    TPrzywrocZajety(const TPrzywrocZajety&) = delete;
    TPrzywrocZajety& operator=(const TPrzywrocZajety&) = delete;
    // Leaves the flag as it is now.
    void Zatwierdz() { zatwierdzona_ = true; }

private:
    bool& flaga_;
    bool poprzednia_;
    bool zatwierdzona_ = false;
};

}  // namespace

void TSRK::ZapiszStan(ByteWriter& out) {
    TPrzywrocZajety zajety(Zajety);
    Zajety = true;
    for (const TLicznikTabeli& l : LicznikiTabel(*this)) out.i32(static_cast<std::int32_t>(l.rozmiar));
    PisarzStanu a(out);
    Bloki(a, static_cast<const TSRK&>(*this), *this);
}

bool TSRK::WczytajStan(ByteReader& in, std::string* powod) { return czytajStan(in, powod, true); }

bool TSRK::SprawdzStan(ByteReader& in, std::string* powod) { return czytajStan(in, powod, false); }

bool TSRK::czytajStan(ByteReader& in, std::string* powod, bool przejmij) {
    SprawdzZmianeTabeli("WczytajStan");
    TPrzywrocZajety zajety(Zajety);
    Zajety = true;
    auto odmowa = [&](const std::string& tekst) {
        if (powod) *powod = "blok stanu ruchu: " + tekst;
        return false;
    };

    // The caller's reader moves on only when the whole block was taken over.
    ByteReader r = in;
    TKopiaStanu k;
    try {
        for (const TLicznikTabeli& l : LicznikiTabel(*this)) {
            const std::int32_t v = r.i32();
            if (v < 0 || static_cast<std::size_t>(v) != l.rozmiar)
                return odmowa("liczba " + std::string(l.nazwa) + " w bloku: " + std::to_string(v) + ", w układzie torowym: " +
                              std::to_string(l.rozmiar) + "; blok zapisano dla innego układu");
        }
        // Records are read over copies of the engine's own; the train table
        // comes whole from the block.
        KazdaTabelaModelu([&](const auto& t) {
            using Rekord = typename std::remove_reference_t<decltype(k.*t.pole)>::value_type;
            if constexpr (!std::is_same_v<Rekord, TTrain>)
                if (t.stan) k.*t.pole = this->*t.pole;
        });
        CzytnikStanu a(r, *this);
        Bloki(a, k, *this);
    } catch (const std::exception& e) {
        return odmowa(e.what());
    }
    if (!przejmij) {
        in = r;
        return true;
    }

    czas = k.czas;
    Tempo = k.Tempo;
    Debugmode = k.Debugmode;
    KazdaTabelaModelu([&](const auto& t) {
        if (t.stan) this->*t.pole = std::move(k.*t.pole);
    });
    in = r;
    UkladZmieniony();
    ObudzSygnalyL();

    // A loaded state starts afresh: no derailment report held back, the
    // next step timed from now, and a loop stuck after an error runs again.
    WstrzymanieRadia = 0;
    OstatniTakt = zegar_.nowMs();
    Zajety = false;
    zajety.Zatwierdz();
    return true;
}

}  // namespace nemb
