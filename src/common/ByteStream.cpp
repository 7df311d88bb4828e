/*
 * Packs values into a growing byte block and reads them back in the same order, as the block
 * carries no field names or types. Every read passes need() before the position moves, so a short
 * block ends in StreamError, whose message gives the position.
 */
#include "common/ByteStream.h"

#include <bit>
#include <cstring>

namespace nemb {

void ByteWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
void ByteWriter::f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }

void ByteWriter::shortString(std::string_view s, std::size_t capacity) {
    if (capacity > 255) throw StreamError("pole napisu dłuższe niż 255 bajtów");
    if (s.size() > capacity)
        throw StreamError("tekst o długości " + std::to_string(s.size()) + " B nie mieści się w polu " +
                          std::to_string(capacity) + " B");
    // The field takes capacity + 1 bytes whatever the text: "Ala" in a field of 5 becomes the byte
    // 3, three letters and two zeros.
    u8(static_cast<std::uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    zeros(capacity - s.size());
}

void ByteWriter::longString(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void ByteReader::need(std::size_t n, const char* what) const {
    // Comparing with what is left, instead of adding n to the position, cannot overflow for a huge
    // n.
    if (n > remaining())
        throw StreamError(std::string("blok kończy się za wcześnie: ") + what + " (" + std::to_string(n) +
                          " B) na pozycji " + std::to_string(pos_) + ", zostało " + std::to_string(remaining()) +
                          " B");
}

float ByteReader::f32() { return std::bit_cast<float>(u32()); }
double ByteReader::f64() { return std::bit_cast<double>(u64()); }

std::span<const std::uint8_t> ByteReader::bytes(std::size_t n) {
    need(n, "dane");
    // This is a view into the reader's block, not a copy, and lasts only as long as that block.
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
}

std::string ByteReader::shortString(std::size_t capacity) {
    std::size_t at = pos_;
    std::size_t len = u8();
    if (len > capacity)
        throw StreamError("napis na pozycji " + std::to_string(at) + " podaje długość " + std::to_string(len) +
                          " B w polu " + std::to_string(capacity) + " B");
    // The whole field must be there, not just the text, because the unused tail is skipped too.
    need(capacity, "pole napisu");
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), len);
    pos_ += capacity;
    return s;
}

std::string ByteReader::longString() {
    std::size_t at = pos_;
    std::uint32_t len = u32();
    if (len > remaining())
        throw StreamError("napis na pozycji " + std::to_string(at) + " podaje długość " + std::to_string(len) +
                          " B, zostało " + std::to_string(remaining()) + " B");
    auto b = bytes(len);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::uint32_t ByteReader::checkedCount(std::uint32_t count, std::size_t minRecordSize, const char* what) const {
    // Dividing avoids an overflowing product: with 100 bytes left and records of 8, a count of 12
    // passes and 13 is refused.
    if (minRecordSize > 0 && count > remaining() / minRecordSize)
        throw StreamError(std::string("liczba rekordów (") + what + ": " + std::to_string(count) +
                          ") przekracza to, co mieści blok od pozycji " + std::to_string(pos_));
    return count;
}

}  // namespace nemb
