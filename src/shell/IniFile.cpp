#include "shell/IniFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "common/CodePage.h"
#include "common/NumberText.h"
#include "common/Resources.h"

namespace nemb {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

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

bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

// The section name of a "[name]" line.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    std::size_t end = t.find(']');
    if (end == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, end - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};
std::optional<KeyLine> keyLine(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || isComment(t) || t.front() == '[') return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        if (extra == 4 || (extra > 0 && i + extra >= s.size())) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

IniFile IniFile::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return IniFile{};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return IniFile{};
    return parse(text);
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string utf8 = validUtf8(text) ? std::string(text) : cp1250ToUtf8(text);
    ini.crlf_ = utf8.find("\r\n") != std::string::npos;
    ini.lines_ = splitLines(utf8);
    return ini;
}

std::string IniFile::text() const {
    std::string out;
    const char* eol = crlf_ ? "\r\n" : "\n";
    for (const auto& l : lines_) {
        out += l;
        out += eol;
    }
    return out;
}

void IniFile::save(const std::filesystem::path& path) const {
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("Nie można zapisać pliku ustawień \"" + path.string() + "\": " + why);
    };
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) fail(std::strerror(errno));
        std::string t = text();
        out.write(t.data(), static_cast<std::streamsize>(t.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            fail("dane nie zostały zapisane");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        fail(ec.message());
    }
}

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
    std::string_view v = keyLine(lines_[f.keyLine])->value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string IniFile::readString(std::string_view section, std::string_view key, const std::string& def) const {
    return value(section, key).value_or(def);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key, std::int32_t def) const {
    auto v = value(section, key);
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
    if (f.keyLine != std::string::npos) {
        std::string_view line = lines_[f.keyLine];
        std::size_t eq = line.find('=');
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
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(f.sectionEnd), entry);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace nemb
