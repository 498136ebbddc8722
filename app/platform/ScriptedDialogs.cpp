/*
 * Answers the program's dialogs from a queue of scripted answers, so that code which asks the user
 * something runs without one. The Answer... and Cancel... methods fill the queue, and must do so
 * before the dialog they are meant for opens. Each service method then describes its call in a
 * DialogCall and hands it to Next, which takes the front answer if its kind fits and records the
 * call either way. The service method turns the answer into its own return value, or falls back to
 * a dismissal when Next returns false.
 */
#include "ScriptedDialogs.h"

#include <stdexcept>

namespace {

// The handler is built on first use and returned by reference, so SetDefaultFailureHandler can
// replace it in place.
ScriptedDialogs::FailureHandler& DefaultHandler()
{
    static ScriptedDialogs::FailureHandler handler = [](const std::string& message) {
        throw std::logic_error(message);
    };
    return handler;
}

std::string Describe(const DialogCall& call)
{
    switch (call.kind) {
    case DialogKind::Message:
        return "message box \"" + call.text + "\" (caption \"" + call.caption + "\")";
    case DialogKind::File:
        return std::string(call.file.save ? "save" : "open") + " dialog with filter \"" + call.file.filter + "\"";
    case DialogKind::Color:
        return "colour dialog";
    case DialogKind::Folder:
        return "folder dialog \"" + call.caption + "\"";
    case DialogKind::Modal:
        return "modal window \"" + call.caption + "\"";
    case DialogKind::Print:
        return "print dialog";
    }
    return "dialog";
}

} // namespace

const char* DialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message:
        return "message";
    case DialogKind::File:
        return "file";
    case DialogKind::Color:
        return "colour";
    case DialogKind::Folder:
        return "folder";
    case DialogKind::Modal:
        return "modal";
    case DialogKind::Print:
        return "print";
    }
    return "?";
}

// The handler is copied here, so a later change of the default reaches only objects built
// afterwards. previous_ is the last member declared, so the script and the records already exist
// when this object is installed.
ScriptedDialogs::ScriptedDialogs() : onFailure_(DefaultHandler()), previous_(InstallDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs() { InstallDialogs(previous_); }

void ScriptedDialogs::SetDefaultFailureHandler(FailureHandler handler) { DefaultHandler() = std::move(handler); }

ScriptedDialogs& ScriptedDialogs::AnswerMessage(int id)
{
    // The values follow the order of Answer's fields: kind, ok, id, files, filterIndex, color,
    // folder, act. A field added among these shifts the meaning of every such list; the ones after
    // act keep their defaults.
    script_.push_back({DialogKind::Message, true, id, {}, 0, 0, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::PressEscape()
{
    Answer a{DialogKind::Message};
    a.escape = true;
    script_.push_back(std::move(a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerFile(const std::string& path, int filterIndex)
{
    return AnswerFiles({path}, filterIndex);
}

ScriptedDialogs& ScriptedDialogs::AnswerFiles(const std::vector<std::string>& paths, int filterIndex)
{
    script_.push_back({DialogKind::File, true, 0, paths, filterIndex, 0, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelFile()
{
    script_.push_back({DialogKind::File, false, 0, {}, 0, 0, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerColor(TColor color)
{
    script_.push_back({DialogKind::Color, true, 0, {}, 0, color, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelColor()
{
    script_.push_back({DialogKind::Color, false, 0, {}, 0, 0, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerFolder(const std::string& folder)
{
    script_.push_back({DialogKind::Folder, true, 0, {}, 0, 0, folder, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelFolder()
{
    script_.push_back({DialogKind::Folder, false, 0, {}, 0, 0, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerModal(int result, std::function<void(TForm&)> act)
{
    script_.push_back({DialogKind::Modal, true, result, {}, 0, 0, {}, std::move(act)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::WhileOpen(std::function<void()> act)
{
    // Answers leave the queue as they are used, so this also throws when all the earlier ones have
    // been taken. A second act for the same answer replaces the first.
    if (script_.empty()) throw std::logic_error("WhileOpen before any scripted answer");
    script_.back().whileOpen = std::move(act);
    return *this;
}

bool ScriptedDialogs::Next(DialogCall& call, Answer& answer)
{
    // The answer is taken off and the call recorded before whileOpen runs, so a dialog opened by
    // that act gets the following answer and stands later in Calls(). With a message answer whose
    // act opens a colour dialog, the next entry in the script must be the colour.
    if (!script_.empty() && script_.front().kind == call.kind) {
        answer = std::move(script_.front());
        script_.pop_front();
        calls_.push_back(call);
        if (answer.whileOpen) answer.whileOpen();
        return true;
    }
    // The answer that did not fit stays at the front for a later call. A colour dialog met by a
    // message answer gives "unscripted colour dialog; the next scripted answer is for a message
    // dialog". Both records are made before the handler runs, because it may throw; an empty
    // handler just lets the call be dismissed.
    call.unexpected = true;
    calls_.push_back(call);
    std::string message = "unscripted " + Describe(call);
    if (!script_.empty()) message += std::string("; the next scripted answer is for a ") +
                                     DialogKindName(script_.front().kind) + " dialog";
    failures_.push_back(message);
    if (onFailure_) onFailure_(message);
    return false;
}

int ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    // Lives until the method returns or throws, so it spans the scripted acts and the failure
    // handler as well.
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::Message;
    call.text = text;
    call.caption = caption;
    call.flags = flags;
    Answer answer;
    if (!Next(call, answer)) return DismissAnswer(flags);
    // EscapeAnswer giving 0 means that the box ignores Esc. For such a box, PressEscape followed
    // by AnswerMessage(IDYES) returns IDYES and leaves one call with escapesIgnored at 1. If the
    // script ends after the Esc, the call fails as unscripted.
    while (answer.escape) {
        if (const int escaped = EscapeAnswer(flags)) return escaped;
        // Still open: the same box takes the next answer, recorded once.
        call = calls_.back();
        calls_.pop_back();
        ++call.escapesIgnored;
        if (!Next(call, answer)) return DismissAnswer(flags);
    }
    return answer.id;
}

void ScriptedDialogs::ShowMessage(const std::string& text)
{
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::Message;
    call.text = text;
    call.flags = MB_OK;
    call.plain = true;
    Answer answer;
    // The result is ignored because there is no button to report: any message answer, PressEscape
    // included, closes the box.
    Next(call, answer);
}

FileDialogResult ScriptedDialogs::FileDialog(const FileDialogRequest& request)
{
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::File;
    call.caption = request.title;
    call.file = request;
    Answer answer;
    FileDialogResult result;
    // Set before the script is asked, so that a cancelled dialog also returns the offered filter,
    // clamped to the number of filters parsed.
    result.filterIndex = ClampFilterIndex(request.filterIndex, static_cast<int>(ParseFilter(request.filter).size()));
    if (!Next(call, answer) || !answer.ok) return result;
    // A confirmed answer with an empty file list counts as not confirmed.
    result.ok = !answer.files.empty();
    result.files = answer.files;
    if (answer.filterIndex > 0) result.filterIndex = answer.filterIndex;
    return result;
}

bool ScriptedDialogs::ColorDialog(TColor& color)
{
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::Color;
    // Recorded before the answer overwrites the caller's colour, which a cancel leaves unchanged.
    call.color = color;
    Answer answer;
    if (!Next(call, answer) || !answer.ok) return false;
    color = answer.color;
    return true;
}

bool ScriptedDialogs::FolderDialog(const std::string& title, std::string& folder)
{
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::Folder;
    call.caption = title;
    call.text = folder;
    Answer answer;
    if (!Next(call, answer) || !answer.ok) return false;
    folder = answer.folder;
    return true;
}

int ScriptedDialogs::ShowModal(TForm& form)
{
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::Modal;
    call.caption = form.Caption();
    call.form = &form;
    Answer answer;
    if (!Next(call, answer)) return mrCancel;
    if (answer.act) answer.act(form);
    // A scripted result wins over whatever act did to the form. With mrNone scripted, the form's
    // own result counts, and a form that still has none gives mrCancel, so the caller is never
    // handed mrNone.
    if (answer.id != mrNone) return answer.id;
    return form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
}

ScriptedDialogs& ScriptedDialogs::AnswerPrint(std::function<void(QPrinter&)> act)
{
    Answer a{DialogKind::Print};
    a.print = std::move(act);
    script_.push_back(std::move(a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelPrint()
{
    Answer a{DialogKind::Print};
    a.ok = false;
    script_.push_back(std::move(a));
    return *this;
}

bool ScriptedDialogs::PrintDialog(QPrinter& printer)
{
    const TDialogOpen open;
    DialogCall call;
    call.kind = DialogKind::Print;
    Answer answer;
    if (!Next(call, answer) || !answer.ok) return false;
    // Runs only for a confirmed dialog, so a cancelled one leaves the printer as the caller set it
    // up.
    if (answer.print) answer.print(printer);
    return true;
}
