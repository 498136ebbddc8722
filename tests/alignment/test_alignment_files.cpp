// The alignment files as the project export and import drive them: through
// the IP grid, VGrid and the offset table of a shown main window.
#include "AlignmentInput.h"
#include "alignment_page_support.h"

#include "FilePaths.h"
#include "TextCodec.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

class AlignmentFiles : public AlignmentPage {
protected:
    std::string Path(const std::string& name) const { return JoinPath(ProgramFolder(), name); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(AlignmentFiles, IPT2WrittenFromTheGridAndReadBack)
{
    TypeIPs({{"BP", "1000", "2000"}, {"교점1", "1100", "2100", "300", "150", "120"}, {"EP", "1300", "2300"}});
    ASSERT_TRUE(f.edIPSSta->UserType("1000.5"));
    const std::string file = Path("a.ipt");
    ASSERT_EQ(WriteIPT2(f, file), 1);
    EXPECT_EQ(Read(file), "IPT2\r\nClothoid\r\n1000.5\r\n3\r\nBP,1000,2000,N,N,N,N\r\n" + Utf8ToCp949("교점1") +
                              ",1100,2100,300.0000,N,150,120\r\nEP,1300,2300,N,N,N,N\r\n");

    ASSERT_TRUE(f.AdvGlowButton2->UserClick());  // reset: grid empty, start "0"
    ASSERT_EQ(ReadIPT2(f, file), 1);
    EXPECT_EQ(f.edIPSSta->Text(), "1000.5");
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "교점1");
    EXPECT_EQ(f.HIPGrid->Cell(3, 2), "300.0000");
    EXPECT_EQ(f.HIPGrid->Cell(0, 3), "EP");

    // A name with "," cannot be typed: it would shift the fields of every IP file.
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f.HIPGrid->UserEditCell(0, 2, "IP,2"));
    ASSERT_FALSE(dialogs.Calls().empty());
    EXPECT_EQ(dialogs.Calls().back().text, "IP 이름에는 ',' 를 쓸 수 없습니다.");
    f.HIPGrid->UserCancelEdit();
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "교점1");

    // An unopenable file is said so; an empty path is not.
    EXPECT_EQ(ReadIPT2(f, " "), 0);
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(ReadIPT2(f, Path("none.ipt")), 0);
    EXPECT_EQ(dialogs.Calls().back().text, "파일 열기 에러!!");
    EXPECT_EQ(dialogs.Calls().back().caption, "주의");
    EXPECT_EQ(WriteIPT2(f, Path("no/such/folder/a.ipt")), 0);
}

TEST_F(AlignmentFiles, ReportsTheOffsetFileAndTheVIPList)
{
    ResetAlignmentGlobals();
    IPList.resize(2);
    IPList[0].N = 1, IPList[0].E = 2, IPList[0].Sta = 100;
    IPList[1].N = 3, IPList[1].E = 4, IPList[1].Sta = 200;
    const std::string report = Path("c.ipt");
    ASSERT_EQ(WriteClothoidIPReport(f, report, IPList), 1);
    ASSERT_EQ(ReadClothoidIPReport(f, report), 1);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "BP");
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "EP");
    EXPECT_EQ(f.edIPSSta->Text(), "100");
    EXPECT_EQ(WriteSubwayIPReport(f, Path("no/such/s.ipt"), IPSubList), 0);
    EXPECT_EQ(ReadSubwayIPReport(f, Path("none.ipt")), 0);  // no message for reports

    // Offsets: appended to the table, which keeps its rows when a file fails.
    OffTable.Clear();
    const std::string off = Path("a.off");
    EXPECT_EQ(WriteOffFile(f, off), 1);
    EXPECT_FALSE(FileExists(off));  // an empty table writes nothing
    Write(off, "Tunnel OFFSET File\r\n999.999\r\n1000,0.5,2\r\nEND\r\n");
    ASSERT_EQ(ReadOffFile(f, off), 1);
    ASSERT_EQ(OffTable.Count, 1);
    Write(off, "Tunnel OFFSET File\r\n999.999\r\n1000,0.5,2\r\n1100,1\r\nEND\r\n");
    EXPECT_EQ(ReadOffFile(f, off), 0);
    EXPECT_EQ(OffTable.Count, 1);
    ASSERT_EQ(WriteOffFile(f, Path("b.off")), 1);
    EXPECT_EQ(Read(Path("b.off")), "Tunnel OFFSET File\r\n1000.0000\r\nEND\r\n");

    const std::string vpt = Path("a.vpt");
    Write(vpt, "V1  (100,50)\r\nV2  (200,52)  Curve L = 40\r\nV3  (300,51)\r\n");
    ASSERT_EQ(ReadVIPList(f, vpt), 1);
    EXPECT_EQ(f.VGrid->Cell(0, 0), "VIP 명");
    EXPECT_EQ(f.VGrid->Cell(3, 2), "40");
    EXPECT_EQ(f.VGrid->RowCount(), 5);
    EXPECT_EQ(ReadVIPList(f, Path("none.vpt")), 0);
    EXPECT_EQ(f.VGrid->Cell(1, 3), "300");
}

}  // namespace
