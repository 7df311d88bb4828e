#pragma once
// The outline of an axle point wherever trains are tested against each
// other: an ellipse reaching 2.5 m along the point's heading and 1.5 m
// across it.
#include <cstddef>
#include <cstdint>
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
    // Kept to spare allocations.
    std::vector<TPudelko> pudelka_;
    std::vector<int> kolejnosc_;  // trains in the order of the last sorted boxes
    std::vector<char> uzyte_;
    std::vector<TPara> surowe_;   // pairs as the sweep meets them
    std::vector<std::size_t> licznik_;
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

    // Replaying a pair's touches. A train's points are checked against
    // what the pair test last read of them once in a pass, and again
    // after any touch that changed what the test reads (its handlers may
    // change any train): a record made while both trains' points stood as
    // they stand now, and whose touches changed nothing the test reads,
    // holds the touches the test would meet again.
    struct TPunkt {  // what the pair test reads of a point
        float X, Y, Kierunek;
        std::int8_t Warstwa;
    };
    // Whether train n's points were checked since the pass began or a
    // touch last changed what the test reads.
    bool Sprawdzony(int n) const;
    // Checks train n's points (their headings worked out) against what
    // was read of them last.
    void Sprawdz(int n, const std::vector<TAxle>& osie);
    // What was read of train n's points at the check.
    const std::vector<TPunkt>& Punkty(int n) const;
    // A touch changed what the pair test reads.
    void Glosno();

    // A touch the test met: the points' groups and the points, their
    // contact and the points' unit headings then.
    struct TDotkniecie {
        int a, b, k, j;
        TStyk s;
        TKierunek uk, uj;
    };
    // Whether the current pair, both of its trains checked, has a record
    // to replay; if not, its record starts afresh.
    bool Powtorz();
    // The current pair's touches, in the order the test met them.
    const std::vector<TDotkniecie>& Dotkniecia() const;
    // A touch the test met; `ciche` when its handling left what the test
    // reads as it was.
    void Dotkniecie(const TDotkniecie& d, bool ciche);
    // Handling touch number `ile` - 1 again changed what the test reads:
    // the record keeps the touches up to it, and the test goes on from
    // there over the points it began with.
    void Przerwij(std::size_t ile);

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
        // The trains' points the pair's last test read, by their versions,
        // and the touches it met.
        std::uint64_t wersjaN = 0, wersjaI = 0;
        std::vector<TDotkniecie> dotkniecia;
        bool powtarzalna = false;
    };
    struct TOdczyt {  // what was read of a train's points
        std::vector<TPunkt> punkty;
        std::uint64_t wersja = 0;  // new whenever the points read differ
        std::uint64_t epoka = 0;   // of the check
    };
    std::vector<TOdczyt> odczyty_;  // by train
    std::uint64_t wersje_ = 0;
    std::uint64_t epoka_ = 1;
    void ZamknijPare();
    void Odloz(TParaStykow& p);
    std::vector<TParaStykow> stare_, nowe_;
    std::vector<TParaStykow> wolne_;  // storage to reuse
    std::size_t stara_ = 0;           // next of stare_ not yet met
    std::size_t zapis_ = 0;           // next contact of the current pair
    bool wTrakcie_ = false;
};

}  // namespace nemb
