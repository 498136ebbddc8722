// The main window's life: creation, first and later shows with the start
// dialog, resizing, and the ordered shut-down.
#include "Fm1.h"
#include "ModelBinding.h"

#include "Failures.h"
#include "FVer.h"
#include "FilePaths.h"
#include "Format.h"
#include "InstSetup.h"
#include "Measure.h"
#include "ModelGlobals.h"
#include "ProjectCommands.h"
#include "ScanView.h"
#include "Sect.h"
#include "Settings.h"
#include "ShellSeams.h"
#include "TRoad.h"

#include <QDateTimeEdit>
#include <QFile>

namespace {


void Hide(std::initializer_list<QWidget*> controls)
{
    for (QWidget* c : controls) c->setVisible(false);
}

} // namespace

void TF1::FormCreate()
{
    try {
        // The frames first: the pages' show handlers and the model's drawing
        // services expect them in their host panels.
        if (FramesCreated == 0 && CreateFrames(*this)) FramesCreated = 1;
        InstallModelServices(*this);
        // Number formats by count of decimals, and the item lists the grid
        // cell editors offer (the last one, section names, fills later).
        NumFormat[0] = "0";
        for (std::size_t i = 1; i < NumFormat.size(); ++i) NumFormat[i] = "0." + std::string(i, '0');
        EditorLists = {
            TStringList{"직선", "곡선"},
            TStringList{"직선", "단곡선", "클로소이드", "난형곡선", "3차포물선", "지하철", "3차포물선CS", "클로소이드CS",
                        "직선CS", "단곡선CS"},
            TStringList{"시계", "반시계"},
            TStringList{"접선->곡선", "곡선->접선"},
            TStringList{"호", "직선"},
            TStringList{},
        };
        FillComPorts(*this);
        // A new window has nothing unsaved: no alignment and no instrument yet.
        ProjectChanged = 0;
        // Everything the program keeps beside itself is found from here on.
        ProgramFolder = ::ProgramFolder();
        PicturePath = JoinPath(ProgramFolder, "GX7.jpg");
        SettingsPath = JoinPath(ProgramFolder, "GX7.cfg");
        HistoryPath = JoinPath(ProgramFolder, "GX7.ipp");
        // The user locked the instrument settings against a slip of the mouse.
        const bool locked = ReadSettingInt(SettingsPath, Setting::LOCKINST) == 1;
        cbLockInst->SetChecked(locked);
        if (locked)
            for (TGroupBox* g : {AdvGroupBox1, AdvGroupBox2, AdvGroupBox3}) g->SetEnabled(false);
        ApplyStoredColours();
        // The current point's status says "nothing measured yet", which the
        // survey pages tell apart from a point that failed to reduce.
        CurTunPnt.err_no = -10000;
        // Columns the pages fill and read but never show.
        GridHA->HideColumn(12);
        for (int c = 5; c < DataGrid->ColCount(); ++c)
            if (c != 10 && c != 11) DataGrid->HideColumn(c);
        GridSta3D->HideColumn(4);
        for (int c = 3; c < GridStaA->ColCount(); ++c) GridStaA->HideColumn(c);
        for (int c = 3; c <= 9; ++c) GridStaP->HideColumn(c);
        // Printed sheets are dated now unless the user says otherwise.
        pDT1->setDateTime(QDateTime::currentDateTime());
        pScan->SetTabVisible(true);
        SetupScanView(*this);
    } catch (...) {
        MessageBox("F1Create", "주의", WarnFlags);
    }
}

void TF1::FormShow()
{
    try {
        if (FormShown == 0) {
            // Frames that could not be made at creation get a second chance.
            if (FramesCreated == 0 && CreateFrames(*this)) FramesCreated = 1;
            InstallModelServices(*this);
            // The user starts on the project page of every pager.
            for (TPager* pager : {Pager1, pBaseDataEd, pSurv, pReport}) pager->SetActivePageIndex(0);
            // The work mode is fixed here for the whole run: most of the
            // program branches on it and nothing may change it later.
            WorkMode = wmTunnel;
            {
                TFmVer dialog(*this);
                dialog.AdvOfficeImage4->SetVisible(true);
                dialog.AdvOfficeImage5->SetVisible(false);
                dialog.ShowModal();
            }
            IsSlope = 0;
            IsShaft = 0;
            switch (WorkMode) {
            case wmSlope:
                IsSlope = 1;
                Hide({aImgT, aImgT2, aImgV, aImgV2});
                aImgS->SetVisible(true);
                aImgS2->SetVisible(true);
                break;
            case wmShaft:
                IsShaft = 1;
                Hide({aImgT, aImgT2, aImgS, aImgS2});
                aImgV->SetVisible(true);
                aImgV2->SetVisible(true);
                break;
            case wmExit:
                ExitAtStart = 1;
                close();
                return;
            default:
                break;
            }
            if (IsShaft == 1) AdaptToShaft();
            // The project page's picture; a supplied one replaces the last.
            // Without any the page stays empty: nothing later depends on it.
            const std::string vondi = JoinPath(ProgramFolder, "vondi.dll");
            if (FileExists(vondi)) {
                QFile::remove(ToQ(PicturePath));
                QFile::copy(ToQ(vondi), ToQ(PicturePath));
            }
            if (FileExists(PicturePath)) Image1->LoadFromFile(PicturePath);
            // From here on the frame messages and page guards are live.
            FormShown = 1;
        }
        // The caption bar names the work mode (once, however often the window is shown).
        const std::string suffix = IsSlope == 1 ? " 슬로프" : IsShaft == 1 ? " 수직구" : "";
        const std::string caption = AdvToolBarPager1->Caption();
        if (!suffix.empty() && !(caption.size() >= suffix.size() &&
                                 caption.compare(caption.size() - suffix.size(), suffix.size(), suffix) == 0))
            AdvToolBarPager1->SetCaption(caption + suffix);
        if (Panel1->x() != 2) FormResize();
        // What the user left at the last run: the instrument set-up, the
        // views' arrows, bars and grids, the distance input and shield mode.
        // (A vertical shaft has no distances along an alignment to input.)
        LoadLastInstSetup(*this);
        if (FramesCreated == 1) ApplyViewSettings();
        if (IsShaft == 0 && ReadSettingInt(SettingsPath, Setting::GridSelDI) > 0) {
            cbDistanceInput->SetChecked(true);
            cbDistanceInputClick(*this);
        }
        if (cbTBM->Visible()) cbTBM->SetChecked(ReadSettingInt(SettingsPath, Setting::PRTINT_TBM) == 1);
        SettingsLoaded = true;
    } catch (...) {
        MessageBox("F1Show", "주의", WarnFlags);
    }
}

void TF1::ApplyViewSettings()
{
    for (TViewKind view : {TViewKind::Plan, TViewKind::Profile, TViewKind::Section})
        SetFrameViewFlags(*this, view, ReadViewFlags(SettingsPath, view));
}

// The break and outline colours the user chose in the drawing settings or on
// the print page: every view draws with the panels' colours, so a restart must
// not fall back to the start colours. A key never written keeps them.
void TF1::ApplyStoredColours()
{
    const std::pair<TPanel*, const SettingKey*> stored[] = {
        {btnYeogul, &Setting::YGCOLOR}, {btnMigul, &Setting::MGCOLOR}, {btnTE, &Setting::TECOLOR},
        {btnTS, &Setting::TSCOLOR},     {btnTL, &Setting::TLCOLOR},
    };
    for (auto [panel, key] : stored)
        if (const std::optional<int> colour = ReadStoredColour(SettingsPath, *key)) panel->SetColor(*colour);
}

void TF1::AdaptToShaft()
{
    // Stations become heights along the shaft; what only an alignment gives is hidden.
    gbOrtho->SetVisible(true);
    Hide({btnImport, btnExport});
    for (TPage* page : {pHAlign, pVAlign, pCoord}) page->SetTabVisible(false);
    Hide({cbStaList, btnStaList});
    lblMeasStaSelect->SetCaption("측정 높이 선택");
    Hide({gbOffNEZ, gbStaNEZ});
    lblMinX->SetCaption("실측 높이");
    lblMinY->SetCaption("높이 차이");
    DataGrid->SetCell(2, 0, " 높이 차");
    Label144->SetCaption("높이선택");
    GridRegSta->SetCell(0, 0, "등록 높이");
    Hide({AdvGroupBox26});
    Label18->SetCaption("하단 높이");
    Label60->SetCaption("상단 높이");
    Label67->SetCaption("높이 간격");
    lblASta1->SetCaption("높이");
    lblAutoNoFile->SetCaption("파일 없는 높이");
    Label45->SetCaption("높이차");
    Label95->SetCaption("높이 허용공차 [m]");
    Hide({lblMaxX, lblMaxY, Label158, lblRealEOff, lblRealCOff, lblBTH, lblBTH2});
    cbStaBase->SetCaption("높이선택");
    Hide({AdvGroupBox22, AdvGroupBox23, cbStaList4, AdvGlassButton32});
    AdvGroupBox63->SetCaption("높이선택");
    Hide({AdvGroupBox81, AdvGroupBox83});
    btnPrtM->SetCaption("선택 높이 보기");
    btnPrintAll->SetCaption("선택 높이 전체");
    GridStaP->SetCell(0, 0, "선택높이");
    GridArea->SetCell(0, 0, "선택높이");
    GridStaA->SetCell(0, 0, "선택높이");
    GridSta3D->SetCell(1, 0, "선택높이");
    AdvGroupBox61->SetCaption(" 높이 구간 ");
    Label175->SetCaption("하단 높이");
    Label176->SetCaption("상단 높이");
    Label87->SetCaption("상하거리");
    Hide({Panel11});
    pSectSta->SetCaption("구간별 단면");
    Hide({AdvPanel4PC});
    Hide({cbDblSectM, cbDblSectMView, cbDblSectA, cbDblSectAView});
    cbDistanceInput->SetVisible(false);
    cbDistanceInput->SetChecked(false);
    cbE2SInput->SetVisible(true);
    cbE2SInput->SetChecked(true);
    GridSel->SetCell(0, 0, "상단 높이");
    GridSel->SetCell(1, 0, "하단 높이");
    Hide({cbTBM});
    gbOrthoNEZ->SetVisible(true);
    GridOrthoNez->HideColumn(4);
    GridOrthoNez->HideColumn(5);
}

void TF1::FormResize()
{
    try {
        update();
        // The tabs' places follow the window's font and size: read them.
        PlaceTabMarker(Pager1->ActivePageIndex());
        PlaceSideBar();
        const int w = centralWidget()->width(), h = centralWidget()->height();
        Panel1->setGeometry(2, h / 2 - Panel1->height() / 2, w - 4, Panel1->height());
        Panel2->setGeometry(2, Panel2->y(), Panel1->width() - 4, Panel2->height());
        AdvProgress1->setGeometry(Panel2->x(), AdvProgress1->y(), Panel2->width(), AdvProgress1->height());
        Panel1->raise();
    } catch (...) {
        MessageBox("F1Resize", "주의", WarnFlags);
    }
}

void TF1::ProjectSaveBegins(bool temporary)
{
    if (temporary) ProjectChanged = 1;
}

void TF1::ProjectSaveCompleted(bool temporary)
{
    if (!temporary) ProjectChanged = 0;
}

int TF1::SaveProject(const std::string& path) { return SaveProjectFile(*this, path); }

void TF1::FormCloseQuery(bool& CanClose)
{
    // A cell edit still open is finished first, as leaving its page does: a text held back
    // keeps the window open with its message, Esc in the cell drops it.
    if (!FinishGridEdits(this)) {
        CanClose = false;
        return;
    }
    // Measured points in no file are asked about first: they cannot be measured again from the
    // office, and 취소 there keeps the program open before anything else is asked or saved. The
    // project's own two questions follow as they always have.
    if (ExitAtStart == 0 && !OfferPointsBeforeClose(*this)) {
        CanClose = false;
        return;
    }
    // Edits not yet in the project file: offer to save them. A failure in the
    // save is recorded, and the user still decides about the exit below.
    if (ExitAtStart == 0 && ProjectChanged) {
        try {
            if (MessageBox("프로젝트가 변경 되었습니다. 저장 하시겠습니까 ?", "주의", QuestionFlags) == IDYES) {
                SaveDialog1.InitialDir = ProjectFolder.empty() ? ProgramFolder : ProjectFolder;
                SaveDialog1.DefaultExt = "tpf";
                SaveDialog1.Filter = "터널 프로젝트 파일(*.tpf)|*.tpf|모든 파일(*.*)|*.*";
                SaveDialog1.FilterIndex = 1;
                SaveDialog1.FileName = ProjectName;
                // The user asked to save and then cancelled: he is not done
                // yet, so the window stays open with the edits.
                if (!SaveDialog1.Execute() || SaveDialog1.FileName.empty()) {
                    CanClose = false;
                    return;
                }
                SaveProjectTold(*this, SaveDialog1.FileName);
            }
        } catch (...) {
            QuietFailure("FormCloseQuery");
        }
    }
    // An exit chosen in the start dialog was the answer already.
    if (ExitAtStart == 0 && MessageBox("프로그램을 종료 하시겠습니까 ?", "주의", QuestionFlags) != IDYES) {
        CanClose = false;
        return;
    }
    try {
        // Failed settings writes are told once, after the last of them.
        SettingsWriteBatch batch;
        // The view flags; only what was loaded at the show is written back,
        // so an exit from the start dialog leaves the stored settings alone.
        if (SettingsLoaded) {
            if (FramesCreated == 1)
                for (TViewKind view : {TViewKind::Plan, TViewKind::Profile, TViewKind::Section})
                    WriteViewFlags(SettingsPath, view, GetFrameViewFlags(*this, view));
            WriteSettingFlag(SettingsPath, Setting::GridSelDI, cbDistanceInput->Checked());
            WriteSettingFlag(SettingsPath, Setting::PRTINT_TBM, cbTBM->Checked());
        }
        // The measurement log ends complete; the current project and the last
        // instrument set-up are stored for the next run.
        if (MeasLogOpen) CloseMeasLog();
        SetProjectFile(*this, "0");
        if (SettingsLoaded) SaveLastInstSetup(*this);
        for (TStringList& list : EditorLists) list.Clear();
        EditorLists.clear();
        // The frames go first: once they are gone no view can draw from the
        // sections, the instrument or the alignment freed after them.
        ReleaseFrames(*this);
        FramesCreated = 0;
        if (SectCount > 0) ClearSectList();
        // The port is closed before the program lets go of it.
        ReleaseInstrument();
        if (Road) {
            DeleteTRoad(Road);
            Road = nullptr;
        }
        ReleaseScanView(*this);
        ScanPoints.clear();
        ScanSelPoints.clear();
    } catch (...) {
        MessageBox("Error - 1", "주의", WarnFlags);
    }
}
