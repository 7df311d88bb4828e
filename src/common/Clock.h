#pragma once
#include <chrono>
#include <cstdint>

namespace nemb {

// A millisecond tick counter that wraps at 2^32, like a system tick count.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::uint32_t nowMs() const = 0;
};

class SteadyClock final : public MonotonicClock {
public:
    std::uint32_t nowMs() const override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    }
};

// A clock that moves only when told to: tests drive real time with it.
class ManualClock final : public MonotonicClock {
public:
    explicit ManualClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t nowMs() const override { return now_; }
    void advance(std::uint32_t ms) { now_ += ms; }
    void set(std::uint32_t ms) { now_ = ms; }

private:
    std::uint32_t now_;
};

}  // namespace nemb
