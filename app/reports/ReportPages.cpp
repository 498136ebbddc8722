// The section print page and the area page of the print pager, and the area button of the
// measured-data page.
#include "Fm1.h"

#include "FmDrawOpt.h"
#include "Format.h"
#include "PageBuild.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <tuple>

using namespace PageBuild;

namespace {

// Runs the page's show handler whenever the page comes into view.
class ShowWatcher : public QObject {
public:
    // The parent owns the watcher as its QObject child, so whatever the callback touches has to
    // live at least as long as that parent.
    ShowWatcher(QObject *parent, std::function<void()> onShow) : QObject(parent), onShow_(std::move(onShow)) {}

protected:
    // Sees the page's events before the page handles them, runs the callback on a show event and
    // hands the event on. The base class answers false, so the page still gets its events;
    // returning true would swallow them.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Hiding the page and showing it again brings a new show event, so the callback has to
        // bear repeated calls.
        if (e->type() == QEvent::Show)
            onShow_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> onShow_;
};

} // namespace

// Creates the controls of pPrt and pArea, stores them in members of the form, lays them out and
// then connects their handlers. The two page widgets and btnArea are used as they stand, so they
// must exist before the call. Handlers are attached after the starting values are set, so setting
// a value cannot run a handler while part of the page is still missing.
void TF1::BuildReportPages()
{
    // ---- 단면 출력 ----
    {
        auto [tools, views] = Columns(pPrt, 420);
        auto *titles = Group(pPrt, "gbPrintTitles", " 도면 제목 ");
        {
            auto *g = new QGridLayout;
            int i = 0;
            // An entry holds the caption, the object name and the address of the member that
            // receives the new field. The first entry alone spells out std::tuple; the element
            // type is deduced from it and the other braces convert to it.
            for (auto [caption, name, slot] : {std::tuple{"공사명", "edT1", &edT1}, {"프로젝트", "edT2", &edT2},
                                               {"측량자", "edT3", &edT3}, {"시공자", "edT4", &edT4},
                                               {"감독자", "edT5", &edT5}}) {
                *slot = Edit(titles, name, "__");
                // Two pairs to a row, the caption in column 0 or 2 and the field to its right. For
                // edT4, i is 3: row 3 / 2 = 1, caption in column 2, field in column 3.
                g->addWidget(new TLabel(titles, caption), i / 2, (i % 2) * 2);
                g->addWidget(*slot, i / 2, (i % 2) * 2 + 1);
                ++i;
            }
            // The cast is unchecked, so it holds just as long as Group gives its box a
            // QVBoxLayout. The other groups here that take a nested layout depend on the same
            // thing.
            static_cast<QVBoxLayout *>(titles->layout())->addLayout(g);
        }
        // The station list and its commands.
        gbStaPrt = Group(pPrt, "gbStaPrt", " 측정 파일 ");
        {
            auto *files = new QHBoxLayout;
            btnTMFOpenP = Button(gbStaPrt, "btnTMFOpenP", "터널 파일 열기");
            btnClearP = Button(gbStaPrt, "btnClearP", "리스트 초기화");
            files->addWidget(btnTMFOpenP);
            files->addWidget(btnClearP);
            static_cast<QVBoxLayout *>(gbStaPrt->layout())->addLayout(files);
            GridStaP = Grid(gbStaPrt, "GridStaP", 10, {"스테이션", "단면종류", "단면이름", "파일명", "날짜"});
            GridStaP->SetFixedCols(0);
            GridStaP->SetOptions(goRowSelect);
            GridStaP->setMinimumHeight(110);
            AddTo(gbStaPrt, GridStaP);
            auto *commands = new QHBoxLayout;
            btnPrtM = Button(gbStaPrt, "btnPrtM", "선택 스테이션 보기");
            btnDateApply = Button(gbStaPrt, "btnDateApply", "날짜적용");
            btnIPPrtData = Button(gbStaPrt, "btnIPPrtData", "기계점조정");
            for (TButton *b : {btnPrtM, btnDateApply, btnIPPrtData}) commands->addWidget(b);
            static_cast<QVBoxLayout *>(gbStaPrt->layout())->addLayout(commands);
            auto *date = new QHBoxLayout;
            pDT1 = new TDateTimePicker(gbStaPrt);
            pDT1->setObjectName("pDT1");
            pDT1->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
            date->addWidget(new TLabel(gbStaPrt, "관측날짜"));
            date->addWidget(pDT1, 1);
            static_cast<QVBoxLayout *>(gbStaPrt->layout())->addLayout(date);
        }
        rgPrtMode = Named(new TRadioGroup(pPrt, "인쇄 모드"), "rgPrtMode");
        rgPrtMode->SetItems({"터널", "측점"});
        rgPrtMode->SetItemIndex(0);
        cbTBM = Check(pPrt, "cbTBM", "쉴드터널");
        AdvGroupBox81 = Group(pPrt, "AdvGroupBox81", " 측점 차 ");
        AdvGroupBox81->SetVisible(false);
        AdvGroupBox83 = Group(pPrt, "AdvGroupBox83", " 쉴드 ");
        lblTbmR = Label(AdvGroupBox83, "lblTbmR", "0");
        lblTbmCX = Label(AdvGroupBox83, "lblTbmCX", "0");
        lblTbmCY = Label(AdvGroupBox83, "lblTbmCY", "0");
        for (TLabel *x : {lblTbmR, lblTbmCX, lblTbmCY}) AddTo(AdvGroupBox83, x);
        AdvGroupBox83->SetVisible(false);

        // The DXF print panel: one TMF file over a drawing of the user's choice.
        gbDXFPrt = Group(pPrt, "gbDXFPrt", " DXF 단면 인쇄 ");
        {
            auto *g = new QGridLayout;
            edDXF = Edit(gbDXFPrt, "edDXF", "");
            edDXFTMF = Edit(gbDXFPrt, "edDXFTMF", "");
            edDXF->setReadOnly(true);
            edDXFTMF->setReadOnly(true);
            btnDXFAdd = Button(gbDXFPrt, "btnDXFAdd", "DXF 열기");
            btnDXFTMF = Button(gbDXFPrt, "btnDXFTMF", "터널 측정 파일");
            AdvGlowButton25 = Button(gbDXFPrt, "AdvGlowButton25", "닫 기");
            g->addWidget(new TLabel(gbDXFPrt, "DXF"), 0, 0);
            g->addWidget(edDXF, 0, 1);
            g->addWidget(btnDXFAdd, 0, 2);
            g->addWidget(new TLabel(gbDXFPrt, "TMF"), 1, 0);
            g->addWidget(edDXFTMF, 1, 1);
            g->addWidget(btnDXFTMF, 1, 2);
            g->addWidget(AdvGlowButton25, 2, 2);
            static_cast<QVBoxLayout *>(gbDXFPrt->layout())->addLayout(g);
        }
        gbDXFPrt->SetVisible(false);

        // The sheet settings: the scale label and the two commands; the colours shown beside them.
        gbPrt1 = Group(pPrt, "gbPrt1", " 도면 설정 ");
        lblScl = Label(gbPrt1, "lblScl", "단면 스케일 1 : []");
        btnDXFnTMF = Button(gbPrt1, "btnDXFnTMF", "DXF 단면 인쇄");
        // Checkable, so the button stays down after one click and comes up on the next, which lets
        // its state tell on from off.
        btnDXFnTMF->setCheckable(true);
        btnPrtColor = Button(gbPrt1, "btnPrtColor", "도면 조정");
        gbSectColours = Group(gbPrt1, "gbSectColours", " 도면 색상 ");
        {
            auto *grid = new QGridLayout;
            int i = 0;
            // Same pattern as the titles, with a starting colour added and three swatches to a
            // row. btnTS has i = 4: row 4 / 3 = 1, caption in column (4 % 3) * 2 = 2, swatch in
            // column 3.
            for (auto [caption, name, colour, slot] :
                 {std::tuple{"스테이션 차", "btnSTADIFF", clRed, &btnSTADIFF},
                  {"여굴 데이터", "btnYeogul", clBlue, &btnYeogul}, {"미굴 데이터", "btnMigul", clRed, &btnMigul},
                  {"굴착", "btnTE", clBlack, &btnTE}, {"쇼크리트", "btnTS", clBlue, &btnTS},
                  {"라이닝", "btnTL", clRed, &btnTL}, {"중심선", "btnCL", clBlack, &btnCL}}) {
                auto *swatch = Named(new TPanel(gbSectColours), name);
                swatch->SetColor(colour);
                swatch->setFixedSize(40, 16);
                swatch->SetHint("눌러서 색 바꾸기");
                *slot = swatch;
                grid->addWidget(new TLabel(gbSectColours, caption), i / 3, (i % 3) * 2);
                grid->addWidget(swatch, i / 3, (i % 3) * 2 + 1);
                ++i;
            }
            static_cast<QVBoxLayout *>(gbSectColours->layout())->addLayout(grid);
        }
        {
            // The scale over the colours, the two commands beside them.
            auto *g = new QGridLayout;
            g->addWidget(lblScl, 0, 0);
            // The colours span rows 1 and 2, so that the two buttons stack beside them; the
            // stretch on column 0 gives them the spare width.
            g->addWidget(gbSectColours, 1, 0, 2, 1);
            g->addWidget(btnDXFnTMF, 1, 1, Qt::AlignTop);
            g->addWidget(btnPrtColor, 2, 1, Qt::AlignTop);
            g->setColumnStretch(0, 1);
            static_cast<QVBoxLayout *>(gbPrt1->layout())->addLayout(g);
        }
        // The rest of the settings are held here and edited only through "도면 조정".
        auto *held = Group(gbPrt1, "gbPrtHeld", "");
        cbStaDiff = Check(held, "cbStaDiff", "스테이션 차");
        cbDXFP = Check(held, "cbDXFP", "DXF");
        cbEp = Check(held, "cbEp", "굴착");
        cbSp = Check(held, "cbSp", "쇼크리트", true);
        cbLp = Check(held, "cbLp", "라이닝 ");
        cbBTp = Check(held, "cbBTp", "바닥선");
        cbADp = Check(held, "cbADp", "표시선 ");
        edScale = Edit(held, "edScale", "0");
        edCX = Edit(held, "edCX", "0");
        edCY = Edit(held, "edCY", "0");
        edPTSizeRate = Edit(held, "edPTSizeRate", "100");
        // The list type is spelled out because the pointers are of different widget classes, from
        // which no common type could be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{cbStaDiff, cbDXFP, cbEp, cbSp, cbLp, cbBTp, cbADp, edScale,
                                                           edCX, edCY, edPTSizeRate})
            AddTo(held, w);
        AddTo(gbPrt1, held);
        held->setVisible(false);

        // Printing: the pages of the station shown, one-page mode, the print commands.
        gbPage = Group(pPrt, "gbPage", " 인쇄");
        {
            auto *g = new QGridLayout;
            lbPageList = Named(new TListBox(gbPage), "lbPageList");
            lbPageList->setMaximumHeight(64);
            chkAllData = Check(gbPage, "chkAllData", "1 페이지 모드");
            chkAllData->SetHint("모든 데이터를 한쪽에 인쇄");
            btnPrint1 = Button(gbPage, "btnPrint1", "현 페이지");
            btnPrintP = Button(gbPage, "btnPrintP", "모든 페이지");
            btnPrintAll = Button(gbPage, "btnPrintAll", "전체 페이지 인쇄");
            btnPrintDXF = Button(gbPage, "btnPrintDXF", "현 페이지 DXF");
            btnPrintSet = Button(gbPage, "btnPrintSet", "인쇄 설정");
            g->addWidget(new TLabel(gbPage, "페이지 리스트"), 0, 0);
            g->addWidget(chkAllData, 0, 1);
            g->addWidget(lbPageList, 1, 0, 3, 1);
            g->addWidget(btnPrint1, 1, 1);
            g->addWidget(btnPrintP, 2, 1);
            g->addWidget(btnPrintAll, 3, 1);
            g->addWidget(btnPrintDXF, 4, 1);
            g->addWidget(btnPrintSet, 4, 0);
            static_cast<QVBoxLayout *>(gbPage->layout())->addLayout(g);
        }

        // The column holds the work in its order (files, mode, printing), so that the station list
        // gets the height left; the titles and the look of the sheet stand in a strip over it.
        auto *mode = new QHBoxLayout;
        mode->addWidget(rgPrtMode, 1);
        mode->addWidget(cbTBM, 0, Qt::AlignTop);
        tools->addWidget(gbStaPrt, 1);
        // Shown in the list's place: the room left stays below it, the rest of the column keeps
        // its size.
        tools->addWidget(gbDXFPrt, 1, Qt::AlignTop);
        tools->addLayout(mode);
        for (QWidget *w : std::initializer_list<QWidget *>{AdvGroupBox83, gbPage})
            tools->addWidget(w);
        auto *strip = new QHBoxLayout;
        strip->addWidget(titles, 1);
        strip->addWidget(gbPrt1, 1);
        views->addLayout(strip);
        pnlP1 = Host(pPrt, "pnlP1");
        views->addWidget(pnlP1, 1);

        btnPrtColor->OnClick = [this](TObject *s) { btnPrtColorClick(s); };
        // One handler serves the colour panels, and the sender passed as s tells it which one was
        // clicked. The panels have to be built before this loop.
        for (TPanel *p : PrintColourPanels())
            p->OnClick = [this](TObject *s) { btnSTADIFFClick(s); };
        btnPrtM->OnClick = [this](TObject *s) { btnPrtMClick(s); };
        btnTMFOpenP->OnClick = [this](TObject *s) { btnTMFOpenPClick(s); };
        btnClearP->OnClick = [this](TObject *s) { btnClearPClick(s); };
        btnDateApply->OnClick = [this](TObject *s) { btnDateApplyClick(s); };
        btnIPPrtData->OnClick = [this](TObject *s) { btnIPPrtDataClick(s); };
        rgPrtMode->OnClick = [this](TObject *s) { rgPrtModeClick(s); };
        // The shield box runs the mode handler too, so a change to rgPrtModeClick affects both
        // controls, and that method must not assume its sender is the radio group.
        cbTBM->OnClick = [this](TObject *s) { rgPrtModeClick(s); };
        lbPageList->OnClick = [this](TObject *s) { lbPageListClick(s); };
        chkAllData->OnClick = [this](TObject *s) { chkAllDataClick(s); };
        btnDXFnTMF->OnClick = [this](TObject *s) { btnDXFnTMFClick(s); };
        AdvGlowButton25->OnClick = [this](TObject *s) { AdvGlowButton25Click(s); };
        btnDXFAdd->OnClick = [this](TObject *s) { btnDXFAddClick(s); };
        btnDXFTMF->OnClick = [this](TObject *s) { btnDXFTMFClick(s); };
        btnPrint1->OnClick = [this](TObject *s) { btnPrint1Click(s); };
        btnPrintP->OnClick = [this](TObject *s) { btnPrintPClick(s); };
        btnPrintAll->OnClick = [this](TObject *s) { btnPrintAllClick(s); };
        btnPrintDXF->OnClick = [this](TObject *s) { btnPrintDXFClick(s); };
        btnPrintSet->OnClick = [this](TObject *s) { btnPrintSetClick(s); };
        // The layer and line boxes share one handler. They lie in the hidden group, so the user
        // cannot click them on this page; a change has to come from code.
        for (TCheckBox *b : {cbEp, cbSp, cbLp, cbBTp, cbADp})
            b->OnClick = [this](TObject *s) { cbEpClick(s); };
        // The handlers of this grid take the row first and then the column, while OnSelectCell of
        // GridStaA below passes the column first. Both are plain ints, so a swap would compile
        // unnoticed.
        GridStaP->OnDblClickCell = [this](TObject *s, int r, int c) { GridStaPDblClickCell(s, r, c); };
        GridStaP->OnClickCell = [this](TObject *s, int r, int c) { GridStaPClickCell(s, r, c); };
        // The hint is passed by reference, so what the handler writes to h goes back to the grid.
        GridStaP->OnGridHint = [this](TObject *s, int r, int c, std::string &h) { GridStaPGridHint(s, r, c, h); };
        // Installed last, so that pPrtShow finds the page's controls in place. pPrt owns the
        // watcher, which goes with the page and needs no member of its own.
        pPrt->installEventFilter(new ShowWatcher(pPrt, [this] { pPrtShow(); }));
    }

    // ---- 면적 ----
    {
        auto [tools, views] = Columns(pArea, 430);
        auto *files = new QHBoxLayout;
        btnTMFOpenA = Button(pArea, "btnTMFOpenA", "터널 파일 열기");
        btnClearA = Button(pArea, "btnClearA", "리스트 초기화");
        files->addWidget(btnTMFOpenA);
        files->addWidget(btnClearA);
        tools->addLayout(files);

        GridStaA = Grid(pArea, "GridStaA", 10, {"스테이션", "단면종류", "단면이름", "파일명"});
        GridStaA->SetFixedCols(0);
        GridStaA->SetOptions(goRowSelect);
        // Compares cells as numbers, since text order would put "10" before "9". For "9" and "10",
        // x is 9 and y is 10, so the result is -1; equal values give 0.
        GridStaA->SortSettings.Compare = [](std::string_view a, std::string_view b) {
            const double x = LenientFloat(a), y = LenientFloat(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        };
        tools->addWidget(GridStaA, 1);

        gbStaArea = Group(pArea, "gbStaArea", " 선택 단면 면적 ");
        {
            auto *g = new QGridLayout;
            int i = 0;
            // Two pairs to a row. The caption 미굴 appears twice and is told apart by its row:
            // lbl_AM stands beside 여굴 in row 0, lbl_AM2 beside 도면기준 여굴 in row 1. A change of order
            // here would break that pairing. lbl_AA, with i = 4, has row 2 to itself.
            for (auto [caption, name, slot] :
                 {std::tuple{"여굴", "lbl_AY", &lbl_AY}, {"미굴", "lbl_AM", &lbl_AM},
                  {"도면기준 여굴", "lbl_AY2", &lbl_AY2}, {"미굴", "lbl_AM2", &lbl_AM2}, {"평균", "lbl_AA", &lbl_AA}}) {
                *slot = Label(gbStaArea, name, "0.000");
                g->addWidget(new TLabel(gbStaArea, caption), i / 2, (i % 2) * 2);
                g->addWidget(*slot, i / 2, (i % 2) * 2 + 1);
                ++i;
            }
            static_cast<QVBoxLayout *>(gbStaArea->layout())->addLayout(g);
        }
        tools->addWidget(gbStaArea);

        auto *layers = Group(pArea, "gbAreaLayer", " 단면 종류 ");
        {
            auto *row = new QHBoxLayout;
            // The shared parent is what makes Qt treat radio buttons as one exclusive set, so a
            // single section kind is chosen at a time. One is ticked below, so that a choice
            // exists from the start.
            cbEA = Named(new TRadioButton(layers, "굴착"), "cbEA");
            cbSA = Named(new TRadioButton(layers, "쇼크리트"), "cbSA");
            cbLA = Named(new TRadioButton(layers, "라이닝"), "cbLA");
            cbSA->SetChecked(true);
            for (TRadioButton *b : {cbEA, cbSA, cbLA}) row->addWidget(b);
            static_cast<QVBoxLayout *>(layers->layout())->addLayout(row);
        }
        tools->addWidget(layers);
        btnArea2 = Button(pArea, "btnArea2", "면적 계산");
        tools->addWidget(btnArea2);
        {
            auto *row = new QHBoxLayout;
            cbYeogul = Check(pArea, "cbYeogul", "여굴 방식 보기", true);
            cbCad = Check(pArea, "cbCad", "캐드방식 보기", true);
            row->addWidget(cbYeogul);
            row->addWidget(cbCad);
            tools->addLayout(row);
        }
        btnAreaCSV = Button(pArea, "btnAreaCSV", "CSV 저장");
        tools->addWidget(btnAreaCSV);

        // Columns 0 to 3 describe the station, 4 to 9 hold the first set of areas and volumes and
        // 10 to 15 the CAD set. The four volume captions occur in both sets, so a column has to be
        // told by its index and not by its caption; inserting one shifts the indexes after it.
        GridArea = Grid(pArea, "GridArea", 16,
                        {"스테이션", "누가거리", "거리차", "단면종류", "미굴", "여굴", "미굴 체적", "미굴 누계",
                         "여굴 체적", "여굴 누계", "미굴 [CAD]", "여굴 [CAD]", "미굴 체적", "미굴 누계", "여굴 체적",
                         "여굴 누계"});
        GridArea->SetFixedCols(0);
        GridArea->SetRowCount(20);
        GridArea->SetOptions(goEditing);
        views->addWidget(GridArea, 1);

        btnTMFOpenA->OnClick = [this](TObject *s) { btnTMFOpenAClick(s); };
        btnClearA->OnClick = [this](TObject *s) { btnClearAClick(s); };
        btnArea2->OnClick = [this](TObject *s) { btnArea2Click(s); };
        btnAreaCSV->OnClick = [this](TObject *s) { btnAreaCSVClick(s); };
        cbYeogul->OnClick = [this](TObject *s) { cbYeogulClick(s); };
        cbCad->OnClick = [this](TObject *s) { cbCadClick(s); };
        // The flag is passed on by reference, so the handler's answer about the selection reaches
        // the grid.
        GridStaA->OnSelectCell = [this](TObject *s, int col, int row, bool &can) {
            GridStaASelectCell(s, col, row, can);
        };
    }

    // This button is not created here, so the code that builds its page has to run before this
    // method.
    btnArea->OnClick = [this](TObject *s) { btnAreaClick(s); };
}
