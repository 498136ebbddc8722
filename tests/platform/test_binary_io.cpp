/*
 * Checks a binary writer and reader byte by byte, then the helpers that move such bytes and plain
 * text to and from disk. The layout test pins the writer against a literal byte list, and the
 * round trip feeds its Data() to a reader, so both sides must agree on widths and order. A reader
 * keeps a position and a failure flag that stays set, so cases that need a clean state build a new
 * reader. The file tests share a fixture that gives them an empty folder of their own.
 */
#include "BinaryIO.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record like the station history header: version text, count, N E Z.
TEST(BinaryIO, WriterLaysOutFieldsLittleEndian)
{
    // The widths add up to the size checked below: 20 + 4 + 4 + 2 + 2 + 1 + 8 + 4 + 3 + 4 = 52,
    // with no alignment padding, which is why the double starts at the odd offset 33.
    BinaryWriter w;
    w.Text("V1.0", 20);
    w.I32(-2);
    w.U32(0x01020304u);
    w.I16(-3);
    w.U16(0xBEEF);
    w.U8(0x7F);
    w.F64(1.0);
    w.F32(-2.0f);
    w.Zeros(3);
    w.Text("똠", 4);

    // The last field shows that text is stored as CP949: the syllable is three bytes in UTF-8 but
    // 8C 63 here, and two zeros fill it up to 4.
    const Bytes expected = {
        'V', '1', '.', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0: text 20
        0xFE, 0xFF, 0xFF, 0xFF,                                             // 20: int32 -2
        0x04, 0x03, 0x02, 0x01,                                             // 24: uint32
        0xFD, 0xFF,                                                         // 28: int16 -3
        0xEF, 0xBE,                                                         // 30: uint16
        0x7F,                                                               // 32: uint8
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                                       // 33: double 1.0
        0, 0, 0, 0xC0,                                                      // 41: float -2.0
        0, 0, 0,                                                            // 45: padding
        0x8C, 0x63, 0, 0,                                                   // 48: text 4
    };
    EXPECT_EQ(w.Data(), expected);
    EXPECT_EQ(w.Size(), 52u);
}

TEST(BinaryIO, ReaderRoundTrip)
{
    BinaryWriter w;
    w.Text("변화구간", 256);
    // The integers sit at the ends of their ranges, where a lost sign or a wrong width would show.
    w.I32(std::numeric_limits<std::int32_t>::min());
    w.U32(0xFFFFFFFFu);
    w.I16(-32768);
    w.U16(65535);
    w.U8(200);
    w.F64(-2.2204460492503132e16);
    w.F32(0.1f);

    BinaryReader r(w.Data());
    std::string name;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::uint8_t u8 = 0;
    double d = 0;
    float f = 0;
    ASSERT_TRUE(r.Text(name, 256));
    ASSERT_TRUE(r.I32(i32) && r.U32(u32) && r.I16(i16) && r.U16(u16) && r.U8(u8) && r.F64(d) && r.F32(f));
    EXPECT_EQ(name, "변화구간");
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(d, -2.2204460492503132e16); // bit-exact
    EXPECT_EQ(f, 0.1f);
    // The reader is at the end only if the text consumed its full 256 bytes and not just the name:
    // 256 + 4 + 4 + 2 + 2 + 1 + 8 + 4 = 281.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

TEST(BinaryIO, ReaderRefusesToReadPastTheEnd)
{
    // Seven bytes: the int32 takes four and leaves three, too few for a double but enough for a
    // single byte.
    const Bytes data = {1, 0, 0, 0, 9, 9, 9};
    BinaryReader r(data);
    std::int32_t v = 0;
    ASSERT_TRUE(r.I32(v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(r.Remaining(), 3u);

    double d = 42.0;
    EXPECT_FALSE(r.F64(d)); // 8 wanted, 3 left
    EXPECT_EQ(d, 42.0);     // untouched
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Pos(), 4u); // nothing consumed

    // Once failed, every later read fails, even one that would fit.
    std::uint8_t b = 0;
    EXPECT_FALSE(r.U8(b));
    EXPECT_EQ(b, 0);
}

// No file of the system gives NaN or an infinity a meaning: such a double or float fails the read
// as a damaged field does, and later reads fail too; the writer tells that it wrote one.
TEST(BinaryIO, ADoubleOrFloatThatIsNotFiniteFailsTheRead)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Both signs are tried, since the sign bit is separate from the exponent bits that mark
    // infinity and NaN.
    for (const double bad : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), -std::nan("")}) {
        SCOPED_TRACE(bad);
        BinaryWriter w;
        w.F64(1.5);
        w.F32(2.5f);
        w.I32(7);
        EXPECT_TRUE(w.Finite());
        w.F64(bad);
        EXPECT_FALSE(w.Finite());
        w.F64(3.0);
        EXPECT_FALSE(w.Finite()); // stays told
        // A good value behind the bad one, so that the I32 read further down can fail only because
        // the reader has already failed.
        w.I32(8);

        BinaryReader r(w.Data());
        double d = 0;
        float f = 0;
        std::int32_t i = 0;
        ASSERT_TRUE(r.F64(d) && r.F32(f) && r.I32(i));
        // The first read left 1.5 here; 42 is set so that a failed read which still stores
        // something is noticed.
        d = 42.0;
        EXPECT_FALSE(r.F64(d));
        EXPECT_EQ(d, 42.0); // untouched
        EXPECT_TRUE(r.Failed());
        EXPECT_FALSE(r.F64(d));
        EXPECT_FALSE(r.I32(i));

        BinaryWriter wf;
        // The cast keeps infinity and NaN as they are, so F32 meets the same kinds of value as
        // F64.
        wf.F32(static_cast<float>(bad));
        EXPECT_FALSE(wf.Finite());
        BinaryReader rf(wf.Data());
        EXPECT_FALSE(rf.F32(f));
        EXPECT_TRUE(rf.Failed());
    }
    // The largest finite values are numbers like any other.
    BinaryWriter w;
    w.F64(std::numeric_limits<double>::max());
    // The smallest subnormal has a zero exponent field; it is tiny but finite and must not be
    // taken for damage.
    w.F64(-std::numeric_limits<double>::denorm_min());
    w.F32(std::numeric_limits<float>::max());
    EXPECT_TRUE(w.Finite());
    BinaryReader r(w.Data());
    double a = 0, b = 0;
    float c = 0;
    EXPECT_TRUE(r.F64(a) && r.F64(b) && r.F32(c));
    EXPECT_EQ(a, std::numeric_limits<double>::max());
}

TEST(BinaryIO, ReaderBoundsEveryKindOfAccess)
{
    const Bytes data(10, 0x41);
    {
        // Each block makes its own reader, because one refused access would make the accesses
        // after it fail too.
        BinaryReader r(data);
        std::string s;
        EXPECT_FALSE(r.Text(s, 20));
        EXPECT_TRUE(s.empty());
    }
    {
        BinaryReader r(data);
        EXPECT_TRUE(r.Skip(10));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_FALSE(r.Skip(1));
    }
    {
        BinaryReader r(data);
        // Position 10 is just behind the last byte and is a valid place to stand; 11 is outside.
        EXPECT_TRUE(r.Seek(10));
        EXPECT_FALSE(r.Seek(11));
    }
    {
        // A count read from a damaged file is checked against what is left
        // before it sizes anything.
        BinaryWriter w;
        w.I32(1000000);
        w.F64(1.0);
        BinaryReader r(w.Data());
        std::int32_t count = 0;
        ASSERT_TRUE(r.I32(count));
        // Eight bytes are left, room for one double against a count of 1000000. Dividing what is
        // left, rather than multiplying the count, cannot overflow.
        EXPECT_LT(r.Remaining() / 8, static_cast<std::size_t>(count));
    }
    {
        BinaryReader r(std::span<const std::uint8_t>{});
        std::uint8_t b;
        EXPECT_FALSE(r.U8(b));
        EXPECT_EQ(r.Remaining(), 0u);
    }
}

// Gives each test a fresh folder under /tmp and removes it with its contents afterwards, so files
// of one test are never seen by another.
class BinaryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array is needed, because mkdtemp replaces the X characters in place with the
        // name it created.
        char tmpl[] = "/tmp/gx-bin-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(BinaryFiles, SaveLoadAppendAndFailures)
{
    const std::string path = dir_ + "/GX7.ipp";
    // The 0 and the 255 show that the content is not handled as text that ends at a zero byte.
    const Bytes a = {0, 1, 2, 255};
    const Bytes b = {7, 8};
    ASSERT_TRUE(SaveFile(path, a));
    Bytes back;
    ASSERT_TRUE(LoadFile(path, back));
    EXPECT_EQ(back, a);

    ASSERT_TRUE(AppendFile(path, b));
    ASSERT_TRUE(LoadFile(path, back));
    EXPECT_EQ(back, (Bytes{0, 1, 2, 255, 7, 8}));

    // A save replaces the whole file and leaves no temporary behind.
    ASSERT_TRUE(SaveFile(path, b));
    ASSERT_TRUE(LoadFile(path, back));
    EXPECT_EQ(back, b);
    // One entry in the folder means that the saved file is alone there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);

    Bytes untouched = {9};
    EXPECT_FALSE(LoadFile(dir_ + "/missing", untouched));
    EXPECT_EQ(untouched, Bytes{9});
    EXPECT_FALSE(LoadFile(dir_, untouched)); // a folder is no file
    EXPECT_FALSE(SaveFile(dir_ + "/no/such/x", a));
    // Here a regular file stands where a folder is needed, unlike the case above, where the folder
    // does not exist.
    EXPECT_FALSE(SaveFile(path + "/below-a-file", a));
    EXPECT_FALSE(AppendFile(dir_ + "/no/such/x", a));

    std::string text;
    // Mixed line ends and Hangul must come back byte for byte, so neither direction may translate
    // newlines.
    ASSERT_TRUE(SaveTextFile(dir_ + "/t.txt", "line 1\r\n한글\n"));
    ASSERT_TRUE(LoadTextFile(dir_ + "/t.txt", text));
    EXPECT_EQ(text, "line 1\r\n한글\n");
}

TEST_F(BinaryFiles, SaveWritesThroughALink)
{
    const std::string target = dir_ + "/real.cfg";
    const std::string link = dir_ + "/link.cfg";
    ASSERT_TRUE(SaveTextFile(target, "old"));
    // Renaming a finished temporary file over the link's own name would turn the link into a
    // regular file and leave "old" in the target; the checks below rule out both.
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(SaveTextFile(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::string text;
    ASSERT_TRUE(LoadTextFile(target, text));
    EXPECT_EQ(text, "new");
}

} // namespace
