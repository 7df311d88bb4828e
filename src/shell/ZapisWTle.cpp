#include "shell/ZapisWTle.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "common/ZapisPliku.h"

namespace nemb {

namespace {

std::atomic<std::uint64_t> wNowejPamieci{0};

// Whether a buffer holds an image of about `rozmiar` bytes with room for
// the growth from one save to the next.
bool Wystarczy(const std::vector<std::uint8_t>& b, std::size_t rozmiar) {
    return b.capacity() >= rozmiar + rozmiar / 8 + (16u << 10);
}

// An empty buffer for an image of about `rozmiar` bytes. One that would not
// do is made anew with a wider margin and its memory touched here: fresh
// pages cost a fault each the first time they are written, and that should
// not happen on the tick that builds the image.
std::vector<std::uint8_t> Przygotowany(std::vector<std::uint8_t> b, std::size_t rozmiar) {
    if (!Wystarczy(b, rozmiar)) {
        std::vector<std::uint8_t>().swap(b);
        b.resize(rozmiar + rozmiar / 4 + (64u << 10));
    }
    b.clear();
    return b;
}

}  // namespace

TZapisWTle::~TZapisWTle() {
    {
        std::unique_lock l(m_);
        koniec_ = true;
    }
    cv_.notify_all();
    if (watek_.joinable()) watek_.join();
}

void TZapisWTle::Zlec(const std::filesystem::path& plik, std::vector<std::uint8_t> bajty) {
    std::unique_lock l(m_);
    // A buffer outgrown has moved, to memory larger than it was given.
    if (bajty.data() != dany_ || bajty.capacity() != danyRozmiar_)
        wNowejPamieci.fetch_add(1, std::memory_order_relaxed);
    dany_ = nullptr;
    danyRozmiar_ = 0;
    cv_.wait(l, [this] { return kolejka_.size() < MaksOczekujacych; });
    kolejka_.emplace_back(plik, std::move(bajty));
    if (!watek_.joinable()) watek_ = std::thread([this] { praca(); });
    cv_.notify_all();
}

void TZapisWTle::praca() {
    std::unique_lock l(m_);
    for (;;) {
        // Whatever is queued is written before the thread ends.
        cv_.wait(l, [this] { return koniec_ || !kolejka_.empty(); });
        if (kolejka_.empty()) return;
        pisze_ = true;
        auto& [plik, bajty] = kolejka_.front();
        // The next save finds a buffer ready while this one is flushed to
        // the disk, which may take long: one more buffer, up to one for each
        // file the queue holds and one for the image being built.
        if (wolne_.empty() && buforow_ < MaksOczekujacych + 1) {
            ++buforow_;
            const std::size_t rozmiar = bajty.size();
            l.unlock();
            std::vector<std::uint8_t> zapas = Przygotowany({}, rozmiar);
            l.lock();
            wolne_.push_back(std::move(zapas));
            cv_.notify_all();
        }
        l.unlock();
        std::string blad;
        try {
            ZapiszPlikBezpiecznie(plik, bajty);
        } catch (const std::exception& e) {
            blad = e.what();
        }
        const std::size_t rozmiar = bajty.size();
        std::vector<std::uint8_t> wolny = Przygotowany(std::move(bajty), rozmiar);
        l.lock();
        if (!blad.empty()) bledy_.push_back(std::move(blad));
        wolne_.push_back(std::move(wolny));
        kolejka_.pop_front();
        pisze_ = false;
        cv_.notify_all();
        // A free buffer made ready for a smaller file long ago would grow on
        // the tick that took it: each is made ready for this file's size.
        std::vector<std::vector<std::uint8_t>> male;
        for (auto it = wolne_.begin(); it != wolne_.end();) {
            if (Wystarczy(*it, rozmiar)) {
                ++it;
                continue;
            }
            male.push_back(std::move(*it));
            it = wolne_.erase(it);
        }
        if (!male.empty()) {
            przygotowywane_ = male.size();
            l.unlock();
            for (std::vector<std::uint8_t>& b : male) b = Przygotowany(std::move(b), rozmiar);
            l.lock();
            for (std::vector<std::uint8_t>& b : male) wolne_.push_back(std::move(b));
            przygotowywane_ = 0;
            cv_.notify_all();
        }
    }
}

std::vector<std::string> TZapisWTle::Czekaj() {
    std::unique_lock l(m_);
    cv_.wait(l, [this] { return kolejka_.empty() && przygotowywane_ == 0; });
    return std::exchange(bledy_, {});
}

std::vector<std::string> TZapisWTle::Odbierz() {
    std::unique_lock l(m_);
    return std::exchange(bledy_, {});
}

std::vector<std::uint8_t> TZapisWTle::WolnyBufor() {
    std::unique_lock l(m_);
    // While the writer is behind, its next finished file frees a buffer
    // already touched: waiting for it costs the tick less than faulting in
    // a fresh one (a save not finished when the next is due is waited for).
    cv_.wait(l, [this] { return !wolne_.empty() || (kolejka_.empty() && przygotowywane_ == 0); });
    if (wolne_.empty()) {
        ++buforow_;
        dany_ = nullptr;
        danyRozmiar_ = 0;
        return {};
    }
    // The largest: the one least likely to grow on the tick.
    const auto najwiekszy = std::max_element(wolne_.begin(), wolne_.end(), [](const auto& a, const auto& b) {
        return a.capacity() < b.capacity();
    });
    std::vector<std::uint8_t> b = std::move(*najwiekszy);
    wolne_.erase(najwiekszy);
    b.clear();
    dany_ = b.data();
    danyRozmiar_ = b.capacity();
    return b;
}

std::uint64_t TZapisWTle::WNowejPamieci() { return wNowejPamieci.load(std::memory_order_relaxed); }

void TZapisWTle::PrzygotujBufor(std::size_t rozmiar) {
    std::unique_lock l(m_);
    std::vector<std::uint8_t> b;
    if (!wolne_.empty()) {
        const auto najwiekszy = std::max_element(wolne_.begin(), wolne_.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        if (Wystarczy(*najwiekszy, rozmiar)) return;
        b = std::move(*najwiekszy);
        wolne_.erase(najwiekszy);
    } else if (buforow_ < MaksOczekujacych + 1) {
        ++buforow_;
    } else {
        return;  // all with the writer, which makes each ready as it frees it
    }
    l.unlock();
    b = Przygotowany(std::move(b), rozmiar);
    l.lock();
    wolne_.push_back(std::move(b));
    cv_.notify_all();
}

}  // namespace nemb
