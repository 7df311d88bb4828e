#pragma once
// What the headless runners share: a script line cut into words, typed
// access to the words, the registry of a runner's commands, and reading a
// script file. A runner's commands are registered from its own source
// files, each for the runner's context K:
//
//   static const skrypt::Rejestracja<Kontekst> mojePolecenie{
//       "name", "<args>: what it does", [](Kontekst& k, const skrypt::Argumenty& a) { ... }};
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nemb::skrypt {

// A script line split into words; word 0 is the command's name.
using Argumenty = std::vector<std::string>;

// A script line that cannot be run.
class BladSkryptu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of a line; "#" starts a comment, except right before a digit
// or a letter and a digit, where it is a word naming an element by its index
// ("#54", "#d3"); a quoted stretch keeps its blanks (and its quotes).
Argumenty Slowa(std::string_view linia);
// Word i as it stands, as an integer, as a number; BladSkryptu when it is
// missing or not of that kind.
const std::string& Slowo(const Argumenty& a, std::size_t i);
std::int32_t Calkowita(const Argumenty& a, std::size_t i);
double Liczba(const Argumenty& a, std::size_t i);
// The lines of a text file; std::runtime_error naming it when it cannot be read.
std::vector<std::string> CzytajPlik(const std::string& nazwa);

template <class K>
struct OpisPolecenia {
    std::string nazwa;
    std::string opis;
    std::function<void(K&, const Argumenty&)> wykonaj;
};

// The commands of the runner whose context is K, in registration order.
template <class K>
std::vector<OpisPolecenia<K>>& Polecenia() {
    static std::vector<OpisPolecenia<K>> r;
    return r;
}

// The command of that name; a later registration of the same name wins.
template <class K>
const OpisPolecenia<K>* Polecenie(std::string_view nazwa) {
    const auto& r = Polecenia<K>();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->nazwa == nazwa) return &*it;
    return nullptr;
}

template <class K>
struct Rejestracja {
    Rejestracja(std::string nazwa, std::string opis, std::function<void(K&, const Argumenty&)> wykonaj) {
        Polecenia<K>().push_back({std::move(nazwa), std::move(opis), std::move(wykonaj)});
    }
};

}  // namespace nemb::skrypt
