// The desk's block of the state file: what changes while the desk is used.
// What the layout defines is not stored; the element counts tie a block to
// its layout.
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "common/ByteStream.h"
#include "desk/Pulpit.h"

namespace nemb {

namespace {

// The fields and their order are matched by czytajLampeD, so the two must change together. With
// `czekajaca` the pending state is written in place of the current one; the remaining delay itself
// is not stored.
void zapiszLampeD(ByteWriter& out, const TDLight& l, bool czekajaca) {
    out.i32(czekajaca ? l.pendingState : l.state);
    out.i32(l.blinkState);
    out.boolean(l.blinking);
    out.u8(l.faultMask);
    out.i32(l.phase);
}

// A value of the block outside what the desk can show.
class ZlyBlok : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the block's values and turns one out of range into a ZlyBlok that names the item and its
// position. It only borrows the ByteReader, which must outlive it.
class Czytnik {
public:
    explicit Czytnik(ByteReader& in) : in_(in) {}

    std::int32_t i32() { return in_.i32(); }
    std::uint8_t u8() { return in_.u8(); }
    float f32() { return in_.f32(); }
    double f64() { return in_.f64(); }
    std::uint16_t u16() { return in_.u16(); }

    // A byte other than 0 or 1 is refused instead of being taken as true. The position is noted
    // before the read, so the message points at the byte itself.
    bool logiczna(const std::string& co) {
        const std::size_t gdzie = in_.offset();
        const std::uint8_t b = in_.u8();
        if (b > 1) blad(co + ": " + std::to_string(b) + ", nie 0 ani 1", gdzie);
        return b == 1;
    }
    std::int32_t wZakresie(const std::string& co, std::int32_t od, std::int32_t do_) {
        const std::size_t gdzie = in_.offset();
        const std::int32_t v = in_.i32();
        if (v < od || v > do_)
            blad(co + ": " + std::to_string(v) + ", poza " + std::to_string(od) + ".." + std::to_string(do_), gdzie);
        return v;
    }
    // Does not return; czytajStan catches what it throws and turns it into the refusal text.
    [[noreturn]] void blad(const std::string& opis, std::size_t gdzie) const {
        throw ZlyBlok(opis + " (pozycja " + std::to_string(gdzie) + ")");
    }
    ByteReader& in() { return in_; }

private:
    ByteReader& in_;
};

std::string nr(const char* co, std::size_t i) { return std::string(co) + " " + std::to_string(i); }

}  // namespace

// The order written here is the format, and czytajStan reads in the same order. Seven counts come
// first, so that a block with other counts is refused before any element is read. The plates have
// their own count at the end, as their number may differ from the desk's.
void TPulpit::ZapiszStan(ByteWriter& out) const {
    out.i32(static_cast<std::int32_t>(przyciski_.size()));
    out.i32(static_cast<std::int32_t>(lampyS_.size()));
    out.i32(static_cast<std::int32_t>(liczniki_.size()));
    out.i32(static_cast<std::int32_t>(lampyD_.size()));
    out.i32(static_cast<std::int32_t>(grupy_.size()));
    out.i32(static_cast<std::int32_t>(wskazniki_.size()));
    out.i32(static_cast<std::int32_t>(animacje_.size()));
    out.f64(czas_);
    for (const TDeskButton& b : przyciski_) {
        out.u16(b.sealPicture);
        out.boolean(b.pushed);
        out.boolean(b.pulled);
        out.boolean(b.sealed);
        out.boolean(b.held);
    }
    for (const TSLight& l : lampyS_) {
        out.i32(l.state);
        out.i32(l.blinkState);
        out.boolean(l.blinking);
        out.u8(l.faultMask);
        out.i32(l.phase);
    }
    for (const TDeskCounter& c : liczniki_) {
        out.i32(c.value);
        out.boolean(c.rolling);
    }
    // A lamp waiting out its relay gap is stored as already in its new state.
    for (const TDLight& l : lampyD_) zapiszLampeD(out, l, l.delayLeft > 0);
    for (const TDLightGroup& g : grupy_) {
        // A group waits as a whole: the pending state is taken from the group below, and the
        // members are written as they are.
        for (const TDLight& m : g.members) zapiszLampeD(out, m, false);
        out.i32(g.delayLeft > 0 ? g.pendingState : g.state);
        out.i32(g.blinkState);
        out.boolean(g.blinking);
        out.i32(g.phase);
    }
    // A needle still to be drawn (-1) stands at its target, as it is read back.
    for (const TGauge& g : wskazniki_) {
        // A needle read as 0.5 with target 0.5 is held as -1 and written as 0.5 again.
        out.f32(g.value == -1.0f ? g.target : g.value);
        out.f32(g.target);
    }
    for (const TDeskAnimation& a : animacje_) {
        out.i32(a.frame);
        out.i32(a.previousFrame);
        out.i32(a.mode);
        out.i32(a.phase);
        out.boolean(a.faulty);
    }
    out.i32(static_cast<std::int32_t>(tabliczki_.size()));
    // Eight 32-bit numbers make 32 bytes a plate, the figure by which the reader divides the
    // remaining bytes.
    for (const TPlate& t : tabliczki_)
        for (std::int32_t v : {t.x, t.y, t.w, t.h, t.sx, t.sy, t.dx, t.dy}) out.i32(v);
}

bool TPulpit::WczytajStan(ByteReader& in, std::string* powod) { return czytajStan(in, powod, true); }

// Runs the same checks as WczytajStan and moves the reader just as far, but leaves the desk as it
// was.
bool TPulpit::SprawdzStan(ByteReader& in, std::string* powod) { return czytajStan(in, powod, false); }

// Works in two stages: the block is read and checked into copies, then, if `przejmij` is set,
// compared with the desk so that little more than what looks different is redrawn. A refusal
// returns false, with the reason in `powod` unless that is null.
bool TPulpit::czytajStan(ByteReader& in, std::string* powod, bool przejmij) {
    auto odmowa = [&](const std::string& tekst) {
        if (powod) *powod = "blok stanu pulpitu: " + tekst;
        return false;
    };

    // Everything is read into copies first; the desk changes only once the
    // whole block has been read and found sound.
    std::vector<TDeskButton> przyciski = przyciski_;
    // The copies also carry the layout's fields, which the block lacks; that is why whole lamps,
    // groups and animations can be assigned back later.
    std::vector<TSLight> lampyS = lampyS_;
    std::vector<TDeskCounter> liczniki = liczniki_;
    std::vector<TDLight> lampyD = lampyD_;
    std::vector<TDLightGroup> grupy = grupy_;
    std::vector<TGauge> wskazniki = wskazniki_;
    std::vector<TDeskAnimation> animacje = animacje_;
    std::vector<TPlate> tabliczki;
    double czas = 0;
    try {
        Czytnik c(in);
        // Listed in the order in which ZapiszStan writes the counts. The loops below run over the
        // copies, so a count must match exactly or the reading would slip out of step.
        const struct {
            const char* co;
            std::size_t ile;
        } liczby[] = {{"przycisków", przyciski.size()}, {"małych lamp", lampyS.size()}, {"liczników", liczniki.size()},
                      {"dużych lamp", lampyD.size()},  {"grup lamp", grupy.size()},       {"wskaźników", wskazniki.size()},
                      {"animacji", animacje.size()}};
        for (const auto& l : liczby) {
            const std::int32_t v = c.i32();
            if (v < 0 || static_cast<std::size_t>(v) != l.ile)
                return odmowa("liczba " + std::string(l.co) + " w bloku: " + std::to_string(v) + ", na pulpicie: " + std::to_string(l.ile) +
                              "; blok zapisano dla innego układu");
        }
        const std::size_t poczatek = in.offset();
        czas = c.f64();
        if (!std::isfinite(czas)) c.blad("czas pulpitu nie jest liczbą", poczatek);

        for (std::size_t i = 0; i < przyciski.size(); ++i) {
            TDeskButton& b = przyciski[i];
            const std::size_t gdzie = in.offset();
            b.sealPicture = c.u16();
            // Seal pictures are 25 pixels apart and their masks start at 125 on the same sheet,
            // which leaves room for five: 0..4.
            if (b.sealPicture > 4) c.blad(nr("przycisk", i) + " ma obrazek plomby " + std::to_string(b.sealPicture) + ", nie 0..4", gdzie);
            b.pushed = c.logiczna(nr("przycisk", i) + ", flaga wciśnięcia");
            b.pulled = c.logiczna(nr("przycisk", i) + ", flaga wyciągnięcia");
            b.sealed = c.logiczna(nr("przycisk", i) + ", flaga plomby");
            b.held = c.logiczna(nr("przycisk", i) + ", flaga trzymania");
        }
        for (std::size_t i = 0; i < lampyS.size(); ++i) {
            TSLight& l = lampyS[i];
            l.state = c.wZakresie(nr("mała lampa", i) + ", stan", 0, 13);
            l.blinkState = c.wZakresie(nr("mała lampa", i) + ", stan migania", 0, 13);
            l.blinking = c.logiczna(nr("mała lampa", i) + ", flaga migania");
            l.faultMask = c.u8();
            l.phase = c.i32();
        }
        for (std::size_t i = 0; i < liczniki.size(); ++i) {
            liczniki[i].value = c.wZakresie(nr("licznik", i) + ", wartość", 0, std::numeric_limits<std::int32_t>::max());
            liczniki[i].rolling = c.logiczna(nr("licznik", i) + ", flaga obrotu");
        }
        auto czytajLampeD = [&](TDLight& l, const std::string& co) {
            l.state = c.wZakresie(co + ", stan", 0, 4);
            l.blinkState = c.wZakresie(co + ", stan migania", 0, 4);
            l.blinking = c.logiczna(co + ", flaga migania");
            l.faultMask = c.u8();
            l.phase = c.i32();
        };
        for (std::size_t i = 0; i < lampyD.size(); ++i) {
            czytajLampeD(lampyD[i], nr("duża lampa", i));
            // The writer has already stored the state that follows the delay, so nothing is left
            // waiting.
            lampyD[i].pendingState = lampyD[i].delayLeft = 0;
        }
        for (std::size_t i = 0; i < grupy.size(); ++i) {
            TDLightGroup& g = grupy[i];
            for (std::size_t m = 0; m < g.members.size(); ++m)
                czytajLampeD(g.members[m], nr("grupa lamp", i) + nr(", lampa", m));
            g.state = c.wZakresie(nr("grupa lamp", i) + ", stan", 0, 4);
            g.pendingState = g.delayLeft = 0;
            g.blinkState = c.wZakresie(nr("grupa lamp", i) + ", stan migania", 0, 4);
            g.blinking = c.logiczna(nr("grupa lamp", i) + ", flaga migania");
            g.phase = c.i32();
        }
        for (std::size_t i = 0; i < wskazniki.size(); ++i) {
            const std::size_t gdzie = in.offset();
            const float v = c.f32(), t = c.f32();
            // Written with negations so that a NaN, for which these comparisons are all false, is
            // refused too. The value may also be -1, the mark of a needle still to be drawn; the
            // target may not.
            if (!(v == -1.0f || (v >= 0.0f && v <= 1.0f)) || !(t >= 0.0f && t <= 1.0f))
                c.blad(nr("wskaźnik", i) + ": wskazówka poza 0..1", gdzie);
            wskazniki[i].value = v;
            wskazniki[i].target = t;
        }
        for (std::size_t i = 0; i < animacje.size(); ++i) {
            TDeskAnimation& a = animacje[i];
            // Five frames allow 0..4; an animation without frames allows only 0.
            const std::int32_t ostatnia = std::max(a.frames - 1, 0);
            a.frame = c.wZakresie(nr("animacja", i) + ", klatka", 0, ostatnia);
            a.previousFrame = c.wZakresie(nr("animacja", i) + ", poprzednia klatka", 0, ostatnia);
            a.mode = c.wZakresie(nr("animacja", i) + ", tryb", 0, 2);
            a.phase = c.i32();
            a.faulty = c.logiczna(nr("animacja", i) + ", flaga usterki");
        }
        const std::size_t gdzie = in.offset();
        const std::int32_t ile = c.i32();
        // Checked before the loop, so an impossible count is refused at once: with 100 bytes left
        // at most 3 plates can follow.
        if (ile < 0 || static_cast<std::size_t>(ile) > in.remaining() / 32)
            c.blad("tabliczek: " + std::to_string(ile) + ", zostało " + std::to_string(in.remaining()) + " B",
                   gdzie);
        for (std::int32_t i = 0; i < ile; ++i) {
            TPlate t;
            for (std::int32_t* v : {&t.x, &t.y, &t.w, &t.h, &t.sx, &t.sy, &t.dx, &t.dy}) *v = c.i32();
            if (t.w < 0 || t.h < 0) c.blad(nr("tabliczka", static_cast<std::size_t>(i)) + " ma ujemny rozmiar", gdzie);
            tabliczki.push_back(t);
        }
    } catch (const ZlyBlok& e) {
        return odmowa(e.what());
    } catch (const StreamError& e) {
        return odmowa(e.what());
    }
    if (!przejmij) return true;

    // The whole block is sound: show it.
    zapowiedz_ = true;
    czas_ = czas;

    for (std::size_t i = 0; i < przyciski.size(); ++i) {
        TDeskButton& b = przyciski_[i];
        // The old flags are kept because the wiping below depends on what is still drawn on the
        // desk, not on the new state alone.
        const bool bylZaplombowany = b.sealed, bylTrzymany = b.held;
        const bool bylWcisniety = b.pushed, bylWyciagniety = b.pulled;
        const std::uint16_t bylaPlomba = b.sealPicture;
        b.sealPicture = przyciski[i].sealPicture;
        b.pushed = przyciski[i].pushed;
        b.pulled = przyciski[i].pulled;
        b.sealed = przyciski[i].sealed;
        b.held = przyciski[i].held;
        if (b.sealed && b.held) b.sealed = false;  // a held button cannot keep its seal
        const int n = static_cast<int>(i);
        // A hand stays drawn until wiped: also when a held button now stands
        // the other way and wants the other hand.
        const bool innaDlon = b.pushed != bylWcisniety || b.pulled != bylWyciagniety;
        // A seal whose picture changes is wiped as well, since the new one would otherwise be
        // blended over the old.
        if ((bylZaplombowany && (!b.sealed || b.sealPicture != bylaPlomba)) || (bylTrzymany && (!b.held || innaDlon))) {
            przywrocTloPrzycisku(n);
            // The lamps further down still have their old state here and are drawn in it; those
            // whose picture changes are put right when their turn comes.
            OdswiezWokol(b.x, b.y);
            brudny_ = true;
        }
        if (b.sealed && (!bylZaplombowany || b.sealPicture != bylaPlomba) && b.h == 0 && b.r == 5) {
            // If OdswiezWokol has just drawn this seal, RysujPlombe skips the pixels that already
            // match the finished one, so a second call does not darken them.
            RysujPlombe(n);
            brudny_ = true;
        }
        if (b.held && (!bylTrzymany || innaDlon)) brudny_ = true;  // the next step draws its hand
    }
    for (std::size_t i = 0; i < lampyS.size(); ++i) {
        TSLight& l = lampyS_[i];
        // The views are compared, not the fields, so a change that looks the same is taken over
        // without redrawing.
        const int przed = WidokSLight(l.state, l.faultMask, l.twoColour);
        l.state = lampyS[i].state;
        l.blinkState = lampyS[i].blinkState;
        l.blinking = lampyS[i].blinking;
        l.faultMask = lampyS[i].faultMask;
        l.phase = lampyS[i].phase;
        if (WidokSLight(l.state, l.faultMask, l.twoColour) != przed) {
            rysujLampeSZPlombami(l);
            brudny_ = true;
        }
    }
    for (std::size_t i = 0; i < liczniki.size(); ++i) {
        TDeskCounter& c = liczniki_[i];
        if (c.value == liczniki[i].value && c.rolling == liczniki[i].rolling) continue;
        c.value = liczniki[i].value;
        c.rolling = liczniki[i].rolling;
        // Sets brudny_ itself, unlike the lamp drawing in the loops around it, after which the
        // flag is set here.
        RysujLicznik(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < lampyD.size(); ++i) {
        TDLight& l = lampyD_[i];
        const int przed = WidokDLight(l.state, l.faultMask);
        // The whole lamp can be copied: its position and type came from this same lamp, and its
        // delay is already 0.
        l = lampyD[i];
        const int po = WidokDLight(l.state, l.faultMask);
        if (po != przed) {
            rysujLampeDZPlombami(l, po);
            brudny_ = true;
        }
    }
    for (std::size_t i = 0; i < grupy.size(); ++i) {
        TDLightGroup& g = grupy_[i];
        auto usterka = [](const TDLightGroup& x) {
            return std::any_of(x.members.begin(), x.members.end(), [](const TDLight& m) { return m.faultMask != 0; });
        };
        // Must be worked out before the move below empties the copy. With a faulty member on
        // either side, old or new, the whole group is redrawn without comparing masks; otherwise
        // only a change of the group's state counts.
        const bool rysuj = usterka(g) || usterka(grupy[i]) || g.state != grupy[i].state;
        g = std::move(grupy[i]);
        if (rysuj) {
            for (const TDLight& m : g.members) rysujLampeDZPlombami(m, WidokDLight(g.state, m.faultMask));
            brudny_ = true;
        }
    }
    for (std::size_t i = 0; i < wskazniki.size(); ++i) {
        TGauge& g = wskazniki_[i];
        // No needle is drawn here. One at 0.2 with target 0.7 keeps both numbers and has its way
        // still to go.
        g.value = wskazniki[i].value;
        g.target = wskazniki[i].target;
        // Equal: the next step draws the needle where it stands.
        if (g.value == g.target) g.value = -1;
    }
    for (std::size_t i = 0; i < animacje.size(); ++i) {
        TDeskAnimation& a = animacje_[i];
        const TDeskAnimation& nowa = animacje[i];
        // The picture stays the same, so only the mode, phase and previous frame are taken over.
        if (a.faulty == nowa.faulty && a.frame == nowa.frame) {
            a = nowa;
            continue;
        }
        if (nowa.faulty) {
            // A faulty animation stands showing frame 0.
            rysujKlatke(a, 0);
            brudny_ = true;
            // The stored frame number is kept although frame 0 is shown, so that it is written
            // back as it was read.
            a = nowa;
        } else {
            // The stored frame is shown at once and kept as it is, so that the
            // desk writes back the bytes it read; an alternating animation
            // goes on from it at the next step.
            a = nowa;
            rysujKlatke(a, a.frame);
            brudny_ = true;
        }
    }
    if (tabliczki != tabliczki_) {
        tabliczki_ = std::move(tabliczki);
        // A plate that is gone may have been anywhere, so the whole picture is marked instead of
        // single rectangles.
        zmienionoWszystko();
        brudny_ = true;
    }
    return true;
}

}  // namespace nemb
