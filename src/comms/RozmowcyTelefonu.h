#pragma once
// The neighbouring posts as the telephone talks to them: what the key panel
// and the queue ask of a post, and every phrase the signaller can say to a
// neighbouring station or a line post, in the posts' own names and argument
// orders. The host binds these to the real posts; tests record the calls.
#include <string>

namespace nemb {

// What the lines and the queue ask of any post, and the phrases both kinds share.
class RozmowcaPostu {
public:
    virtual ~RozmowcaPostu() = default;
    // The station rings the post.
    virtual void Wywolanie() = 0;
    // The post's call is open on the line (its introduction is queued).
    virtual void OtworzRozmowe() = 0;
    // The surname of the post's staff on duty.
    virtual std::string Dyzurny() const = 0;
    virtual void Przedstawienie() = 0;
    virtual void KoniecRozmowy() = 0;
    virtual void DodajPowtorzenie(const std::string& wartosc, const std::string& rodzaj) = 0;
    virtual void UsunPowtorzenie(const std::string& rodzaj) = 0;
};

// A neighbouring station.
class RozmowcaPostR : public RozmowcaPostu {
public:
    virtual void ZadaniePozwolenia(const std::string& numer, const std::string& tor, bool dokm) = 0;
    virtual void DaniePozwolenia(const std::string& numer, bool odpowiedz) = 0;
    virtual void Stoj(const std::string& numer) = 0;
    virtual void Odjazd(const std::string& numer, const std::string& tor, bool odpowiedz) = 0;
    virtual void Przyjazd(const std::string& numer, bool odpowiedz) = 0;
    virtual void Przejazd() = 0;
    virtual void Zatrzymac(const std::string& numer) = 0;
    virtual void Zatrzymany(const std::string& numer) = 0;
    virtual void WstrzymanieWyprawiania(const std::string& tor, bool wlacz, float minuty) = 0;
    virtual void ZapowiadanieTel(const std::string& tor, bool wlacz, float minuty) = 0;
    virtual void RuchDwukierunkowy(const std::string& tor, bool wlacz, float minuty, bool prosba, bool obaTory) = 0;
    virtual void ZamkniecieToru(const std::string& tor, bool wlacz, float minuty) = 0;
    virtual void DodajOgrSSP(const std::string& wiersz, const std::string& tor) = 0;
    virtual void UsunOgrSSP(const std::string& wiersz, const std::string& tor) = 0;
    virtual bool CzyTorZamkniety(const std::string& tor) const = 0;
    virtual bool CzyRuchDwukierunkowy(const std::string& tor) const = 0;
};

// A line post.
class RozmowcaPostD : public RozmowcaPostu {
public:
    virtual void DodajPociagP(const std::string& numer, const std::string& tor, float minuty, bool mow) = 0;
    virtual void DodajPociagN(const std::string& numer, const std::string& tor, float minuty, bool mow) = 0;
    virtual void ZgloszenieZatrzymania(const std::string& numer) = 0;
    virtual void WlaczenieSKP(const std::string& tor, bool wlacz, float minuty) = 0;
    virtual void ZapowiadanieTel(const std::string& tor, bool wlacz, float minuty) = 0;
    virtual void ZamkniecieToru(const std::string& tor, bool wlacz, float minuty) = 0;
    virtual void ZamknieciePrzejazdu(const std::string& maska, int liczba) = 0;
    virtual void ZamknieciePrzejazduStale() = 0;
    virtual void OtwarciePrzejazdu() = 0;
};

}  // namespace nemb
