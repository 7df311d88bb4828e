#pragma once
// What the three order blanks hold once filled in: plain values, so that the
// texts, the hand-over and the archive never depend on the widgets. The
// fields keep the names of the blanks' controls; their captions are noted.
#include <array>
#include <string>

namespace nemb {

enum class TRodzajRozkazu { O, S, N };

// One restriction row: "od:", "do:", "Vmax:", "z powodu:", and its two boxes.
struct TWierszBlankietu {
    std::string od, do_, predkosc, powod;
    bool jo = false;     // "j.o."
    bool czola = false;  // "dot. czoła"
    bool operator==(const TWierszBlankietu&) const = default;
    // Anything typed or ticked (read-only view unfolds such rows).
    bool Wypelniony() const { return !od.empty() || !do_.empty() || !predkosc.empty() || !powod.empty() || jo || czola; }
};

// A combo box: the selected item (-1 none) and the text shown.
struct TCombo {
    int ItemIndex = 0;
    std::string Text;
    bool operator==(const TCombo&) const = default;
};

// "zezwalam po otrzymaniu": item 1 is "tylko tego rozkazu".
constexpr int TylkoTegoRozkazu = 1;

struct TBlankietO {
    std::array<TWierszBlankietu, 10> Wiersze;  // Edit1..Edit40 with their boxes
    bool CheckBox21 = false;                   // "jazda na częściowo zajęty tor stacyjny"
    std::string Memo1;                         // "inne:"
    bool operator==(const TBlankietO&) const = default;
};

struct TBlankietS {
    TCombo ComboBox1;            // "zezwalam po otrzymaniu"
    std::string Edit1;           // signal(s) to pass at stop
    std::string Edit2;           // track without a signal
    bool RadioButton1 = false;   // "wjazd" (else "wyjazd")
    bool CheckBox1 = false;      // "unieważnienie wskazań SBL:"
    std::string Edit17, Edit18, Edit19;  // invalidation from, to, track
    std::string Edit20, Edit21, Edit22;  // last train, arrived at, at time
    bool CheckBox3 = false;      // "manewr za W5, do kilometra:"
    std::string Edit25;          // its km
    bool CheckBox2 = false;      // "zamknięty"
    bool CheckBox9 = false;      // "zajęty"
    bool CheckBox4 = false;      // "jazda do kilometra na szlaku i z powrotem:"
    bool CheckBox5 = false;      // "postój na szlaku:"
    std::string Edit3;           // "kilometr:"
    std::string Edit4;           // "powrót do godz.:"
    std::string Memo1;           // "inne:"
    std::array<TWierszBlankietu, 3> Wiersze;  // Edit5..Edit16
    bool operator==(const TBlankietS&) const = default;
};

struct TBlankietN {
    std::string Edit1, Edit2;    // closed line section "od:", "do:"
    std::string Edit3;           // "tor nr:" (closed)
    std::string Edit4;           // "dwukierunkowy wprowadz. po torze nr:"
    TCombo ComboBox3;            // "zezwalam po otrzymaniu"
    std::string Edit5;           // signal(s) to pass at stop
    std::string Edit6;           // track without a signal
    bool RadioButton1 = false;   // "wjazd z kierunku:" (else "wyjazd w kierunku:")
    std::string Edit7;           // entry direction
    std::string Edit8;           // exit direction
    std::string Edit9;           // "tor szlakowy nr:"
    bool CheckBox3 = false;      // "unieważnienie wskazań SBL:"
    std::string Edit23, Edit24, Edit25;  // invalidation from, to, track
    std::string Edit26, Edit27, Edit28;  // last train, arrived at, at time
    std::string Edit22;          // "wj. z toru nr"
    TCombo ComboBox1;            // "na": "stację", "p. odg."
    std::string Edit30;          // the place's name
    TCombo ComboBox2;            // "odbędzie się po otrz.:"
    std::string Memo1;           // "inne:"
    std::array<TWierszBlankietu, 3> Wiersze;  // Edit10..Edit21
    bool operator==(const TBlankietN&) const = default;
};

}  // namespace nemb
