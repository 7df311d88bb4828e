// The telephone in the state file: everything it keeps comes back as it was.
#include "../shell/StationFixture.h"

namespace nemb {
namespace {

// Fills the telephone through its own calls and by direct writes, keeps a copy and a state image,
// clears the fields by hand and loads the image back into the same object. The results are then
// compared with the copy or with literal values. A newly saved field needs all three steps here: a
// value unlike its default, a clearing before the load, and a check after it.
class TelefonStanu : public StationTest {};

TEST_F(TelefonStanu, TheLinesTheirQueuesTheListsAndTheLogRoundTrip) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    HostTelefonu& t = st.Telefon;
    t.PostRMowi(5, "TW", "Testowo Wschodnie", st.TelTestowoW, "Czy droga dla pociągu 34101 jest wolna?", "34101",
                "12:40", true, true, false);
    t.PulpitTelWcisn(HostTelefonu::PierwszyKlawiszLinii + 5);
    t.PulpitTelWcisn(HostTelefonu::PierwszyKlawiszLinii + 9);
    t.Pola = {"34101", "12:45", "śnieg", "1"};
    t.TelefonAkcja(0);  // two lines up: nothing happens
    t.LinieTel[9].Rozmowa = true;
    t.MowTel("TF", "Żądanie.");
    t.DodajDyktowane("Pociąg 34101 zatrzymany.", "zatrz34101ąęśćżź");
    t.DodajZgloszonaAwarieBlokady(6);
    t.TelJazdaDo.push_back({"34101", "kilometra 3,5 i z powrotem", 1234});
    t.TelPrzej.push_back({"1234", "", "Tęczę"});
    t.KoniecNaPrzycisku = true;
    t.NumerRecznie = true;
    const HostTelefonu przed = t;
    const std::vector<std::uint8_t> obraz = st.ObrazStanu();

    t.NazwijLinie();
    t.Log.clear();
    t.Dyktowane.clear();
    t.TelJazdaDo.clear();
    t.TelPrzej.clear();
    t.ZgloszoneAwarieBlokad.clear();
    t.Pola = {};
    t.KoniecNaPrzycisku = t.NumerRecznie = t.DwieLinie = false;
    t.OstatniaWypowiedz.clear();
    int zmiany = 0;
    // Bound after the clearing, so only the load can raise the count.
    t.OnZmiana = [&] { ++zmiany; };
    st.WczytajObrazStanu(obraz, "telefon.sav", true);

    for (std::size_t i = 0; i < t.LinieTel.size(); ++i) {
        const TLink& a = przed.LinieTel[i];
        const TLink& b = t.LinieTel[i];
        EXPECT_EQ(std::tie(a.Podniesiona, a.Dzwoni, a.Rozmowa, a.DoWypowiedzi, a.DoPonowienia),
                  std::tie(b.Podniesiona, b.Dzwoni, b.Rozmowa, b.DoWypowiedzi, b.DoPonowienia))
            << i;
        EXPECT_EQ(a.Kolejka, b.Kolejka) << i;
    }
    // Two equal queues could both be empty; the size proves that the introduction and the question
    // came back.
    EXPECT_EQ(t.LinieTel[5].Kolejka.size(), 2u);
    EXPECT_EQ(t.Log, przed.Log);
    ASSERT_EQ(t.Dyktowane.size(), 1u);
    EXPECT_EQ(t.Dyktowane[0].value, "Pociąg 34101 zatrzymany.");
    EXPECT_EQ(t.Dyktowane[0].kind, przed.Dyktowane[0].kind);
    EXPECT_EQ(t.ZgloszoneAwarieBlokad, (std::vector<std::uint8_t>{6}));
    ASSERT_EQ(t.TelJazdaDo.size(), 1u);
    EXPECT_EQ(t.TelJazdaDo[0].Cel, "kilometra 3,5 i z powrotem");
    EXPECT_EQ(t.TelJazdaDo[0].Czas, 1234);
    ASSERT_EQ(t.TelPrzej.size(), 1u);
    EXPECT_EQ(t.TelPrzej[0].Punkt, "Tęczę");
    EXPECT_EQ(t.Pola, przed.Pola);
    EXPECT_EQ(t.OstatniaWypowiedz, "TF: Żądanie.");
    EXPECT_TRUE(t.KoniecNaPrzycisku);
    EXPECT_TRUE(t.NumerRecznie);
    EXPECT_TRUE(t.DwieLinie);
    EXPECT_EQ(t.NapisPrzycisku11(), "Koniec");
    EXPECT_GE(zmiany, 1);
}

}  // namespace
}  // namespace nemb
