// The notice timer: queue order, the speed held at 1x, the name prompt and
// notices that arrive while a box is open.
#include <functional>

#include "StationFixture.h"

namespace nemb {
namespace {

// A scripted user that does something while a box is open, as the window's
// event loop does during a real box.
class UzytkownikZAkcja : public ScriptedUserInterface {
public:
    std::function<void(const std::string& tytul)> wTrakcie;
    MessageAnswer ask(const std::string& title, const std::string& text, MessageButtons buttons,
                      MessageIcon icon) override {
        if (wTrakcie) wTrakcie(title);
        return ScriptedUserInterface::ask(title, text, buttons, icon);
    }
};

TEST_F(StationTest, NoticesAreShownInQueueOrderAtOneTimesAtMost) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.Predkosc.UstawPozycje(5);
    for (const char* t : {"Zmiana numeru", "Monter USRK", "Usterki"}) st.DodajKomunikat(t, std::string("o ") + t);

    st.Timer1Timer();
    ASSERT_EQ(ui.requests.size(), 3u);
    EXPECT_EQ(ui.requests[0].title, "Zmiana numeru");
    EXPECT_EQ(ui.requests[0].text, "o Zmiana numeru");
    EXPECT_EQ(ui.requests[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.requests[2].title, "Usterki");
    EXPECT_TRUE(st.Komunikaty.Komunikaty.empty());
    EXPECT_FALSE(st.Komunikaty.PokazywanieKomunikatow);
    EXPECT_EQ(st.Predkosc.Pozycja(), 2) << "the speed stays at 1x after the boxes";

    st.Predkosc.UstawPozycje(1);
    st.DodajKomunikat("Telefon", "x");
    st.Timer1Timer();
    EXPECT_EQ(st.Predkosc.Pozycja(), 1) << "a slower speed is not raised";
}

TEST_F(StationTest, NameFromThePromptOrTheDefault) {
    struct Case { std::optional<std::string> odpowiedz; const char* nazwisko; };
    for (const auto& c : {Case{"Kowalski", "Kowalski"}, {"", "Zwrotnicki"}, {std::nullopt, "Zwrotnicki"}}) {
        ScriptedUserInterface u;
        Station s(u);
        ASSERT_TRUE(s.Uruchom(opcje));
        s.Komunikaty.Komunikaty.clear();
        s.DodajKomunikat("ustawnazwisko", "");
        s.Ustawienia.W.Nazwisko = "Poprzedni";
        u.answerLine(c.odpowiedz);
        s.Timer1Timer();
        ASSERT_EQ(u.requests.size(), 1u);
        EXPECT_EQ(u.requests[0].kind, ScriptedUserInterface::Kind::Line);
        EXPECT_EQ(u.requests[0].title, "Dyżur przejmuje:");
        EXPECT_EQ(s.Ustawienia.W.Nazwisko, c.nazwisko);
    }
}

TEST_F(StationTest, NoticeQueuedWhileABoxIsOpenFollowsInTheSameRun) {
    UzytkownikZAkcja u;
    Station s(u);
    UstawIni("[Ustawienia]\nNazwisko=N\n");
    ASSERT_TRUE(s.Uruchom(opcje));
    s.Komunikaty.Komunikaty.clear();
    s.DodajKomunikat("Radiotelefon", "pierwszy");
    s.DodajKomunikat("Telefon", "drugi");
    u.wTrakcie = [&](const std::string& tytul) {
        if (tytul != "Radiotelefon") return;
        // The engine keeps stepping while the box is open and queues more;
        // a nested firing of the notice timer starts no second showing.
        s.Predkosc.UstawPozycje(7);
        s.DodajKomunikat("Zmiana numeru", "trzeci");
        s.Timer1Timer();
    };
    s.Timer1Timer();

    std::vector<std::string> teksty;
    for (const auto& r : u.requests) teksty.push_back(r.text);
    EXPECT_EQ(teksty, (std::vector<std::string>{"pierwszy", "drugi", "trzeci"}));
    EXPECT_EQ(s.Predkosc.Pozycja(), 2) << "the cap is applied again before each notice";
    EXPECT_TRUE(s.Komunikaty.Komunikaty.empty());
}

}  // namespace
}  // namespace nemb
