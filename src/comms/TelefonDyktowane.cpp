// The values the far end dictated, waiting for the station's read-back, and
// the lines whose line-block fault has been phoned already.
#include <algorithm>

#include "comms/HostTelefonu.h"
#include "common/NumberText.h"
#include "common/TimeTexts.h"

namespace nemb {

namespace {

std::string ZamienKreski(std::string_view s) {
    std::string w;
    for (char c : s) {
        if (c == '|')
            w += "&$";
        else
            w += c;
    }
    return w;
}

}  // namespace

void HostTelefonu::DodajDyktowane(const std::string& wartosc, const std::string& rodzaj) {
    // The kind is cut before the comparison because the stored kinds are cut too; a longer one
    // would otherwise never match and be added again.
    const std::string r = PrzytnijNapis(rodzaj, DlNapisu16);
    const bool jest = std::any_of(Dyktowane.begin(), Dyktowane.end(), [&](const TPowtTel& p) {
        return MaleAscii(p.value) == MaleAscii(wartosc) && MaleAscii(p.kind) == MaleAscii(r);
    });
    if (!jest) Dyktowane.push_back({wartosc, r});
}

std::string HostTelefonu::ZlaczDyktowane() const {
    std::vector<std::string> wziete;
    std::string a, b;
    for (const TPowtTel& p : Dyktowane) {
        const std::string male = MaleAscii(p.value);
        // The same value may be stored under two kinds, but is read back once.
        if (std::find(wziete.begin(), wziete.end(), male) != wziete.end()) continue;
        wziete.push_back(male);
        const auto n = parseInteger(p.value);
        // Numbers and times go to the first group, the rest to the second: "12", "tak", "15" give
        // "12, 15|tak". The integer -1 does not count as a number here.
        const bool liczba = (n && *n != -1) || CzytajGodzine(p.value).has_value();
        std::string& grupa = liczba ? a : b;
        if (!grupa.empty()) grupa += liczba ? ", " : " ";
        grupa += p.value;
    }
    return ZamienKreski(a) + "|" + ZamienKreski(b);
}

bool HostTelefonu::DodajZgloszonaAwarieBlokady(int linia) {
    // Both methods narrow the line number the same way, so an entry added here is found again on
    // removal.
    const auto n = static_cast<std::uint8_t>(linia);
    if (std::find(ZgloszoneAwarieBlokad.begin(), ZgloszoneAwarieBlokad.end(), n) != ZgloszoneAwarieBlokad.end())
        return false;
    ZgloszoneAwarieBlokad.push_back(n);
    return true;
}

void HostTelefonu::UsunZgloszonaAwarieBlokady(int linia) {
    const auto n = static_cast<std::uint8_t>(linia);
    auto it = std::find(ZgloszoneAwarieBlokad.begin(), ZgloszoneAwarieBlokad.end(), n);
    if (it == ZgloszoneAwarieBlokad.end()) return;
    *it = ZgloszoneAwarieBlokad.back();
    // The last entry has been copied over the removed one, so the list does not keep its order.
    ZgloszoneAwarieBlokad.pop_back();
}

}  // namespace nemb
