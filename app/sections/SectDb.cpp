// Section database items.
#include "SectDb.h"

#include "BinaryIO.h"
#include "FilePaths.h"
#include "TextCodec.h"

// Turns a left and a right half into the bytes of one item and back. Writing runs from SectDbBytes
// through WriteHalf to SaveFile; ReadSectDbBytes and ReadHalf must take the fields in the same
// order: version, left half, right half.
const char *const StockSectItems[17] = {
    "단면-1 (1)", "단면-1 (2)", "단면-2 (1)", "단면-2 (2)", "단면-2 (3)", "단면-3 (1)",
    "단면-4 (1)", "단면-4 (2)", "단면-4 (3)", "단면-4 (4)", "단면-4 (5)", "단면-4 (6)",
    "단면-4 (7)", "단면-5 (1)", "단면-5 (2)", "단면-5 (3)L", "단면-5 (3)R",
};

namespace {

void WriteHalf(BinaryWriter &w, const TSegList &half)
{
    w.I32(static_cast<std::int32_t>(half.size()));
    for (const TSeg &p : half) WriteTSeg(w, p);
}

// A half as the file holds it; false when the file ends before its pieces.
bool ReadHalf(BinaryReader &r, TSegList &half)
{
    std::int32_t n = 0;
    if (!r.I32(n)) return false;
    half.clear();
    if (n <= 0) return true;
    // The count is checked against what is left before anything is sized by it.
    if (static_cast<std::uint64_t>(n) * TSegSize > r.Remaining()) return false;
    // A count of 3 gets here only with at least 3 * 104 = 312 bytes left.
    half.resize(static_cast<std::size_t>(n));
    for (TSeg &p : half)
        if (!ReadTSeg(r, p)) return false;
    return true;
}

} // namespace

std::vector<std::uint8_t> SectDbBytes(const TSegList &left, const TSegList &right)
{
    BinaryWriter w;
    w.Text(SectDbVersion, SectDbVersionSize);
    WriteHalf(w, left);
    WriteHalf(w, right);
    // Checked once, after both halves; an empty result cannot be mistaken for an item, as two
    // empty halves still give 20 + 4 + 4 = 28 bytes.
    return w.Finite() ? w.Data() : std::vector<std::uint8_t>();
}

TSectDbStatus ReadSectDbBytes(const std::vector<std::uint8_t> &bytes, TSegList &left, TSegList &right)
{
    BinaryReader r(bytes);
    std::string version;
    if (!r.Text(version, SectDbVersionSize)) return TSectDbStatus::Damaged;
    if (!SameText(version, SectDbVersion)) return TSectDbStatus::BadVersion;
    // The right half can fail after the left is filled, so both are read into locals first.
    TSegList l, rt;
    if (!ReadHalf(r, l) || !ReadHalf(r, rt)) return TSectDbStatus::Damaged;
    left = std::move(l);
    right = std::move(rt);
    return TSectDbStatus::Read;
}

std::string SectDbItemPath(const std::string &programFolder, const std::string &itemName)
{
    return JoinPath(JoinPath(programFolder, SectDbFolder), itemName + SectDbExtension);
}

int WriteSectDB(const std::string &path, const TSegList &left, const TSegList &right)
{
    const std::vector<std::uint8_t> bytes = SectDbBytes(left, right);
    // Empty bytes stop before SaveFile, so an existing file is not touched.
    return !bytes.empty() && SaveFile(path, bytes) ? 1 : 0;
}
