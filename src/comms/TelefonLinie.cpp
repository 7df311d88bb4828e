// The lines: the far end's utterances queued until the station answers,
// said one by one with a speaking pause, ringing, and the conversation log.
#include <algorithm>

#include "comms/HostTelefonu.h"
#include "common/Random.h"
#include "common/TextHelpers.h"
#include "common/TimeTexts.h"
#include "desk/Pulpit.h"

namespace nemb {

namespace {

// Must pass before a line number is cast to std::size_t: -1 would become a huge index into
// LinieTel.
bool JestLinia(int linia) { return linia >= 0 && linia < HostTelefonu::LiczbaLinii; }

}  // namespace

HostTelefonu::HostTelefonu(TPulpit& pulpitTel, UslugiTelefonu& uslugi, Random& los, TPosterunkiTelefonu posterunki)
    : PulpitTel(pulpitTel), uslugi_(uslugi), los_(los), posty_(posterunki) {}

// The assignment of {} resets every line first, so queues and conversation flags are lost too.
// Indexes 1, 2, 4 and 7 get no name here, and RozpocznijRozmowe refuses a line whose name is
// empty.
void HostTelefonu::NazwijLinie() {
    LinieTel = {};
    LinieTel[0].Nazwa = "DEDIDO";
    LinieTel[3].Nazwa = "Posterunek SKP";
    LinieTel[5].Nazwa = "Testowo Wschodnie";
    LinieTel[6].Nazwa = "Testowo Zachodnie";
    LinieTel[8].Nazwa = "Tęcza odst.";
    LinieTel[9].Nazwa = "Wilamowice";
}

// Built anew for each phrase, so the time is current. It holds a pointer to los_ and a lambda over
// this, so it must not outlive the host.
TKontekstWzoru HostTelefonu::kontekst() const {
    return {uslugi_.Czas(), &los_, [this](std::string_view z, std::string_view t) { uslugi_.Loguj(z, t); }};
}

// The nemb:: prefix is needed because this member hides the free function of the same name.
std::string HostTelefonu::WzorTel(std::string_view kod, TRoleTel r) const {
    return nemb::WzorTel(kod, std::move(r), kontekst());
}

std::string HostTelefonu::Powtorzenie(std::string_view zlaczone) const {
    return nemb::Powtorzenie(zlaczone, kontekst());
}

void HostTelefonu::MowTel(const std::string& kto, const std::string& tekst) {
    const std::string wypowiedz = kto + ": " + tekst;
    // Only an immediate repeat is dropped: A, B, A is logged three times. The compared text has no
    // time in it, so the same words a minute later still count as a repeat, and they do not set
    // TFMowil either.
    if (wypowiedz == OstatniaWypowiedz) return;
    if (kto == KodStacji && !KoniecNaPrzycisku && !uslugi_.BezTelKoniec()) TFMowil = true;
    Log.push_back({"[" + CzasNaTekst(uslugi_.Czas()) + "] " + kto + ":", " " + tekst});
    OstatniaWypowiedz = wypowiedz;
    zmiana();
}

void HostTelefonu::RozpocznijRozmowe(int linia) {
    if (!JestLinia(linia)) return;
    TLink& l = LinieTel[static_cast<std::size_t>(linia)];
    if (l.Rozmowa || l.Nazwa.empty() || !l.Podniesiona) return;
    l.Rozmowa = true;
    if (!Log.empty()) Log.push_back({});
    Log.push_back({"", "Rozmowa z: " + l.Nazwa});
    Log.push_back({});
    // Without this the first sentence would be swallowed if it equalled the last one of the
    // previous conversation.
    OstatniaWypowiedz.clear();
    zmiana();
}

void HostTelefonu::DzwonLinia(int linia) {
    if (!JestLinia(linia)) return;
    TLink& l = LinieTel[static_cast<std::size_t>(linia)];
    if (l.Podniesiona) return;
    PulpitTel.AnimacjaMigaj(linia, true, 0);
    // Worked out before l.Dzwoni is set below; afterwards this line would count itself as busy and
    // the bell would not start.
    const bool zajety = std::any_of(LinieTel.begin(), LinieTel.end(),
                                    [](const TLink& x) { return x.Podniesiona || x.Dzwoni; });
    if (!uslugi_.DzwiekGra(DzwiekDwochLinii) && !zajety) uslugi_.GrajDzwiek(DzwiekDzwonka);
    l.Dzwoni = true;
    uslugi_.OgraniczPredkosc();
    if (uslugi_.Glosnosc() == 0 && !StronaLacznosci) uslugi_.DodajKomunikat("Telefon", l.Nazwa + " żąda połączenia.");
}

void HostTelefonu::wpiszNumer(const std::string& numer, bool wTakcie) {
    if (numer.empty()) return;
    const bool pusty = Pola[Numer].empty();
    // A sentence said at once spares a field in use; one said by the tick
    // spares only a field the user has touched.
    const bool zostaw = wTakcie ? NumerRecznie && (FokusNumeru || !pusty) : FokusNumeru || (NumerRecznie && !pusty);
    if (zostaw) return;
    Pola[Numer] = numer;
    zmiana();
}

void HostTelefonu::KolejkujWypowiedz(int linia, const std::string& kto, const std::string& tekst,
                                     const std::string& numer, std::string dyktowane, bool powtorz, bool wywolanie,
                                     bool teraz) {
    if (uslugi_.BezPowtTel()) powtorz = false;
    // A sentence to be read back is dictated whole, so the separate value is dropped. The setting
    // is applied first, so that with read-backs off the value survives.
    if (powtorz) dyktowane.clear();
    if (!JestLinia(linia)) return;
    TLink& l = LinieTel[static_cast<std::size_t>(linia)];
    if (wywolanie || l.Rozmowa) uslugi_.OgraniczPredkosc();
    if (l.Rozmowa && (l.Kolejka.empty() || teraz)) {
        MowTel(kto, tekst);
        wpiszNumer(numer, false);
        if (!dyktowane.empty()) DodajDyktowane(dyktowane, "");
        if (powtorz) DodajDyktowane(tekst, "");
        // A sentence said out of turn restarts the pause, so the waiting ones do not follow on its
        // heels.
        if (!l.Kolejka.empty()) l.DoWypowiedzi = 4000 + los_.next(2000);
        return;
    }
    // Outside a conversation only a call may wait in the queue; other sentences are dropped.
    if (!wywolanie && !l.Rozmowa) return;
    if (std::any_of(l.Kolejka.begin(), l.Kolejka.end(),
                    [&](const TWypowiedzTel& w) { return w.Kto == kto && w.Tekst == tekst; }))
        return;
    if (!l.Podniesiona) DzwonLinia(linia);
    l.Kolejka.push_back({kto, tekst, numer, dyktowane, powtorz, wywolanie});
    // Zero means no countdown is set; one already set is not prolonged by later sentences.
    if (l.DoWypowiedzi == 0) l.DoWypowiedzi = 4000 + los_.next(2000);
}

void HostTelefonu::PostMowi(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostu& post,
                            const std::string& tekst, const std::string& numer, const std::string& dyktowane,
                            bool powtorz, bool wywolanie, bool teraz) {
    if (JestLinia(linia)) {
        TLink& l = LinieTel[static_cast<std::size_t>(linia)];
        // A second call before the answer finds the queue filled and adds no second introduction.
        // The countdown moves only during a conversation, so both sentences wait until one starts.
        if (!l.Rozmowa && wywolanie && l.Kolejka.empty()) {
            // The caller introduces himself first.
            const std::string przedstawienie = WzorTel("przedst", {.a = stacja, .b = post.Dyzurny()});
            l.Kolejka.insert(l.Kolejka.begin(), TWypowiedzTel{kto, przedstawienie, "", "", false, false});
            if (l.DoWypowiedzi == 0) l.DoWypowiedzi = 4000 + los_.next(2000);
            if (!uslugi_.BezTelKoniec()) post.OtworzRozmowe();
        }
    }
    KolejkujWypowiedz(linia, kto, tekst, numer, dyktowane, powtorz, wywolanie, teraz);
}

void HostTelefonu::PostOdbiera(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostu& post) {
    // The conversation must be open first: the greeting is not a call, so KolejkujWypowiedz would
    // drop it. Its last argument puts it ahead of sentences already queued.
    RozpocznijRozmowe(linia);
    PostMowi(linia, kto, stacja, post, WzorTel("sluch", {.a = stacja, .b = post.Dyzurny()}), "", "", false, false,
             true);
}

void HostTelefonu::PostKonczy(int linia, const std::string& kto, const std::string& stacja, RozmowcaPostu& post) {
    if (uslugi_.BezTelKoniec()) return;
    // Not said out of turn, so the goodbye comes after whatever is still queued.
    PostMowi(linia, kto, stacja, post, WzorTel("koniec", {}), "", "", false, false, false);
}

// Says at most one sentence per line in a call, however large dt is; the excess is not carried
// over to the next pause.
void HostTelefonu::KrokTelefonu(int dt) {
    for (int n = 0; n < LiczbaLinii; ++n) {
        TLink& l = LinieTel[static_cast<std::size_t>(n)];
        if (l.DoPonowienia > 0) {
            l.DoPonowienia = std::max(0, l.DoPonowienia - dt);
            if (l.DoPonowienia == 0 && !l.Kolejka.empty()) DzwonLinia(n);
        }
        if (!l.Rozmowa || l.Kolejka.empty()) continue;
        l.DoWypowiedzi = std::max(0, l.DoWypowiedzi - dt);
        if (l.DoWypowiedzi != 0) continue;
        const TWypowiedzTel w = l.Kolejka.front();
        uslugi_.OgraniczPredkosc();
        MowTel(w.Kto, w.Tekst);
        wpiszNumer(w.Numer, true);
        if (!w.Wartosc.empty()) DodajDyktowane(w.Wartosc, "");
        if (w.Powtorz) DodajDyktowane(w.Tekst, "");
        // The pause counts the sentence's letters, not its bytes.
        l.DoWypowiedzi = 100 * static_cast<int>(LiczbaLiter(w.Tekst)) + los_.next(1000);
        l.Kolejka.erase(l.Kolejka.begin());
        // Back to zero, so that the next sentence queued draws a fresh delay.
        if (l.Kolejka.empty()) l.DoWypowiedzi = 0;
    }
}

void HostTelefonu::KrokJazdDo(int dt) {
    // Going backwards, the last entry moved into a freed slot has already been aged, so none is
    // skipped or aged twice. With A, B, C and A expiring, C takes slot 0. The order of entries is
    // not kept.
    for (std::size_t i = TelJazdaDo.size(); i-- > 0;) {
        TTelJazdaDo& j = TelJazdaDo[i];
        j.Czas = std::max(0, j.Czas - dt);
        if (j.Czas == 0) {
            j = TelJazdaDo.back();
            TelJazdaDo.pop_back();
        }
    }
}

void HostTelefonu::CzasWidoku() {
    const double czas = uslugi_.Czas();
    // The text is rebuilt only when the whole minute changes: seconds 60 to 119 all give 1.
    if (const long long minuta = SekundaTygodnia(czas) / 60; minuta != minutaCzasu_) {
        minutaCzasu_ = minuta;
        tekstCzasu_ = CzasNaTekst(czas);
    }
    const std::string& teraz = tekstCzasu_;
    if (Pola[Godzina] != teraz && !CzasRecznie && !FokusCzasu) {
        Pola[Godzina] = teraz;
        zmiana();
    }
}

}  // namespace nemb
