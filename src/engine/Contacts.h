#pragma once
// The outline of an axle point wherever trains are tested against each
// other: an ellipse reaching 2.5 m along the point's heading and 1.5 m
// across it.
#include <utility>
#include <vector>

#include "engine/Elements.h"

namespace nemb {

struct TStyk {
    double zasieg = 0.0;     // sum of both points' reaches towards each other, m
    double odleglosc = 0.0;  // distance between the points, m
    bool dotyka = false;     // closer than the reaches, less 1 cm
};

// Layers are not compared here.
TStyk StykOsi(const TAxle& k, const TAxle& j);

// False only where StykOsi(k, j) surely does not touch, judged from the
// points' unit headings (cos, sin) without an angle or a root of the sum;
// true otherwise, also for a point on the other.
bool MozeDotykac(const TAxle& k, const TAxle& j, double ckx, double cky, double cjx, double cjy);

// The coarse stage of the trains' contact pass: the pairs of the first
// `liczba` trains whose end points may lie closer than the trains' summed
// lengths (5 m a gap between points), found by sweeping boxes around
// them rather than by testing every pair. No pair that is closer is left
// out; some that are not may be in. The pairs come ordered as the nested
// loop over every pair would meet them, the lower index first.
class TSasiedztwoSkladow {
public:
    using TPara = std::pair<int, int>;
    void Znajdz(const std::vector<TTrain>& pociagi, int liczba, std::vector<TPara>& pary);

private:
    struct TPudelko {
        double x0, x1, y0, y1;
        int n;
    };
    std::vector<TPudelko> pudelka_;  // kept to spare allocations
};

// What the contact pass last worked out, kept for the next: trains
// standing against each other meet at the very same places sub-step after
// sub-step. A result is reused only where its inputs are the same bit for
// bit, so it is the value the computation would give.
class TPamiecStykow {
public:
    struct TKierunek {
        double x = 0.0, y = 0.0;  // cos and sin of the heading
    };
    // Unit heading of point k of train n, standing at `kierunek`.
    const TKierunek& Kierunek(int n, int k, float kierunek);

    // A pass begins; its pairs of trains follow in ascending order.
    void Poczatek();
    void Para(int n, int i);
    // StykOsi(k, j) for the current pair.
    TStyk Styk(const TAxle& k, const TAxle& j);
    // The pass is over: pairs not met in it are forgotten.
    void Koniec();

private:
    struct TWpisKierunku {
        float h = 0.0f;
        bool gotowy = false;
        TKierunek u;
    };
    std::vector<std::vector<TWpisKierunku>> kierunki_;  // by train, by point

    // A pair's contacts in the order the pass met them.
    struct TWpisStyku {
        float we[6];  // X, Y and heading of both points
        TStyk s;
    };
    struct TParaStykow {
        int n = -1, i = -1;
        std::vector<TWpisStyku> wpisy;
    };
    void ZamknijPare();
    std::vector<TParaStykow> stare_, nowe_;
    std::vector<std::vector<TWpisStyku>> wolne_;  // storage to reuse
    std::size_t stara_ = 0;                       // next of stare_ not yet met
    std::size_t zapis_ = 0;                       // next contact of the current pair
    bool wTrakcie_ = false;
};

}  // namespace nemb
