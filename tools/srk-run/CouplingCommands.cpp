// Script commands of coupling, uncoupling and re-railing, each named after
// the engine operation it calls.
#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// Building this object puts the command into the registry; nothing calls it by its variable name.
// Word 0 is the command itself, so arguments count from 1.
const RejestracjaPolecenia polacz{
    "PolaczPociagi", "<n> <end>: couple train n at its first (0) or last (1) point with the train standing 5 m away",
    [](Kontekst& k, const Argumenty& a) { k.srk.PolaczPociagi(k.Calkowita(a, 1), k.Calkowita(a, 2)); }};

// k is the index of the first vehicle behind the cut: k = 1 cuts between vehicles 0 and 1.
const RejestracjaPolecenia rozlacz{
    "RozlaczPociag", "<n> <k> <staff 0/1>: uncouple train n behind its vehicle k-1, by the staff or at once",
    [](Kontekst& k, const Argumenty& a) {
        // Any integer other than 0 counts as 1 here.
        k.srk.RozlaczPociag(k.Calkowita(a, 1), k.Calkowita(a, 2), k.Calkowita(a, 3) != 0);
    }};

const RejestracjaPolecenia odczep{
    "OdczepWagony", "<n> <k> <brake 0/1>: split train n behind its vehicle k-1 now",
    [](Kontekst& k, const Argumenty& a) {
        k.srk.OdczepWagony(k.Calkowita(a, 1), k.Calkowita(a, 2), k.Calkowita(a, 3) != 0);
    }};

// Takes the train number alone; a missing or non-integer word throws before the engine is called.
const RejestracjaPolecenia wkolej{
    "WkolejPociag", "<n>: put derailed train n back on the track",
    [](Kontekst& k, const Argumenty& a) { k.srk.WkolejPociag(k.Calkowita(a, 1)); }};

}  // namespace

}  // namespace nemb::srkrun
