// The first autosave after a load costs its tick what an autosave of a run
// that never stopped costs: the logs loaded were converted at the load, so
// it converts only the lines added since, and its image is built in a
// buffer made ready at the load, not in memory taken on the tick.
#include <filesystem>
#include <string>

#include "StationFixture.h"
#include "shell/StateFileLogi.h"
#include "shell/ZapisWTle.h"

namespace nemb {
namespace {

namespace fs = std::filesystem;

class AutozapisPoWczytaniu : public StationTest {
protected:
    AutozapisPoWczytaniu() {
        folder = fs::path(::testing::TempDir()) /
                 ("autozapis-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        opcje.FolderZapisow = folder;
        UstawIni("[Ustawienia]\nNazwisko=Nastawniczy\nZapisujCo=1\n");
    }
    ~AutozapisPoWczytaniu() override { fs::remove_all(folder); }
    // The lines of the three logs a state file keeps.
    static std::size_t LiniiLogow(const Station& s) {
        return s.Dziennik.Linie.size() + s.Telefon.Log.size() + s.Radio.Log.size();
    }
    static void Dopisz(Station& s, const std::string& tekst) {
        s.Dziennik.Linie.push_back(tekst);
        s.Telefon.Log.push_back({"12:00 ", tekst});
        s.Radio.Log.push_back({"12:00 ", tekst});
    }
    fs::path folder;
};

TEST_F(AutozapisPoWczytaniu, ConvertsOnlyTheNewLinesIntoABufferMadeReadyAtTheLoad) {
    // The file: a run whose logs are long.
    {
        ScriptedUserInterface uiPliku;
        Station pliku{uiPliku};
        ASSERT_TRUE(pliku.Uruchom(opcje));
        for (int i = 0; i < 200; ++i) Dopisz(pliku, "wiersz " + std::to_string(i));
        pliku.Dziennik.Logowanie = false;  // so the load adds no line of its own
        pliku.ZapiszStan(folder / "a.sav");
    }

    // A station started apart, that has saved nothing yet, loads it.
    ASSERT_TRUE(st.Uruchom(opcje));
    st.Komunikaty.Komunikaty.clear();
    const std::uint64_t przedWczytaniem = TLogiZapisu::Zakodowanych();
    st.WczytajStan((folder / "a.sav").string(), true);
    const std::size_t wczytanych = LiniiLogow(st);
    ASSERT_GE(wczytanych, 600u);
    EXPECT_EQ(TLogiZapisu::Zakodowanych() - przedWczytaniem, wczytanych) << "each line converted at the load";

    Dopisz(st, "po wczytaniu");
    const std::uint64_t poWczytaniu = TLogiZapisu::Zakodowanych();
    const std::uint64_t wNowejPamieci = TZapisWTle::WNowejPamieci();
    const std::int32_t minuta = st.OstatniaMinutaZapisu;
    st.Predkosc.UstawPozycje(9);
    std::size_t przedZapisem = 0;
    for (int krok = 0; krok < 100'000 && st.OstatniaMinutaZapisu == minuta; ++krok) {
        przedZapisem = LiniiLogow(st);
        st.Krok(10);
    }
    ASSERT_NE(st.OstatniaMinutaZapisu, minuta) << "no autosave";
    const std::uint64_t zakodowane = TLogiZapisu::Zakodowanych() - poWczytaniu;
    EXPECT_GE(zakodowane, przedZapisem - wczytanych);
    EXPECT_LE(zakodowane, LiniiLogow(st) - wczytanych) << "the autosave converted lines converted at the load";
    EXPECT_EQ(TZapisWTle::WNowejPamieci() - wNowejPamieci, 0u) << "the autosave's image took memory on its tick";

    // What the autosave wrote is the file loaded with the lines added.
    const TLinieLogu<std::string> dziennik = st.Dziennik.Linie;
    const TLinieLogu<TLiniaRozmowy> telefon = st.Telefon.Log;
    st.DokonczZapis();
    ASSERT_EQ(std::distance(fs::directory_iterator(folder / "autozapis"), fs::directory_iterator()), 1);
    st.WczytajStan(fs::directory_iterator(folder / "autozapis")->path().string(), true);
    EXPECT_EQ(st.Dziennik.Linie, dziennik);
    EXPECT_EQ(st.Telefon.Log, telefon);
}

}  // namespace
}  // namespace nemb
