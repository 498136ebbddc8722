/*
 * Asks for a file name, has the frame write its drawing or picture, and tells the user how that
 * went. Both save functions take the same path: AskFileName gives a name or an empty string,
 * ExportView writes, and Report shows the result, with texts and export number from one SaveKind.
 * Exceptions end inside the save functions as an error box and a false result. The DXF save may
 * first put extra marks into the live drawing, so it has to take them out on success and failure
 * alike.
 */
#include "ViewExport.h"

#include "Dialogs.h"
#include "FilePaths.h"
#include "fmFrameBox.h"

#include <algorithm>

namespace {

// The export's own success box carries no icon.
constexpr unsigned DoneFlags = MB_OK | MB_TOPMOST | MB_TASKMODAL;

// The export number goes to both ExportFileName and ExportView, so the name tested for an existing
// file matches the one written. The filter is a list of label and pattern pairs split by bars.
struct SaveKind {
    int exportKind;
    const char *defaultExt;
    const char *filter;
    const char *done;
    const char *failed;
    const char *error;
};

constexpr SaveKind DxfSave{1, "dxf", "DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*", "DXF 를 저장했습니다.",
                           "DXF 저장 실패", "Error - 145"};
constexpr SaveKind JpgSave{3, "jpg", "JPG 파일(*.jpg)|*.jpg|모든 파일(*.*)|*.*", "JPG 그림을 저장했습니다.",
                           "JPG 저장 실패", "Error - 146"};

// The chosen name, or "" when the user cancelled or declined to replace a file.
std::string AskFileName(const SaveKind &kind, const std::string &projectFolder)
{
    TSaveDialog dlg;
    dlg.InitialDir = projectFolder.empty() ? ProgramFolder() : projectFolder;
    dlg.DefaultExt = kind.defaultExt;
    dlg.Filter = kind.filter;
    dlg.FilterIndex = 1;
    dlg.FileName.clear();
    dlg.Options |= ofOverwritePrompt;
    if (!dlg.Execute() || dlg.FileName.empty())
        return {};
    std::string name = dlg.FileName;
    // The dialog asked about the name it was given; the export writes under the
    // name with its own extension, which may be another, existing file.
    std::string final = TframePaintBox::ExportFileName(name, kind.exportKind);
    if (final != name && FileExists(final)) {
        std::string q = final + "\n파일이 이미 있습니다. 바꾸시겠습니까?";
        if (MessageBox(q, "확인", QuestionFlags) != IDYES)
            return {};
    }
    // The name goes back as chosen, without the final extension, since the export applies that
    // itself.
    return name;
}

void Report(const SaveKind &kind, bool written)
{
    if (written)
        MessageBox(kind.done, "확인", DoneFlags);
    else
        MessageBox(kind.failed, "주의", WarnFlags);
}

// Empties and removes a layer that lived only for the time of an export.
void DropLayer(TframePaintBox &frame, const std::string &layer)
{
    frame.DeleteLayerEntities(layer);
    if (CadDocument *doc = frame.GetCADImage())
        std::erase_if(doc->Layers, [&](const CadLayer &l) { return l.name == layer; });
}

}  // namespace

bool SaveViewDxf(TframePaintBox *frame, const std::string &projectFolder,
                 const std::function<void(TframePaintBox &)> &addMeasuredPoints)
{
    if (!frame)
        return false;
    try {
        std::string name = AskFileName(DxfSave, projectFolder);
        if (name.empty())
            return false;
        bool written = false;
        if (addMeasuredPoints) {
            // Adding the points sits inside this try because it can fail halfway; the layers are
            // dropped before the rethrow takes the failure to the outer catch and its error box.
            try {
                addMeasuredPoints(*frame);
                written = frame->ExportView(name, DxfSave.exportKind);
            } catch (...) {
                DropLayer(*frame, OverBreakDxfLayer);
                DropLayer(*frame, UnderBreakDxfLayer);
                throw;
            }
            DropLayer(*frame, OverBreakDxfLayer);
            DropLayer(*frame, UnderBreakDxfLayer);
            frame->Refresh();
        } else {
            written = frame->ExportView(name, DxfSave.exportKind);
        }
        Report(DxfSave, written);
        return written;
    } catch (...) {
        MessageBox(DxfSave.error, "주의", WarnFlags);
        return false;
    }
}

bool SaveViewJpg(TframePaintBox *frame, const std::string &projectFolder)
{
    if (!frame)
        return false;
    try {
        std::string name = AskFileName(JpgSave, projectFolder);
        if (name.empty())
            return false;
        bool written = frame->ExportView(name, JpgSave.exportKind);
        Report(JpgSave, written);
        return written;
    } catch (...) {
        MessageBox(JpgSave.error, "주의", WarnFlags);
        return false;
    }
}
