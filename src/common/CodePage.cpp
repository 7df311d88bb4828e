#include "common/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace nemb {

namespace {

// Converts with iconv; an input sequence the target cannot hold (or an invalid
// one) is replaced by '?' and skipped, one source character at a time.
std::string convert(std::string_view in, const char* to, const char* from, bool fromUtf8) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            std::size_t used = out.size() - dstLeft;
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: emit '?' and skip one source character.
        if (dstLeft == 0) continue;
        *dst++ = '?';
        --dstLeft;
        std::size_t skip = 1;
        if (fromUtf8) {
            auto c = static_cast<unsigned char>(*src);
            std::size_t len = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 1;
            // A well-formed character the target lacks is skipped whole; a
            // broken sequence only by its first byte.
            for (std::size_t i = 1; i < len; ++i) {
                if (i >= srcLeft || (static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) {
                    len = 1;
                    break;
                }
            }
            skip = len;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8ToCp1250(std::string_view s) { return convert(s, "CP1250", "UTF-8", true); }
std::string cp1250ToUtf8(std::string_view s) { return convert(s, "UTF-8", "CP1250", false); }
std::string utf8ToIso88592(std::string_view s) { return convert(s, "ISO-8859-2", "UTF-8", true); }
std::string iso88592ToUtf8(std::string_view s) { return convert(s, "UTF-8", "ISO-8859-2", false); }

}  // namespace nemb
