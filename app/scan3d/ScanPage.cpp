// The scan page's commands: the point-cloud conversion (page button "PTS 변환" and the program
// menu's "스캔파일 PTS  -> PN2").
#include "ScanPage.h"

#include "Fm1.h"

#include "FilePaths.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "ProjectCommands.h"
#include "ScanFile.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <new>

namespace {

// Milliseconds are enough, and never an exponent whose sign would read as a separator.
std::string SecondsText(double s) { return FormatC("%.3f", s); }

// The conversion told with what it converted: a count line short of the data leaves lines
// unconverted, one beyond it points that were never there. The count is quoted as the file writes
// it (a count beyond any file is read only as far as it matters).
std::string ConvertedText(const TPtsReport& report)
{
    std::string text = "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: " + std::to_string(report.Points) + "개";
    const std::string count = report.AnnouncedText.empty() ? std::to_string(report.Announced) : report.AnnouncedText;
    if (report.LinesLeft > 0)
        text += "\n첫 줄의 측점 수(" + count + "개) 뒤에 남은 " + std::to_string(report.LinesLeft) +
                "줄은 변환하지 않았습니다.";
    else if (static_cast<unsigned long long>(report.Announced) > report.Points)
        text += "\n첫 줄의 측점 수(" + count + "개)보다 자료 줄이 적습니다.";
    return text;
}

// A count line as the message quotes it: without the blanks around it, its first 40 characters
// (a data line standing in its place may be long), in UTF-8 whichever of the two encodings it is in.
std::string CountLineShown(const std::string& written)
{
    const std::string trimmed = Trim(written);
    std::string text = IsValidUtf8(trimmed) ? trimmed : Cp949ToUtf8(trimmed);
    constexpr std::size_t kLongest = 40;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && chars++ == kLongest) return text.substr(0, at) + "…";
    }
    return text;
}

// A conversion that did not end in a scan file, told with why: the line that could not be read,
// no point, the file that could not be opened or written, or the user's stop.
std::string FailedText(int result, const TPtsReport& report, const std::string& ptsPath)
{
    std::string why;
    const std::string& e = report.Error;
    if (result == PtsStopped)
        why = "변환을 중단했습니다.";
    else if (e.rfind("line ", 0) == 0)
        why = e.substr(5) +
              " 번째 줄을 읽을 수 없습니다 (공백으로 나눈 E N Z 숫자가 있어야 하며, 탭 없이 " +
              std::to_string(PtsMaxLine) + "자를 넘지 않아야 합니다).";
    else if (e.rfind("count ", 0) == 0)
        why = "1 번째 줄: 측점 수 \"" + CountLineShown(e.substr(6)) + "\" 값이 1 이상의 정수가 아닙니다.";
    else if (e == "no point")
        why = "읽을 수 있는 측점이 없습니다.";
    else if (e == "open")
        why = "PTS 파일을 열 수 없습니다: " + ptsPath;
    else if (e == "write")
        why = "스캔 파일을 쓸 수 없습니다: " + PN2NameFor(ptsPath);
    else if (e == "same file")
        why = "스캔 파일(.PN2)은 변환할 수 없습니다.";
    else if (e == std::bad_alloc().what())
        why = "메모리가 부족합니다.";
    else if (!e.empty())
        why = e;
    return why.empty() ? "스캔데이터 생성 실패" : "스캔데이터 생성 실패\n\n" + why;
}

}  // namespace

int ConvertPTSToPN2(TF1& f, const std::string& ptsPath, TPtsReport* out, int* result)
{
    TPtsReport local;
    TPtsReport& report = out ? *out : local;
    int r = PtsFailed;
    HookJobState = 1;
    LoadKeyHook(f);
    try {
        r = ConvertPTSToPN2(ptsPath, Road, [] { return ScanAskToStop("변환 작업을 중단 할까요?"); }, report);
    } catch (...) {
        r = PtsFailed;
    }
    UnloadKeyHook(f);
    if (result) *result = r;
    if (r != PtsConverted) return 0;
    TStatusPanel& panel = f.AdvOfficeStatusBar1->Panels(3);
    panel.SetText(panel.Text() + "-" + SecondsText(report.Read) + "-" + SecondsText(report.Station) + "-" +
                  SecondsText(report.Sort) + "-" + SecondsText(report.Write));
    f.AdvOfficeStatusBar1->repaint();
    return 1;
}

void btnPTS2PN2Click(TF1& f)
{
    try {
        if (SortsBelowOneBlank(f.ProjectFile)) {
            MessageBox("프로젝트를 먼저 설정해 주십시요!.", "주의", WarnFlags);
            return;
        }
        f.OpenDialog1.DefaultExt = "pts";
        f.OpenDialog1.Filter = "PTS 파일(*.pts)|*.pts|모든 파일(*.*)|*.*";
        f.OpenDialog1.FilterIndex = 1;
        f.OpenDialog1.KeepOnlyAMatchingName();
        if (!f.OpenDialog1.Execute()) return;
        const std::string path = f.OpenDialog1.FileName;
        if (!FileExists(path)) {
            MessageBox("파일이 없습니다.", "주의", WarnFlags);
            return;
        }
        if (PtsIsItsOwnScanFile(path)) {
            MessageBox("스캔 파일(.PN2)은 변환할 수 없습니다. PTS 파일을 선택해 주십시요.", "주의", WarnFlags);
            return;
        }
        if (!Road || Road->N < 1) {
            MessageBox("도로 선형이 없습니다.", "주의", WarnFlags);
            return;
        }
        f.repaint();
        f.Panel2->SetCaption("잠시 기다려 주세요! 측점수가 많아 시간이 다소 걸립니다");
        f.Panel1->raise();
        f.Panel1->SetVisible(true);
        f.Panel1->repaint();
        f.Panel2->repaint();
        TPtsReport report;
        int result = PtsFailed;
        const int r = ConvertPTSToPN2(f, path, &report, &result);
        MessageBox(r == 1 ? ConvertedText(report) : FailedText(result, report, path), "주의", WarnFlags);
        f.Panel1->SetVisible(false);
    } catch (...) {
        f.Panel1->SetVisible(false);
        MessageBox("Error - PTS", "주의", WarnFlags);
    }
}
