#include "ExchangeCommands.h"

#include "AlignmentInput.h"
#include "ElemRows.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "FmExp.h"
#include "FmImp.h"
#include "Format.h"
#include "IPRecords.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "ProjectCommands.h"
#include "ProjectExchange.h"
#include "SectFile.h"
#include "SectStaFile.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

bool Ask(const std::string& question) { return MessageBox(question, "주의", QuestionFlags) == IDYES; }

std::vector<std::string> RegisteredSectNames()
{
    std::vector<std::string> names;
    const int count = std::min<int>(SectCount, static_cast<int>(SectList.size()));
    for (int i = 0; i < count; ++i)
        if (SectList[static_cast<std::size_t>(i)]) names.push_back(SectList[static_cast<std::size_t>(i)]->Name);
    return names;
}

// The concentric-arc list of the alignment rebuilt from the reference-path
// grid, when its input is on and the grid has a complete row.
void RebuildCSArcList(TF1& f1)
{
    if (!Road || !f1.cbArcGrid2->Checked()) return;
    const TCellTable arcs = TableOf(*f1.ArcGrid2);
    if (ArcRowCount(arcs) < 1) return;
    Road->ClearCSArcList();
    for (const std::string& line : CSArcListLines(arcs, f1.edIPArcSSta2->Text())) Road->AddCSArcList(line.c_str());
}

// The reference-path input restored from an imported alignment's concentric
// arc list ("CS", start station, row count, then "name,N,E[,R]" rows).
void RestoreCSArcInput(TF1& f1, const TRoad& road)
{
    if (!HasConcentricElement(&road) || road.CSArcList.empty()) return;
    const std::vector<TAddStr>& lines = road.CSArcList;
    if (strcasecmp(lines[0].Str, "CS") != 0 || lines.size() < 3) return;
    f1.edIPArcSSta2->SetText(lines[1].Str);
    if (std::atoi(lines[2].Str) < 1) return;
    f1.cbArcGrid2->SetChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{f1.ArcGrid2, f1.lblArcGrid2, f1.edIPArcSSta2, f1.bbArcGrid2})
        w->setVisible(true);
    TStringGrid& grid = *f1.ArcGrid2;
    grid.ClearRows(1, grid.RowCount() - 1);
    grid.SetRowCount(2);
    int row = 1;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        const std::string line = lines[i].Str;
        std::size_t pos = 0;
        while (true) {
            const std::size_t comma = line.find(',', pos);
            fields.push_back(line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        for (std::size_t c = 0; c < fields.size() && c < 4; ++c) grid.SetCell(static_cast<int>(c), row, fields[c]);
        if (fields.size() < 3) return;
        ++row;
        grid.SetRowCount(grid.RowCount() + 1);
    }
}

// The IP data by the mark of how the alignment was made (lblIPType's Tag):
// from ovoid IPs the IPT2 file, from the IP grid the report of its type.
bool WriteIPFile(TF1& f1, const std::string& path)
{
    switch (f1.lblIPType->Tag()) {
    case 2: return WriteIPT2(f1, path) == 1;
    case 1:
        switch (f1.cbIPType->ItemIndex()) {
        case 0: return WriteClothoidIPReport(f1, path, IPList) == 1;
        case 1: return WriteCubicIPReport(f1, path, IPList) == 1;
        case 2: return WriteSubwayIPReport(f1, path, IPSubList) == 1;
        default: return false;
        }
    default: return false;
    }
}

// The reports keep the sign of a curve's turn in its radius; the grid takes
// radii as lengths.
void MakeRadiiPositive(TStringGrid& grid)
{
    for (const char* head : {"R", "R2"}) {
        int col = -1;
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.Cell(c, 0) == head) col = c;
        if (col < 0) continue;
        for (int r = 1; r < grid.RowCount(); ++r) {
            double value;
            if (!grid.Cell(col, r).empty() && TryStrToFloat(grid.Cell(col, r), value))
                grid.SetCell(col, r, FormatFloat("0.0000", std::fabs(value)));
        }
    }
}

// A refused offset file leaves the offsets the project had.
void ImportOffsets(TF1& f1, const std::string& path)
{
    std::vector<TOffSeg> kept;
    for (const auto& row : OffTable.Rows) kept.push_back(*row);
    const int keptPct = OffTable.PctInput;
    OffTable.Clear();
    if (ReadOffFile(f1, path) == 1) return;
    OffTable.Clear();
    OffTable.PctInput = keptPct;
    for (const TOffSeg& row : kept) OffTable.AddRow(row);
    Warn("지반고/좌우 옵셋 파일 가져오기를 실패했습니다.");
}

void ImportIPReport(TF1& f1, const std::string& path, int ipType)
{
    // The report replaces the IP list; only a change of type is worth a question.
    const bool typeChanges = f1.cbIPType->ItemIndex() != ipType;
    f1.cbIPType->SetItemIndex(ipType);
    // Declined, the grid keeps its data and layout: a report read into it would
    // mix both IP lists, or put one type's parameters into another's columns.
    if (!SetIPGridLayout(f1, typeChanges)) return;
    switch (ipType) {
    case 0: ReadClothoidIPReport(f1, path); break;
    case 1: ReadCubicIPReport(f1, path); break;
    case 2: ReadSubwayIPReport(f1, path); break;
    default: return;
    }
    MakeRadiiPositive(*f1.HIPGrid);
}

// The project file an import names before any save: the descriptor gives a bare name, which
// placed the project in no folder, so that what the program writes "into the project folder"
// (the automatic run's files, the measurement log) went into the working directory. A name
// without a folder of its own goes beside the first of the files imported; without any, into
// the folder 신 규 starts in.
std::string ImportedProjectFile(const std::string& name, std::initializer_list<std::string> imported)
{
    if (std::filesystem::path(name).is_absolute()) return name;
    for (const std::string& file : imported) {
        const std::string folder = ExtractFileDir(file);
        if (!file.empty() && std::filesystem::path(folder).is_absolute()) return JoinPath(folder, ExtractFileName(name));
    }
    const std::string folder = DefaultProjectFolder();
    if (!DirectoryExists(folder)) ForceDirectories(folder);
    return JoinPath(folder, ExtractFileName(name));
}

} // namespace

// ---- export ---------------------------------------------------------------

bool WriteLinearV21Dec4(TF1&, const std::string& path) { return WriteLinearV21(Road, path, 4); }

bool WriteLinearV21Dec3(TF1&, const std::string& path) { return WriteLinearV21(Road, path, 3); }

int ExportProjectFiles(TF1& f1, const std::string& descriptor, const std::string& rod, const std::string& sec,
                       const std::string& sel, const std::string& ele, const std::string& off,
                       const std::string& location, const std::string& ipt, int onBoardVersion)
{
    try {
        TDescriptorWrite written;
        if (CompareBytes(descriptor, " ") > 0) {
            TExportPaths paths{descriptor, rod, sec, sel, ele, off, ipt};
            written = WriteExchangeDescriptor(paths, location, RegisteredSectNames(), SectDxfList);
        }
        auto line = [](bool ok, const char* what) { return std::string(what) + (ok ? " 쓰기 성공" : " 쓰기 실패"); };
        std::string summary;
        if (!rod.empty()) {
            RebuildCSArcList(f1);
            bool ok = false;
            if (onBoardVersion <= 1) ok = Road && Road->WriteLinear(rod.c_str()) == 1;
            else if (onBoardVersion == 2) ok = WriteLinearV21Dec4(f1, rod);
            else ok = WriteLinearV21Dec3(f1, rod);
            summary += line(ok, "선형파일");
        }
        if (!ele.empty()) summary += "\n" + line(Road && Road->WriteElevation(ele.c_str()) == 1, "종단파일");
        // Without offsets no offset file is written: the summary says so rather than a success,
        // and names an older file of the name, which the descriptor still points to.
        if (!off.empty() && OffTable.Count == 0)
            summary += FileExists(off) ? "\n이격파일 쓰지 않음 (이격 자료가 없습니다. 같은 이름의 이전 파일이 그대로 있습니다)"
                                       : "\n이격파일 쓰지 않음 (이격 자료가 없습니다)";
        else if (!off.empty())
            summary += "\n" + line(WriteOffFile(f1, off) == 1, "이격파일");
        if (!sec.empty()) {
            const TSectLayout layout = onBoardVersion > 0 ? TSectLayout::V30 : TSectLayout::V75;
            std::vector<TSectLeftOut> leftOut;
            const int written =
                layout == TSectLayout::V30 ? WriteSectFileV30(sec, &leftOut) : WriteSectFileV75(sec, &leftOut);
            summary += "\n" + line(written == 1, "단면파일");
            for (const std::string& left : LeftOutLines(leftOut, layout)) summary += "\n" + left;
        }
        if (!sel.empty()) summary += "\n" + line(WriteSectStaFile(sel) == 1, "단면선택파일");
        if (!ipt.empty()) summary += "\n" + line(WriteIPFile(f1, ipt), "IP 파일");
        if (!written.Ok) summary += "\n프로젝트 목록 파일(.cpr) 쓰기 실패";
        for (const std::string& name : written.LeftOut)
            summary += "\n단면 \"" + name + "\": 이름을 목록 파일의 키로 쓸 수 없어 목록에서 뺐습니다.";
        summary += "\n\n파일 내보내기 완료.";
        MessageBox(summary, "주의", WarnFlags);
        return 1;
    } catch (...) {
        Warn("파일 내보내기 실패");
        return 0;
    }
}

void TF1::btnExportClick(TObject*)
{
    try {
        if (CompareBytes(ProjectFile, " ") < 0) {
            Warn("프로젝트를 먼저 설정해 주십시요!.");
            return;
        }
        if (CompareBytes(ProjectName, "  ") < 0) return;
        auto dlg = std::make_unique<TFExp>(this);
        if (dlg->ShowModal() != mrOk) return;
        const std::string descriptor = dlg->edtPrj->Text();
        const std::string location = dlg->ComboBox1->Text();
        const int version = std::max(0, dlg->ComboBox2->ItemIndex());
        dlg.reset();
        if (descriptor.empty()) {
            Warn("내보내기 폴더/프로젝트명을 먼저 설정해 주십시요!.");
            return;
        }
        const TExportPaths p = ExportPathsOf(descriptor);
        if (version >= 2 && HasConcentricElement(Road)) {
            Warn("선택된 버젼은 동심원 선형을 지원하지 않습니다.\n\n내보내기를 취소합니다.");
            return;
        }
        ExportProjectFiles(*this, descriptor, p.Rod, p.Sec, p.Sel, p.Ele, p.Off, location, p.IPT, version);
    } catch (...) {
        Warn("Error - 10");
    }
}

// ---- import ---------------------------------------------------------------

void ImportProjectFiles(TF1& f1, const std::string&, const std::string& rod, const std::string& sec,
                        const std::string& sel, const std::string& ele, const std::string& off,
                        const std::string& ip, const std::string& vip, int ipType)
{
    // The alignment is read into an object of its own and replaces the open
    // one only when the file gave elements.
    if (FileExists(rod)) {
        std::unique_ptr<TRoad, void (*)(TRoad*)> fresh(CreateTRoad(), DeleteTRoad);
        if (fresh && fresh->ReadLinear(rod.c_str()) == 1 && fresh->N > 0) {
            DeleteTRoad(Road);
            Road = fresh.release();
            RestoreCSArcInput(f1, *Road);
        } else {
            Warn("선형 파일 가져오기를 실패했습니다.");
        }
    }
    if (FileExists(ele)) {
        // The profile too goes through an object of its own, so that a refused
        // file leaves the open profile; without any alignment it gets an empty one.
        std::unique_ptr<TRoad, void (*)(TRoad*)> scratch(CreateTRoad(), DeleteTRoad);
        if (scratch && scratch->ReadElevation(ele.c_str()) == 1) {
            if (!Road) Road = CreateTRoad();
            Road->VSegs.swap(scratch->VSegs);
            std::swap(Road->VN, scratch->VN);
            std::swap(Road->TotalLengthV, scratch->TotalLengthV);
        } else {
            Warn("종단 파일 가져오기를 실패했습니다.");
        }
    }
    if (FileExists(off)) ImportOffsets(f1, off);
    if (FileExists(sec)) {
        TSectFileRead read;
        const int result = ReadSectFile(sec, read);
        for (const TSectFileMessage& m : read.Messages) ModelShowMessage(m.Text, m.Caption);
        if (result == 1) {
            ClearSectList();
            AddSectsToList(read);
        } else {
            Warn("단면 파일 가져오기를 실패했습니다.");
        }
    }
    if (FileExists(sel)) {
        // The table is replaced only when the whole file was read.
        if (ReadSectStaFile(sel) == 1) {
            for (auto& row : SelTable.Rows)
                for (const TSelSeg& entry : SectDxfList)
                    if (entry.SectName == row->SectName) {
                        row->DxfName = entry.DxfName;
                        break;
                    }
        } else {
            Warn("단면 선택 파일 가져오기를 실패했습니다.");
        }
    }
    if (FileExists(ip)) ImportIPReport(f1, ip, ipType);
    if (FileExists(vip)) ReadVIPList(f1, vip);
    RefreshProject(f1, -1);
    if (FileExists(sec) || FileExists(sel)) WarnOfLongSectNames();
}

void TF1::btnImportClick(TObject*)
{
    try {
        if ((ProjectUnsaved != 0 || ProjectChanged != 0) &&
            !Ask("열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 가져오겠습니까 ? "))
            return;
        auto dlg = std::make_unique<TFImp>(this);
        for (TEdit* e : {dlg->edtPrj, dlg->edtRod, dlg->edtEle, dlg->edtOff, dlg->edtSec, dlg->edtSel, dlg->edtIP,
                         dlg->edtVIP})
            e->SetText("");
        if (dlg->ShowModal() != mrOk) return;
        const std::string project = dlg->edtPrj->Text();
        const std::string rod = dlg->edtRod->Text(), ele = dlg->edtEle->Text(), off = dlg->edtOff->Text();
        const std::string sec = dlg->edtSec->Text(), sel = dlg->edtSel->Text();
        const std::string ip = dlg->edtIP->Text(), vip = dlg->edtVIP->Text();
        const int ipType = dlg->cbIPType->ItemIndex();
        lblIPType->SetTag(0);
        SectDxfList.clear();
        const TStringGrid& grid = *dlg->SelGrid;
        for (int r = 1; r < grid.RowCount(); ++r) {
            const std::string name = grid.Cell(0, r), drawing = grid.Cell(1, r);
            if (CompareBytes(name, " ") < 0 || CompareBytes(drawing, " ") < 0) break;
            SectDxfList.push_back({0.0, 0.0, FieldText(name), FieldText(drawing)});
        }
        dlg.reset();
        ShowWaitPanel();
        ImportProjectFiles(*this, project, rod, sec, sel, ele, off, ip, vip, ipType);
        LabelPrjName->SetCaption(std::string(11, ' '));
        LabelPrjName->SetHint("");
        const std::string name = ChangeFileExt(project, "");
        if (name.empty()) btnPrjSaveClick();
        else ProjectFile = ImportedProjectFile(name, {rod, ele, off, sec, sel, ip, vip});
        AdvPanelInst->SetEnabled(false);
        if (!ProjectFile.empty()) {
            SetProjectFile(*this, ProjectFile);
            RefreshProject(*this, -1);
        }
        HideWaitPanel();
        ProjectUnsaved = 1;
    } catch (...) {
        Warn("Error - 9");
    }
}
