#pragma once
// Little-endian binary blocks for the state files. The reader checks every
// read against the bytes left and throws StreamError instead of reading past
// the end, so a damaged block can never be half-read silently.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteWriter {
public:
    ByteWriter() = default;
    // Writes into `reuse`, emptied: what it holds goes, its capacity stays.
    explicit ByteWriter(std::vector<std::uint8_t> reuse) : bytes_(std::move(reuse)) { bytes_.clear(); }
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void u16(std::uint16_t v) { putLE(v, 2); }
    void i16(std::int16_t v) { putLE(static_cast<std::uint16_t>(v), 2); }
    void u32(std::uint32_t v) { putLE(v, 4); }
    void i32(std::int32_t v) { putLE(static_cast<std::uint32_t>(v), 4); }
    void u64(std::uint64_t v) { putLE(v, 8); }
    void i64(std::int64_t v) { putLE(static_cast<std::uint64_t>(v), 8); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void f32(float v);   // Single
    void f64(double v);  // Double
    // string[N]: a length byte, then exactly N bytes; the unused tail is zeros.
    // Throws StreamError when the text is longer than N.
    void shortString(std::string_view s, std::size_t capacity);
    // A 32-bit length followed by that many bytes.
    void longString(std::string_view s);
    void bytes(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    // Puts `v` over the four bytes written at `at`: a length known only once
    // what it counts has been written after it.
    void patchU32(std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
    }

    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }

private:
    void putLE(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t u8() { need(1, "bajt"); return data_[pos_++]; }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(getLE(2, "liczba 16-bitowa")); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(getLE(4, "liczba 32-bitowa")); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() { return getLE(8, "liczba 64-bitowa"); }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    bool boolean() { return u8() != 0; }
    float f32();
    double f64();
    // string[N]; a length byte above N is refused.
    std::string shortString(std::size_t capacity);
    // A 32-bit length, then the bytes; a length beyond the bytes left is refused.
    std::string longString();
    std::span<const std::uint8_t> bytes(std::size_t n);
    void skip(std::size_t n) { bytes(n); }
    // A count about to be used for a loop of records each at least `minRecordSize`
    // bytes long: refused when that many records cannot fit in what is left.
    std::uint32_t checkedCount(std::uint32_t count, std::size_t minRecordSize, const char* what) const;

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    void need(std::size_t n, const char* what) const;
    std::uint64_t getLE(int n, const char* what) {
        need(static_cast<std::size_t>(n), what);
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += static_cast<std::size_t>(n);
        return v;
    }
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

}  // namespace nemb
