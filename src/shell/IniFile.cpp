/*
 * Keeps a settings file as a list of text lines and edits single values in place, so comments,
 * blank lines and entries it does not know survive a rewrite. Loading parses the text into lines,
 * and each read or write searches them again through find(), with no index to keep in step. The
 * typed readers and writers all go through the string forms. Changes stay in memory until save()
 * writes out what text() joins together.
 */
#include "shell/IniFile.h"

#include <sstream>
#include <stdexcept>
#include <system_error>

#include "common/CodePage.h"
#include "common/NumberText.h"
#include "common/Resources.h"
#include "common/TextHelpers.h"
#include "common/ZapisPliku.h"

namespace nemb {

namespace {

// The result is a view into the caller's text and must not outlive it. A carriage return is
// dropped only at the end, where a CRLF line break may leave one.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only A to Z are folded, so accented letters in a name must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Expects trimmed text, since only the first character is looked at.
bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

// The section name of a "[name]" line.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    // Anything after the first ] is ignored: "[ Main ] x" gives "Main". A line with [ but no ] is
    // neither a section nor a key.
    std::size_t end = t.find(']');
    if (end == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, end - 1));
}

// Both views point into the line they were read from, so changing that line makes them invalid.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};
std::optional<KeyLine> keyLine(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || isComment(t) || t.front() == '[') return std::nullopt;
    // The first = splits the line: "a = b=c" gives key "a" and value "b=c". A ; later in the line
    // belongs to the value.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

}  // namespace

// A failure never throws: the caller gets empty settings, so its own defaults apply, and the
// reason in why if that is not null. On success why is left untouched.
IniFile IniFile::load(const std::filesystem::path& path, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = "Nie można odczytać pliku ustawień \"" + path.string() + "\": " + reason +
                        ". Przyjęto ustawienia domyślne.";
        return IniFile{};
    };
    std::error_code ec;
    // No file is no error; one that cannot be looked at is read for its reason.
    if (!std::filesystem::exists(path, ec) && !ec) return IniFile{};
    // The limit passed below is 16 << 20 = 16,777,216 bytes. Any code other than 0 counts as a
    // failure.
    std::string text;
    // A settings file is a few lines; one of megabytes is none.
    if (const int kod = CzytajPlik(path, text, 16u << 20)) return fail(PowodBleduPliku(kod));
    return parse(text);
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    // An editor may have put the mark twice; the first section follows them all.
    while (text.substr(0, 3) == "\xEF\xBB\xBF") {
        // Each mark is kept so that text() can put it back in front of the first line.
        ini.bom_ += text.substr(0, 3);
        text.remove_prefix(3);
    }
    // Text that is not UTF-8 is taken as code page 1250. The lines are held in UTF-8 from here on,
    // so saving writes UTF-8.
    std::string utf8 = JestUtf8(text) ? std::string(text) : cp1250ToUtf8(text);
    // One CRLF anywhere is enough for text() to end every line with CRLF.
    ini.crlf_ = utf8.find("\r\n") != std::string::npos;
    ini.lines_ = splitLines(utf8);
    return ini;
}

std::string IniFile::text() const {
    std::string out = bom_;
    const char* eol = crlf_ ? "\r\n" : "\n";
    for (const auto& l : lines_) {
        out += l;
        out += eol;
    }
    return out;
}

// Unlike load(), this throws on failure, so a caller learns that its settings were not stored.
void IniFile::save(const std::filesystem::path& path) const {
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("Nie można zapisać pliku ustawień \"" + path.string() + "\": " + why + ".");
    };
    const std::string t = text();
    if (const TBladZapisu blad = ZapiszPlik(path, t.data(), t.size())) fail(PowodBleduZapisu(blad));
}

// Only the first section of that name is searched and its first matching key wins. Positions not
// found stay npos, which writeString uses to tell a new section from a new key.
IniFile::Found IniFile::find(std::string_view section, std::string_view key) const {
    Found f{std::string::npos, std::string::npos, lines_.size()};
    std::size_t i = 0;
    for (; i < lines_.size(); ++i) {
        auto name = sectionName(lines_[i]);
        if (name && sameName(*name, section)) break;
    }
    if (i == lines_.size()) return f;
    f.sectionLine = i;
    f.sectionEnd = i + 1;
    for (std::size_t j = i + 1; j < lines_.size(); ++j) {
        if (sectionName(lines_[j])) break;
        if (!trim(lines_[j]).empty()) f.sectionEnd = j + 1;
        // The loop runs on after the key is found, because the section's end is still needed.
        if (f.keyLine == std::string::npos) {
            auto kl = keyLine(lines_[j]);
            if (kl && sameName(kl->key, key)) f.keyLine = j;
        }
    }
    return f;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    Found f = find(section, key);
    if (f.keyLine == std::string::npos) return std::nullopt;
    // The optional holds a value here, as find() records only lines that keyLine accepted.
    std::string_view v = keyLine(lines_[f.keyLine])->value;
    // One matching pair of quotes is removed; the size check keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// A key present with nothing after its = gives an empty string, not def.
std::string IniFile::readString(std::string_view section, std::string_view key, const std::string& def) const {
    return value(section, key).value_or(def);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key, std::int32_t def) const {
    auto v = value(section, key);
    // A missing key and text that is not an integer both give def.
    if (!v) return def;
    return parseInteger(*v).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Found f = find(section, key);
    std::string v(value);
    // Values are kept to one line so that a stray line break cannot create keys.
    for (char& c : v)
        if (c == '\n' || c == '\r') c = ' ';
    // Blanks at either end, or quotes round the whole, would be taken off
    // when read: a pair of quotes keeps the value as it is.
    const bool blankEnd = !v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t');
    // A value "x" with its own quotes is stored as ""x"", and value() removes just the outer pair.
    const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (blankEnd || quoted) v = '"' + v + '"';
    if (f.keyLine != std::string::npos) {
        std::string_view line = lines_[f.keyLine];
        std::size_t eq = line.find('=');
        // The key's spelling and one blank after = are kept: "Key = 1" set to 2 becomes "Key = 2".
        // The new line is built in full before it replaces the one that line views.
        bool spaced = eq + 1 < line.size() && line[eq + 1] == ' ';
        lines_[f.keyLine] = std::string(line.substr(0, eq + 1)) + (spaced ? " " : "") + v;
        return;
    }
    std::string entry = std::string(key) + "=" + v;
    if (f.sectionLine == std::string::npos) {
        std::string header = "[";
        header.append(section).append("]");  // built in place: GCC 12 warns falsely on "[" + string
        lines_.push_back(std::move(header));
        lines_.push_back(entry);
        return;
    }
    // sectionEnd is at most the number of lines, so inserting there also works for the last
    // section.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(f.sectionEnd), entry);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace nemb
