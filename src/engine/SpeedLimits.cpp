// A train's maximum speed from the series and tags of its vehicles.
#include <algorithm>
#include <optional>

#include "engine/LayoutText.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

struct TSeria {
    int predkosc;
    const char* serie;  // series names separated by blanks
};

// Applied in this order; a speed above the start value never raises it.
constexpr TSeria TabelaSerii[] = {
    {30, "SM04"},
    {45, "SM03 409Da Ty1"},
    {60, "SM30 SP30 401Da TKi3"},
    {70, "T448p Tr5"},
    {80, "SM31 SM40 SM41 EM10 EN94 Ty2 Ty42 Ty3 Ty43 Ty5 Ty45 Ty52 TKt48 WM-15 WM15"},
    {90, "SM42 Ls800 Ls1000 SP42 SU42 SN81 SA101 SA102 SA104 EN95 S200"},
    {100, "SP32 ST43 060Da ST44 ST40s 311D M62 SM48 TEM2 SA105 SA107 SA109 ET21 3E/1 ET40 ET42 "
          "EW55 EW60 Ok1 Ok22 Ol49 WM-10 WM10"},
    {110, "SN61 SA108 EN57 14WE EN61 EN71 ED72 Pt47"},
    {120, "SP45 SU45 ST45 SU46 SA106 SA110 SA131 SA132 SA133 EW58 ED73 EN81 ET13"},
    {125, "EU05 EU06 EU07 EP07 ET22 ET41"},
    {130, "Pm36"},
    {140, "SP47 SA103 SA134 SA135 EP08 EU43 E186 ED59"},
    {160, "EP05 EP09 EP23 EP40 ED74 ER75 EN75"},
    {230, "EU44"},
};

constexpr float VmaxPoczatkowa = 120.0f;

}  // namespace

// The lowest limit among the vehicles wins; a train with no match and no tag gets the start value.
// Vehicles named "EU07" and "SM42" give 90, and a "[vm=60]" on either gives 60.
void TSRK::ObliczVmax(int n) {
    if (!PociagIstnieje(n)) return;
    TTrain& p = Pociagi[n];
    float m = VmaxPoczatkowa;
    for (const std::string& nazwa : p.NazwyPojazdow) {
        for (const TSeria& s : TabelaSerii) {
            std::string_view serie = s.serie;
            while (!serie.empty()) {
                std::size_t spacja = serie.find(' ');
                std::string_view seria = serie.substr(0, spacja);
                // A series may stand anywhere in the name, and a name matching several rows takes
                // the lowest speed. The empty test matters because an empty text is found in every
                // name, so a doubled blank would match all vehicles.
                if (!seria.empty() && nazwa.find(seria) != std::string::npos)
                    m = std::min(m, static_cast<float>(s.predkosc));
                // The last series has no blank after it; npos + 1 would wrap to 0, nothing would
                // be removed and the loop would not end.
                serie.remove_prefix(spacja == std::string_view::npos ? serie.size() : spacja + 1);
            }
        }
        std::size_t tag = nazwa.find("[vm=");
        if (tag != std::string::npos) {
            std::string_view reszta = std::string_view(nazwa).substr(tag + 4);
            // Only the first tag of a name is read. Without a closing bracket the whole remainder
            // goes to the number reader.
            std::optional<std::int32_t> v = CzytajCalkowita(reszta.substr(0, reszta.find(']')));
            if (v && *v > 0) m = std::min(m, static_cast<float>(*v));
        }
    }
    p.Vmax = m;
}

}  // namespace nemb
