// The automatic-measuring page: its controls, the start checks and the file choice.
#include "AutoPlan.h"
#include "AutoRun.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "InstState.h"
#include "Instrex.h"
#include "TextCodec.h"
#include "Measure.h"
#include "PageBuild.h"
#include "StationBox.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

using namespace PageBuild;

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

// Runs `onEnter` when the watched control receives the focus.
class TFocusInFilter : public QObject {
public:
    // The parent owns the filter, so Qt deletes it together with that object.
    TFocusInFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) onEnter_();
        // The event is passed on unconsumed, so the control still does its own focus handling
        // after onEnter_ has run.
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> onEnter_;
};

} // namespace

// Fills pSurvAuto from top to bottom and keeps the controls in form members, because the click
// handlers and the run itself read and write them later. The handlers are attached at the end,
// once the controls they use exist.
void TF1::BuildAutoPage()
{
    auto* column = ToolColumn(pSurvAuto);

    auto* files = Group(pSurvAuto, "gbAutoFile", " 측정 파일 ");
    auto* fileRow = new QHBoxLayout;
    edAutoFN = Edit(files, "edAutoFN", "");
    AdvGlowButton42 = Button(files, "AdvGlowButton42", "파일 ");
    fileRow->addWidget(edAutoFN, 1);
    fileRow->addWidget(AdvGlowButton42);
    AddTo(files, new TLabel(files, "파일이름 sta.tmf  ( 예 : ABC1234_3210.Tmf )"));
    static_cast<QVBoxLayout*>(files->layout())->addLayout(fileRow);
    column->addWidget(files);

    // Nests a grid in the group's own layout. The cast, like the others below, relies on Group
    // giving its box a QVBoxLayout.
    const auto grid = [](TGroupBox* g) {
        auto* l = new QGridLayout;
        static_cast<QVBoxLayout*>(g->layout())->addLayout(l);
        return l;
    };
    // An empty QGridLayout already counts one row, so the first pair lands in row 1. Row 0 stays
    // free for an item placed there explicitly, as cbIsAng is.
    const auto row = [](QGridLayout* l, QWidget* caption, QWidget* value) {
        const int r = l->rowCount();
        l->addWidget(caption, r, 0);
        l->addWidget(value, r, 1);
    };

    auto* range = Group(pSurvAuto, "gbAutoRange", " 스테이션 구간 ");
    auto* rg = grid(range);
    Label18 = Label(range, "Label18", "시작 스테이션");
    Label60 = Label(range, "Label60", "종료 스테이션");
    Label67 = Label(range, "Label67", "스테이션 간격");
    edAutoSSta = Edit(range, "edAutoSSta", "0.0000");
    edAutoESta = Edit(range, "edAutoESta", "0.0000");
    edAutoISta = Edit(range, "edAutoISta", "1.0");
    row(rg, Label18, edAutoSSta);
    row(rg, Label60, edAutoESta);
    row(rg, Label67, edAutoISta);
    column->addWidget(range);

    auto* std = Group(pSurvAuto, "gbAutoStd", "표준 단면 계산");
    auto* sg = grid(std);
    cbIsAng = Check(std, "cbIsAng", "표준단면 각도 계산");
    sg->addWidget(cbIsAng, 0, 0, 1, 2);
    Label19 = Label(std, "Label19", "상단 한계 높이 [m]");
    Label30 = Label(std, "Label30", "하단 한계 높이 [m]");
    // edAutoStart and edAutoEnd hold either heights or angles. cbIsAng decides which, and
    // cbIsAngClick changes the captions to match.
    edAutoStart = Edit(std, "edAutoStart", "0.0");
    edAutoEnd = Edit(std, "edAutoEnd", "0.0");
    edAutoInc = Edit(std, "edAutoInc", "1.0");
    edAutoOffset = Edit(std, "edAutoOffset", "0.0");
    edAutoTol = Edit(std, "edAutoTol", "0.3");
    edAutoCnt = Edit(std, "edAutoCnt", "3");
    row(sg, Label19, edAutoStart);
    row(sg, Label30, edAutoEnd);
    row(sg, new TLabel(std, "측정 간격 [m]"), edAutoInc);
    row(sg, new TLabel(std, "옵셋 [m]"), edAutoOffset);
    Label95 = Label(std, "Label95", "Sta 허용공차 [m]");
    row(sg, Label95, edAutoTol);
    row(sg, new TLabel(std, "최대 측정 회수"), edAutoCnt);
    column->addWidget(std);

    auto* layer = Group(pSurvAuto, "gbAutoLayer", " 측정 단면 ");
    auto* lh = new QHBoxLayout;
    rbAutoE = Check(layer, "rbAutoE", "굴착");
    rbAutoS = Check(layer, "rbAutoS", "쇼크리트");
    rbAutoL = Check(layer, "rbAutoL", "라이닝");
    // The exclusive group makes the three check boxes act as radio buttons. Nothing here ticks
    // one, so btnAutoClick has to cope with no choice at all.
    auto* layers = new QButtonGroup(layer);
    layers->setExclusive(true);
    for (TCheckBox* c : {rbAutoE, rbAutoS, rbAutoL}) {
        layers->addButton(c);
        lh->addWidget(c);
    }
    static_cast<QVBoxLayout*>(layer->layout())->addLayout(lh);
    auto* dbl = new QHBoxLayout;
    cbDblSectA = Check(layer, "cbDblSectA", "이중단면 측정");
    cbDblSectAView = Check(layer, "cbDblSectAView", "보기");
    dbl->addWidget(cbDblSectA);
    dbl->addWidget(cbDblSectAView);
    static_cast<QVBoxLayout*>(layer->layout())->addLayout(dbl);
    column->addWidget(layer);

    auto* commands = new QHBoxLayout;
    btnAuto = Button(pSurvAuto, "btnAuto", "자동측정");
    btnAutoStop = Button(pSurvAuto, "btnAutoStop", "중지");
    for (TButton* b : {btnAuto, btnAutoStop}) {
        b->setMinimumHeight(30);
        commands->addWidget(b);
    }
    column->addLayout(commands);

    auto* state = Group(pSurvAuto, "gbAutoState", " 자동 측정 ");
    auto* st = grid(state);
    lblASta1 = Label(state, "lblASta1", "스테이션");
    lblASta = Label(state, "lblASta", "0.000");
    Label45 = Label(state, "Label45", "STA차");
    lblAStaDiff = Label(state, "lblAStaDiff", "0.000");
    lblARd = Label(state, "lblARd", "0.000");
    lblARd2 = Label(state, "lblARd2", "0.000");
    lblMsgA = Label(state, "lblMsgA", "--");
    lblMsgA2nd = Label(state, "lblMsgA2nd", "--");
    row(st, lblASta1, lblASta);
    row(st, Label45, lblAStaDiff);
    row(st, new TLabel(state, "여굴량"), lblARd);
    // rowCount() - 1 is the row just added, so the second section's value stands beside the first
    // one's in column 2. The items below take a new row each and span all three columns.
    st->addWidget(lblARd2, st->rowCount() - 1, 2);
    st->addWidget(lblMsgA, st->rowCount(), 0, 1, 3);
    st->addWidget(lblMsgA2nd, st->rowCount(), 0, 1, 3);
    // The second section's readouts stay hidden until cbDblSectAClick shows them.
    lblARd2->setVisible(false);
    lblMsgA2nd->setVisible(false);
    lblAutoNoFile = Label(state, "lblAutoNoFile", "파일 없는 스테이션");
    st->addWidget(lblAutoNoFile, st->rowCount(), 0, 1, 3);
    lbAutoNoFile = Named(new TListBox(state), "lbAutoNoFile");
    lbAutoNoFile->setMinimumHeight(60);
    st->addWidget(lbAutoNoFile, st->rowCount(), 0, 1, 3);
    column->addWidget(state);
    column->addStretch(1);

    btnAuto->OnClick = [this](TObject* s) { btnAutoClick(s); };
    btnAutoStop->OnClick = [this](TObject* s) { btnAutoStopClick(s); };
    AdvGlowButton42->OnClick = [this](TObject* s) { AdvGlowButton42Click(s); };
    cbIsAng->OnClick = [this](TObject* s) { cbIsAngClick(s); };
    cbDblSectA->OnClick = [this](TObject* s) { cbDblSectAClick(s); };
    // The filter is a child of the edit it watches, so neither outlives the other's use of it.
    edAutoFN->installEventFilter(new TFocusInFilter(edAutoFN, [this] { edAutoFNEnter(edAutoFN); }));
}

// Checks the connection, project and instrument, copies the boxes into the Auto globals, checks
// those, and then calls AutoScanning. That call returns only when the run is over; the page stays
// responsive meanwhile because the run's stop test processes pending events.
void TF1::btnAutoClick(TObject*)
{
    try {
        if (btnLink2->Tag() == 0) {
            Warn("측량기를 연결해 주세요");
            return;
        }
        if (Trim(ProjectFile).empty()) {
            Warn("프로젝트를 먼저 설정해 주십시요!.");
            return;
        }
        if (ProjectName.empty()) return;
        if (!CurInstrument) {
            Warn("장비를 연결해 주세요!");
            return;
        }
        // Stricter than AimInstrumentAt, which turns away only the value 0: a run starts for
        // exactly 1.
        if (CurInstrument->IsServo != 1) {
            Warn("자동 측정을 할 수 없는 장비입니다");
            return;
        }
        // The button's caption serves as the connection state here, so rewording it elsewhere
        // would make every start fail at this point.
        if (btnLink->Caption() != "연결 해제") {
            Warn("장비를 연결해 주세요!");
            return;
        }
        // A range end that is no number would run from or to station 0; the box is named by its
        // caption, which in a shaft speaks of heights.
        double start = 0.0, end = 0.0;
        // Both ends are parsed into locals first, so an unreadable box leaves AutoSSta and
        // AutoESta as they were.
        if (!StationOfBox(edAutoSSta->Text(), start, Label18->Caption()) ||
            !StationOfBox(edAutoESta->Text(), end, Label60->Caption()))
            return;
        // The run works from these globals and not from the boxes, so typing in the boxes during a
        // run does not alter it. cbIsAng is the exception: it is read again at each station.
        AutoSSta = start;
        AutoESta = end;
        AutoISta = LenientFloat(edAutoISta->Text());
        AutoOffset = LenientFloat(edAutoOffset->Text());
        AutoPntInc = LenientFloat(edAutoInc->Text());
        AutoStart = LenientFloat(edAutoStart->Text());
        AutoEnd = LenientFloat(edAutoEnd->Text());
        AutoTol = LenientFloat(edAutoTol->Text());
        AutoCnt = LeadingInt(edAutoCnt->Text());
        // The layer codes are 0 for rbAutoE, 1 for rbAutoS and 2 for rbAutoL. With none ticked the
        // start ends without a message.
        AutoLayer = rbAutoE->Checked() ? 0 : rbAutoS->Checked() ? 1 : rbAutoL->Checked() ? 2 : -1;
        if (AutoLayer < 0) return;
        // The values are checked before anything of the page changes: a refused start leaves it
        // as it was. A step or spacing below a millimetre (or negative) would never end.
        const char* refusal = nullptr;
        // Equal ends are allowed and give a run of one station: from 10 to 10, station 0 is
        // already the last. The first failing test supplies the message, and the negated
        // comparisons refuse NaN as well.
        if (AutoSSta > AutoESta)
            refusal = "시작 스테이션을 확인하세요";
        else if (!(AutoISta >= MinAutoStep))
            refusal = "스테이션 간격을 확인하세요";
        else if (!(AutoPntInc >= MinAutoStep))
            refusal = "측정 간격을 확인하세요";
        else if (AutoTol < 0)
            refusal = "스테이션 허용공차를 확인하세요";
        else if (AutoCnt < 1)
            refusal = "측정 회수을 확인하세요";
        if (refusal) {
            Warn(refusal);
            return;
        }
        // The run empties the grids at its first station: points in no file as they stand
        // (registered, or changed since read or saved) are offered as a station change offers
        // them, and kept with no run when not let go.
        TPointsOffer offer;
        // Asked after all the checks, so a start that is refused for another reason never puts
        // registered points in question.
        if (!offer.AskGrids(*this, cbDblSectA->Checked())) return;
        offer.LetGo(*this);
        Warn("프리즘고 = 0.0, 프리즘 반경 = 0.0 입니다.");
        // Emptied here because ShowRunStation fills all three again as each station begins.
        lblASta->SetCaption("");
        edMeasSta->SetText("");
        edCurSta->SetText("");
        // Mirrors the run's layer in the cbMES boxes: AutoLayer 1, for example, leaves only
        // cbMES_S ticked.
        cbMES_E->SetChecked(AutoLayer == 0);
        cbMES_L->SetChecked(AutoLayer == 2);
        cbMES_S->SetChecked(AutoLayer == 1);
        edPrismR->SetText("0");
        edPrismH->SetText("0");
        // This is only the front part of the name; the station and the extension are added for
        // each file. A blank AutoFolder is replaced by the project folder when the first files are
        // written.
        AutoFileName = edAutoFN->Text();
        AutoScanning(*this);
    } catch (...) {
        ShowMessage("Error - 96");
    }
}

// Only latches the button down. TStopTest looks at it between steps, so a turn or reading under
// way finishes first. A further click cannot take the stop back, because a raised button is
// pressed again here; StartRun and EndRun release it.
void TF1::btnAutoStopClick(TObject*)
{
    if (!btnAutoStop->Down()) btnAutoStop->SetDown(true);
}

// Cancelling the dialog leaves the folder, the name and the box untouched.
void TF1::AdvGlowButton42Click(TObject*)
{
    try {
        TOpenDialog& d = OpenDialog1;
        d.InitialDir = AutoFolder.empty() ? ProjectFolder : AutoFolder;
        d.DefaultExt = "";
        d.Filter = "";
        d.FileName = edAutoFN->Text();
        if (!d.Execute()) return;
        // The choice is split: the box shows the name alone, and the hint shows the folder.
        // btnAutoClick reads the name back from the box, while the folder is carried in
        // AutoFolder.
        AutoFolder = ExtractFilePath(d.FileName);
        AutoFileName = ExtractFileName(d.FileName);
        edAutoFN->SetText(AutoFileName);
        edAutoFN->SetHint(AutoFolder);
        // A folder typed into the dialog may not exist yet, so it is created now, before the run
        // needs it.
        if (!DirectoryExists(AutoFolder)) ForceDirectories(AutoFolder);
    } catch (...) {
        ShowMessage("Error - 98");
    }
}

// Proposes a name only for an empty box, so a typed one survives refocusing. The stamp is two
// digits each of year, month, day and hour plus an underscore; station 12.5 then appends
// 12_5000.TMF.
void TF1::edAutoFNEnter(TObject*)
{
    try {
        if (edAutoFN->Text().empty())
            edAutoFN->SetText(QDateTime::currentDateTime().toString("yyMMddhh_").toStdString());
    } catch (...) {
        ShowMessage("Error - 97");
    }
}

void TF1::cbIsAngClick(TObject*)
{
    const bool ang = cbIsAng->Checked();
    Label19->SetCaption(ang ? "시작 각도 [dms]" : "상단 한계 높이 [m]");
    Label30->SetCaption(ang ? "종료 각도 [dms]" : "하단 한계 높이 [m]");
}

// Affects the display alone; the run reads the check box itself once, at its start.
void TF1::cbDblSectAClick(TObject*)
{
    const bool on = cbDblSectA->Checked();
    lblARd2->setVisible(on);
    lblMsgA2nd->setVisible(on);
}
