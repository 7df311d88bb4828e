// The engine's state block: byte layout, exact round trips over random
// engine states, and damaged blocks refused without any change.
#include <gtest/gtest.h>

#include <cstring>

#include "common/ByteStream.h"
#include "common/Resources.h"
#include "TrainFixture.h"

namespace nemb {
namespace {

using testy::LinieFixtury;

// The tests compare engines through these bytes, so anything the block does not hold has to be
// checked separately, as Migawka does.
std::vector<std::uint8_t> Blok(TSRK& srk) {
    ByteWriter w;
    srk.ZapiszStan(w);
    return w.take();
}

// An engine with the small layout loaded, ready for a block to be written or read. The clock and
// the generator stand before srk because members are built in the order of declaration and srk is
// built from them.
struct Silnik {
    explicit Silnik(std::uint64_t ziarno = 1) : zegar(1000), los(ziarno), srk(zegar, los) {
        srk.WczytajUklad(LinieFixtury("state_uklad.txt"));
    }
    ManualClock zegar;
    Random los;
    TSRK srk;
};

// ---- Random engine states ----

class Losowanie {
public:
    // The same seed draws the same state, so a failure that names its seed can be repeated. A draw
    // added or moved changes the values of those after it.
    explicit Losowanie(std::uint64_t ziarno) : r_(ziarno) {}
    int I(int k) { return r_.next(k); }
    bool B() { return r_.next(2) == 1; }
    std::uint8_t U8() { return static_cast<std::uint8_t>(r_.next(256)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(r_.next(65536)); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(r_.nextRaw()); }
    // Between -1000 and 1000: finite, and far from the 10000000 that reading refuses as a switch
    // position.
    float F() { return static_cast<float>((r_.nextDouble() - 0.5) * 2000.0); }
    // Up to n characters, Polish letters among them.
    std::string S(int n = 64) {
        // Each entry is one byte in code page 1250, though the Polish letters take two in UTF-8.
        // So 64 characters fill a text field of 64 bytes exactly, and k below counts characters.
        static const char* const znaki[] = {"a", "Z", "7", " ", ",", "ą", "ę", "ł", "ś", "Ż", "ó", "[", "|", ";"};
        std::string s;
        // The n + 1 makes both ends possible: an empty text and one of n characters.
        for (int k = I(n + 1); k > 0; --k) s += znaki[I(std::size(znaki))];
        return s;
    }
    template <std::size_t N>
    void Bajty(std::array<std::uint8_t, N>& t) {
        for (auto& v : t) v = U8();
    }

private:
    Random r_;
};

// The values need not make sense for a station, since the block has to carry them unchanged. What
// reading checks is drawn within its limits: czas stays below 7 days and discs lie on tracks that
// exist.
void LosoweElementy(TSRK& s, Losowanie& l) {
    s.czas = l.I(7000) / 1000.0;
    s.Tempo = l.F();
    s.Debugmode = l.B();
    for (TSwitch& z : s.Zwrotnice) {
        z.Przeciazenie = l.I16();
        z.Rozruch = l.U8();
        for (float* f : {&z.Polozenie, &z.GranicaMinus, &z.GranicaPlus, &z.GranicaNapeduMinus, &z.GranicaNapeduPlus})
            *f = l.F();
        // These flags are whole bytes in the block, so values up to 255 have to come back. Fields
        // of type bool get true or false only, because reading refuses another byte in them.
        for (std::uint8_t* b : {&z.Kierunek, &z.Korba, &z.Zablokowana, &z.Sterowana, &z.Rozpruta, &z.Spona,
                                &z.Zasilona, &z.NastPlus, &z.NastMinus, &z.KPlus, &z.KMinus, &z.KBrak, &z.WPlus,
                                &z.WMinus, &z.Usterka1, &z.Usterka2, &z.Usterka3})
            *b = l.U8();
        z.CzasBezKontroli = l.U16();
        z.ZwlokaKontroli = l.I16();
    }
    for (TDerailer& w : s.Wykolejnice) {
        w.Rozruch = l.U8();
        w.Polozenie = l.F();
        for (std::uint8_t* b : {&w.Kierunek, &w.Korba, &w.Sterowana, &w.Rozpruta, &w.Zasilona, &w.Nast0, &w.Nast1,
                                &w.KPlus, &w.KMinus, &w.KBrak, &w.WPlus, &w.WMinus, &w.Usterka1, &w.Usterka2,
                                &w.Usterka3})
            *b = l.U8();
        w.CzasBezKontroli = l.U16();
        w.ZwlokaKontroli = l.I16();
    }
    for (TSignalL& g : s.SygnalyL) {
        l.Bajty(g.KomoryZadane);
        l.Bajty(g.KomoryWidoczne);
        l.Bajty(g.Przepalone);
        for (auto& z : g.ZmianaKomory) z = l.U16();
        g.ZwlokaSterowania = l.I32();
        for (bool* b : {&g.Zapalony, &g.DrogaVmax, &g.Droga100, &g.Droga60, &g.Droga40, &g.NastepnyVmax,
                        &g.Nastepny100, &g.Nastepny60, &g.Manewrowy, &g.Sz, &g.W24, &g.SzW24, &g.SzWidoczny, &g.Kpz,
                        &g.Kp, &g.Kz, &g.Kvm, &g.Kv100, &g.Kv60, &g.Kv40})
            *b = l.B();
        for (std::int16_t* v : {&g.PodtrzymanieKpz, &g.PodtrzymanieKp, &g.PodtrzymanieKz, &g.PodtrzymanieKvm,
                                &g.PodtrzymanieKv100, &g.PodtrzymanieKv60, &g.PodtrzymanieKv40, &g.Faza, &g.FazaSz,
                                &g.FazaZadana, &g.FazaSzZadana})
            *v = l.I16();
        g.Wskazanie = l.U16();
    }
    for (TSignalM& m : s.SygnalyM) {
        l.Bajty(m.KomoryZadane);
        l.Bajty(m.KomoryWidoczne);
        l.Bajty(m.Przepalone);
        for (auto& z : m.ZmianaKomory) z = l.U16();
        for (std::int16_t* v : {&m.ZwlokaSterowania, &m.CzasRamienia, &m.Faza, &m.FazaSz, &m.FazaZadana,
                                &m.FazaSzZadana})
            *v = l.I16();
        for (bool* b : {&m.Zapalony, &m.Sz, &m.Zielony, &m.ZielonyMigajacy, &m.PomaranczowyMigajacy, &m.W24,
                        &m.SzWidoczny})
            *b = l.B();
        m.Ramie = l.F();
        // The cast keeps the eight bits, so 255 becomes -1 and negative commands are drawn too.
        m.RamieZadane = static_cast<std::int8_t>(l.U8());
        m.Wskazanie = l.U16();
    }
    // Up to three discs are placed at run time. They lengthen the block, unlike the elements of
    // the layout, whose number is fixed once it is loaded.
    for (int k = l.I(4); k > 0; --k) s.PostawD1(l.I(static_cast<int>(s.Tory.size())), l.F());
    for (TSensor& c : s.Czujniki) {
        c.OstatniNumer = l.S();
        c.OstatniKierunek = l.U8();
    }
    for (TBrake& h : s.Hamulce) h.Czynny = l.F(), h.Predkosc = l.F();
    for (TRadar& r : s.Radary) r.Predkosc = l.F();
    for (TOccDetector& c : s.CzujnikiZajetosci) c.Zajetosc = l.F();
    for (TTurntable& o : s.Obrotnice) o.Kat = l.F(), o.KatZadany = l.F(), o.PredkoscKatowa = l.F();
    for (TTraverser& p : s.Przesuwnice) p.Przesuniecie = l.F(), p.PrzesuniecieZadane = l.F(), p.Predkosc = l.F();
    for (TTrackCircuit& o : s.Obwody) {
        o.LicznikOsi = l.U16();
        o.Migotanie = l.U16();
        o.Wymuszony = l.B(), o.StaleZajety = l.B(), o.Jednorazowe = l.B(), o.Wolny = l.B();
    }
    for (TEon& e : s.Eony) {
        e.Wolny1 = l.B(), e.Wolny2 = l.B(), e.Usterka1 = l.B(), e.Usterka2 = l.B();
        e.NumerPociagu = l.S();
    }
    for (float& k : s.KodyPredkosci) k = l.F();
    for (TBarrier& r : s.Rogatki) {
        r.Polozenie = l.F();
        for (std::uint8_t* b : {&r.Komenda, &r.Usterka1, &r.Usterka2, &r.Zamknieta, &r.Otwarta}) *b = l.U8();
    }
    for (TSignalR& d : s.SygnalyDrogowe) {
        d.Faza1 = l.U16(), d.Faza2 = l.U16();
        for (std::uint8_t* b : {&d.Grupa1, &d.Grupa2, &d.UsterkaA, &d.UsterkaB, &d.K1, &d.K2, &d.K1Poprzedni,
                                &d.K2Poprzedni})
            *b = l.U8();
    }
    for (TDriveGroup& g : s.GrupyNapedow) g.Wlaczona = l.U8(), g.Prad = l.I32(), g.PradPoprzedni = l.I32();
}

// A composition lists for each vehicle its name, its number of axle points and a kind, so the
// second one has 4 + 4 + 2 = 10 points. One to three vehicles give train records of different
// lengths.
void LosowePociagi(TSRK& s, Losowanie& l) {
    static const char* const sklady[] = {"ET22-001[1k],4,2", "EU07-005,4,2,Wagon,4,0,Wagon ąę,2,0",
                                         "SM42,4,1,Eaos,4,0", "Wagon,2,0,Wagon,2,0,Wagon,2,0"};
    for (int k = l.I(4); k > 0; --k) {
        // The engine itself builds the train, so its points, vehicles and couplings agree with
        // each other, which reading checks. The code below overwrites only values that are free to
        // vary.
        const int n = s.DodajPociag(l.S(20), sklady[l.I(4)], "", "", 1 + l.I(2), 30.0f + l.I(200), l.B(),
                                    l.B(), l.B(), 0.0f, 0.0f, -1.0f);
        // A fatal assertion leaves this function only; the caller carries on with the trains added
        // so far, and the test is marked as failed.
        ASSERT_GE(n, 0);
        TTrain& p = s.Pociagi[n];
        p.Kierunek = static_cast<std::int8_t>(l.I(3) - 1);
        for (std::string* t : {&p.Numer, &p.Postoje, &p.CzekajNa, &p.SygnalWygasly, &p.SygnalCiemny, &p.ManewrZa,
                               &p.SygnalyDozwolone, &p.SygnalyRozkazu})
            *t = l.S();
        // The order text has no field of fixed size. It adds its own length to the block, so it
        // may be longer than 64 characters.
        p.TekstRozkazu = l.S(300);
        // The track and the kind of a point are left as the engine set them, because reading
        // refuses a point on a track that does not exist or of an unknown kind.
        for (TAxle& os : p.Osie) {
            os.X = l.F(), os.Y = l.F(), os.Kierunek = l.F(), os.KatRysunku = l.F();
            os.Warstwa = static_cast<std::int8_t>(l.U8());
        }
        for (float* f : {&p.Predkosc, &p.PredkoscZadana, &p.PredkoscDocelowa, &p.KodPredkosci1, &p.KodPredkosci2,
                         &p.OgraniczenieManewru, &p.Vmax, &p.Odjazd, &p.Kilometr, &p.DrogaDodatkowa,
                         &p.PrzyspieszenieSpadku, &p.OpoznienieHamulca, &p.PozycjaWyjazdu, &p.PredkoscPo2,
                         &p.PredkoscWarunek})
            *f = l.F();
        for (bool* b : {&p.Wykolejony, &p.Manewr, &p.Dojechal, &p.Docisnij, &p.Odrzuc, &p.MinalManewrPrzod,
                        &p.MinalManewrTyl, &p.MinalW40, &p.DojazdDoW4, &p.Odjechal, &p.TrakcjaWlaczona,
                        &p.ManewrZaW5, &p.KierunekOdMnie, &p.NakazRd1, &p.ZgodaSBL, &p.PoRozkazieS,
                        &p.PoNakazieJazdy, &p.MinalSBL, &p.DoMnie, &p.ZgodaSygnal, &p.KilometrMalejaco, &p.RozkazO,
                        &p.RozkazS, &p.RozkazSPrzejechal, &p.Wjechal})
            *b = l.B();
        p.Stan = static_cast<std::uint8_t>(l.I(4));
        p.LicznikKrokow = l.U8();
        p.GranicaWyjazdu = static_cast<std::int16_t>(l.I(3) - 1);
        for (std::uint16_t* t : {&p.TimerWygasl, &p.TimerPostoju, &p.TimerPoZmianieNumeru, &p.TimerOgrSygnalu1,
                                 &p.TimerOgrSygnalu2, &p.TimerZglosRadio, &p.TimerPotwRadio, &p.TimerPowtorz,
                                 &p.TimerKoniecSieci, &p.TimerZglosWykol, &p.TimerDefekt, &p.TimerZglosRadioStop,
                                 &p.CzasPostoju, &p.TimerSz})
            *t = l.U16();
        for (std::int32_t* t : {&p.BlokadaRuszenia, &p.OpoznienieReakcji, &p.TimerRozkazuS, &p.TimerStartu,
                                &p.TimerWjazdu, &p.TimerZapowiedzi, &p.OpoznienieReakcji2, &p.CzasTrybuPociagu})
            *t = l.I32();
        p.ZnacznikiTrasy = static_cast<std::uint32_t>(l.I32());
        p.RampaManewru = l.I16();
        p.RampaKierunku = l.I16();
        for (int j = l.I(3); j > 0; --j)
            p.Ograniczenia.push_back({l.F(), l.F(), l.F(), l.B(), l.U8(), l.U8()});
        for (int j = l.I(3); j > 0; --j) p.PunktyZatrzymania.push_back({l.F(), l.F(), l.F()});
        // Names belong to vehicles and timers to couplings. Both lists keep their length and only
        // the contents change, so the counts in the record still agree.
        for (std::string& nazwa : p.NazwyPojazdow) nazwa = l.S();
        for (std::int16_t& t : p.TimeryRozprzegu) t = l.I16();
    }
}

// Trains come first, while the layout is as loaded. Placing one also changes elements, such as the
// axle count of a circuit, and the second call then overwrites those.
void LosowyStan(TSRK& s, std::uint64_t ziarno) {
    Losowanie l(ziarno);
    LosowePociagi(s, l);
    LosoweElementy(s, l);
}

// ---- Layout of the block ----

TEST(StateBlock, FixedPartHasTheSizeOfItsRecords) {
    Silnik e;
    // The first 77 bytes are 16 counts of 4 bytes, czas, Tempo and Debugmode: 64 + 8 + 4 + 1.
    // Records of 2 switches, 2 derailers, 2 light signals and 2 semaphores follow, which puts the
    // count of discs at offset 489.
    const std::size_t stale = 16 * 4 + 8 + 4 + 1 + 2 * 44 + 2 * 24 + 2 * 95 + 2 * 43;
    // Behind the discs come sensors, brakes, radars, occupancy detectors, turntables, traversers,
    // circuits, EON detectors, speed codes, barriers, road signals and drive groups, 480 bytes in
    // all. Each product is number times record size, so a field added to a record changes its
    // factor here.
    const std::size_t reszta = 2 * 66 + 2 * 8 + 2 * 4 + 2 * 4 + 2 * 12 + 2 * 12 + 5 * 8 + 2 * 69 + 3 * 4 + 2 * 9 +
                               2 * 12 + 4 * 9;
    // No discs: a single count of 0; no trains: a single count of 0.
    EXPECT_EQ(Blok(e.srk).size(), stale + 4 + reszta + 4);
    // Each disc adds a record of 12 bytes behind the count, so two make the block 24 bytes longer.
    e.srk.PostawD1(1, 0.25f);
    e.srk.PostawD1(2, 0.5f);
    EXPECT_EQ(Blok(e.srk).size(), stale + 4 + 2 * 12 + reszta + 4);
}

TEST(StateBlock, TrainRecordGrowsWithItsListsVehiclesAndOrderText) {
    Silnik e;
    const std::size_t bezPociagow = Blok(e.srk).size();
    struct Przypadek {
        const char* sklad;
        std::size_t osie, pojazdy;
    } const przypadki[] = {{"SM42,4,1", 4, 1}, {"SM42,4,1,Wagon,2,0,Wagon,3,0", 9, 3}};
    for (const Przypadek& c : przypadki) {
        Silnik s;
        const int n = s.srk.DodajPociag("1", c.sklad, "", "", 1, 100.0f, false, false, false, 0, 0, -1);
        ASSERT_EQ(n, 0);
        // 698 bytes of fields and counts, 32 per point, 67 per vehicle and
        // 2 per coupling; nothing for an empty order text.
        const std::size_t pociag = 698 + 32 * c.osie + 67 * c.pojazdy + 2 * (c.pojazdy - 1);
        // One vehicle with 4 points gives 698 + 128 + 67 = 893 bytes. Three vehicles with 9 points
        // give 698 + 288 + 201 + 4 = 1191.
        EXPECT_EQ(Blok(s.srk).size(), bezPociagow + pociag) << c.sklad;
        TTrain& p = s.srk.Pociagi[0];
        // The text adds 6 bytes, two restrictions 16 each and the stopping point 12, together 50.
        // The counts of these lists are already among the 698 bytes, so an empty list costs
        // nothing more.
        p.TekstRozkazu = "Rozkaz";
        p.Ograniczenia.resize(2);
        p.PunktyZatrzymania.resize(1);
        EXPECT_EQ(Blok(s.srk).size(), bezPociagow + pociag + 6 + 2 * 16 + 12) << c.sklad;
    }
}

template <class T>
T Odczyt(const std::vector<std::uint8_t>& b, std::size_t gdzie) {
    // Copied byte by byte because a field may start at an odd offset such as 77, where reading
    // through a cast pointer would be misaligned. The value comes out in the machine's byte order,
    // so the expected numbers hold on a little-endian one.
    T v;
    std::memcpy(&v, b.data() + gdzie, sizeof v);
    return v;
}

TEST(StateBlock, FieldsLieWhereTheBlockPutsThem) {
    Silnik e;
    e.srk.czas = 0.25;
    e.srk.Debugmode = true;
    e.srk.Zwrotnice[0].Polozenie = 0.75f;
    e.srk.Zwrotnice[1].ZwlokaKontroli = -2;
    e.srk.PostawD1(3, 0.5f);
    e.srk.DodajPociag("Ś12", "SM42,2,1,Wagon,2,0", "", "", 1, 100.0f, false, false, false, 0, 0, -1);
    e.srk.Pociagi[0].TimeryRozprzegu[0] = 1234;
    const auto b = Blok(e.srk);

    EXPECT_EQ(Odczyt<std::int32_t>(b, 0), 2);        // switches
    EXPECT_EQ(Odczyt<std::int32_t>(b, 60), 4);       // drive groups
    EXPECT_EQ(Odczyt<double>(b, 64), 0.25);
    EXPECT_EQ(b[76], 1);                             // Debugmode
    EXPECT_EQ(Odczyt<float>(b, 77 + 3), 0.75f);      // Polozenie of switch 0
    EXPECT_EQ(Odczyt<std::int16_t>(b, 77 + 44 + 42), -2);
    const std::size_t sygnaly = 77 + 2 * 44 + 2 * 24;
    // The gantry is the last field of the 95-byte record. The first signal has gantry 0; 65535 in
    // the second marks a signal without one.
    EXPECT_EQ(Odczyt<std::uint16_t>(b, sygnaly + 95 - 2), 0);  // gantries of the signals
    EXPECT_EQ(Odczyt<std::uint16_t>(b, sygnaly + 2 * 95 - 2), 65535);
    const std::size_t d1 = sygnaly + 2 * 95 + 2 * 43;
    // The count 1 and track 3 come low byte first, then 0.5 as a float (00 00 00 3f) and the four
    // bytes that complete the record.
    const std::vector<std::uint8_t> tarcza = {1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0x3f, 0, 1, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + d1, b.begin() + d1 + 16), tarcza);
    // The train's number in code page 1250 ("Ś" is 0x8C), zero-padded.
    const std::size_t pociag = b.size() - (698 + 4 * 32 + 2 * 67 + 2);
    // Trains are the last part of the block, so this one is found from the end: 698 + 128 + 134 +
    // 2 = 962 bytes, with the count of trains in the 4 bytes before it.
    EXPECT_EQ(Odczyt<std::int32_t>(b, pociag - 4), 1);
    // A text is a length byte followed by 64 bytes of content. The three characters take offsets 2
    // to 4 of the record, and offset 5 is already padding.
    EXPECT_EQ(b[pociag + 1], 3);
    EXPECT_EQ(b[pociag + 2], 0x8C);
    EXPECT_EQ(b[pociag + 3], '1');
    EXPECT_EQ(b[pociag + 5], 0);
    // Two vehicles have one coupling between them, and its timer is the last two bytes of the
    // block.
    EXPECT_EQ(Odczyt<std::uint16_t>(b, b.size() - 2), 1234);
}

// ---- Round trips ----

TEST(StateBlock, BuiltInStationRoundTripsWithTrainsAtWork) {
    ManualClock zegar(0);
    Random los(3);
    TSRK srk(zegar, los);
    srk.WczytajUklad(resourceLines("UTR"));
    // 9057 bytes up to the discs, then sensors, circuits, EON detectors,
    // barriers, road signals and drive groups, and no trains.
    EXPECT_EQ(Blok(srk).size(), 9057u + 4 + 30 * 66 + 47 * 8 + 9 * 69 + 8 * 9 + 14 * 12 + 3 * 9 + 4);

    srk.Tempo = 1.0f;
    // The same composition is sent in at entries 0, 1 and 2. The 600 steps of 100 ms that follow
    // are a minute of running, so the block holds states that arose in traffic and not just those
    // of a loaded layout.
    for (int granica = 0; granica < 3; ++granica)
        srk.WjazdPociagu("1234" + std::to_string(granica), "EU07,4,2,Wagon,4,0", "", "", "", false, false, true,
                         false, granica, 60.0f, 60.0f, -1.0f);
    for (int k = 0; k < 600; ++k) {
        zegar.advance(100);
        srk.Krok();
    }
    // Without a train in the station the comparison below would say nothing about train records.
    ASSERT_GT(srk.LiczbaPociagow(), 0);
    const auto blok = Blok(srk);

    ManualClock zegar2(0);
    TSRK kopia(zegar2, los);
    // The same layout has to be loaded first: the block carries state only, and reading refuses it
    // when its counts differ from those of the engine.
    kopia.WczytajUklad(resourceLines("UTR"));
    ByteReader r(blok);
    std::string powod;
    ASSERT_TRUE(kopia.WczytajStan(r, &powod)) << powod;
    EXPECT_EQ(Blok(kopia), blok);
}

TEST(StateBlock, WriteReadWriteGivesTheSameBytesOverRandomStates) {
    for (std::uint64_t ziarno = 1; ziarno <= 60; ++ziarno) {
        Silnik a;
        // The seed is the only source of the state, so source and target, whose seeds lie 1000
        // apart, start from different ones.
        LosowyStan(a.srk, ziarno);
        const auto blok = Blok(a.srk);

        // The target has state of its own, run-time discs and trains
        // among it: all of it gives way to the block's.
        Silnik b(ziarno + 1000);
        LosowyStan(b.srk, ziarno + 1000);
        ByteReader r(blok);
        std::string powod;
        ASSERT_TRUE(b.srk.WczytajStan(r, &powod)) << "seed " << ziarno << ": " << powod;
        // Nothing may be left over: spare bytes would mean that writing and reading disagree about
        // a length.
        EXPECT_TRUE(r.atEnd());
        ASSERT_EQ(Blok(b.srk), blok) << "seed " << ziarno;
        EXPECT_EQ(b.srk.Wskazniki.size(), a.srk.Wskazniki.size());
        EXPECT_EQ(b.srk.LiczbaPociagow(), a.srk.LiczbaPociagow());
        // Names are compared in memory as well, because they pass through code page 1250 on the
        // way and have to come back as the same characters.
        for (int n = 0; n < a.srk.LiczbaPociagow(); ++n)
            EXPECT_EQ(b.srk.Pociagi[n].NazwyPojazdow, a.srk.Pociagi[n].NazwyPojazdow);
    }
}

TEST(StateBlock, ReadingRestoresTheTrainsWholeAndStartsTheClockAfresh) {
    Silnik a;
    a.srk.DodajPociag("4711", "EU07,4,2,Wagon,4,0", "", "", 1, 150.0f, false, false, false, 0, 0, -1);
    a.srk.WstrzymanieRadia = 0;
    const auto blok = Blok(a.srk);

    Silnik b;
    // Values that the target had before: after the read the radio hold must be 0, and the 4000 ms
    // must not count as part of the next step.
    b.srk.WstrzymanieRadia = 7000;
    b.zegar.advance(4000);
    // States are restored as stored, including what was last reported:
    // reading reports nothing.
    int zdarzenia = 0;
    b.srk.OnZmianaIt = [&](int, bool) { ++zdarzenia; };
    b.srk.OnZmianaEON = [&](int, bool, bool, bool, bool) { ++zdarzenia; };
    b.srk.OnZmianaNrSk = [&](int, int) { ++zdarzenia; };
    b.srk.OnKnZw = [&](int, bool, bool, bool) { ++zdarzenia; };
    ByteReader r(blok);
    ASSERT_TRUE(b.srk.WczytajStan(r));
    EXPECT_EQ(zdarzenia, 0);
    EXPECT_EQ(b.srk.WstrzymanieRadia, 0);
    ASSERT_EQ(b.srk.LiczbaPociagow(), 1);
    const TTrain& p = b.srk.Pociagi[0];
    EXPECT_EQ(p.Numer, "4711");
    for (std::size_t i = 0; i < p.Osie.size(); ++i) {
        EXPECT_EQ(p.Osie[i].T, a.srk.Pociagi[0].Osie[i].T);
        EXPECT_EQ(p.Osie[i].X, a.srk.Pociagi[0].Osie[i].X);
    }
    // The axles of both vehicles, 4 + 4, are counted in circuit 0.
    EXPECT_EQ(b.srk.Obwody[0].LicznikOsi, 8);

    // The next step measures its time from the read, not from before it.
    b.srk.Tempo = 1.0f;
    // Tempo is part of the block, so it is set after reading. At 1.0 the dt of a step equals the
    // clock's 10 ms; a step measured from before the read would include the 4000 ms as well.
    int krok = -1;
    b.srk.OnTimer = [&](int dt, int, double) { krok = dt; };
    b.zegar.advance(10);
    b.srk.Krok();
    EXPECT_EQ(krok, 10);
}

TEST(StateBlock, BusyFlagGetsItsValueBackAfterWriting) {
    // Both values are tried, since a write that simply ended with false would pass for one of
    // them.
    for (bool zajety : {false, true}) {
        Silnik e;
        e.srk.Zajety = zajety;
        Blok(e.srk);
        EXPECT_EQ(e.srk.Zajety, zajety);
    }
    // A successful read runs a loop stuck after an error again.
    Silnik a;
    const auto blok = Blok(a.srk);
    Silnik b;
    // Only a successful read clears the flag; the tests of refused blocks below expect it to stay
    // as it was.
    b.srk.Zajety = true;
    ByteReader r(blok);
    ASSERT_TRUE(b.srk.WczytajStan(r));
    EXPECT_FALSE(b.srk.Zajety);
}

// ---- Blocks that do not fit ----

// Everything a failed read must leave alone.
struct Migawka {
    // The three values beside the block are not stored in it, so equal bytes would not reveal a
    // change in them. The defaulted comparison covers all four members.
    explicit Migawka(TSRK& s) : blok(Blok(s)), zajety(s.Zajety), radio(s.WstrzymanieRadia), takt(s.OstatniTakt) {}
    bool operator==(const Migawka&) const = default;
    std::vector<std::uint8_t> blok;
    bool zajety;
    std::int32_t radio;
    std::uint32_t takt;
};

TEST(StateBlock, AnotherLayoutIsRefusedAtTheFirstCountThatDiffers) {
    Silnik a;
    std::vector<std::string> uklad = LinieFixtury("state_uklad.txt");
    // A third switch makes the very first count of the block differ, 3 against 2, although
    // everything else in the layout is the same.
    uklad.push_back("switch Z3 860 0 870 0 880 0 890 0 880 1 890 4 -1 -1 2000 -1 0 1");
    ManualClock zegar;
    Random los;
    TSRK inny(zegar, los);
    inny.WczytajUklad(uklad);
    const auto blok = Blok(inny);

    // A successful read sets this to 0, so with 5000 a reset made before the block was accepted
    // would show.
    a.srk.WstrzymanieRadia = 5000;
    const Migawka przed(a.srk);
    ByteReader r(blok);
    std::string powod;
    EXPECT_FALSE(a.srk.WczytajStan(r, &powod));
    // The reader is put back to where it began, so a refused block counts as not read.
    EXPECT_EQ(r.offset(), 0u);
    EXPECT_EQ(Migawka(a.srk), przed);
    EXPECT_NE(powod.find("liczba zwrotnic w bloku: 3, w układzie torowym: 2"), std::string::npos) << powod;
}

TEST(StateBlock, EveryTruncatedBlockIsRefusedWithoutAnyChange) {
    Silnik zrodlo;
    LosowyStan(zrodlo.srk, 7);
    const auto blok = Blok(zrodlo.srk);
    Silnik cel(8);
    LosowyStan(cel.srk, 8);
    // A successful read clears this flag. Starting from true lets the snapshot catch a clearing
    // that comes too early.
    cel.srk.Zajety = true;
    const Migawka przed(cel.srk);
    // Each length from 0 to one byte short of the whole block is tried on the same target, which
    // works because a refusal leaves it as it was. The assertions stop at the first length that
    // fails, since later results would mean little.
    for (std::size_t dlugosc = 0; dlugosc < blok.size(); ++dlugosc) {
        ByteReader r(std::span(blok.data(), dlugosc));
        std::string powod;
        ASSERT_FALSE(cel.srk.WczytajStan(r, &powod)) << dlugosc;
        ASSERT_FALSE(powod.empty());
        ASSERT_EQ(r.offset(), 0u);
        ASSERT_EQ(Migawka(cel.srk), przed) << dlugosc;
    }
}

TEST(StateBlock, CorruptedBlocksAreRefusedWholeOrReadSoundly) {
    Silnik zrodlo;
    LosowyStan(zrodlo.srk, 11);
    const auto blok = Blok(zrodlo.srk);
    Random los(99);
    int odrzucone = 0;
    for (int proba = 0; proba < 1000; ++proba) {
        std::vector<std::uint8_t> b = blok;
        // One to three bytes are altered. The mask runs from 1 to 255, never 0, so a hit changes
        // its byte, though a second hit on the same byte may undo the first.
        for (int k = 1 + los.next(3); k > 0; --k)
            b[los.next(static_cast<int>(b.size()))] ^= static_cast<std::uint8_t>(1 + los.next(255));
        // A new engine for each attempt, because an accepted block would leave its state behind
        // for the next one.
        Silnik cel;
        const Migawka przed(cel.srk);
        ByteReader r(b);
        std::string powod;
        // Acceptance is no failure: many altered bytes are still legal values, such as another
        // number in a byte flag or a timer. A refusal, however, must give a reason and change
        // nothing.
        if (!cel.srk.WczytajStan(r, &powod)) {
            ++odrzucone;
            ASSERT_FALSE(powod.empty());
            ASSERT_EQ(Migawka(cel.srk), przed) << proba;
            continue;
        }
        // What was taken over is a sound state: it is written and read
        // again alike, and the engine runs on it.
        const auto ponownie = Blok(cel.srk);
        Silnik drugi;
        ByteReader r2(ponownie);
        ASSERT_TRUE(drugi.srk.WczytajStan(r2, &powod)) << proba << ": " << powod;
        ASSERT_EQ(Blok(drugi.srk), ponownie) << proba;
        // Indices and counts that were taken over are put to use here: a wrong one could do harm
        // in the sub-steps even though writing and reading agree.
        for (int k = 0; k < 3; ++k) cel.srk.PodKrok(100);
    }
    // Flips of counts, strings, Booleans, reals and indices are caught.
    EXPECT_GT(odrzucone, 100);
}

TEST(StateBlock, DamagedFieldsAreNamedInTheReason) {
    Silnik zrodlo;
    zrodlo.srk.DodajPociag("1", "SM42,2,1", "", "", 1, 100.0f, false, false, false, 0, 0, -1);
    zrodlo.srk.PostawD1(3, 0.5f);
    const auto blok = Blok(zrodlo.srk);
    // The offset of the disc count, 489 as in the layout tests, so d1 + 4 is the track of disc 0.
    const std::size_t d1 = 77 + 2 * 44 + 2 * 24 + 2 * 95 + 2 * 43;
    // Counted from the end of the block: one vehicle with 2 points and no coupling makes 698 + 64
    // + 67 = 829 bytes.
    const std::size_t pociag = blok.size() - (698 + 2 * 32 + 67);
    // One byte, five texts of 65 bytes and 6 more bytes stand before the first axle point, 332 in
    // all.
    const std::size_t osie = pociag + 1 + 5 * 65 + 2 + 4;
    // Each case overwrites bytes of a good block, low byte first. At the top of czas, f0 7f makes
    // infinity and 3e 40 makes 30.0; 80 96 18 4b is 10000000 as a float. Clearing the high byte of
    // 65535 leaves 255, and 10 as the second byte of track 1 gives 0x1001 = 4097. Offset 66 of the
    // train is the length byte of its second text, behind 1 + 65 bytes, and 65 is one more than
    // the field holds.
    struct Przypadek {
        std::size_t gdzie;
        std::vector<std::uint8_t> bajty;
        const char* powod;
    } const przypadki[] = {
        {76, {2}, "zegar 0: bajt logiczny ma wartość 2"},
        {64 + 6, {0xf0, 0x7f}, "zegar 0: liczba rzeczywista nie jest skończona"},     // czas: infinity
        {64 + 6, {0x3e, 0x40}, "zegar 0: zegar wskazuje 30"},                // czas: 30 days
        {77 + 3, {0x80, 0x96, 0x18, 0x4b}, "zwrotnica 0: liczba rzeczywista 10000000"},  // Polozenie 1e7
        {77 + 2 * 44 + 2 * 24 + 2 * 95 - 1, {0}, "semafor świetlny 1: indeks 255"},  // gantry 65535 -> 255
        {d1 + 4, {9}, "tarcza D1 0: tor 9 nie istnieje"},
        {osie + 9, {4}, "pociąg 0: punkt osi 0 ma rodzaj 4"},
        {osie + 1, {0x10}, "pociąg 0: punkt osi 0 leży na torze 4097"},
        {blok.size() - 67 - 4, {2}, "pociąg 0: liczba rekordów 2 po"},
        {blok.size() - 1, {3}, "pociąg 0: pojazd 0 ma rodzaj 3"},
        {blok.size() - 2, {3}, "pociąg 0: pojazdy mają punktów osi: 3, pociąg: 2"},
        {pociag + 66, {65}, "podaje długość 65 B w polu 64 B"},
    };
    for (const Przypadek& c : przypadki) {
        std::vector<std::uint8_t> b = blok;
        std::copy(c.bajty.begin(), c.bajty.end(), b.begin() + static_cast<std::ptrdiff_t>(c.gdzie));
        Silnik cel;
        ByteReader r(b);
        std::string powod;
        EXPECT_FALSE(cel.srk.WczytajStan(r, &powod)) << c.powod;
        // Only a part of the reason is compared: the place and the bad value must be named, while
        // the wording around them is free.
        EXPECT_NE(powod.find(c.powod), std::string::npos) << powod;
    }
}

}  // namespace
}  // namespace nemb
