// A written order "S" dictated by radio through the station's own radio and
// orders, on the built-in station: it takes a train past the entry signal
// at stop before which it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "StationFixture.h"

namespace nemb {
namespace {

class RozkazyStacji : public StationTest {
protected:
    RozkazyStacji() { zasoby.erase("UTR"); }
    // 100 ms ticks keep the minutes of the scenario short to run.
    bool PrzewinAz(std::uint32_t ms, const std::function<bool()>& warunek = [] { return false; }) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            st.Krok(100);
            st.Timer1Timer();
            if (warunek()) return true;
        }
        return false;
    }
    const TSignalL& Sygnal(const std::string& nazwa) const {
        const auto& s = st.SRK1.SygnalyL;
        return *std::find_if(s.begin(), s.end(), [&](const TSignalL& x) { return x.Nazwa == nazwa; });
    }
    bool WRadiu(const std::string& fragment) const {
        return std::any_of(st.Radio.Log.begin(), st.Radio.Log.end(),
                           [&](const TLiniaRadia& l) { return (l.Pogrubione + l.Zwykle).find(fragment) != std::string::npos; });
    }
};

TEST_F(RozkazyStacji, AnOrderSDictatedByRadioTakesATrainPastTheEntrySignalAtStop) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    const int n = st.SRK1.WjazdPociagu("34811", "EU07,4,2,Wagon,4,0", "", "", "", false, false, false, false, 0,
                                       60.0f, 60.0f, -1.0f);
    ASSERT_GE(n, 0);
    const TTrain& p = st.SRK1.Pociagi.at(static_cast<std::size_t>(n));
    const TSignalL& a = Sygnal("A");
    ASSERT_EQ(a.Wskazanie, 0) << "A shows stop";
    // Every axle past the signal, off the line circuit A stands on.
    const int podejscie = st.SRK1.Tory.at(a.Tor).Obwod;
    auto zaSygnalem = [&] {
        return std::all_of(p.Osie.begin(), p.Osie.end(), [&](const TAxle& o) {
            const int obwod = st.SRK1.ObwodOsi(o);
            return obwod >= 0 && obwod != podejscie;
        });
    };

    // The driver draws up to A and waits there.
    ASSERT_TRUE(PrzewinAz(600000, [&] { return p.Predkosc == 0.0f; }));
    PrzewinAz(60000);
    EXPECT_EQ(p.Predkosc, 0.0f);
    EXPECT_FALSE(zaSygnalem()) << "it stands before A";

    st.Radio.UstawNumer("34811");
    st.Rozkazy.RozkazPrzezRadio(TRodzajRozkazu::S);
    EXPECT_TRUE(WRadiu("TF: 34811 będziemy dyktować rozkaz pisemny „S”."));
    ASSERT_TRUE(PrzewinAz(30000, [&] { return WRadiu("można dyktować rozkaz dla 34811"); }));
    st.UslugiRozkazy.Blankiet = [&](TRodzajRozkazu r, const TNaglowekBlankietu&) {
        EXPECT_EQ(r, TRodzajRozkazu::S);
        st.Rozkazy.BlankietS.Edit1 = "A";
        st.Rozkazy.BlankietS.ComboBox1.ItemIndex = TylkoTegoRozkazu;
        return true;
    };
    st.Rozkazy.RozkazPrzezRadio(TRodzajRozkazu::S);
    ASSERT_EQ(st.Rozkazy.ArchiwumS.size(), 1u);
    EXPECT_EQ(st.Rozkazy.ArchiwumS[0].N.Pociag, "34811");
    EXPECT_EQ(p.Predkosc, 0.0f) << "it waits until it has written the order down";

    EXPECT_TRUE(PrzewinAz(180000, zaSygnalem)) << "the whole train passed A";
    EXPECT_TRUE(WRadiu("34811: Przyjąłem, rozkaz pisemny „S” nr ")) << "the driver read it back";
    EXPECT_GT(p.Predkosc, 0.0f);
    EXPECT_EQ(a.Wskazanie, 0) << "A still shows stop";
}

}  // namespace
}  // namespace nemb
