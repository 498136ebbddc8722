/*
 * Builds a frameless dialog that shows a log file of the user's choice in a read-only text box. A
 * mouse press on the open button runs the file dialog, and the button pressed then decides which
 * reader turns the file into lines. A shared helper puts those lines in the box or reports why
 * not. The main form's double-click handler creates the dialog and runs it modally.
 */
#include "FLog.h"

#include "Fm1.h"
#include "MeasLogView.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The reader has finished before this runs, so the box is cleared only when the new lines are at
// hand.
int Show(TMemo* memo, LogViewResult result, const std::vector<std::string>& lines)
{
    if (result == LogViewResult::WrongVersion) MessageBox("파일 버젼이 틀립니다.", "주의", WarnFlags);
    if (result != LogViewResult::Shown) return 0;
    memo->Lines().Clear();
    for (const std::string& line : lines) memo->Lines().Add(line);
    return 1;
}

} // namespace

TFLog::TFLog(QWidget* owner) : TForm(owner)
{
    SetCaption("측정 로그");
    setWindowFlag(Qt::FramelessWindowHint, true);
    // lblZDblClick holds the form as a local variable; if Qt deleted it on closing, it would be
    // destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* l = new QVBoxLayout(this);
    // A frameless window has no title bar, so this panel shows the title inside the form.
    AdvPanel1 = new TPanel(this, "측정 로그");
    AdvPanel1->SetName("AdvPanel1");
    QFont bold = AdvPanel1->font();
    bold.setBold(true);
    AdvPanel1->setFont(bold);
    AdvPanel1->setFixedHeight(24);
    l->addWidget(AdvPanel1);
    RichEdit1 = new TMemo(this);
    RichEdit1->SetName("RichEdit1");
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setReadOnly(true);
    l->addWidget(RichEdit1, 1);
    auto* buttons = new QHBoxLayout;
    AdvGlowButton3 = new TButton(this, "Log 열기");
    AdvGlowButton3->SetName("AdvGlowButton3");
    AdvGlowButton3->SetHint("왼쪽 버튼: 표, 오른쪽 버튼: 필드별");
    AdvGlowButton4 = new TButton(this, "닫 기");
    AdvGlowButton4->SetName("AdvGlowButton4");
    buttons->addWidget(AdvGlowButton3);
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton4);
    l->addLayout(buttons);
    resize(650, 356);

    OpenDialog1.Title = "프로젝트 파일";
    OpenDialog1.Filter = "터널로그파일 (*.log)|*.log|모든 파일 (*.*)|*.*";
    OpenDialog1.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;

    // The mouse-down event tells which button was pressed, which the handler needs to choose the
    // view; OnClick passes only the sender.
    AdvGlowButton3->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
        AdvGlowButton3MouseDown(b);
    };
    AdvGlowButton4->OnClick = [this](TObject*) { AdvGlowButton4Click(); };
}

int TFLog::ShowLogTable(const std::string& path)
{
    std::vector<std::string> lines;
    const LogViewResult result = LogTableLines(path, lines);
    return Show(RichEdit1, result, lines);
}

int TFLog::ShowLogRaw(const std::string& path)
{
    std::vector<std::string> lines;
    const LogViewResult result = LogRawLines(path, lines);
    return Show(RichEdit1, result, lines);
}

void TFLog::AdvGlowButton3MouseDown(TMouseButton button)
{
    // Set at each press, because one OpenDialog1 serves the form for its whole life.
    OpenDialog1.FilterIndex = 1;
    if (!OpenDialog1.Execute() || OpenDialog1.FileName.empty()) return;
    if (button == mbLeft)
        ShowLogTable(OpenDialog1.FileName);
    else
        ShowLogRaw(OpenDialog1.FileName);
}

void TFLog::AdvGlowButton4Click() { SetModalResult(mrCancel); }

void TF1::lblZDblClick(TObject*)
{
    try {
        // The main form is the owner, but the dialog is destroyed at the end of this block, also
        // when an exception leaves it.
        TFLog log(this);
        log.ShowModal();
    } catch (...) {
        ShowMessage("Error - LogForm");
    }
}
