/*
 * Chooses the aspect a neighbouring post's signal shows for a train and passes it to the engine.
 * UstawSygnalPosterunku gets the code from KodSygnaluPosterunku, turns it into flags with
 * FlagiKoduSygnalu, and commands the post signal and then its repeaters from those same flags.
 */
#include "posts/SygnalyPosterunkow.h"

#include <utility>

#include "engine/Srk.h"

namespace nemb {

namespace {

std::string MaleLitery(std::string_view s) {
    std::string w(s);
    for (char& c : w)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return w;
}

}  // namespace

TFlagiSygnalu FlagiKoduSygnalu(std::string_view kod) {
    // Per group of four aspects: the path's flag, then the first aspect's
    // number; within a group the n-th aspect sets flag 5 + n (the fourth none).
    struct Grupa {
        int flaga;
        int pierwszy;
        const char* przyrostek;
    };
    // Example: "s11a" matches the third group with n = 1, so it sets f[2] (60) and f[5] (next at
    // 100).
    static constexpr Grupa Grupy[] = {{0, 2, ""}, {1, 6, ""}, {2, 10, "a"}, {3, 10, ""}};
    const std::string k = MaleLitery(kod);
    TFlagiSygnalu f{};
    for (const Grupa& g : Grupy)
        for (int n = 0; n < 4; ++n) {
            // Appended in place: GCC 12 warns falsely on "s" + a temporary.
            std::string nazwa = "s";
            nazwa += std::to_string(g.pierwszy + n);
            nazwa += g.przyrostek;
            if (k == nazwa) {
                f[g.flaga] = true;
                if (n < 3) f[4 + n] = true;
                return f;
            }
        }
    f[3] = true;
    return f;
}

std::string KodSygnaluPosterunku(const std::vector<TParamPoc>& parametry, std::string_view kodDomyslny,
                                 std::string_view dozwolone, std::string_view numer) {
    std::string kod(kodDomyslny);
    if (numer.empty()) return kod;
    // Commas around both the list and the code make only whole entries match: "s1" is not found in
    // "S13a". The list must therefore have no spaces.
    const std::string lista = "," + MaleLitery(dozwolone) + ",";
    for (const TParamPoc& p : parametry)
        if (p.Numer == numer && lista.find("," + MaleLitery(p.KodSygnalu) + ",") != std::string::npos)
            kod = p.KodSygnalu;
    return kod;
}

void UstawSygnalPosterunku(TSRK& srk, const std::vector<TParamPoc>& parametry, int s1, int s2, int s3, int s4,
                           int s5, bool podaj, std::string_view kodDomyslny, std::string_view dozwolone,
                           std::string_view numer) {
    TFlagiSygnalu f{};
    if (podaj) f = FlagiKoduSygnalu(KodSygnaluPosterunku(parametry, kodDomyslny, dozwolone, numer));
    srk.UstawSterowanieSygnalu(s1, true, f[0], f[1], f[2], f[3], f[4], f[5], f[6], false, false, 0, 0);
    // There are only three flags for the next signal, so classes 60 and 40 share the last one. On
    // a stop command f is all false, which leaves a repeater showing its own path with nothing
    // announced.
    for (int s : {s2, s3, s4, s5})
        if (s != -1)
            srk.UstawSterowanieSygnalu(s, true, true, false, false, false, f[0], f[1], f[2] || f[3], false, false, 0,
                                       0);
}

}  // namespace nemb
