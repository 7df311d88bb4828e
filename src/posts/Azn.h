#pragma once
// The platform watch ("AZN"): timetable trains that arrive from outside or
// take on another number here are followed in the engine's train table.
// Once such a train has stood in the platform area for 10 s, or leaves the
// area while counting, its arrival goes to the running register and, when
// it continues under another number, it is renumbered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "posts/Rozklad.h"
#include "posts/Sepe.h"

namespace nemb {

// What the watch asks of the engine's train table and does to its trains.
class PociagiAzn {
public:
    virtual ~PociagiAzn() = default;
    virtual int LiczbaPociagow() const = 0;
    virtual std::string NumerPociagu(int n) const = 0;
    // The middle of the train in world coordinates.
    virtual void SrodekPociagu(float& x, float& y, int n) const = 0;
    virtual float PredkoscPociagu(int n) const = 0;
    virtual void ZmienNumerPociagu(int n, const std::string& numer) = 0;
    virtual void UstawDanePociagu(int n, const std::string& postoje, const std::string& czekajNa, float odjazd) = 0;
};

class TStrazPeronu {
public:
    TStrazPeronu(const TParametryPociagow& parametry, PociagiAzn& pociagi, TRejestrSepe& rejestr);

    // The platform area: a circle around this world point.
    static constexpr float SrodekX = 350.0f, SrodekY = -10.0f, Promien = 250.0f;
    // How long a train must stand in the area, ms.
    static constexpr std::int32_t CzasPostoju = 10000;

    // A notice for the user (title, text).
    std::function<void(const std::string&, const std::string&)> OnKomunikat;

    // The tick's phase "AZN".
    void KrokAzn(int dt);
    bool WStrefie(int n) const;

private:
    void przenumeruj(const TParamPoc& p, int n);
    // The rows taking part, by train number, in table order, and the rows
    // the count must look at. Remade, and true, when the table was written
    // since.
    bool aktualizujIndeks();

    std::optional<std::uint64_t> zmianyIndeksu_;  // the table's count the index was made at
    std::unordered_map<std::string, std::vector<std::size_t>> indeks_;
    // The rows taking part that were found in the last tick or count in the
    // area, in table order. Every other row taking part is neither found
    // nor counting, so the count would leave it as it is. Only the watch
    // writes what it records in the rows; a table written anew is scanned.
    std::vector<std::size_t> czynne_;
    std::vector<std::size_t> czynneNowe_;

    const TParametryPociagow& parametry_;
    PociagiAzn& pociagi_;
    TRejestrSepe& rejestr_;
};

}  // namespace nemb
