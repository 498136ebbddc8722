// Print-sheet template loading.
#include "SheetLoad.h"

#include "CadFile.h"
#include "Dialogs.h"
#include "FilePaths.h"
#include "fmFrameBox.h"

#include <QTemporaryDir>

#include <set>

namespace {

std::set<TSheetKind> &Noticed()
{
    // Lives for the whole run, which is what limits the notice to once per kind; ResetSheetNotices
    // empties this same set.
    static std::set<TSheetKind> kinds;
    return kinds;
}

} // namespace

std::string MissingSheetNotice(TSheetKind kind)
{
    return std::string("인쇄 양식 파일 ") + SheetTemplateName(kind) + " 이(가) 없어 기본 양식을 사용합니다.";
}

void ResetSheetNotices() { Noticed().clear(); }

bool LoadSheetTemplate(TframePaintBox *frame, TSheetKind kind)
{
    if (!frame)
        return false;
    const std::string path = JoinPath(ProgramFolder(), SheetTemplateName(kind));
    try {
        if (FileExists(path)) {
            frame->LoadDrawing(path);
            return true;
        }
        // The frame loads drawings from files: the built-in sheet goes through one of its own.
        QTemporaryDir dir;
        // The folder is deleted with its contents when `dir` goes out of scope, so the drawing has
        // to be loaded inside this block.
        const std::string builtIn = JoinPath(dir.path().toStdString(), SheetTemplateName(kind));
        std::string error;
        // An invalid folder ends the test before anything is written and leaves `error` empty,
        // hence the fallback text below.
        if (!dir.isValid() || !WriteDxfFile(MakeSheetTemplate(kind), builtIn, {}, &error)) {
            MessageBox(error.empty() ? MissingSheetNotice(kind) : error, "주의", WarnFlags);
            return false;
        }
        frame->LoadDrawing(builtIn);
        // insert reports true only for a kind not yet in the set. Coming after the load, it leaves
        // the notice unspent when loading throws.
        if (Noticed().insert(kind).second)
            MessageBox(MissingSheetNotice(kind), "주의", WarnFlags);
        return true;
    } catch (const EDrawingLoad &e) {
        MessageBox(e.what(), "주의", WarnFlags);
        return false;
    }
}
