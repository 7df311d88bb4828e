// Script commands of written orders "O", "S" and "N": the blank's fields
// filled by their controls' names, the order given by radio or at the
// vehicle, and the archive read. The run's user closes every blank with
// "OK"; each blank shown is printed with its header and filled fields.
#include <variant>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

using TPole = std::variant<std::string*, bool*, int*>;
using TPola = std::vector<std::pair<std::string, TPole>>;

// Adds six named pointers for each restriction row, numbered from 1: wiersze[0] answers to
// "row1.od", "row1.do" and so on. The pointers lead into the caller's rows, so the rows must
// outlive the list.
void DodajWiersze(TPola& p, std::span<TWierszBlankietu> wiersze) {
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const std::string w = "row" + std::to_string(i + 1) + ".";
        TWierszBlankietu& r = wiersze[i];
        p.insert(p.end(), {{w + "od", &r.od}, {w + "do", &r.do_}, {w + "vmax", &r.predkosc}, {w + "reason", &r.powod},
                           {w + "jo", &r.jo}, {w + "front", &r.czola}});
    }
}

// A combo box gets two separate entries: its bare name leads to the item index, the name with
// ".text" to the text. Writing one through the list leaves the other as it was.
void DodajCombo(TPola& p, const std::string& n, TCombo& c) {
    p.push_back({n, &c.ItemIndex});
    p.push_back({n + ".text", &c.Text});
}

// The blank's fields by its controls' names; a row's by "row<i>.<field>".
TPola Pola(HostRozkazow& h, TRodzajRozkazu r) {
    // The list holds pointers into the blanks of h, not copies: order-field writes through them
    // and Wypelnione reads through them. A field missing here can be neither filled nor printed by
    // these commands, and a name must stay unique within its blank because order-field takes the
    // first match.
    TPola p;
    // The order of insertion is also the order in which the filled fields are printed.
    switch (r) {
        case TRodzajRozkazu::O: {
            TBlankietO& b = h.BlankietO;
            DodajWiersze(p, b.Wiersze);
            p.insert(p.end(), {{"CheckBox21", &b.CheckBox21}, {"Memo1", &b.Memo1}});
            break;
        }
        // The same control name may stand for different fields on different blanks, so a name
        // means something only together with the order's kind.
        case TRodzajRozkazu::S: {
            TBlankietS& b = h.BlankietS;
            DodajCombo(p, "ComboBox1", b.ComboBox1);
            p.insert(p.end(), {{"Edit1", &b.Edit1},          {"Edit2", &b.Edit2},         {"RadioButton1", &b.RadioButton1},
                               {"CheckBox1", &b.CheckBox1},  {"Edit17", &b.Edit17},       {"Edit18", &b.Edit18},
                               {"Edit19", &b.Edit19},        {"Edit20", &b.Edit20},       {"Edit21", &b.Edit21},
                               {"Edit22", &b.Edit22},        {"CheckBox3", &b.CheckBox3}, {"Edit25", &b.Edit25},
                               {"CheckBox2", &b.CheckBox2},  {"CheckBox9", &b.CheckBox9}, {"CheckBox4", &b.CheckBox4},
                               {"CheckBox5", &b.CheckBox5},  {"Edit3", &b.Edit3},         {"Edit4", &b.Edit4},
                               {"Memo1", &b.Memo1}});
            // The rows come last here, while on blank O they come first; this affects just the
            // printed order, as lookup goes by name.
            DodajWiersze(p, b.Wiersze);
            break;
        }
        case TRodzajRozkazu::N: {
            TBlankietN& b = h.BlankietN;
            p.insert(p.end(), {{"Edit1", &b.Edit1}, {"Edit2", &b.Edit2}, {"Edit3", &b.Edit3}, {"Edit4", &b.Edit4}});
            DodajCombo(p, "ComboBox3", b.ComboBox3);
            p.insert(p.end(), {{"Edit5", &b.Edit5},         {"Edit6", &b.Edit6},         {"RadioButton1", &b.RadioButton1},
                               {"Edit7", &b.Edit7},         {"Edit8", &b.Edit8},         {"Edit9", &b.Edit9},
                               {"CheckBox3", &b.CheckBox3}, {"Edit23", &b.Edit23},       {"Edit24", &b.Edit24},
                               {"Edit25", &b.Edit25},       {"Edit26", &b.Edit26},       {"Edit27", &b.Edit27},
                               {"Edit28", &b.Edit28},       {"Edit22", &b.Edit22}});
            DodajCombo(p, "ComboBox1", b.ComboBox1);
            p.push_back({"Edit30", &b.Edit30});
            DodajCombo(p, "ComboBox2", b.ComboBox2);
            p.push_back({"Memo1", &b.Memo1});
            DodajWiersze(p, b.Wiersze);
            break;
        }
    }
    return p;
}

// Takes the capital letter alone; "o" or an empty word throws, so the commands stop here before
// they touch a blank.
TRodzajRozkazu RodzajRozkazu(const std::string& s) {
    if (s == "O") return TRodzajRozkazu::O;
    if (s == "S") return TRodzajRozkazu::S;
    if (s == "N") return TRodzajRozkazu::N;
    throw BladSkryptu("nie ma rozkazu „" + s + "” (O, S albo N)");
}

// The reverse of RodzajRozkazu. Whatever is neither O nor S comes out as "N", so a further kind
// would need its own branch here as well as in Pola.
const char* Znak(TRodzajRozkazu r) { return r == TRodzajRozkazu::O ? "O" : r == TRodzajRozkazu::S ? "S" : "N"; }

// The filled fields as "name=value" joined by "; ".
std::string Wypelnione(HostRozkazow& h, TRodzajRozkazu r) {
    std::string s;
    // The list is rebuilt on each call, and its pointers give the values the blank holds at that
    // moment.
    for (const auto& [nazwa, pole] : Pola(h, r)) {
        std::string w;
        // Each kind of field is turned into text, with empty meaning not filled: a ticked box
        // gives "1", an unticked one gives nothing and is dropped below.
        if (auto* t = std::get_if<std::string*>(&pole)) w = **t;
        else if (auto* b = std::get_if<bool*>(&pole)) w = **b ? "1" : "";
        else w = std::to_string(*std::get<int*>(pole));
        // A combo's index would print even with nothing chosen, since a number never turns into an
        // empty text. It is skipped and the combo is shown by its text: index 2 with text "abc"
        // prints just "ComboBox1.text=abc".
        if (w.empty() || (nazwa.starts_with("ComboBox") && !nazwa.ends_with(".text"))) continue;
        s += (s.empty() ? "" : "; ") + nazwa + "=" + w;
    }
    return s;
}

// Runs `co` with every blank shown closed by "OK" and printed.
template <typename F>
void ZBlankietem(Kontekst& k, F co) {
    // A reference to the station's own hook, so the assignment below takes effect for everything
    // that shows a blank while co runs.
    auto& hak = k.st.UslugiRozkazy.Blankiet;
    // The earlier hook is set aside so that it can be put back on both ways out of this function.
    auto dawny = std::move(hak);
    // The lambda holds k by reference, which is sound only because the hook is taken out again
    // before this function ends.
    hak = [&k](TRodzajRozkazu r, const TNaglowekBlankietu& n) {
        // Called first, so that whatever it writes stands ahead of the blank's own line in the
        // output.
        k.WypiszLog();
        k.Wypisz("order-blank").Arg("kind", std::string(Znak(r))).Arg("caption", n.Caption).Arg("train", n.Pociag)
            .Arg("placeTime", n.MiejsceCzas).Arg("signaller", n.Dyzurny).Arg("series", n.Seria)
            .Arg("readOnly", n.TylkoOdczyt).Arg("fields", Wypelnione(k.st.Rozkazy, r));
        // True stands for "OK": the blank is accepted at once and the caller goes on without
        // waiting for a user.
        return true;
    };
    // If co throws, the earlier hook goes back before the error travels on; otherwise later
    // commands would still meet this lambda.
    try {
        co();
    } catch (...) {
        hak = std::move(dawny);
        throw;
    }
    hak = std::move(dawny);
}

const RejestracjaPolecenia orderField{
    "order-field",
    "<O|S|N> <field> [value]: fill a field of the order's blank, by its control's name (Edit1, CheckBox21, Memo1, "
    "ComboBox1 its item, ComboBox1.text, RadioButton1; a restriction row's as row1.od, row1.do, row1.vmax, "
    "row1.reason, row1.jo, row1.front); a box takes 1 or 0, no value empties a text",
    [](Kontekst& k, const Argumenty& a) {
        const TRodzajRozkazu r = RodzajRozkazu(Slowo(a, 1));
        const std::string& nazwa = Slowo(a, 2);
        // A missing value becomes an empty text. That clears a text field, but a box refuses it,
        // as it takes only "0" or "1".
        std::string wartosc = a.size() > 3 ? a[3] : "";
        // Strips one outer pair of quotes, which let a value contain blanks. The length test keeps
        // a lone quote character from being taken as both ends of a pair.
        if (wartosc.size() >= 2 && wartosc.front() == '"' && wartosc.back() == '"')
            wartosc = wartosc.substr(1, wartosc.size() - 2);
        // The loop keeps the temporary list alive, and its pointers lead to the real blank, so a
        // write lasts after the list is gone. The kind of pointer found decides how the value is
        // read.
        for (auto& [n, pole] : Pola(k.st.Rozkazy, r)) {
            if (n != nazwa) continue;
            if (auto* t = std::get_if<std::string*>(&pole)) {
                **t = wartosc;
            } else if (auto* b = std::get_if<bool*>(&pole)) {
                // A box is strict, so a mistyped value is reported and the field stays as it was.
                if (wartosc != "0" && wartosc != "1") throw BladSkryptu("order-field: pole „" + nazwa + "” przyjmuje 1 albo 0");
                **b = wartosc == "1";
            } else {
                // The number is parsed before the field is touched, so a failed parse changes
                // nothing.
                const auto v = CzytajCalkowita(wartosc);
                if (!v) throw BladSkryptu("order-field: pole „" + nazwa + "” przyjmuje liczbę");
                *std::get<int*>(pole) = *v;
            }
            return;
        }
        // Reached only when no name matched, since a match returns from inside the loop.
        throw BladSkryptu("order-field: blankiet „" + a[1] + "” nie ma pola „" + nazwa + "”");
    }};

const RejestracjaPolecenia orderRadio{
    "order-radio",
    "<O|S|N>: press the radio's order button for the train in its number field (radio-number): the first press "
    "announces the order, the next one opens the blank as filled and dictates it",
    [](Kontekst& k, const Argumenty& a) {
        const TRodzajRozkazu r = RodzajRozkazu(Slowo(a, 1));
        // The hook is put in for every press, although the first press only announces the order,
        // because the press that opens the blank is a separate run of this command.
        ZBlankietem(k, [&] { k.st.Rozkazy.RozkazPrzezRadio(r); });
    }};

const RejestracjaPolecenia orderVehicle{
    "order-vehicle", "<O|S|N> <train n>: hand the order, its blank as filled, to the standing train n at the vehicle",
    [](Kontekst& k, const Argumenty& a) {
        const TRodzajRozkazu r = RodzajRozkazu(Slowo(a, 1));
        int n = Calkowita(a, 2);
        // The train is checked before the hook is replaced, so a wrong number fails with a plain
        // message and no blank is shown.
        if (!k.st.SRK1.PociagIstnieje(n)) throw BladSkryptu("order-vehicle: nie ma pociągu " + a[2]);
        ZBlankietem(k, [&] { k.st.Rozkazy.RozkazPrzyPojezdzie(r, n); });
    }};

const RejestracjaPolecenia orderArchive{
    "order-archive", "[sequence]: print the archive's list as its window shows it, or that order's blank",
    [](Kontekst& k, const Argumenty& a) {
        // With a number the archived order is printed by the blank hook, as an "order-blank" line;
        // without one the list is printed line by line.
        if (a.size() > 1) {
            const std::int32_t s = Calkowita(a, 1);
            ZBlankietem(k, [&] { k.st.Rozkazy.PokazZArchiwum(s); });
            return;
        }
        const std::vector<std::string> lista = k.st.Rozkazy.ListaArchiwum();
        // The sequence printed is the place in the list, counted from 0.
        for (std::size_t i = 0; i < lista.size(); ++i)
            k.Wypisz("order-archive").Arg("sequence", static_cast<int>(i)).Arg("line", lista[i]);
    }};

}  // namespace

}  // namespace nemb::stationrun
