#pragma once
// The rich text of the telephone and radio logs as a state file keeps it.
// The logs hold only what the program writes there: lines whose beginning
// (the time and the speaker) is bold and the rest plain. This codec writes
// exactly that as RTF and reads back only that form, so a file can never
// smuggle other markup into the window.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

struct TLiniaLogu {
    std::string Pogrubione;  // bold beginning, UTF-8
    std::string Zwykle;      // the plain rest, UTF-8
    bool operator==(const TLiniaLogu&) const = default;
};

class BladRtf : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines as RTF in ASCII; characters beyond ASCII go as code page 1250
// escapes. A line's text must not hold a line break.
std::string ZapiszRtf(const std::vector<TLiniaLogu>& linie);

// The same piece by piece, for a writer that puts the text elsewhere and
// takes the lines from wherever they live: the beginning, each line, the
// end. A piece is valid until the next call.
class TPisarzRtf {
public:
    static std::string_view Poczatek();
    std::string_view Linia(std::string_view pogrubione, std::string_view zwykle);
    static std::string_view Koniec();

private:
    std::string linia_;
    std::string cp_;  // a run of characters beyond ASCII in code page 1250
};

// The lines of a text ZapiszRtf wrote; BladRtf for anything else.
std::vector<TLiniaLogu> CzytajRtf(std::string_view rtf);

}  // namespace nemb
