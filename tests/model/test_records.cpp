// File layouts of the model's records: sizes, field offsets, zero padding, round trips, and the
// refusal of short input.
#include "model_fixture.h"

#include "BinaryIO.h"
#include "TextCodec.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace {
// Pins the byte layout of the model's records by writing a record to memory, looking at single
// values at fixed offsets, then reading the whole record back. A writer and reader that share a
// layout mistake would still agree with each other, so the literal offsets are what hold the
// format in place. The byte helpers do no bounds checks, so each buffer's size is asserted before
// they look into it. Later tests feed short, failed or undecodable input and expect the
// destination to keep its old values. The name tests also work on the shared section list, station
// table and message list, so their expected counts depend on the order of the steps.
std::vector<std::uint8_t> Bytes(const std::function<void(BinaryWriter &)> &write)
{
    BinaryWriter w;
    write(w);
    return w.Data();
}

// Copies the eight bytes out with memcpy, since a byte buffer may not be read through a double
// pointer. The value is taken in the host's byte order, and the caller must make sure that off + 8
// lies within the buffer.
double F64At(const std::vector<std::uint8_t> &b, std::size_t off)
{
    double v;
    std::memcpy(&v, b.data() + off, 8);
    return v;
}

std::int32_t I32At(const std::vector<std::uint8_t> &b, std::size_t off)
{
    std::int32_t v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}

// True when the n bytes from off are all zero; n = 0 gives true. The range must lie inside the
// buffer.
bool ZerosAt(const std::vector<std::uint8_t> &b, std::size_t off, std::size_t n)
{
    for (std::size_t i = off; i < off + n; ++i)
        if (b[i] != 0)
            return false;
    return true;
}
} // namespace

TEST(ModelRecords, TSegLayout)
{
    // Two 4-byte integers and twelve doubles make 8 + 96 = 104 bytes without a gap. The
    // whole-record memcmp calls below rely on that, as a padding byte could differ between equal
    // records.
    static_assert(offsetof(TSeg, Kind) == 0 && offsetof(TSeg, AzmMode) == 4 && offsetof(TSeg, SX) == 8 &&
                  offsetof(TSeg, SY) == 16 && offsetof(TSeg, EX) == 24 && offsetof(TSeg, EY) == 32 &&
                  offsetof(TSeg, CX) == 40 && offsetof(TSeg, CY) == 48 && offsetof(TSeg, Radius) == 56 &&
                  offsetof(TSeg, SAzm) == 64 && offsetof(TSeg, EAzm) == 72 && offsetof(TSeg, Angle) == 80 &&
                  offsetof(TSeg, Length) == 88 && offsetof(TSeg, SortKey) == 96);
    TSeg s;
    s.SetArcEx(5.0, 1.0, 2.0, 0.5, 1.5, 1.0);
    s.SortKey = 9.25;
    const auto b = Bytes([&](BinaryWriter &w) { WriteTSeg(w, s); });
    ASSERT_EQ(b.size(), 104u);
    EXPECT_EQ(I32At(b, 0), 0);
    EXPECT_EQ(I32At(b, 4), 0);
    EXPECT_EQ(F64At(b, 40), 1.0);
    EXPECT_EQ(F64At(b, 56), 5.0);
    EXPECT_EQ(F64At(b, 72), 1.5);
    EXPECT_EQ(F64At(b, 80), 1.0);
    EXPECT_EQ(F64At(b, 96), 9.25);
    // Byte image equals the in-memory record, which has no padding.
    EXPECT_EQ(std::memcmp(b.data(), &s, 104), 0);

    BinaryReader r(b);
    TSeg back;
    ASSERT_TRUE(ReadTSeg(r, back));
    EXPECT_EQ(std::memcmp(&back, &s, 104), 0);
    // One byte less than a record: the read must fail as a whole, so the 7.0 set beforehand shows
    // that no field was stored on the way.
    BinaryReader shortInput(std::span(b.data(), 103));
    TSeg untouched;
    untouched.Length = 7.0;
    EXPECT_FALSE(ReadTSeg(shortInput, untouched));
    EXPECT_EQ(untouched.Length, 7.0);
}

TEST(ModelRecords, TTunPntLayoutAndZeroPadding)
{
    // pie is a 4-byte integer at 128 and pie_dist needs 8-byte alignment, so it starts at 136.
    // Bytes 132 to 135 belong to no field and are the padding this test is about.
    static_assert(offsetof(TTunPnt, TargetSta) == 0 && offsetof(TTunPnt, Which) == 8 &&
                  offsetof(TTunPnt, err_no) == 12 && offsetof(TTunPnt, sd) == 16 && offsetof(TTunPnt, e) == 40 &&
                  offsetof(TTunPnt, PR) == 72 && offsetof(TTunPnt, sta) == 80 && offsetof(TTunPnt, coff) == 120 &&
                  offsetof(TTunPnt, pie) == 128 && offsetof(TTunPnt, pie_dist) == 136 &&
                  offsetof(TTunPnt, rdoff) == 160 && offsetof(TTunPnt, bt_elev) == 184);
    // A record built in memory that held other data: its padding bytes are stale.
    alignas(TTunPnt) unsigned char raw[sizeof(TTunPnt)];
    // Fills the storage with a recognisable non-zero byte, so that a writer copying the raw record
    // would carry 0xCD into the output and fail the zero check.
    std::memset(raw, 0xCD, sizeof raw);
    // Written without parentheses on purpose: TTunPnt() could zero the storage before construction
    // and wipe the stale bytes the test needs.
    TTunPnt *p = new (raw) TTunPnt; // default-initialised: padding keeps the stale bytes
    ASSERT_EQ(raw[132], 0xCD); // the fixture does show stale padding
    p->TargetSta = 1.5;
    p->Which = 2;
    p->err_no = 4;
    p->pie = 7;
    p->pie_dist = 3.25;
    p->bt_elev = -10000.0;
    const auto b = Bytes([&](BinaryWriter &w) { WriteTTunPnt(w, *p); });
    ASSERT_EQ(b.size(), 192u);
    EXPECT_TRUE(ZerosAt(b, 132, 4));
    EXPECT_EQ(F64At(b, 0), 1.5);
    EXPECT_EQ(I32At(b, 8), 2);
    EXPECT_EQ(I32At(b, 12), 4);
    EXPECT_EQ(I32At(b, 128), 7);
    EXPECT_EQ(F64At(b, 136), 3.25);
    EXPECT_EQ(F64At(b, 184), -10000.0);

    BinaryReader r(b);
    TTunPnt back;
    ASSERT_TRUE(ReadTTunPnt(r, back));
    EXPECT_EQ(back.pie, 7);
    EXPECT_EQ(back.pie_dist, 3.25);
    EXPECT_TRUE(r.AtEnd());
    // Placement new has no matching delete, so the destructor is called by hand; the storage
    // itself is the local array.
    p->~TTunPnt();
}

TEST(ModelRecords, TTunPntInitAndSetMeasured)
{
    TTunPnt p;
    EXPECT_EQ(p.Which, -1);
    EXPECT_EQ(p.pie, -1);
    EXPECT_EQ(p.TargetSta, 0.0);
    EXPECT_EQ(p.bt_elev, 0.0);
    // These three are set before SetMeasured to show that it replaces only the measured values and
    // leaves the earlier classification and result alone. Init, further down, is what resets them.
    p.Which = 1;
    p.err_no = 3;
    p.rdoff = 0.2;
    p.SetMeasured(10, 20, 30, 40, 50, 60, 1.5, 0.05);
    EXPECT_EQ(p.sd, 10);
    EXPECT_EQ(p.hzrad, 20);
    EXPECT_EQ(p.vrad, 30);
    EXPECT_EQ(p.e, 40);
    EXPECT_EQ(p.n, 50);
    EXPECT_EQ(p.z, 60);
    EXPECT_EQ(p.PH, 1.5);
    EXPECT_EQ(p.PR, 0.05);
    EXPECT_EQ(p.Which, 1);
    EXPECT_EQ(p.err_no, 3);
    EXPECT_EQ(p.rdoff, 0.2);
    p.Init();
    EXPECT_EQ(p.Which, -1);
    EXPECT_EQ(p.sd, 0.0);
}

TEST(ModelRecords, TSel2MeasLayoutDateAndName)
{
    TSel2Meas t;
    t.Init();
    EXPECT_EQ(t.Layer, -1);
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, while the record keeps a two-digit year
    // and months from 1: tm_year 124 and tm_mon 2 become 24 and 3.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    t.SetDateTime(when);
    EXPECT_EQ(std::vector<int>(t.Date, t.Date + 6), (std::vector<int>{24, 3, 7, 14, 5, 9}));

    t.Sta = 1234.5;
    t.SectName = "단면A";
    t.Layer = 1;
    t.MinX = -5.5;
    t.MaxY = 7.0;
    t.AlignN = 200.0;
    t.CentE = 300.0;
    t.CentElev = 55.5;
    const auto b = Bytes([&](BinaryWriter &w) { WriteTSel2Meas(w, t); });
    ASSERT_EQ(b.size(), 232u);
    EXPECT_EQ(F64At(b, 0), 1234.5);
    const std::string cp = Utf8ToCp949("단면A");
    EXPECT_EQ(std::memcmp(b.data() + 8, cp.data(), cp.size()), 0);
    // The name field is 100 bytes from offset 8. The name takes 5 bytes in CP949 (two per syllable
    // and one for the letter), so bytes 13 to 107 must be zero, with Layer following at 108.
    EXPECT_TRUE(ZerosAt(b, 8 + cp.size(), 100 - cp.size()));
    EXPECT_EQ(I32At(b, 108), 1);
    EXPECT_EQ(I32At(b, 112), 24);
    EXPECT_EQ(I32At(b, 132), 9);
    EXPECT_EQ(F64At(b, 136), -5.5);
    EXPECT_EQ(F64At(b, 160), 7.0);
    EXPECT_EQ(F64At(b, 168), 200.0);
    EXPECT_EQ(F64At(b, 192), 300.0);
    EXPECT_EQ(F64At(b, 224), 55.5);

    BinaryReader r(b);
    TSel2Meas back;
    ASSERT_TRUE(ReadTSel2Meas(r, back));
    EXPECT_EQ(back.SectName, "단면A");
    EXPECT_EQ(back.Date[0], 24);
    EXPECT_EQ(back.CentElev, 55.5);
}

TEST(ModelRecords, OldTargetAndTinPoint)
{
    OldSel2Meas o;
    InitOldSel2Meas(o);
    EXPECT_EQ(o.Layer, -1);
    o.Sta = 10.0;
    o.SectName = "A";
    o.Layer = 2;
    o.Date[5] = 59;
    o.AlignN = 1.0;
    o.CentElev = 8.0;
    const auto b = Bytes([&](BinaryWriter &w) { WriteOldSel2Meas(w, o); });
    ASSERT_EQ(b.size(), 208u);
    // The old record agrees with the present one up to the date, which ends at byte 136. AlignN
    // follows there at once, where the present record has MinX and keeps AlignN at 168.
    EXPECT_EQ(I32At(b, 108), 2);
    EXPECT_EQ(I32At(b, 132), 59);
    EXPECT_EQ(F64At(b, 136), 1.0);
    EXPECT_EQ(F64At(b, 192), 8.0);
    EXPECT_TRUE(ZerosAt(b, 200, 8)); // the unset tail
    BinaryReader r(b);
    OldSel2Meas back;
    ASSERT_TRUE(ReadOldSel2Meas(r, back));
    EXPECT_EQ(back.CentElev, 8.0);
    // Reaching the end shows that the reader also consumes the 8 tail bytes; otherwise a following
    // record would be read 8 bytes too early.
    EXPECT_TRUE(r.AtEnd());

    TTunPnt p;
    // The angles go in as degrees, although the fields are called hzrad and vrad; MakeTinPntRec
    // converts them, so 90 and 180 come out as pi/2 and pi.
    p.SetMeasured(12.0, 90.0, 180.0, 1, 2, 3, 0, 0);
    p.diff_sta = 4;
    p.rdoff = 5;
    p.sect_x = 6;
    p.sect_y = 7;
    TinPntRec t = MakeTinPntRec(p);
    EXPECT_NEAR(t.hz, kPi / 2, 1e-15);
    EXPECT_NEAR(t.v, kPi, 1e-15);
    const auto tb = Bytes([&](BinaryWriter &w) { WriteTinPntRec(w, t); });
    // Ten doubles: the three polar values, then e at 24, and so on to sect_y at 72.
    ASSERT_EQ(tb.size(), 80u);
    EXPECT_EQ(F64At(tb, 0), 12.0);
    EXPECT_EQ(F64At(tb, 24), 1.0);
    EXPECT_EQ(F64At(tb, 72), 7.0);
    ClearTinPntRec(t);
    EXPECT_EQ(t.sd, 0.0);
    EXPECT_EQ(t.sect_y, 0.0);
}

TEST(ModelRecords, StationTableRows)
{
    TSelSeg row{10.0, 20.0, "터널A", "a.dxf"};
    const auto b = Bytes([&](BinaryWriter &w) { WriteTSelSeg(w, row); });
    // Two doubles and two 256-byte name fields: 16 + 256 + 256 = 528, which puts the second name
    // at 272.
    ASSERT_EQ(b.size(), 528u);
    EXPECT_EQ(F64At(b, 8), 20.0);
    const std::string cp = Utf8ToCp949("터널A");
    EXPECT_EQ(std::memcmp(b.data() + 16, cp.data(), cp.size()), 0);
    EXPECT_TRUE(ZerosAt(b, 16 + cp.size(), 256 - cp.size()));
    // Compares six bytes for a five-letter name, so the terminating zero is checked too.
    EXPECT_EQ(std::memcmp(b.data() + 272, "a.dxf", 6), 0);
    BinaryReader r(b);
    TSelSeg back;
    ASSERT_TRUE(ReadTSelSeg(r, back));
    EXPECT_EQ(back.SectName, "터널A");
    EXPECT_EQ(back.DxfName, "a.dxf");

    const auto ob = Bytes([&](BinaryWriter &w) { WriteTOffSeg(w, TOffSeg{1, 2, 3, 4}); });
    ASSERT_EQ(ob.size(), 32u);
    EXPECT_EQ(F64At(ob, 24), 4.0);
    const auto cb = Bytes([&](BinaryWriter &w) { WriteTCantSeg(w, TCantSeg{1, 2, 3, 4, 5}); });
    ASSERT_EQ(cb.size(), 40u);
    EXPECT_EQ(F64At(cb, 8), 2.0);  // left width
    EXPECT_EQ(F64At(cb, 16), 3.0); // right width
    EXPECT_EQ(F64At(cb, 32), 5.0); // right slope
    BinaryReader cr(std::span(cb.data(), 39));
    TCantSeg c;
    EXPECT_FALSE(ReadTCantSeg(cr, c));
}

// offset_cant_reader_overwrites_after_failure: a reader that has already failed leaves the row as
// it was, as the other record readers do.
TEST(ModelRecords, RowReadersLeaveTheRowWhenTheReaderHasFailed)
{
    const auto ob = Bytes([&](BinaryWriter &w) { WriteTOffSeg(w, TOffSeg{1, 2, 3, 4}); });
    BinaryReader r(ob);
    // The buffer holds a complete row, so the read below can fail only because of the reader's
    // earlier failure, not for lack of bytes.
    ASSERT_FALSE(r.Skip(ob.size() + 1)); // fails, and stays failed
    TOffSeg o{7, 7, 7, 7};
    EXPECT_FALSE(ReadTOffSeg(r, o));
    EXPECT_EQ(o.Sta, 7.0);
    EXPECT_EQ(o.VOffPct, 7.0);

    const auto cb = Bytes([&](BinaryWriter &w) { WriteTCantSeg(w, TCantSeg{1, 2, 3, 4, 5}); });
    BinaryReader cr(cb);
    ASSERT_FALSE(cr.Skip(cb.size() + 1));
    TCantSeg c{7, 7, 7, 7, 7};
    EXPECT_FALSE(ReadTCantSeg(cr, c));
    EXPECT_EQ(c.Sta, 7.0);
    EXPECT_EQ(c.RightSlope, 7.0);
}

// section_name_without_cp949_form: "A–1" (en dash) used to be kept as typed in the section list but
// written as "A?1", so the measuring target could not find its section and two names met in one.
// Such a name is refused where it is registered or read, and the message names the character.
TEST_F(ModelTest, NamesTheFilesCannotHoldAreRefused)
{
    const std::string dash = "A\xE2\x80\x93" "1";
    const std::string said = "\"" + dash + "\"\n파일에 쓸 수 없는 문자가 있습니다: \"\xE2\x80\x93\" (U+2013)";
    // Registers the name that the dash form would turn into in CP949. The refusal that follows
    // must neither match this entry nor add a second one, hence SectCount stays 1.
    EXPECT_EQ(FindSectIndex("A?1", true), 0);
    EXPECT_EQ(FindSectIndex(dash, true), -1);
    EXPECT_EQ(SectCount, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, said);
    EXPECT_EQ(FindSectIndex(dash, false), -1); // a lookup says nothing
    EXPECT_EQ(messages.size(), 1u);

    // Both name columns are checked, the section name here and the drawing name in the next call.
    // Each refusal adds one message, and the accepted row adds none, which brings the total from 1
    // to 3.
    EXPECT_FALSE(SelTable.Add(0, 10, dash, ""));
    EXPECT_FALSE(SelTable.Add(0, 10, "A", "\xE2\x80\x93.dxf"));
    EXPECT_TRUE(SelTable.Add(0, 10, "A?1", "a.dxf"));
    EXPECT_EQ(SelTable.Count, 1);
    EXPECT_EQ(messages.size(), 3u);

    // Read from a file: a name field holding a byte pair that names no character.
    TSelSeg row{1, 2, "x", "y"};
    // Starts from a valid row and spoils only the name: it begins at byte 16, after the two
    // stations, so bytes 16 and 17 replace "AB" with the bad pair.
    std::vector<std::uint8_t> b = Bytes([&](BinaryWriter &w) { WriteTSelSeg(w, TSelSeg{5, 6, "AB", ""}); });
    b[17] = 0xE8;
    b[16] = 0xA2;
    BinaryReader r(b);
    EXPECT_FALSE(ReadTSelSeg(r, row));
    EXPECT_EQ(row.SectName, "x");
    // The stations 5 and 6 in the bytes are readable and come before the name, yet the row must
    // keep its 1: a bad name rejects the whole row.
    EXPECT_EQ(row.StaFrom, 1.0);
    ASSERT_EQ(messages.size(), 4u);
    // Undecodable bytes have no character of their own to report, so the message names the
    // replacement character U+FFFD.
    EXPECT_NE(messages[3].first.find("(U+FFFD)"), std::string::npos);

    TSel2Meas t;
    t.Init();
    t.SectName = "AB";
    std::vector<std::uint8_t> tb = Bytes([&](BinaryWriter &w) { WriteTSel2Meas(w, t); });
    tb[8] = 0x80; // first byte of the name
    BinaryReader tr(tb);
    TSel2Meas back;
    back.Init();
    back.SectName = "kept";
    EXPECT_FALSE(ReadTSel2Meas(tr, back));
    EXPECT_EQ(back.SectName, "kept");
    OldSel2Meas o;
    std::vector<std::uint8_t> obytes = Bytes([&](BinaryWriter &w) { WriteOldSel2Meas(w, o); });
    obytes[8] = 0xFF;
    BinaryReader orr(obytes);
    EXPECT_FALSE(ReadOldSel2Meas(orr, o));
    // One message for each of the two refused target records, on top of the four before.
    EXPECT_EQ(messages.size(), 6u);
}

TEST(ModelRecords, LongNamesAreCutAsTheFileCutsThem)
{
    // 60 Hangul syllables: 120 CP949 bytes, more than the target's 99.
    std::string name;
    for (int i = 0; i < 60; ++i)
        name += "가";
    // The 100-byte field leaves 99 for text. At two bytes a syllable, 49 fit in 98 bytes and the
    // 50th would need byte 100, so it is dropped whole instead of being split.
    const std::string cut = FitFixedField(name, 100);
    EXPECT_EQ(Utf8ToCp949(cut).size(), 98u); // cut before a character that would not fit whole
    SelTable.Add(0, 10, std::string(300, 'x'), "");
    // The station table's name fields are 256 bytes, so 255 single-byte letters remain beside the
    // terminator. Add shortens the name in memory, so the table holds what a file would give back.
    EXPECT_EQ(SelTable.Rows[0]->SectName.size(), 255u);
    // The table is shared and this test runs without the fixture, so it removes its own row; a
    // later test that looks at Rows[0] or Count would otherwise meet it.
    SelTable.Clear();
}
