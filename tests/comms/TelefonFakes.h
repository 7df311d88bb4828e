/*
 * Lets a test run the real HostTelefonu without the rest of the program. TelefonTestowy connects
 * it to a key panel, to UslugiTestowe, which supplies the clock and the answers to dialogs, and to
 * six posts that inherit Zapis and write down what they are told. A test sets the answers, presses
 * keys or calls actions, and moves time on with czekaj. It then compares the telephone's log with
 * the calls recorded by the posts.
 */
#pragma once
// Fakes for the telephone's tests: the program's services with a settable
// clock and scripted answers, and posts that record every call made to them.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comms/HostTelefonu.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"

namespace nemb::test {

class UslugiTestowe : public UslugiTelefonu {
public:
    // A fraction of a day: 760 minutes of 1440, about 0.528. The divisor is a double on purpose,
    // since whole-number division would give 0, which is midnight.
    double czas = (12 * 60 + 40) / 1440.0;  // Monday 12:40
    std::vector<std::string> log, komunikaty, pytania;
    // A sound that was never started has no entry and counts as silent. A stopped one keeps its
    // entry with false.
    std::map<int, bool> grane;
    int ograniczenia = 0;
    int glosnosc = 10;
    bool potwTel = false, bezTelKoniec = false, bezPowtTel = false;
    bool odpowiedz = true;                 // OK to every confirmation
    std::optional<std::string> linia;      // the one-line dialog's answer
    // Empty by default, like the line's answer above, so a test that needs a choice has to set it
    // first.
    std::optional<std::size_t> wybor;      // the list's choice

    void Loguj(std::string_view z, std::string_view t) override { log.push_back(std::string(z) + " " + std::string(t)); }
    double Czas() const override { return czas; }
    // The sound then counts as playing until ZatrzymajDzwiek is called. Passing time does not end
    // it.
    void GrajDzwiek(int i) override { grane[i] = true; }
    void ZatrzymajDzwiek(int i) override { grane[i] = false; }
    // Looks before it reads, because at() throws for a missing key and operator[] cannot be used
    // in a const method.
    bool DzwiekGra(int i) const override { return grane.contains(i) && grane.at(i); }
    void OgraniczPredkosc() override { ++ograniczenia; }
    void DodajKomunikat(const std::string& t, const std::string& x) override { komunikaty.push_back(t + ": " + x); }
    int Glosnosc() const override { return glosnosc; }
    std::string NazwiskoDyzurnego() const override { return "Nowak"; }
    bool PotwTel() const override { return potwTel; }
    bool BezTelKoniec() const override { return bezTelKoniec; }
    bool BezPowtTel() const override { return bezPowtTel; }
    bool Potwierdz(const std::string& t, const std::string& x) override {
        // Recorded before the answer is given, so a refused question can be checked too.
        pytania.push_back(t + ": " + x);
        return odpowiedz;
    }
    std::optional<std::string> ZapytajLinie(const std::string& p, const std::string& x) override {
        pytania.push_back(p + " " + x);
        return linia;
    }
    std::optional<std::size_t> WybierzZListy(const std::string& p, const std::vector<std::string>&) override {
        // Only the prompt is kept. The offered items are not recorded, so a test cannot check them
        // here.
        pytania.push_back(p);
        return wybor;
    }
};

// Records each call as "Name(arg,arg)"; booleans as 0/1.
class Zapis {
public:
    std::vector<std::string> wywolania;
    template <class... A>
    void zapisz(const char* nazwa, const A&... a) {
        std::string s = std::string(nazwa) + "(";
        // Holds back the comma before the first argument. The fold below runs from left to right,
        // so zapisz("Odjazd", "34101", "1", true) gives "Odjazd(34101,1,1)", and a call without
        // arguments gives "Name()".
        bool pierwszy = true;
        ((s += (pierwszy ? "" : ","), s += tekst(a), pierwszy = false), ...);
        wywolania.push_back(s + ")");
    }

private:
    static std::string tekst(const std::string& s) { return s; }
    // Without this overload a string literal would turn into bool rather than std::string and be
    // recorded as "1".
    static std::string tekst(const char* s) { return s; }
    static std::string tekst(bool b) { return b ? "1" : "0"; }
    static std::string tekst(int i) { return std::to_string(i); }
    // Cuts off the fraction, so 15.9 minutes is recorded as 15. Expected texts can therefore hold
    // whole minutes only.
    static std::string tekst(float f) { return std::to_string(static_cast<int>(f)); }
};

// Commands are recorded through Zapis, while questions such as Dyzurny() and CzyTorZamkniety() are
// answered from the fields and leave no trace in wywolania.
class PostRTestowy : public RozmowcaPostR, public Zapis {
public:
    std::string dyzurny = "Kowalski";
    // Keyed by the track as text, such as "2". A track that is not listed is open and has no
    // two-way working, so a test sets only the exceptions.
    std::map<std::string, bool> zamkniete, dwukierunkowe;
    void Wywolanie() override { zapisz("Wywolanie"); }
    void OtworzRozmowe() override { zapisz("OtworzRozmowe"); }
    std::string Dyzurny() const override { return dyzurny; }
    void Przedstawienie() override { zapisz("Przedstawienie"); }
    void KoniecRozmowy() override { zapisz("KoniecRozmowy"); }
    void DodajPowtorzenie(const std::string& w, const std::string& r) override { zapisz("DodajPowtorzenie", w, r); }
    void UsunPowtorzenie(const std::string& r) override { zapisz("UsunPowtorzenie", r); }
    void ZadaniePozwolenia(const std::string& n, const std::string& t, bool k) override { zapisz("ZadaniePozwolenia", n, t, k); }
    void DaniePozwolenia(const std::string& n, bool o) override { zapisz("DaniePozwolenia", n, o); }
    void Stoj(const std::string& n) override { zapisz("Stoj", n); }
    void Odjazd(const std::string& n, const std::string& t, bool o) override { zapisz("Odjazd", n, t, o); }
    void Przyjazd(const std::string& n, bool o) override { zapisz("Przyjazd", n, o); }
    void Przejazd() override { zapisz("Przejazd"); }
    void Zatrzymac(const std::string& n) override { zapisz("Zatrzymac", n); }
    void Zatrzymany(const std::string& n) override { zapisz("Zatrzymany", n); }
    void WstrzymanieWyprawiania(const std::string& t, bool w, float m) override { zapisz("WstrzymanieWyprawiania", t, w, m); }
    void ZapowiadanieTel(const std::string& t, bool w, float m) override { zapisz("ZapowiadanieTel", t, w, m); }
    void RuchDwukierunkowy(const std::string& t, bool w, float m, bool p, bool o) override {
        zapisz("RuchDwukierunkowy", t, w, m, p, o);
    }
    void ZamkniecieToru(const std::string& t, bool w, float m) override { zapisz("ZamkniecieToru", t, w, m); }
    void DodajOgrSSP(const std::string& w, const std::string& t) override { zapisz("DodajOgrSSP", w, t); }
    void UsunOgrSSP(const std::string& w, const std::string& t) override { zapisz("UsunOgrSSP", w, t); }
    bool CzyTorZamkniety(const std::string& t) const override { return zamkniete.contains(t) && zamkniete.at(t); }
    bool CzyRuchDwukierunkowy(const std::string& t) const override {
        return dwukierunkowe.contains(t) && dwukierunkowe.at(t);
    }
};

// Has no settable state: the name is fixed and everything else is only recorded.
class PostDTestowy : public RozmowcaPostD, public Zapis {
public:
    void Wywolanie() override { zapisz("Wywolanie"); }
    void OtworzRozmowe() override { zapisz("OtworzRozmowe"); }
    std::string Dyzurny() const override { return "Wiśniewski"; }
    void Przedstawienie() override { zapisz("Przedstawienie"); }
    void KoniecRozmowy() override { zapisz("KoniecRozmowy"); }
    void DodajPowtorzenie(const std::string& w, const std::string& r) override { zapisz("DodajPowtorzenie", w, r); }
    void UsunPowtorzenie(const std::string& r) override { zapisz("UsunPowtorzenie", r); }
    void DodajPociagP(const std::string& n, const std::string& t, float m, bool w) override { zapisz("DodajPociagP", n, t, m, w); }
    void DodajPociagN(const std::string& n, const std::string& t, float m, bool w) override { zapisz("DodajPociagN", n, t, m, w); }
    void ZgloszenieZatrzymania(const std::string& n) override { zapisz("ZgloszenieZatrzymania", n); }
    void WlaczenieSKP(const std::string& t, bool w, float m) override { zapisz("WlaczenieSKP", t, w, m); }
    void ZapowiadanieTel(const std::string& t, bool w, float m) override { zapisz("ZapowiadanieTel", t, w, m); }
    void ZamkniecieToru(const std::string& t, bool w, float m) override { zapisz("ZamkniecieToru", t, w, m); }
    void ZamknieciePrzejazdu(const std::string& m, int n) override { zapisz("ZamknieciePrzejazdu", m, n); }
    void ZamknieciePrzejazduStale() override { zapisz("ZamknieciePrzejazduStale"); }
    void OtwarciePrzejazdu() override { zapisz("OtwarciePrzejazdu"); }
};

// A telephone with the key panel "KTE" and the six posts recorded.
struct TelefonTestowy {
    // The fixed seed makes each run draw the same numbers, so the results can be repeated. The
    // panel and the telephone share this one generator, so an extra draw in either shifts what the
    // other gets.
    Random los{5};
    TPulpit kte{los};
    UslugiTestowe uslugi;
    PostRTestowy dedido, tw, tz, wil;
    PostDTestowy skp, tecza;
    // Declared last because members are built in order of declaration and this one takes the
    // panel, the services, the generator and the posts. It is also destroyed first, while they
    // still exist. The order of the posts in the list decides which lines each of them answers.
    HostTelefonu tel{kte, uslugi, los, {&dedido, &skp, &tw, &tz, &wil, &tecza}};

    TelefonTestowy() {
        kte.WczytajUklad(resourceLines("KTE"));
        tel.NazwijLinie();
    }
    // Press and release together make one complete keystroke.
    void klawisz(int k) {
        tel.PulpitTelWcisn(k);
        tel.PulpitTelZwoln(k);
    }
    void linia(int n) { klawisz(HostTelefonu::PierwszyKlawiszLinii + n); }
    // The log's lines as text, from `od`.
    std::vector<std::string> log(std::size_t od = 0) const {
        std::vector<std::string> w;
        for (std::size_t i = od; i < tel.Log.size(); ++i) w.push_back(tel.Log[i].Pogrubione + tel.Log[i].Zwykle);
        return w;
    }
    // Ticks of 10 ms until `ms` have passed.
    void czekaj(int ms) {
        for (int t = 0; t < ms; t += 10) {
            // The clock moves before the step, so the telephone already sees the new time. One
            // tick is 10 of the 86'400'000 ms in a day. Waiting times are rounded up to whole
            // ticks: czekaj(15) runs two and moves the clock by 20 ms.
            uslugi.czas += 10 / 86'400'000.0;
            tel.KrokTelefonu(10);
        }
    }
    // Reads the panel's animation by its index, so n must be one that the loaded layout has.
    int klatka(int n) const { return kte.Animacje()[static_cast<std::size_t>(n)].frame; }
    int tryb(int n) const { return kte.Animacje()[static_cast<std::size_t>(n)].mode; }
};

}  // namespace nemb::test
