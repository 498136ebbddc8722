/*
 * Reads or writes one value at a time in an INI file and keeps nothing between calls: a call works
 * on the whole text, split into lines. Reader and writer walk those lines alike: a matching header
 * opens the section, the next header closes it, and the first matching key inside decides. A read
 * strips and cuts what it finds, or falls back to the default. A write joins the lines again
 * around the new one and saves the whole text.
 */
#include "IniProfile.h"

#include "BinaryIO.h"
#include "FilePaths.h"
#include "TextCodec.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// "\n" is missing because the lines are already split at it; "\r" is here because one without a
// "\n" after it stays in the line's text.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view TrimBlanks(std::string_view s)
{
    std::size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos)
        return {};
    std::size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only A to Z are folded, so the result does not depend on the locale.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// One line of the file as it stands, without its line end.
struct Line {
    // Both are views into the loaded text, which must outlive the lines and stay unchanged while
    // they are in use.
    std::string_view text;
    std::string_view eol;
};

// Text and line end of all lines, put together in order, give the content back byte for byte; the
// writer relies on this. "a=1\r\nb" gives {"a=1", "\r\n"} and {"b", ""}. A final line end starts
// no further empty line.
std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t nl = content.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.push_back({content.substr(pos), {}});
            break;
        }
        std::size_t end = nl;
        if (end > pos && content[end - 1] == '\r')
            --end;
        lines.push_back({content.substr(pos, end - pos), content.substr(end, nl + 1 - end)});
        pos = nl + 1;
    }
    return lines;
}

// Section name of a "[name]" line; false when the line is no section header.
bool SectionName(std::string_view line, std::string_view &name)
{
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() != '[')
        return false;
    t.remove_prefix(1);
    std::size_t close = t.find(']');
    // Text after the "]" is ignored, and a header without "]" runs to the end of the line: "[ Main
    // ] x" and "[Main" both name "Main".
    name = TrimBlanks(close == std::string_view::npos ? t : t.substr(0, close));
    return true;
}

// Key and raw value of a "key=value" line; false when the line has no "=".
bool KeyValue(std::string_view line, std::string_view &key, std::string_view &value)
{
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = TrimBlanks(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

std::string_view StripValue(std::string_view raw)
{
    std::string_view v = TrimBlanks(raw);
    // The length check keeps a single quote character from counting as its own pair. Blanks inside
    // the quotes survive, as trimming came first: ' " a " ' gives " a " with its blanks.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

std::string CutToSize(std::string_view v, std::size_t size)
{
    if (size == 0)
        return {};
    std::size_t max = size - 1;
    if (v.size() <= max)
        return std::string(v);
    // The whole value is tested, not its cut part: a cut in mid-character would make good UTF-8
    // look invalid and choose the wrong rule.
    std::size_t n = IsValidUtf8(v) ? Utf8CutLength(v, max) : Cp949CutLength(v, max);
    return std::string(v.substr(0, n));
}

// A UTF-8 byte-order mark stays in the file but is not part of the first line.
std::string_view WithoutBom(std::string_view first)
{
    // With the mark in front, a header on the first line would not begin with "[" and its section
    // would be missed.
    if (first.substr(0, 3) == "\xEF\xBB\xBF")
        first.remove_prefix(3);
    return first;
}

} // namespace

std::string GetPrivateProfileString(const std::string &section, const std::string &key,
                                    const std::string &def, std::size_t size, const std::string &file)
{
    std::string_view wantSection = TrimBlanks(section);
    std::string_view wantKey = TrimBlanks(key);
    std::string content;
    if (!file.empty() && !wantSection.empty() && !wantKey.empty() && LoadTextFile(file, content)) {
        bool inSection = false;
        bool first = true;
        for (const Line &l : SplitLines(content)) {
            std::string_view text = first ? WithoutBom(l.text) : l.text;
            first = false;
            std::string_view name, k, raw;
            // Headers are tested before keys, so "[a=b]" opens a section and is not read as a key.
            if (SectionName(text, name)) {
                // Only the first section of a name counts.
                if (inSection)
                    break;
                inSection = EqualNoCase(name, wantSection);
            } else if (inSection && KeyValue(text, k, raw) && EqualNoCase(k, wantKey)) {
                // A key with nothing after "=" counts as found and gives "", not the default.
                return CutToSize(StripValue(raw), size);
            }
        }
    }
    std::string_view d = def;
    // Only spaces are dropped from the end here; tabs and quotes in the default stay, unlike in a
    // value from the file.
    std::size_t e = d.find_last_not_of(' ');
    d = (e == std::string_view::npos) ? std::string_view() : d.substr(0, e + 1);
    return CutToSize(d, size);
}

std::size_t GetPrivateProfileString(const char *section, const char *key, const char *def,
                                    char *buffer, std::size_t size, const char *file)
{
    if (buffer == nullptr || size == 0)
        return 0;
    // Null names become empty ones, which lead to the default. Passing on the size limits the
    // result to size - 1 bytes, so the copy and its NUL fit the buffer.
    std::string v = GetPrivateProfileString(section ? section : "", key ? key : "", def ? def : "", size,
                                            file ? file : "");
    std::memcpy(buffer, v.data(), v.size());
    buffer[v.size()] = '\0';
    return v.size();
}

bool WritePrivateProfileString(const std::string &section, const std::string &key,
                               const std::string &value, const std::string &file)
{
    std::string_view sect = TrimBlanks(section);
    std::string_view k = TrimBlanks(key);
    auto hasBreak = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    // What the format cannot hold would come back as other keys or sections.
    if (file.empty() || sect.empty() || k.empty() || hasBreak(sect) || hasBreak(k) || hasBreak(value) ||
        sect.find(']') != std::string_view::npos || k.find('=') != std::string_view::npos || k.front() == '[')
        return false;

    std::string content;
    // A file that exists but cannot be read ends the call; going on with empty content would
    // replace it with just the new key.
    if (FileExists(file) && !LoadTextFile(file, content))
        return false;

    std::vector<Line> lines = SplitLines(content);
    // New lines take the line end of the file's first line, or "\n" when there is none.
    std::string_view eol = "\n";
    if (!lines.empty() && lines.front().eol == "\r\n")
        eol = "\r\n";

    std::string newLine;
    // The line count stands for "none", as no index reaches it.
    std::size_t replaceAt = lines.size(); // line to replace
    std::size_t insertAfter = lines.size(); // line after which to insert
    bool inSection = false, sectionFound = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = i == 0 ? WithoutBom(lines[i].text) : lines[i].text;
        std::string_view name, lk, raw;
        if (SectionName(text, name)) {
            if (inSection)
                break;
            inSection = EqualNoCase(name, sect);
            if (inSection) {
                sectionFound = true;
                insertAfter = i;
            }
        } else if (inSection) {
            if (KeyValue(text, lk, raw) && EqualNoCase(lk, k)) {
                replaceAt = i;
                // Built from the trimmed key in the file, so "  Key = 1" set to 5 becomes "Key=5".
                newLine = std::string(lk) + "=" + value;
                break;
            }
            // Blank lines do not move the insertion point, so a new key goes above the gap that
            // separates the section from the next one.
            if (!TrimBlanks(text).empty())
                insertAfter = i;
        }
    }

    std::string out;
    out.reserve(content.size() + sect.size() + k.size() + value.size() + 8);
    auto put = [&](std::size_t i) {
        out.append(lines[i].text);
        out.append(lines[i].eol);
    };
    if (replaceAt < lines.size()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == replaceAt) {
                out.append(newLine);
                out.append(lines[i].eol.empty() ? eol : lines[i].eol);
            } else {
                put(i);
            }
        }
    } else if (sectionFound) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            put(i);
            if (i == insertAfter) {
                // The last line of a file may lack a line end; without this the new key would be
                // joined to it: "x=1" would become "x=1y=2".
                if (lines[i].eol.empty())
                    out.append(eol);
                out.append(k).append("=").append(value).append(eol);
            }
        }
    } else {
        out = content;
        if (!out.empty() && out.back() != '\n')
            out.append(eol);
        out.append("[").append(sect).append("]").append(eol);
        out.append(k).append("=").append(value).append(eol);
    }
    // The only place that saves: every earlier return leaves the file untouched.
    return SaveTextFile(file, out);
}
