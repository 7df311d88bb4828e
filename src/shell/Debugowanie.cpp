#include "shell/Debugowanie.h"

#include <stdexcept>

#include "shell/Station.h"

namespace nemb {

namespace {

// The number a whole text reads as, or 0 when it is not one.
template <typename T, typename F>
T Liczba(const std::string& t, F zamien) {
    try {
        std::size_t k = 0;
        const T v = zamien(t, &k);
        return k == t.size() ? v : T{};
    } catch (const std::exception&) {
        return T{};
    }
}

}  // namespace

void TDebugowanie::Ustaw(const TPolaSkladu& p) {
    if (srk_.IstniejePociag(p.Nazwa)) throw std::runtime_error("Nazwa " + p.Nazwa + " jest już zajęta.");
    const int tor = Liczba<int>(p.Tor, [](const std::string& t, std::size_t* k) { return std::stoi(t, k); });
    const float d = Liczba<float>(p.Odleglosc, [](const std::string& t, std::size_t* k) { return std::stof(t, k); });
    const int n = srk_.DodajPociag(p.Nazwa, p.Sklad, "", "", tor, d, p.Odwrotnie, true, p.Manewr, 0.0f, 0.0f, -1.0f);
    // No train was made: the register must not learn that the number runs.
    if (n < 0) throw std::runtime_error("Tor " + std::to_string(tor) + " nie istnieje.");
    rejestr_.UstawKursowanie(p.Nazwa, -1, true);
    for (const TParamPoc& r : parametry_)
        if (r.Numer == p.Nazwa) srk_.UstawDanePociagu(n, r.Lista1, r.Lista2, r.CzasOdjazdu);
}

void TDebugowanie::Usun(const std::string& nazwa) {
    const int n = srk_.ZnajdzPociag(nazwa);
    if (n >= 0) srk_.UsunPociag(n);
}

void TDebugowanie::Wkolej(const std::string& nazwa) {
    const int n = srk_.ZnajdzPociag(nazwa);
    if (n >= 0) srk_.WkolejPociag(n);
}

void TDebugowanie::Potwierdz(std::string& nazwa, UserInterface& ui) {
    for (WpisSepe& e : rejestr_.RejestrSepe) {
        if (rejestr_.Wiersz(e).Numer != nazwa || !(e.Kursuje || e.KursujeNowe)) continue;
        e.OdliczaniePrzejazdu = 1;
        nazwa = "123";
        return;
    }
    ui.ask(NazwaStacji, "Nie znaleziono pociągu " + nazwa + " w systemie.", MessageButtons::Ok,
           MessageIcon::Information);
}

std::vector<std::string> TDebugowanie::LiniePoFiltrze(const std::string& filtr) const {
    std::vector<std::string> w;
    for (const std::string& l : dziennik_.Linie)
        if (Log::PasujeDoFiltra(l, filtr)) w.push_back(l);
    return w;
}

bool TDebugowanie::Czysc(UserInterface& ui) {
    if (!ui.confirm("Potwierdzenie", "Wyczyścić logi?")) return false;
    dziennik_.Linie.clear();
    return true;
}

bool TDebugowanie::Odblokuj(UserInterface& ui) {
    if (!ui.confirm("Potwierdzenie",
                    "Doraźne odblokowanie głównej pętli może spowodować nieprawidłową pracę programu, kontynuować?"))
        return false;
    uruchomiony_ = true;
    srk_.OdblokujPetle();
    srk_.Tempo = 1.0f;
    return true;
}

}  // namespace nemb
