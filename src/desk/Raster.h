#pragma once
// A 24-bit picture held in memory: the desk draws into it and reads it back
// pixel by pixel, without any windowing library.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace nemb {

enum class PngZrodlo : std::uint8_t;  // common/Png.h

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBialy{255, 255, 255};
inline constexpr Rgb kCzerwony{255, 0, 0};
inline constexpr Rgb kNiebieski{0, 0, 255};
inline constexpr Rgb kCzarny{0, 0, 0};

// A colour value of the layout texts: red in the low byte (0x00BBGGRR).
inline Rgb kolorZWartosci(std::int32_t c) {
    auto u = static_cast<std::uint32_t>(c);
    return {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>((u >> 8) & 0xFF),
            static_cast<std::uint8_t>((u >> 16) & 0xFF)};
}

struct TProstokat {
    int x = 0, y = 0, w = 0, h = 0;
    bool pusty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const TProstokat&, const TProstokat&) = default;
};

// The pixels' storage: bytes are left unset when made, as every maker of a
// picture writes each of them; a picture of some megabytes asks the system
// for huge pages, so that it is not faulted in four kilobytes at a time.
template <class T>
struct PamiecRastra {
    using value_type = T;
    PamiecRastra() = default;
    template <class U>
    PamiecRastra(const PamiecRastra<U>&) noexcept {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n) noexcept;
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U>
    friend bool operator==(const PamiecRastra&, const PamiecRastra<U>&) noexcept {
        return true;
    }
};

void* PrzydzielPamiecRastra(std::size_t bajty);
void ZwolnijPamiecRastra(void* p, std::size_t bajty) noexcept;

template <class T>
T* PamiecRastra<T>::allocate(std::size_t n) {
    return static_cast<T*>(PrzydzielPamiecRastra(n * sizeof(T)));
}
template <class T>
void PamiecRastra<T>::deallocate(T* p, std::size_t n) noexcept {
    ZwolnijPamiecRastra(p, n * sizeof(T));
}

class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Rgb fill = kBialy);

    // Throws PngError for bytes that are not a PNG picture; read as a file's
    // unless `zrodlo` says where else they come from.
    static Raster zPng(std::span<const std::uint8_t> bytes);
    static Raster zPng(std::span<const std::uint8_t> bytes, PngZrodlo zrodlo);
    std::vector<std::uint8_t> doPng() const;

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // R, G, B bytes per pixel, rows from the top, 3 x width bytes per row.
    std::uint8_t* row(int y) { return px_.data() + static_cast<std::size_t>(y) * w_ * 3; }
    const std::uint8_t* row(int y) const { return px_.data() + static_cast<std::size_t>(y) * w_ * 3; }
    const std::uint8_t* data() const { return px_.data(); }
    int stride() const { return w_ * 3; }

    Rgb pixel(int x, int y) const {
        const std::uint8_t* p = row(y) + x * 3;
        return {p[0], p[1], p[2]};
    }
    void setPixel(int x, int y, Rgb c) {
        std::uint8_t* p = row(y) + x * 3;
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
    // Outside the picture: the given colour.
    Rgb pixelOr(int x, int y, Rgb outside) const { return contains(x, y) ? pixel(x, y) : outside; }

    void fill(Rgb c);
    // Copies the w x h rectangle of src at (sx, sy) to (x, y); every pixel
    // lying outside either picture is skipped.
    void draw(const Raster& src, int sx, int sy, int w, int h, int x, int y);
    // The same, skipping also the source pixels of the colour `key`.
    void drawKeyed(const Raster& src, int sx, int sy, int w, int h, int x, int y, Rgb key);
    // A w x h picture cut from this one at (x, y); parts outside are `outside`.
    Raster region(int x, int y, int w, int h, Rgb outside = kBialy) const;

    friend bool operator==(const Raster&, const Raster&) = default;

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t, PamiecRastra<std::uint8_t>> px_;
};

// A picture of the built-in data, decoded; throws naming it when missing or damaged.
Raster obrazWbudowany(std::string_view name);

}  // namespace nemb
