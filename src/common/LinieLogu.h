#pragma once
// A log's lines, oldest first: read by index or in order, changed only
// through these members, so that any change but an append raises Wersja.
// Whoever keeps something made of the lines (the state file's converted
// logs, a view of the log) keeps it while Wersja stays and adds only the
// lines appended since.
//
// The lines are kept in blocks that stay where they are (a deque): a log
// of a week grows to tens of thousands of lines, and a vector moving them
// all to a room twice as large stalled the tick that appended the next.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace nemb {

template <class T>
class TLinieLogu {
public:
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;
    using iterator = const_iterator;

    TLinieLogu() = default;
    TLinieLogu(std::initializer_list<T> l) : v_(l) {}
    explicit TLinieLogu(std::vector<T> v) : v_(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end())) {}
    TLinieLogu(const TLinieLogu&) = default;
    // The lines moved out leave an emptied log behind, which is a change.
    TLinieLogu(TLinieLogu&& o) : v_(std::move(o.v_)), wersja_(o.wersja_) {
        o.v_.clear();
        ++o.wersja_;
    }
    // Another log's lines replace these: this log's version is raised, not
    // taken from the other, which may by chance hold the same number.
    TLinieLogu& operator=(const TLinieLogu& o) {
        v_ = o.v_;
        ++wersja_;
        return *this;
    }
    TLinieLogu& operator=(TLinieLogu&& o) noexcept {
        if (this == &o) return *this;
        v_ = std::move(o.v_);
        ++wersja_;
        o.v_.clear();
        ++o.wersja_;
        return *this;
    }
    TLinieLogu& operator=(std::vector<T> v) {
        v_.assign(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
        ++wersja_;
        return *this;
    }
    TLinieLogu& operator=(std::initializer_list<T> l) {
        v_ = l;
        ++wersja_;
        return *this;
    }

    void push_back(T linia) { v_.push_back(std::move(linia)); }
    void pop_back() {
        v_.pop_back();
        ++wersja_;
    }
    void clear() {
        v_.clear();
        ++wersja_;
    }
    void resize(std::size_t n) {
        v_.resize(n);
        ++wersja_;
    }

    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    const T& operator[](std::size_t i) const { return v_[i]; }
    const T& back() const { return v_.back(); }
    const_iterator begin() const { return v_.begin(); }
    const_iterator end() const { return v_.end(); }
    // Raised by every change that is not an append.
    std::uint32_t Wersja() const { return wersja_; }

    bool operator==(const TLinieLogu& o) const { return v_ == o.v_; }

private:
    std::deque<T> v_;
    std::uint32_t wersja_ = 0;
};

}  // namespace nemb
