// Print settings through the print page and the print information dialog: the PRINT keys shown
// when the page comes into view, "닫 기" and "적 용", the refusal of a value that is no number, the
// colour panels; loading a sheet template that is missing or is a DWG.
#include "Fm1.h"
#include "FmPrtData.h"
#include "IniProfile.h"
#include "SheetLoad.h"
#include "ShellTestSupport.h"
#include "fmFrameBox.h"
#include "report_fixture.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

class PrintSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = FreshSettingsFile();
        ResetSheetNotices();
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left";
        ResetProgramState();
        ResetSheetNotices();
        RestoreSheetTemplates();
    }
    void Start(const std::string &projectName)
    {
        ChooseMode(dialogs, wmTunnel);
        f.FormShow();
        f.ProjectFile = JoinPath(ProgramFolder(), projectName + ".tpf");
        f.ProjectName = projectName;
        f.show();
        QApplication::processEvents();
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pPrint->PageIndex()));
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
    }
    // "도면 조정" answered by `act` on the dialog.
    void Adjust(const std::function<void(TFPrtData &)> &act)
    {
        dialogs.AnswerModal(mrNone, [act](TForm &form) { act(dynamic_cast<TFPrtData &>(form)); });
        ASSERT_TRUE(f.btnPrtColor->UserClick());
    }
    std::vector<std::string> Titles() const
    {
        return {f.edT1->Text(), f.edT2->Text(), f.edT3->Text(), f.edT4->Text(), f.edT5->Text()};
    }

    std::string settings;
    TF1 f;
    ScriptedDialogs dialogs;
};

// The PRINT section of the settings file as its lines.
std::vector<std::string> PrintSection(const std::string &path)
{
    std::vector<std::string> out;
    std::string text = ReadBytes(path);
    const std::size_t at = text.find("[PRINT]");
    if (at == std::string::npos)
        return out;
    std::size_t pos = text.find('\n', at) + 1;
    while (pos < text.size() && text[pos] != '[') {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            out.push_back(line);
        pos = end + 1;
    }
    return out;
}

} // namespace

TEST_F(PrintSettings, DefaultsWithoutASettingsFile)
{
    Start("");
    EXPECT_EQ(Titles(), std::vector<std::string>(5, "__"));
    // Colours the file does not hold keep the swatches' own: over-break blue, under-break red,
    // as every view draws them (a file's "0" default would blacken them).
    const std::vector<TColor> colours = {clRed, clBlue, clRed, clBlack, clBlue, clRed, clBlack};
    const std::vector<TPanel *> panels = f.PrintColourPanels();
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->Color(), colours[i]) << panels[i]->Name();
    for (TCheckBox *b : f.PrintViewBoxes())
        EXPECT_FALSE(b->Checked()) << b->Name();
    EXPECT_EQ(f.edScale->Text(), "0");
    EXPECT_EQ(f.edCX->Text(), "0");
    EXPECT_EQ(f.edPTSizeRate->Text(), "100");
    EXPECT_EQ(f.lblScl->Caption(), "단면 스케일 1 : []");
}

// 프로젝트 shows the title stored for the open project (PRINT T2FILE names the project file it was
// stored in), else the open project's name: the settings are the program's, and a title stored
// in another project, or by a version that kept no T2FILE, is not this one's.
TEST_F(PrintSettings, TheProjectNameStandsInForAnUnsetProjectTitle)
{
    const std::string open = "/site/터널공사.tpf";
    struct Case {
        const char *stored;    // T2 in the file, nullptr for none
        const char *storedFor; // T2FILE in the file, nullptr for none
        const char *project;
        const char *shown;
    } cases[] = {
        {nullptr, nullptr, "터널공사", "터널공사"},
        {"__", open.c_str(), "터널공사", "터널공사"},
        {"2공구", open.c_str(), "터널공사", "2공구"},
        {"2공구", "/site/다른현장.tpf", "터널공사", "터널공사"},
        {"2공구", nullptr, "터널공사", "터널공사"},
        {"__", nullptr, "", "__"},
    };
    // Settings written before the titles were kept per project read as they did.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " / " + (c.storedFor ? c.storedFor : "none"));
        FreshSettingsFile();
        if (c.stored)
            WritePrivateProfileString("PRINT", "T2", c.stored, settings);
        if (c.storedFor)
            WritePrivateProfileString("PRINT", "T2FILE", c.storedFor, settings);
        f.ProjectName = c.project;
        f.ProjectFile = *c.project ? open : "";
        f.pPrtShow();
        EXPECT_EQ(f.edT2->Text(), c.shown);
    }
}

// Fault: the title 프로젝트 was kept for one project only: typed for one project, it was lost once
// a sheet was made in another. Each project keeps its own, under a key of its project file (one
// holding "=" and "[" too, and one differing only in case being another project).
TEST_F(PrintSettings, EachProjectKeepsItsOwnTitle)
{
    Start("A");
    const std::string a = f.ProjectFile, b = JoinPath(ProgramFolder(), "B=[1].tpf");
    const auto open = [this](const std::string &file, const std::string &name) {
        f.ProjectFile = file;
        f.ProjectName = name;
        f.pPrtShow();
        return f.edT2->Text();
    };
    const auto makeSheet = [this] { Adjust([](TFPrtData &d) { EXPECT_TRUE(d.btnPrtOk->UserClick()); }); };
    ASSERT_TRUE(f.edT2->UserType("A 현장 2공구"));
    makeSheet();
    EXPECT_EQ(open(b, "B"), "B");
    ASSERT_TRUE(f.edT2->UserType("B 터널 = [본선]"));
    makeSheet();
    EXPECT_EQ(open(a, "A"), "A 현장 2공구");
    EXPECT_EQ(open(b, "B"), "B 터널 = [본선]");
    EXPECT_EQ(open(JoinPath(ProgramFolder(), "a.tpf"), "a"), "a");
    // A title typed and a sheet made again replaces that project's alone.
    open(a, "A");
    ASSERT_TRUE(f.edT2->UserType("A 3공구"));
    makeSheet();
    EXPECT_EQ(open(b, "B"), "B 터널 = [본선]");
    EXPECT_EQ(open(a, "A"), "A 3공구");

    // The titles in their own section, one key a project; T2 and T2FILE still the last written.
    const std::string text = ReadBytes(settings);
    const std::size_t at = text.find("[PRINTTITLE]");
    ASSERT_NE(at, std::string::npos);
    std::istringstream lines(text.substr(at));
    std::string line;
    std::vector<std::string> values;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty() && line[0] != '[') {
        SCOPED_TRACE(line);
        ASSERT_GT(line.size(), 20u);
        EXPECT_EQ(line.substr(0, 3), "T2_");
        EXPECT_EQ(line.find_first_not_of("0123456789abcdef", 3), 19u);
        EXPECT_EQ(line[19], '=');
        values.push_back(line.substr(20));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"A 3공구", "B 터널 = [본선]"}));
    const std::vector<std::string> print = PrintSection(settings);
    EXPECT_NE(std::find(print.begin(), print.end(), "T2=A 3공구"), print.end());
    EXPECT_NE(std::find(print.begin(), print.end(), "T2FILE=" + a), print.end());
}

TEST_F(PrintSettings, CloseWritesNothingApplyWritesTheNineteenKeysInOrder)
{
    Start("p");
    // "닫 기" after changes, and "X": nothing written, the page as it was.
    for (const char *button : {"btnPrtCancel", "btnPrtClose"}) {
        Adjust([button](TFPrtData &d) {
            EXPECT_TRUE(d.edScale->UserType("250"));
            EXPECT_TRUE(d.cbEp->UserClick());
            EXPECT_TRUE(d.findChild<TButton *>(button)->UserClick());
        });
        EXPECT_FALSE(std::filesystem::exists(settings)) << button;
        EXPECT_EQ(f.edScale->Text(), "0");
        EXPECT_FALSE(f.cbEp->Checked());
    }
    // The dialog opens with the page's values and only its drawing-adjustment panel.
    Adjust([](TFPrtData &d) {
        EXPECT_FALSE(d.AdvPanel1->Visible());
        EXPECT_TRUE(d.AdvPanel2->Visible());
        EXPECT_EQ(d.Caption(), "인쇄 정보");
        EXPECT_EQ(d.btnSTADIFF->Color(), clRed);
        EXPECT_EQ(d.edPTSizeRate->Text(), "100");
        EXPECT_TRUE(d.btnPrtOk->UserClick());
    });
    EXPECT_EQ(PrintSection(settings),
              (std::vector<std::string>{"STADIFFCOLOR=255", "YGCOLOR=16711680", "MGCOLOR=255", "TECOLOR=0",
                                        "TSCOLOR=16711680", "TLCOLOR=255", "CLCOLOR=0", "STADIFFVIEW=0",
                                        "DXFVIEW=0", "E_VIEW=0", "S_VIEW=0", "L_VIEW=0", "BT_VIEW=0", "AD_VIEW=0",
                                        "PRTSCALE=0", "PRTCX=0", "PRTCY=0", "PRTPTSIZERATE=100",
                                        "PG_DATA_CNT=28",
                                        // then the titles, written by the sheet the adjustment rebuilds,
                                        // with the project the title 프로젝트 was given in
                                        "T1=__", "T2=p", "T3=__", "T4=__", "T5=__",
                                        "T2FILE=" + JoinPath(ProgramFolder(), "p.tpf")}));

    // Changed values reach the page and the file as typed; a colour chosen in the colour dialog.
    Adjust([this](TFPrtData &d) {
        EXPECT_TRUE(d.edScale->UserType("200"));
        EXPECT_TRUE(d.edCX->UserType("150.5"));
        EXPECT_TRUE(d.edPTSizeRate->UserType("80"));
        EXPECT_TRUE(d.cbStaDiff->UserClick());
        dialogs.AnswerColor(RGBColor(0, 128, 0));
        EXPECT_TRUE(d.btnCL->UserClick());
        EXPECT_TRUE(d.btnPrtOk->UserClick());
    });
    EXPECT_EQ(f.edScale->Text(), "200");
    EXPECT_EQ(f.btnCL->Color(), RGBColor(0, 128, 0));
    EXPECT_TRUE(f.cbStaDiff->Checked());
    const std::vector<std::string> section = PrintSection(settings);
    ASSERT_EQ(section.size(), 25u);
    EXPECT_EQ(section[6], "CLCOLOR=" + std::to_string(RGBColor(0, 128, 0)));
    EXPECT_EQ(section[7], "STADIFFVIEW=1");
    EXPECT_EQ(section[14], "PRTSCALE=200");
    EXPECT_EQ(section[15], "PRTCX=150.5");
    EXPECT_EQ(section[17], "PRTPTSIZERATE=80");
    // The next show of the page reads them back (the label size is not kept in the file's reading).
    f.pPrtShow();
    EXPECT_EQ(f.edScale->Text(), "200");
    EXPECT_EQ(f.btnCL->Color(), RGBColor(0, 128, 0));
}

// The scale and the sheet centre are shown as stored; one that is not finite showed as stored too,
// and "도면 조정" then refused it by name: it shows the key's default, as the sheet reads it.
TEST_F(PrintSettings, AScaleOrCentreThatIsNotFiniteShowsTheDefault)
{
    for (const char *stored : {"1.#INF", "1e400", "-inf", "nan", "250.5"}) {
        SCOPED_TRACE(stored);
        for (const char *key : {"PRTSCALE", "PRTCX", "PRTCY"})
            WritePrivateProfileString("PRINT", key, stored, settings);
        f.pPrtShow();
        const std::string shown = std::string(stored) == "250.5" ? "250.5" : "0";
        EXPECT_EQ(f.edScale->Text(), shown);
        EXPECT_EQ(f.edCX->Text(), shown);
        EXPECT_EQ(f.edCY->Text(), shown);
    }
}

TEST_F(PrintSettings, AValueThatIsNoNumberIsRefusedByName)
{
    Start("p");
    const struct {
        const char *field;
        const char *message;
    } cases[] = {
        {"edScale", "단면 스케일 값이 숫자가 아닙니다."},
        {"edCX", "단면 중심 위치 X 값이 숫자가 아닙니다."},
        {"edCY", "단면 중심 위치 Y 값이 숫자가 아닙니다."},
        {"edPTSizeRate", "측점 글자 크기 값이 숫자가 아닙니다."},
    };
    for (auto [field, message] : cases) {
        SCOPED_TRACE(field);
        Adjust([&, field = std::string(field)](TFPrtData &d) {
            TEdit *edit = d.findChild<TEdit *>(QString::fromStdString(field));
            ASSERT_TRUE(edit);
            EXPECT_TRUE(edit->UserType("1:200"));
            dialogs.AnswerMessage(IDOK);
            EXPECT_TRUE(d.btnPrtOk->UserClick());
            EXPECT_EQ(d.ModalResult(), mrNone); // still open
            EXPECT_TRUE(d.btnPrtCancel->UserClick());
        });
        EXPECT_EQ(dialogs.Calls().at(dialogs.Calls().size() - 1).text, message);
        EXPECT_FALSE(std::filesystem::exists(settings));
    }
}

TEST_F(PrintSettings, DefaultColoursButton)
{
    Start("p");
    Adjust([](TFPrtData &d) {
        for (TPanel *p : d.ColourPanels())
            p->SetColor(RGBColor(1, 2, 3));
        EXPECT_TRUE(d.btnPrtColorDefault->UserClick());
        EXPECT_TRUE(d.btnPrtOk->UserClick());
    });
    const std::vector<TColor> expected = {clRed, clBlue, clRed, clBlack, clBlue, clRed, clBlack};
    const std::vector<TPanel *> panels = f.PrintColourPanels();
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->Color(), expected[i]) << panels[i]->Name();
}

// ---- sheet templates in the print frame ------------------------------------------------------

TEST_F(PrintSettings, MissingTemplateGivesTheBuiltInSheetWithANoticeOnce)
{
    Start("p");
    const std::string path = JoinPath(ProgramFolder(), "rezezo.dll");
    std::filesystem::remove(path);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(LoadSheetTemplate(PrintFrame, TSheetKind::Shield));
    EXPECT_EQ(dialogs.Calls().back().text, MissingSheetNotice(TSheetKind::Shield));
    ASSERT_TRUE(PrintFrame->GetCADImage());
    EXPECT_TRUE(PrintFrame->GetCADImage()->FindLayer("FRAME_DATA"));
    const std::size_t calls = dialogs.Calls().size();
    ASSERT_TRUE(LoadSheetTemplate(PrintFrame, TSheetKind::Shield));
    EXPECT_EQ(dialogs.Calls().size(), calls); // once
    EXPECT_EQ(PrintFrame->GetCADImage()->EntityCount(), MakeSheetTemplate(TSheetKind::Shield).EntityCount());
}

TEST_F(PrintSettings, ADwgTemplateIsRefusedWithAMessage)
{
    Start("p");
    const std::string path = JoinPath(ProgramFolder(), "vondo.dll");
    WriteBytes(path, std::string("AC1018") + std::string(200, '\0'));
    ASSERT_TRUE(PrintFrame->GetCADImage());
    const std::size_t held = PrintFrame->GetCADImage()->EntityCount();
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(LoadSheetTemplate(PrintFrame, TSheetKind::Tunnel));
    EXPECT_NE(dialogs.Calls().back().text.find("DWG"), std::string::npos);
    // The frame keeps what it held.
    ASSERT_TRUE(PrintFrame->GetCADImage());
    EXPECT_EQ(PrintFrame->GetCADImage()->EntityCount(), held);
}
