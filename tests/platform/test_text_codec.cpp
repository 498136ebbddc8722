#include "TextCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

struct CodecCase {
    const char *name;
    std::string utf8;
    std::string cp949;
};

// Both directions against byte sequences taken from the code page table.
TEST(TextCodec, ConvertsWholeTextsBothWays)
{
    const std::vector<CodecCase> cases = {
        {"ascii", "Tunnel V7.5 section", "Tunnel V7.5 section"},
        {"empty", "", ""},
        {"basic hangul", "단면", Bytes({0xB4, 0xDC, 0xB8, 0xE9})},
        // 똠 and 갂 lie only in the extended (UHC) range of the code page.
        {"extended hangul", "똠", Bytes({0x8C, 0x63})},
        {"extended lowest", "갂", Bytes({0x81, 0x41})},
        {"mixed", "A똠1-변화구간", Bytes({'A', 0x8C, 0x63, '1', '-', 0xBA, 0xAF, 0xC8, 0xAD, 0xB1, 0xB8, 0xB0, 0xA3})},
        {"symbols", "€·", Bytes({0xA2, 0xE6, 0xA1, 0xA4})},
        {"backslash path", "C:\\터널\\a.tpf", Bytes({'C', ':', '\\', 0xC5, 0xCD, 0xB3, 0xCE, '\\', 'a', '.', 't', 'p', 'f'})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp949(c.utf8), c.cp949);
        EXPECT_EQ(Cp949ToUtf8(c.cp949), c.utf8);
    }
}

TEST(TextCodec, CharacterWithoutCp949FormBecomesQuestionMark)
{
    // Thai and an emoji have no form in the code page; one "?" per character.
    EXPECT_EQ(Utf8ToCp949("a\xE0\xB8\x81" "b"), "a?b");
    EXPECT_EQ(Utf8ToCp949("\xF0\x9F\x98\x80똠"), Bytes({'?', 0x8C, 0x63}));
}

TEST(TextCodec, InvalidUtf8BytesBecomeQuestionMarks)
{
    const std::vector<CodecCase> cases = {
        {"stray continuation", "a\x80z", "a?z"},
        {"bad lead", "\xFFok", "?ok"},
        {"truncated at end", "x\xEB\x98", "x??"},
        {"truncated before ascii", "\xEB\x98" "A", "??A"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp949(c.utf8), c.cp949);
    }
}

TEST(TextCodec, InvalidCp949BytesBecomeReplacementCharacter)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<CodecCase> cases = {
        {"0x80", "a" + fffd + "b", Bytes({'a', 0x80, 'b'})},
        {"0xFF", fffd, Bytes({0xFF})},
        // A lead byte with a blank after it: the blank is kept.
        {"lead then blank", fffd + " x", Bytes({0x81, ' ', 'x'})},
        {"lead at end", "똠" + fffd, Bytes({0x8C, 0x63, 0xB0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cp949ToUtf8(c.cp949), c.utf8);
    }
}

// cp949_a2e8_refused_after_both_bytes: the C library consumes A2 E8 before it
// refuses the pair. The decoder must still look at every byte once and none
// beyond the text: the text is a view into a longer buffer here, so a decoder
// that steps past its end picks up the "XYZ" behind it (or runs on and crashes).
TEST(TextCodec, RefusedPairA2E8KeepsEveryFollowingByteAndStopsAtTheEnd)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string buffer = Bytes({0xA2, 0xE8, 'X', 'Y', 'Z'});
    EXPECT_EQ(Cp949ToUtf8(std::string_view(buffer).substr(0, 2)), fffd);
    const std::vector<CodecCase> cases = {
        {"pair then ascii", fffd + "b", Bytes({0xA2, 0xE8, 'b'})},
        {"inside a text", "a" + fffd + "bc", Bytes({'a', 0xA2, 0xE8, 'b', 'c'})},
        {"pair then hangul", fffd + "단", Bytes({0xA2, 0xE8, 0xB4, 0xDC})},
        {"after a good pair", "€" + fffd, Bytes({0xA2, 0xE6, 0xA2, 0xE8})},
        // An unassigned pair whose trail byte is an ASCII letter: the letter stays.
        {"unassigned pair with ascii trail", fffd + "Ax", Bytes({0xC9, 'A', 'x'})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cp949ToUtf8(c.cp949), c.utf8);
    }
}

// section_name_without_cp949_form: an en dash has no CP949 form; the check
// names it so the place where it was typed or read can refuse it.
TEST(TextCodec, FirstCharacterWithoutCp949FormIsNamed)
{
    const struct {
        const char *name;
        std::string text;
        std::string first;
    } cases[] = {
        {"plain", "A-1 단면 똠", ""},
        {"empty", "", ""},
        {"en dash", "A\xE2\x80\x93" "1", "\xE2\x80\x93"},
        {"first of two", "\xE0\xB8\x81\xE2\x80\x93", "\xE0\xB8\x81"},
        {"replacement char from a damaged byte", "a\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"malformed byte", "a\x80", "\x80"},
        {"emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstCharWithoutCp949(c.text), c.first);
        EXPECT_EQ(Cp949Refusal(c.text).empty(), c.first.empty());
    }
    EXPECT_EQ(Cp949Refusal("A\xE2\x80\x93" "1"), "파일에 쓸 수 없는 문자가 있습니다: \"\xE2\x80\x93\" (U+2013)");
    EXPECT_EQ(Cp949Refusal("\xF0\x9F\x98\x80"), "파일에 쓸 수 없는 문자가 있습니다: \"\xF0\x9F\x98\x80\" (U+1F600)");
    EXPECT_EQ(Cp949Refusal("a\x80"), "파일에 쓸 수 없는 바이트가 있습니다: 0x80");
}

TEST(TextCodec, FixedFieldCutsAtCharacterBoundaryAndTerminates)
{
    struct FieldCase {
        const char *name;
        std::string utf8;
        std::size_t size;
        std::string expected;
    };
    const std::vector<FieldCase> cases = {
        {"short text zero padded", "V1.0", 8, Bytes({'V', '1', '.', '0', 0, 0, 0, 0})},
        {"exactly size-1", "abc", 4, Bytes({'a', 'b', 'c', 0})},
        {"ascii cut", "abcdef", 4, Bytes({'a', 'b', 'c', 0})},
        // "A똠똠" is 5 bytes; 4 text bytes would split the second 똠.
        {"cut inside double byte", "A똠똠", 5, Bytes({'A', 0x8C, 0x63, 0, 0})},
        {"double byte fits exactly", "A똠똠", 6, Bytes({'A', 0x8C, 0x63, 0x8C, 0x63, 0})},
        {"first character too wide", "똠", 2, Bytes({0, 0})},
        {"size one", "abc", 1, Bytes({0})},
        {"unmappable", "\xE0\xB8\x81x", 4, Bytes({'?', 'x', 0, 0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeFixedField(c.utf8, c.size), c.expected);
    }
    // 19 Hangul syllables in a 20-byte field keep 9 whole ones.
    std::string nineteen;
    for (int i = 0; i < 19; ++i)
        nineteen += "단";
    std::string f = MakeFixedField(nineteen, 20);
    ASSERT_EQ(f.size(), 20u);
    EXPECT_EQ(f[18], '\0');
    EXPECT_EQ(f[19], '\0');
    EXPECT_EQ(ReadFixedField(f.data(), f.size()), nineteen.substr(0, 9 * 3));
}

TEST(TextCodec, ReadFixedFieldStopsAtNulOrFieldEnd)
{
    const std::string withNul = Bytes({0x8C, 0x63, 'x', 0, 'y', 'z'});
    EXPECT_EQ(ReadFixedField(withNul.data(), withNul.size()), "똠x");
    // No NUL inside the field: the read stops at its end, not at the bytes
    // after it.
    const std::string noNul = Bytes({'a', 'b', 'c', 'd', 'e', 0});
    EXPECT_EQ(ReadFixedField(noNul.data(), 3), "abc");
    // A field cut by another writer inside a double-byte character.
    const std::string halfChar = Bytes({'A', 0x8C});
    EXPECT_EQ(ReadFixedField(halfChar.data(), halfChar.size()), "A\xEF\xBF\xBD");
    EXPECT_EQ(ReadFixedField(withNul.data(), 0), "");
}

TEST(TextCodec, FixedFieldRoundTrip)
{
    for (std::string s : {"", "변화구간", "T_V1.4", "굴착 똠 lining"}) {
        std::string f = MakeFixedField(s, 256);
        EXPECT_EQ(ReadFixedField(f.data(), f.size()), s);
    }
}

TEST(TextCodec, SectionNamesSortByCp949Bytes)
{
    // In UTF-8 똠 (EB 98 A0) sorts after 가 (EA B0 80); in CP949 똠 (8C 63)
    // comes first, and so must it here.
    EXPECT_LT(CompareSectNames("똠", "가"), 0);
    EXPECT_GT(CompareBytes("똠", "가"), 0);
    EXPECT_LT(CompareSectNames("A", "a"), 0);       // case-sensitive, no locale
    EXPECT_LT(CompareSectNames("AB", "ABC"), 0);    // shorter prefix first
    EXPECT_EQ(CompareSectNames("단면1", "단면1"), 0);
    EXPECT_LT(CompareSectNames("Z", "가"), 0);      // ASCII below every double-byte
    EXPECT_LT(CompareSectNames("", "A"), 0);

    std::vector<std::string> names = {"가", "B", "똠", "a", "변화구간", "A1", "A"};
    std::sort(names.begin(), names.end(), SectNameLess);
    const std::vector<std::string> expected = {"A", "A1", "B", "a", "똠", "가", "변화구간"};
    EXPECT_EQ(names, expected);
}

TEST(TextCodec, BlankThresholdTests)
{
    struct BlankCase {
        std::string text;
        bool belowOne, aboveOne, belowTwo, aboveTwo;
    };
    const std::vector<BlankCase> cases = {
        {"", true, false, true, false},
        {"\t", true, false, true, false},
        {"\x1F" "abc", true, false, true, false},
        {" ", false, false, true, false},
        {"  ", false, true, false, false},
        {"   ", false, true, false, true},
        {" \t", false, true, true, false},
        {" a", false, true, false, true},
        {"0", false, true, false, true},
        {"가", false, true, false, true},  // high bytes count as unsigned
        {"\xFF", false, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(SortsBelowOneBlank(c.text), c.belowOne);
        EXPECT_EQ(SortsAboveOneBlank(c.text), c.aboveOne);
        EXPECT_EQ(SortsBelowTwoBlanks(c.text), c.belowTwo);
        EXPECT_EQ(SortsAboveTwoBlanks(c.text), c.aboveTwo);
    }
}

} // namespace

namespace {

TEST(TextCodec, AsciiCaseAndTrim)
{
    EXPECT_TRUE(SameText("ClothoidCS", "clothoidcs"));
    EXPECT_TRUE(SameText("V1.0", "v1.0"));
    EXPECT_FALSE(SameText("Line", "LineCS"));
    EXPECT_TRUE(SameText("단면a", "단면A"));
    EXPECT_FALSE(SameText("단면", "단멵")); // Korean bytes compare exactly
    EXPECT_EQ(UpperCase("abc.tin 한글"), "ABC.TIN 한글");
    EXPECT_EQ(LowerCase("END 똠"), "end 똠");
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(" 가 "), "가");
}

} // namespace
