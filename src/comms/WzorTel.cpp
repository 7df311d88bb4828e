/*
 * Turns a phrase code and its role texts into one Polish sentence, and builds read-back sentences
 * on top of the same path. WzorTel hands the roles to a short-lived Wzor, which first normalises
 * them (time, tense, shunting mark, track wording) and then finds the template by comparing the
 * code, so the templates depend on that preparation. Optional pieces carry their own leading space
 * or connecting words and vanish as a whole when their role is empty. The tense comes from the
 * clock arithmetic at the top, which counts whole milliseconds of one day and folds differences
 * across midnight.
 */
#include "comms/WzorTel.h"

#include <cmath>
#include <cstdint>

#include "common/NumberText.h"
#include "common/Random.h"
#include "common/TimeTexts.h"

namespace nemb {

bool ZaczynaSieOd(std::string_view s, std::string_view p) {
    // Testing the length first makes a text shorter than the prefix a plain no, and an empty
    // prefix matches every text.
    return s.size() >= p.size() && MaleAscii(s.substr(0, p.size())) == MaleAscii(p);
}

bool ZawieraBezWielkosciLiter(std::string_view s, std::string_view p) { return MaleAscii(s).find(MaleAscii(p)) != std::string::npos; }

namespace {
constexpr std::int64_t MsDoby = 86'400'000;
}

// Works on the fraction above floor, so a negative clock still falls inside a day: -0.25 becomes
// 0.75, which is minute 1080. A clock that is not finite counts as midnight.
std::int64_t MinutyDoby(double czas) {
    if (!std::isfinite(czas)) return 0;
    std::int64_t ms = std::llround((czas - std::floor(czas)) * static_cast<double>(MsDoby));
    // Rounding a fraction just below 1 can give the full 86,400,000 ms; holding it at the last
    // millisecond keeps the result within 0..1439.
    if (ms >= MsDoby) ms = MsDoby - 1;
    return ms / 60'000;
}

std::int64_t RoznicaDoby(double t, double czas) {
    // With t at 23:50 and the clock at 00:10 the plain difference is +1420 minutes; being over
    // half a day it loses a whole day and becomes -20, so the time lies in the past. One
    // correction each way is enough while t is a fraction of one day.
    std::int64_t r = std::llround(t * static_cast<double>(MsDoby)) - MinutyDoby(czas) * 60'000;
    if (r > MsDoby / 2) r -= MsDoby;
    if (r < -MsDoby / 2) r += MsDoby;
    return r;
}

namespace {

enum class Czas { Przeszly, Terazniejszy, Przyszly };

// Every occurrence of `co` replaced by `na`, left to right, without
// looking again at what was put in.
std::string Zamien(std::string_view s, std::string_view co, std::string_view na) {
    // `co` must not be empty: find would then match at p each time, p would not advance and the
    // loop would not end.
    std::string w;
    std::size_t p = 0;
    for (;;) {
        const std::size_t q = s.find(co, p);
        if (q == std::string_view::npos) break;
        w.append(s.substr(p, q - p));
        w.append(na);
        p = q + co.size();
    }
    w.append(s.substr(p));
    return w;
}

// The tense of time e against the clock cut to whole minutes, the nearest
// occurrence across midnight counting.
Czas CzasWzgledny(double e, double czas) {
    // Because the clock loses its seconds, a time of 12:00 is still the present when the clock
    // shows 12:00:40, and turns past at 12:01.
    const std::int64_t roznica = RoznicaDoby(e, czas);
    if (roznica > 0) return Czas::Przyszly;
    if (roznica < 0) return Czas::Przeszly;
    return Czas::Terazniejszy;
}

// Drops the connecting words together with a missing value, so a sentence never shows a dangling "
// o godzinie ".
std::string Opt(std::string_view przed, const std::string& v) { return v.empty() ? std::string() : std::string(przed) + v; }
// Both stations are needed; with just one of them the whole section is left out.
std::string OdDo(const TRoleTel& r) {
    return !r.f.empty() && !r.g.empty() ? " od " + r.f + " do " + r.g : std::string();
}
std::string TorLubSzlakowy(const TRoleTel& r) { return r.d.empty() ? " szlakowym" : " " + r.d; }

// Serves one sentence. It owns its copy of the roles because the preparation rewrites them, but
// keeps only a reference to the context, which must outlive it.
class Wzor {
public:
    Wzor(TRoleTel r, const TKontekstWzoru& k) : r_(std::move(r)), k_(k) {}

    std::string Zdanie(std::string_view kod) {
        // Must run before zdanie, which reads the rewritten roles, the tense and the shunting
        // mark. It is not repeatable: a second pass would turn "numer 2" into "numer numer 2".
        przygotuj(kod);
        return zdanie(kod);
    }

private:
    void przygotuj(std::string_view kod) {
        if (auto t = CzytajGodzine(r_.e)) {
            czas_ = CzasWzgledny(*t, k_.czas);
        } else {
            // A time that cannot be read is treated as not given: clearing it lets the templates
            // drop their time phrase, and the past tense is used, as in "odjechał".
            r_.e.clear();
            czas_ = Czas::Przeszly;
        }
        manewr_ = ZaczynaSieOd(r_.c, "manewr");
        // Six is the length of "manewr". What follows it is a count for "zmkp" and a line track
        // for the other codes: "manewr2" gives track "2" unless a track was given separately,
        // which then wins.
        if (manewr_ && r_.c.size() > 6) {
            const std::string reszta = r_.c.substr(6);
            if (kod == "zmkp") {
                const auto n = parseInteger(reszta);
                // The count is rewritten as plain digits for the sentence; when it cannot be read
                // it becomes empty, and zmkp then names no number.
                r_.c = n ? std::to_string(*n) : std::string();
            } else if (r_.d.empty()) {
                r_.d = reszta;
            }
        }
        // Tracks worded as left or right stand as they are, while others get "numer " in front:
        // "1" becomes "numer 1". This follows the step above so that a track taken from the
        // shunting text is covered too.
        if (!r_.d.empty() && !ZawieraBezWielkosciLiter(r_.d, "lew") && !ZawieraBezWielkosciLiter(r_.d, "praw")) r_.d = "numer " + r_.d;
    }

    // An open track without a name adds nothing to the sentence, while a closed one is mentioned
    // even when unnamed, as "szlakowym".
    std::string tor() const {
        if (!r_.d.empty()) return std::string(" po") + (r_.n ? " zamkniętym" : "") + " torze " + r_.d;
        return r_.n ? " po zamkniętym torze szlakowym" : "";
    }
    // Follows directly after "na" in the templates, hence the leading space in both forms.
    std::string torManewrow() const {
        return std::string(r_.n ? " zamknięty" : "") + " tor szlakowy" + Opt(" ", r_.d);
    }
    // Without a generator the answer is 0, which selects the first wording wherever a choice is
    // drawn.
    int losuj(int k) { return k_.los ? k_.los->next(k) : 0; }

    std::string ok() {
        const char* slowo = losuj(2) == 0 ? "Przyjąłem" : "Zrozumiałem";
        std::string c = r_.c;
        // One comma is cut from each end, then each inner comma gets a space and the double space
        // this makes after an already spaced comma is reduced. So ",12,14:30," ends as "12,
        // 14:30", and "12, 14:30" comes out unchanged.
        if (!c.empty() && c.front() == ',') c.erase(0, 1);
        if (!c.empty() && c.back() == ',') c.pop_back();
        c = Zamien(Zamien(c, ",", ", "), "  ", " ");
        return slowo + Opt(", ", c) + ".";
    }

    std::string sluch() {
        const std::string kto = r_.a + Opt(", ", r_.b);
        // Drawn before the name is looked at, so the generator advances by one draw whether or not
        // the speaker is known.
        const int i = losuj(3);
        if (kto.empty()) return i == 0 ? "Słucham." : i == 1 ? "Proszę." : "Tak.";
        return kto + (i == 0 ? ", słucham." : i == 1 ? ", proszę." : ".");
    }

    std::string zmkp() const {
        std::string w = "Zamknij przejazd";
        const auto n = parseInteger(r_.c);
        // A count that is missing, unreadable or below 1 leaves the order without a number:
        // "Zamknij przejazd."
        if (n && *n >= 1) {
            const int ostatnia = *n % 10;
            if (*n == 1)
                w += " na 1 jazdę manewrową";
            else if (ostatnia >= 2 && ostatnia <= 4)
                w += " na " + r_.c + " jazdy manewrowe";
            else
                w += " na " + r_.c + " jazd manewrowych";
        }
        return w + ".";
    }

    // Tries the codes one after another; each match returns, so reaching the end means that no
    // template knows the code. Expects przygotuj to have run on the same code.
    std::string zdanie(std::string_view kod) {
        const TRoleTel& r = r_;
        const bool m = manewr_;
        // Used by "odj" for trains only: its shunting form is fixed in the past, and "odje" is
        // fixed in the future whatever the clock says.
        const std::string odjechal = czas_ == Czas::Przyszly ? " odjedzie" : czas_ == Czas::Przeszly ? " odjechał" : " odjeżdża";
        if (kod == "sluch") return sluch();
        if (kod == "przedst") return r.a + Opt(", ", r.b) + ".";
        if (kod == "koniec") return "Koniec.";
        if (kod == "ok") return ok();
        if (kod == "zpoz") return "Czy droga dla pociągu " + r.c + tor() + " jest wolna?";
        if (kod == "zpozkm") {
            if (m) return "Czy droga dla manewrów na" + torManewrow() + Opt(" do ", r.m) + " jest wolna?";
            // Without a destination the text falls back to "kilometra i z powrotem", since the
            // preceding " do " is always written here.
            return "Czy droga dla pociągu " + r.c + tor() + " do " + (r.m.empty() ? "kilometra i z powrotem" : r.m) +
                   " jest wolna?";
        }
        if (kod == "dpoz") {
            if (m) return "Dla manewrów na" + torManewrow() + " droga jest wolna.";
            return "Dla pociągu " + r.c + " droga jest wolna.";
        }
        if (kod == "odj") {
            if (m) return "Manewr wyjechał na" + torManewrow() + ".";
            return "Pociąg " + r.c + odjechal + Opt(" o godzinie ", r.e) + tor() + Opt(" do ", r.m) + ".";
        }
        if (kod == "odje") {
            if (m) return "Manewr wyjedzie na" + torManewrow() + ".";
            return "Pociąg " + r.c + " odjedzie" + Opt(" o godzinie ", r.e) + tor() + Opt(" do ", r.m) + ".";
        }
        if (kod == "przyj") {
            if (m) return "Manewry na tor szlakowy" + Opt(" ", r.d) + " są ukończone i tor ten jest wolny.";
            return "Pociąg " + r.c + " przyjechał" + Opt(" o godzinie ", r.e) + ".";
        }
        // Only two tenses here: a time equal to the current minute is worded as past, unlike in
        // "odj", which has a present form.
        if (kod == "przej")
            return "Pociąg" + Opt(" ", r.c) + (czas_ == Czas::Przyszly ? " przejedzie" : " przejechał") +
                   Opt(" przez ", r.k) + Opt(" o ", r.e) + ".";
        // Here the present form also covers times already past, so only a future time gives
        // "wjedzie".
        if (kod == "wjedzie")
            return (m ? std::string("Manewr") : "Pociąg" + Opt(" ", r.c)) +
                   (czas_ == Czas::Przyszly ? " wjedzie" : " wjeżdża") + Opt(" o ", r.e) + Opt(" po torze ", r.d) + ".";
        if (kod == "stoj")
            return (m ? "Stój manewry na tor szlakowy" + Opt(" ", r.d) : "Stój pociąg " + r.c) +
                   Opt(", brak dojścia ", r.j) + ".";
        if (kod == "zatrzmc")
            return (m ? "Zatrzymać manewry na tor szlakowy" + Opt(" ", r.d) : "Zatrzymać pociąg " + r.c) +
                   Opt(", brak dojścia ", r.j) + ".";
        if (kod == "zatrz") {
            if (m) return "Manewry na tor szlakowy" + Opt(" ", r.d) + " zatrzymane.";
            return "Pociąg " + r.c + " zatrzymany.";
        }
        if (kod == "wwp")
            return "Nie wyprawiać pociągów" + Opt(" po torze ", r.d) + Opt(" z powodu ", r.h) + Opt(" od ", r.e) +
                   " aż do odwołania.";
        if (kod == "owwp")
            return "Wstrzymanie wyprawienia pociągów" + Opt(" po torze ", r.d) + " odwołuję" + Opt(" o ", r.e) + ".";
        if (kod == "wtzp")
            return (r.e.empty() ? std::string("Wprowadzam") : "O " + r.e + " wprowadzam") +
                   " telefoniczne zapowiadanie pociągów po torze" + TorLubSzlakowy(r) + OdDo(r) +
                   Opt(" z powodu ", r.h) + ".";
        if (kod == "otzp")
            return (r.e.empty() ? std::string("Odwołuję") : "O " + r.e + " odwołuję") +
                   " telefoniczne zapowiadanie pociągów po torze" + TorLubSzlakowy(r) + OdDo(r) + ".";
        if (kod == "wr2k1")
            return (!r.f.empty() && !r.g.empty() ? "Od " + r.f + " do " + r.g + " wprowadzam" : std::string("Wprowadzam")) +
                   " ruch jednotorowy dwukierunkowy po torze" + TorLubSzlakowy(r) + ostatniPociag() + ".";
        if (kod == "wr2k2")
            return "Przy czynnych obu torach wprowadzam" + OdDo(r) + " ruch dwukierunkowy po torze" + TorLubSzlakowy(r) +
                   ostatniPociag() + ".";
        if (kod == "or2k")
            return "Przywracam ruch dwutorowy" + OdDo(r) + Opt(" po torach ", r.d) + Opt(" o ", r.e) + ".";
        if (kod == "pwr2k1")
            return "Wprowadzić ruch jednotorowy dwukierunkowy" + OdDo(r) + " po torze" + TorLubSzlakowy(r) + ".";
        if (kod == "pwr2k2")
            return "Przy czynnych obu torach wprowadzić ruch dwukierunkowy" + OdDo(r) + " po torze" +
                   TorLubSzlakowy(r) + ".";
        if (kod == "por2k") return "Przywrócić ruch dwutorowy" + OdDo(r) + Opt(" po torach ", r.d) + ".";
        if (kod == "zmk")
            return "Tor" + (r.d.empty() ? std::string(" szlakowy") : " " + r.d) + OdDo(r) + " zamknięty" +
                   Opt(" od ", r.e) + Opt(" z powodu ", r.h) + ".";
        if (kod == "ozmk")
            return "Tor" + (r.d.empty() ? std::string(" szlakowy") : " " + r.d) + OdDo(r) + " otwarty" +
                   Opt(" o ", r.e) + ".";
        if (kod == "zmkp") return zmkp();
        if (kod == "otwp") return "Otwórz przejazd.";
        if (kod == "wskp")
            return "Wprowadzam zgłaszanie sygnałów końca pociągu" + Opt(" od ", r.e) +
                   Opt(" na torze szlakowym ", r.d) + Opt(" z powodu ", r.h) + ".";
        if (kod == "oskp")
            return "Odwołuję zgłaszanie sygnałów końca pociągu" + Opt(" od ", r.e) + Opt(" na torze szlakowym ", r.d) +
                   ".";
        if (kod == "jakinr") return "Jaki numer?";
        if (kod == "coz") return "Co z pociągiem " + r.c + "?";
        if (kod == "jakitor") return "Jaki tor?";
        if (kod == "cowyj") return "Co wyjechało?";
        if (kod == "nmwypbd") return "Nie mogę wyprawić " + r.c + ", brak dojścia " + r.j + ".";
        if (kod == "zblok") return "Zablokuj blok początkowy.";
        if (kod == "nmpwyj") return "Nie mogę wyprawić pociągu " + r.c + ".";
        if (kod == "przyjzskp") return "Pociąg " + r.c + " przyjechał z sygnałem końca pociągu.";
        if (kod == "przyjbskp") return "Pociąg " + r.c + " przyjechał bez sygnału końca pociągu.";
        if (kod == "awrrgsd") return "Usterka urządzeń na przejeździe.";
        if (kod == "awrbl")
            return r.d.empty() ? "Blokada liniowa działa nieprawidłowo."
                               : "Blokada liniowa w torze " + r.d + " działa nieprawidłowo.";
        if (kod == "wogrssp")
            return r.d.empty() ? "Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze " + r.m +
                                     " z powodu usterki SSP."
                               : "Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze " + r.m + " na torze " +
                                     r.d + " z powodu usterki urządzeń SSP.";
        if (kod == "oogrssp")
            return r.d.empty() ? "Odwołuję ograniczenie prędkości w kilometrze " + r.m + "."
                               : "Odwołuję ograniczenie prędkości w kilometrze " + r.m + " na torze " + r.d + ".";

        const std::string k(kod);
        // An empty function would throw its own exception when called and hide the one below, so
        // the log is tested first. Logging comes before the throw because nothing after it would
        // run.
        if (k_.loguj) k_.loguj("ERR", "Nieprawidłowy wzór telefonogramu: " + k);
        throw BladWzoruTel("Błąd przy wywołaniu WzorTel: nieprawidłowy wzór \"" + k +
                           "\". Proszę o kontakt i opis okoliczności wystąpienia błędu.");
    }

    // Needs both the train and its time. As an unreadable time was cleared earlier, it removes
    // this clause as well.
    std::string ostatniPociag() const {
        return !r_.c.empty() && !r_.e.empty() ? ", po którym ostatni pociąg " + r_.c + " odjechał o " + r_.e
                                              : std::string();
    }

    TRoleTel r_;
    const TKontekstWzoru& k_;
    Czas czas_ = Czas::Przeszly;
    bool manewr_ = false;
};

}  // namespace

std::string WzorTel(std::string_view kod, TRoleTel r, const TKontekstWzoru& k) {
    // The temporary Wzor lives until the end of this expression, so its reference to k stays valid
    // throughout.
    return Wzor(std::move(r), k).Zdanie(kod);
}

std::string Powtorzenie(std::string_view zlaczone, const TKontekstWzoru& k) {
    // The split is made on the raw text, before "&$" is turned back into a bar; otherwise a bar
    // inside a value would be taken for the separator. Without a separator the whole text is the
    // first part, and bars after the first one are dropped from the second.
    const std::size_t p = zlaczone.find('|');
    std::string a(zlaczone.substr(0, p));
    std::string b;
    if (p != std::string_view::npos)
        for (char c : zlaczone.substr(p + 1))
            if (c != '|') b += c;
    a = Zamien(a, "&$", "|");
    b = Zamien(b, "&$", "|");
    // For "12,14:30|x&$y" and no generator this gives "Przyjąłem, 12, 14:30. Powtarzam: x|y". With
    // an empty first part only the repetition is said, and with both empty just the bare
    // acknowledgement.
    if (!a.empty() && !b.empty()) return WzorTel("ok", {.c = a}, k) + " Powtarzam: " + b;
    if (!b.empty()) return "Powtarzam: " + b;
    return WzorTel("ok", {.c = a}, k);
}

}  // namespace nemb
