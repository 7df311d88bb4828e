// Script commands of the telephone: its keys, its fields and phrase
// buttons, a post's words on its line, and what the lines and the log hold.
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// A word without the quotes that keep its blanks.
std::string BezCudzyslowu(const std::string& s) {
    // Only a full outer pair is removed; quotes inside the text stay. The length test keeps a
    // single quote character whole, as it is both front and back.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Accepts 0 up to LiczbaLinii - 1. The callers use the result as an array index or add it to a key
// number without testing it again, so the range check has to stay here.
int NumerLiniiTelefonu(const Argumenty& a, std::size_t i) {
    const std::int32_t n = Calkowita(a, i);
    if (n < 0 || n >= HostTelefonu::LiczbaLinii) throw BladSkryptu("nie ma linii " + a[i]);
    return n;
}

// A key of the panel "KTE" pressed and let go, as the desk reports it.
void Klawisz(Kontekst& k, int n, std::uint32_t ms) {
    // Either handler may be unset and is then passed over. The time runs on between press and
    // release, so ms is how long the key counts as held; with 0 the release follows at once.
    TPulpit& p = k.st.PulpitTel;
    if (p.OnWcisn) p.OnWcisn(p, n);
    k.Przewin(ms);
    if (p.OnZwoln) p.OnZwoln(p, n);
}

const RejestracjaPolecenia phoneLine{
    "phone-line", "<line>: press the key of a telephone line (picks it up or hangs it up)",
    [](Kontekst& k, const Argumenty& a) { Klawisz(k, HostTelefonu::PierwszyKlawiszLinii + NumerLiniiTelefonu(a, 1), 0); }};

const RejestracjaPolecenia phoneRing{
    "phone-ring", "[ms = 1000]: hold 'PO' to ring the far end of the line picked up",
    [](Kontekst& k, const Argumenty& a) {
        const std::int32_t ms = a.size() > 1 ? Calkowita(a, 1) : 1000;
        // Must come before the cast to unsigned: -1 would turn into 4294967295 ms, a hold of some
        // 49 days.
        if (ms < 0) throw BladSkryptu("phone-ring: ujemny czas");
        Klawisz(k, HostTelefonu::KlawiszPO, static_cast<std::uint32_t>(ms));
    }};

const RejestracjaPolecenia phoneField{
    "phone-field", "<numer|godz|powod|tor> [\"text\"]: type into a field under the telephone's log",
    [](Kontekst& k, const Argumenty& a) {
        // The place in this table is cast to HostTelefonu::Pole, so the order must match that
        // enumeration.
        static const char* const nazwy[] = {"numer", "godz", "powod", "tor"};
        const std::string& n = Slowo(a, 1);
        for (int i = 0; i < 4; ++i) {
            if (n != nazwy[i]) continue;
            HostTelefonu& t = k.st.Telefon;
            // The number field alone gets its key-down handler run, ahead of the new text, as it
            // would be when someone types into it.
            if (i == HostTelefonu::Numer) t.Edit1KeyDown();
            // Without a text the field is emptied.
            t.UstawPole(static_cast<HostTelefonu::Pole>(i), a.size() > 2 ? BezCudzyslowu(a[2]) : "");
            return;
        }
        throw BladSkryptu("phone-field: nie ma pola „" + n + "” (numer, godz, powod, tor)");
    }};

const RejestracjaPolecenia phoneSay{
    "phone-say", "<0..19>: press a phrase button (0 \"Słucham\"/\"Koniec\" .. 19 \"Otwórz\")",
    [](Kontekst& k, const Argumenty& a) {
        const std::int32_t n = Calkowita(a, 1);
        // The phrase number goes to TelefonAkcja as it is, so the range is settled here.
        if (n < 0 || n > 19) throw BladSkryptu("phone-say: nie ma przycisku " + a[1]);
        k.st.Telefon.TelefonAkcja(n);
    }};

// Any word other than "on" switches the setting off.
const RejestracjaPolecenia phoneConfirm{
    "phone-confirm", "<on|off>: the setting that asks to confirm every phrase",
    [](Kontekst& k, const Argumenty& a) { k.st.Ustawienia.W.PotwTel = Slowo(a, 1) == "on"; }};

const RejestracjaPolecenia phonePost{
    "phone-post", "<line> <who> \"<text>\" [call] [number]: the post behind a line says a sentence",
    [](Kontekst& k, const Argumenty& a) {
        const int n = NumerLiniiTelefonu(a, 1);
        const std::string& kto = Slowo(a, 2);
        const std::string tekst = BezCudzyslowu(Slowo(a, 3));
        // Arguments go by position: a number can be given only after the fourth word. Any word but
        // "call" there means no call, so "-" followed by 123 gives a plain sentence with the
        // number 123.
        const bool wywolanie = a.size() > 4 && a[4] == "call";
        const std::string numer = a.size() > 5 ? a[5] : "";
        Station& st = k.st;
        TelefonPostR* post = n == 0 ? &st.TelDEDIDO : n == 5 ? &st.TelTestowoW : n == 6 ? &st.TelTestowoZ
                           : n == 9 ? &st.TelWilamowice : nullptr;
        if (!post) throw BladSkryptu("phone-post: za linią " + a[1] + " nie ma stacji");
        st.Telefon.PostRMowi(n, kto, st.Telefon.LinieTel[static_cast<std::size_t>(n)].Nazwa, *post, tekst, numer, "",
                             false, wywolanie, false);
    }};

const RejestracjaPolecenia phoneLines{
    "phone-lines", ": print the named telephone lines and their queues",
    [](Kontekst& k, const Argumenty&) {
        const HostTelefonu& t = k.st.Telefon;
        for (int n = 0; n < HostTelefonu::LiczbaLinii; ++n) {
            const TLink& l = t.LinieTel[static_cast<std::size_t>(n)];
            // Unnamed lines are left out, but n still counts them, so the printed number is the
            // one phone-line and phone-post accept.
            if (l.Nazwa.empty()) continue;
            k.Wypisz("phone-line").Arg("n", n).Arg("name", l.Nazwa).Arg("up", l.Podniesiona).Arg("ringing", l.Dzwoni)
                .Arg("open", l.Rozmowa).Arg("queued", static_cast<int>(l.Kolejka.size()))
                .Arg("next", static_cast<int>(l.DoWypowiedzi)).Arg("recall", static_cast<int>(l.DoPonowienia));
        }
        // A closing line with the desk's own state; the four fields follow the order of the names
        // phone-field takes.
        k.Wypisz("phone").Arg("button", t.NapisPrzycisku11()).Arg("numer", t.Pola[0]).Arg("godz", t.Pola[1])
            .Arg("powod", t.Pola[2]).Arg("tor", t.Pola[3]).Arg("readback", t.ZlaczDyktowane());
    }};

const RejestracjaPolecenia phoneLog{
    "phone-log", ": print the telephone's conversation log",
    [](Kontekst& k, const Argumenty&) {
        // The bold and the plain part of an entry are joined without a separator into one text.
        for (const TLiniaRozmowy& l : k.st.Telefon.Log) k.Wypisz("phone-log").Arg("text", l.Pogrubione + l.Zwykle);
    }};

}  // namespace

}  // namespace nemb::stationrun
