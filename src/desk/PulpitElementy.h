#pragma once
// The element records of a desk. Positions are as the layout text gives them:
// buttons and small lamps on the fine grid, big lamps and counters on the
// module grid, the rest in pixels (see TPulpit::PunktPola / PunktModulu).
#include <cstdint>
#include <vector>

namespace nemb {

// What a desk button does with the mouse (TDeskButton::kind, 0..8 in the
// layout text). A sealed kind wears a seal that only Ctrl breaks.
enum TRodzajPrzycisku : std::uint16_t {
    PrzyciskWcisnijWyciagnij = 0,        // pushed in and pulled out, springs back
    PrzyciskWcisnij = 1,                 // pushed in only
    PrzyciskWyciagnij = 2,               // pulled out only
    PrzyciskWcisnijWyciagnijPlomba = 3,  // as 0, sealed
    PrzyciskWcisnijPlomba = 4,           // as 1, sealed
    PrzyciskWyciagnijPlomba = 5,         // as 2, sealed
    PrzyciskDwuPolozeniowy = 6,          // stays pushed in or pulled out
    PrzyciskDwuPolozeniowyPlomba = 7,    // as 6, sealed
    PrzyciskPrzesuwny = 8,               // pushed in by sliding over it, never held
};

struct TDeskButton {
    std::int16_t x = 0, y = 0;
    std::uint16_t kind = PrzyciskWcisnijWyciagnij;  // TRodzajPrzycisku
    std::uint16_t r = 0;        // radius of a round button, width of a rectangular one
    std::uint16_t h = 0;        // 0 = round, else the height
    std::uint16_t sealPicture = 0;  // 0..4
    bool pushed = false, pulled = false, sealed = false, held = false;

    bool wciskany() const { return kind != PrzyciskWyciagnij && kind != PrzyciskWyciagnijPlomba; }
    bool wyciagany() const {
        return kind != PrzyciskWcisnij && kind != PrzyciskWcisnijPlomba && kind != PrzyciskPrzesuwny;
    }
    bool dwuPolozeniowy() const {
        return kind == PrzyciskDwuPolozeniowy || kind == PrzyciskDwuPolozeniowyPlomba;
    }
    bool plombowany() const {
        return kind == PrzyciskWcisnijWyciagnijPlomba || kind == PrzyciskWcisnijPlomba ||
               kind == PrzyciskWyciagnijPlomba || kind == PrzyciskDwuPolozeniowyPlomba;
    }
    bool przesuwny() const { return kind == PrzyciskPrzesuwny; }
    // Kept pushed in or pulled out by a hand (Shift at release).
    bool trzymany() const { return held && (pushed || pulled); }
};

struct TSLight {
    std::int32_t x = 0, y = 0;
    std::int32_t row = 0;         // sheet row
    std::int32_t state = 0;       // sheet column: even dark, odd lit
    std::int32_t blinkState = 0;  // lit state shown in the lit half of blinking
    std::int32_t orientation = 0;
    bool blinking = false;
    bool twoColour = false;  // one bulb per lit state
    bool litIs11 = false;    // switching on from dark gives state 11
    std::uint8_t faultMask = 0;  // bit k-1 = bulb k burnt
    std::int32_t phase = 0;
};

struct TDeskCounter {
    std::int32_t x = 0, y = 0, style = 0, value = 0;
    bool rolling = false;
};

struct TDLight {
    std::int32_t x = 0, y = 0;
    std::int32_t row = 0;  // lamp type
    std::int32_t state = 0, blinkState = 0, pendingState = 0, delayLeft = 0;
    std::int32_t orientation = 0;
    bool blinking = false;
    bool alt = false;  // state 1 drawn with the picture of state 3
    std::uint8_t faultMask = 0;
    std::int32_t phase = 0;
    std::int32_t shade = 0;
};

struct TDLightGroup {
    // Only the members' position, type, alt, orientation, fault mask and
    // shade are used; their own state fields stay as loaded.
    std::vector<TDLight> members;
    std::int32_t state = 0, blinkState = 0, pendingState = 0, delayLeft = 0;
    bool blinking = false;
    std::int32_t phase = 0;
};

struct TGauge {
    std::int32_t x = 0, y = 0, w = 0, h = 0;  // rectangle of the desk picture
    std::int32_t cx = 0, cy = 0;              // needle centre relative to x, y
    std::int32_t r = 0;                       // needle length
    std::int32_t colour = 0;                  // 0x00BBGGRR
    std::int32_t coverX = -1, coverY = -1;    // cover picture in the extras sheet; -1 none
    std::int32_t stripOffset = 0;             // saved background in the gauge strip
    float a0 = 0, a1 = 0;                     // needle angle (radians) at 0 and 1
    float value = -1;                         // shown; -1 not drawn yet
    float target = 0;
    float lag = 0;
    float width = 0;  // 0 or less: thin needle with an arrow head
};

struct TDeskAnimation {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    std::int32_t sx = 0, sy = 0;  // frame 0 in the extras sheet
    std::int32_t frames = 0, layout = 0;
    std::int32_t frame = 0, previousFrame = 0;
    std::int32_t mode = 0;  // 0 still, 1 alternating, 2 alternating at double rate
    std::int32_t phase = 0;
    bool faulty = false;
};

struct TLever {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

// A warning plate or, when 11 x 11, a cap hung by the user.
struct TPlate {
    std::int32_t x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0, dx = 0, dy = 0;
    bool kapturek() const { return w == 11 && h == 11; }
    friend bool operator==(const TPlate&, const TPlate&) = default;
};

}  // namespace nemb
