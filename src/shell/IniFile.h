#pragma once
// A small INI file: "[section]" lines, "key=value" lines, comments starting
// with ';' or '#'. Sections and keys match without regard to ASCII case; the
// first of duplicate sections or keys wins. Writing changes only the lines of
// the keys written, so everything else in the file (unknown keys and
// sections, comments, order, byte-order marks) survives a save, and what was
// written reads back the same.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

class IniFile {
public:
    IniFile() = default;
    // The text of a file. A missing or unreadable file gives an empty INI:
    // settings then keep their defaults. For a file that is there but cannot
    // be read (a folder, a read error) `why`, when given, gets the reason
    // for the log, in Polish.
    static IniFile load(const std::filesystem::path& path, std::string* why = nullptr);
    // Text in UTF-8, or, when not valid UTF-8, in code page 1250.
    static IniFile parse(std::string_view text);

    std::string text() const;
    // Writes the whole file through a temporary file, so a failed save never
    // leaves a half-written file; throws std::runtime_error with the reason
    // in Polish.
    void save(const std::filesystem::path& path) const;

    // The value with surrounding blanks and one pair of matching quotes removed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, const std::string& def) const;
    // A decimal 32-bit integer; anything else gives the default.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t def) const;
    // An integer, any value but 0 being True; anything else gives the default.
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

private:
    struct Found {
        std::size_t sectionLine;  // the "[section]" line, npos when the section is missing
        std::size_t keyLine;      // the key's line, npos when the key is missing
        std::size_t sectionEnd;   // where a new key of the section goes
    };
    Found find(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
    bool crlf_ = false;
    std::string bom_;  // the byte-order marks the text began with, written back as they were
};

}  // namespace nemb
