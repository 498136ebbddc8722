/*
 * Carries a project to and from the set of files it is exchanged in. On export, ExportPathsOf
 * derives the component paths, WriteExchangeDescriptor records them in the descriptor, and
 * WriteLinearV21 writes a reduced alignment text. On import, ReadExchangeDescriptor takes only the
 * PC entries, keeps their file names and looks those up beside the descriptor; ReadSelDxfRows then
 * turns a drawing block into grid rows. Text is converted to CP949 on its way into the files and
 * back to UTF-8 on its way out. No call leaves state behind for the next one.
 */
#include "ProjectExchange.h"

#include "FilePaths.h"
#include "IniProfile.h"
#include "ModelCommon.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <strings.h>

#include <fstream>
#include <locale>
#include <sstream>

namespace {

// The profile functions work on bytes: the descriptor holds CP949.
bool WriteKey(const std::string& section, const std::string& key, const std::string& value, const std::string& file)
{
    // Only what lands inside the file is converted; the path of the file itself is passed as it
    // is.
    return WritePrivateProfileString(Utf8ToCp949(section), Utf8ToCp949(key), Utf8ToCp949(value), file);
}

// Section and key go in unconverted, which holds for the plain ASCII names the import asks for; a
// Korean key would first need the conversion WriteKey makes.
std::string ReadKey(const std::string& section, const std::string& key, const std::string& file)
{
    return Cp949ToUtf8(GetPrivateProfileString(section, key, "", 1024, file));
}

// The whole name is compared, ignoring case: "cubiccs" is concentric, "Cubic" is not. The same
// four names hold codes 8 to 11 in the project file.
bool IsConcentricKind(const std::string& name)
{
    for (const char* kind : {"CubicCS", "ClothoidCS", "LineCS", "CircleCS"})
        if (strcasecmp(name.c_str(), kind) == 0) return true;
    return false;
}

// Only the first letter is tested, so "End", "END" and "e" all close a block, and so does any
// other line beginning with that letter.
bool StartsWithEnd(const std::string& line) { return !line.empty() && (line[0] == 'E' || line[0] == 'e'); }

// Empty fields are kept, so positions stay reliable: "a,,b" gives three fields, "a," gives two,
// and an empty line gives one empty field.
std::vector<std::string> SplitCommas(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (true) {
        const std::size_t comma = line.find(',', pos);
        fields.push_back(line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (comma == std::string::npos) return fields;
        pos = comma + 1;
    }
}

} // namespace

// ---- export ---------------------------------------------------------------

const std::vector<std::string>& StorageLocations()
{
    // Built at the first call and kept for the program's life, so callers may hold the reference.
    static const std::vector<std::string> items{"My Documents", "저장소 카드", "DiskOnChip", "Internal Disk", "Data"};
    return items;
}

const std::vector<std::string>& OnBoardVersions()
{
    static const std::vector<std::string> items{"TS Viva 4.6 이상", "TS Viva 3.x", "1200 5.x 이상", "1200 4.x 이하"};
    return items;
}

std::string DevicePrefix(const std::string& location)
{
    // The location is not checked against StorageLocations; its first item is also the fallback
    // here.
    return "\\" + (location.empty() ? std::string("My Documents") : location) + "\\";
}

// Derives names only and creates nothing: "/p/Site.cpr" gives "/p/Site.ROD" and so on. A caller
// drops a component from the descriptor by emptying its path before the write.
TExportPaths ExportPathsOf(const std::string& descriptor)
{
    TExportPaths p;
    p.Descriptor = descriptor;
    p.Rod = ChangeFileExt(descriptor, ".ROD");
    p.Sec = ChangeFileExt(descriptor, ".SEC");
    p.Sel = ChangeFileExt(descriptor, ".SEL");
    p.Ele = ChangeFileExt(descriptor, ".ELE");
    p.Off = ChangeFileExt(descriptor, ".OFF");
    p.IPT = ChangeFileExt(descriptor, ".IPT");
    return p;
}

// Each refusal stands for a way an INI line would be misread: "A=B" would come back as key "A", a
// leading "[" opens a section, a leading ";" starts a comment, and blanks at the ends are trimmed
// away.
bool IsDescriptorKey(const std::string& name)
{
    if (name.empty() || name.find_first_of("=\r\n") != std::string::npos) return false;
    if (name.front() == '[' || name.front() == ';') return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !blank(name.front()) && !blank(name.back());
}

TDescriptorWrite WriteExchangeDescriptor(const TExportPaths& paths, const std::string& location,
                                         const std::vector<std::string>& sectNames,
                                         const std::vector<TSelSeg>& sectDxf)
{
    TDescriptorWrite result;
    const std::string& file = paths.Descriptor;
    // An empty path, or one sorting no higher than a single blank, names no file: nothing is
    // written and Ok stays true.
    if (CompareBytes(file, " ") <= 0) return result;
    const std::string prefix = DevicePrefix(location);
    // A failed write only clears Ok; the remaining keys are still tried.
    auto put = [&](const std::string& section, const std::string& key, const std::string& value) {
        if (!WriteKey(section, key, value, file)) result.Ok = false;
    };
    // Several drawing rows can carry the same unusable name, and it is reported once.
    auto leaveOut = [&](const std::string& name) {
        for (const std::string& n : result.LeftOut)
            if (n == name) return;
        result.LeftOut.push_back(name);
    };
    put("Project", "Name", ExtractFileName(file));
    put("Project", "RightWidth", "0.0000");
    put("Project", "LeftWidth", "0.0000");
    const std::pair<const char*, const std::string*> device[] = {
        {"Line", &paths.Rod}, {"Elevation", &paths.Ele}, {"Selsect", &paths.Sel}, {"Offset", &paths.Off}};
    for (const auto& [section, path] : device)
        if (!path->empty()) put(section, "File", prefix + ExtractFileName(*path));
    if (!paths.Sec.empty()) {
        const std::string value = prefix + ExtractFileName(paths.Sec);
        put("Section", "File", value);
        // Without drawings every registered section points at the shared .SEC file. With drawings
        // this block is skipped, and the loop below points each section at its own file.
        if (sectDxf.empty()) {
            std::vector<std::string> written;
            for (const std::string& name : sectNames) {
                bool seen = false;
                for (const std::string& w : written) seen = seen || w == name;
                if (seen) continue;
                written.push_back(name);
                // A key that would read back as another one is left out and named.
                if (IsDescriptorKey(name)) put("Section", name, value);
                else leaveOut(name);
            }
        }
    }
    // A section listed twice is written twice under the same key, so its last drawing stays: rows
    // A to a.dxf and A to b.dxf leave b.dxf.
    for (const TSelSeg& entry : sectDxf) {
        if (IsDescriptorKey(entry.SectName)) put("SECTION", entry.SectName, prefix + ExtractFileName(entry.DxfName));
        else leaveOut(entry.SectName);
    }
    // Full PC paths this time. ReadExchangeDescriptor asks for these same section names, so a name
    // changed here must change there too.
    const std::pair<const char*, const std::string*> desk[] = {{"LineDesk", &paths.Rod},
                                                               {"ElevationDesk", &paths.Ele},
                                                               {"SelsectDesk", &paths.Sel},
                                                               {"OffsetDesk", &paths.Off},
                                                               {"SectionDesk", &paths.Sec}};
    for (const auto& [section, path] : desk)
        if (!path->empty()) put(section, "File", *path);
    return result;
}

bool HasConcentricElement(const TRoad* road)
{
    if (!road) return false;
    for (const THSegment* s : road->Segs)
        if (s && IsConcentricKind(s->Name)) return true;
    return false;
}

// The whole text is built in memory before the file is opened, so a number that cannot be written
// leaves an existing file untouched.
bool WriteLinearV21(const TRoad* road, const std::string& path, int decimals)
{
    if (!road || road->N <= 0 || road->Segs.empty()) return false;
    try {
        std::ostringstream text;
        // The classic locale keeps the decimal point and leaves out digit grouping whatever the
        // user's locale is.
        text.imbue(std::locale::classic());
        int plain = 0;
        // The count stands ahead of the records, so this condition must match the skip in the loop
        // below: Line, CubicCS, Circle gives 2.
        for (const THSegment* s : road->Segs) plain += s && !IsConcentricKind(s->Name) ? 1 : 0;
        text << "Route V2.1\r\n" << plain << "\r\n";
        for (THSegment* s : road->Segs) {
            if (!s || IsConcentricKind(s->Name)) continue;
            s->PrintIt(text, decimals);
            text << "\r\n";
        }
        if (!text) return false;  // a number that is not finite has no text
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text.str();
        // Closing flushes the buffer, so a full disk may show only now; the state is therefore
        // tested after the close.
        out.close();
        return !out.fail();
    } catch (...) {
        return false;
    }
}

// ---- import ---------------------------------------------------------------

std::string InFolder(const std::string& folder, const std::string& entry)
{
    // An entry such as "\My Documents\Site.ROD" is reduced to "Site.ROD". An empty entry skips the
    // look-up and yields the folder with a trailing "/".
    const std::string name = ExtractFileName(entry);
    const std::string found = name.empty() ? std::string() : FindFileNoCase(folder, name);
    return found.empty() ? folder + "/" + name : found;
}

TDescriptorRead ReadExchangeDescriptor(const std::string& descriptor)
{
    TDescriptorRead d;
    const std::string folder = ExtractFileDir(descriptor);
    d.Name = ReadKey("Project", "Name", descriptor);
    // Target, section name and Found share one index, so the two arrays must keep the same order.
    // The folder stored in an entry is ignored, which lets the set be moved as a whole.
    std::string* target[] = {&d.Rod, &d.Ele, &d.Off, &d.Sec, &d.Sel};
    const char* sections[] = {"LineDesk", "ElevationDesk", "OffsetDesk", "SectionDesk", "SelsectDesk"};
    for (int i = 0; i < 5; ++i) {
        *target[i] = InFolder(folder, ReadKey(sections[i], "File", descriptor));
        d.Found[i] = FileExists(*target[i]);
    }
    return d;
}

std::string DerivedComponent(const std::string& path, const std::string& ext)
{
    // Guards the subtraction below, which would wrap round for a shorter path. The dot is not
    // looked for: "Site.ROD" with "ipt" becomes "Site.ipt" and may find "Site.IPT".
    if (path.size() < 3) return {};
    const std::string derived = path.substr(0, path.size() - 3) + ext;
    const std::string found = FindFileNoCase(ExtractFileDir(derived), ExtractFileName(derived));
    return found.empty() ? std::string() : found;
}

// The limit counts CP949 bytes, not characters: 128 Hangul syllables take 256 bytes and are cut to
// 127, since byte 255 would split the last one.
std::string FieldText(const std::string& text)
{
    const std::string cp = Utf8ToCp949(text);
    if (cp.size() <= 255) return text;
    return Cp949ToUtf8(std::string_view(cp).substr(0, Cp949CutLength(cp, 255)));
}

// Runs in three stages: skip ahead to the DXF line, collect one row per section up to the next end
// line, then re-base the drawing paths.
TSelDxfRows ReadSelDxfRows(const std::string& path)
{
    TSelDxfRows result;
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;
    result.Opened = true;
    auto next = [&in](std::string& line) {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = Cp949ToUtf8(line);
        return true;
    };
    std::string line;
    next(line);  // the file's own header
    int ends = 0;
    while (next(line)) {
        // Tested before the line is looked at: End followed by DXF is accepted, but End, End, DXF
        // gives up at the DXF line. A file that simply stops after its second end line leaves no
        // rows and GaveUp false.
        if (ends > 1) {
            result.GaveUp = true;
            return result;
        }
        if (line.rfind("DXF", 0) == 0) break;
        if (StartsWithEnd(line)) ++ends;
    }
    bool first = true;
    while (next(line)) {
        if (StartsWithEnd(line)) break;
        if (line.empty() || line[0] == '/') continue;
        if (first) {  // the first start station
            first = false;
            continue;
        }
        // Field 1 is the section and field 2 its drawing; field 0 is not used.
        const std::vector<std::string> fields = SplitCommas(line);
        // A line without a section name names nothing to draw, nor does one with a name no
        // section can have (a NUL inside, a byte that is no CP949 character).
        if (fields.size() < 2 || fields[1].empty() || !NameFileRefusal(fields[1]).empty()) continue;
        // Cut before the comparison, so two long names that become equal in the record field count
        // as one section.
        const std::string name = FieldText(fields[1]);
        bool listed = false;
        for (const auto& row : result.Rows) listed = listed || row.first == name;
        if (listed) continue;
        result.Rows.emplace_back(name, fields.size() > 2 ? fields[2] : std::string());
    }
    const std::string folder = ExtractFileDir(path);
    for (auto& row : result.Rows) {
        if (row.second.empty()) break;
        // Cut once more, because the folder put in front can make the path longer than the field.
        row.second = FieldText(InFolder(folder, row.second));
    }
    return result;
}
