// The dialog service of the tests: it records every call and answers from a
// script, in order. A call the script does not answer (nothing left, or the
// next answer is for another kind of dialog) is a failure: it is recorded, the
// failure handler is called (by default it throws std::logic_error; a test
// may pass its own, for example one that adds a test failure), and the call
// gets the answer of a dismissed dialog (No, Cancel).
//
// Constructing one installs it; destroying it puts the previous service back.
//
//   ScriptedDialogs dialogs;
//   dialogs.AnswerMessage(IDYES);
//   ... the handler asks its question ...
//   EXPECT_EQ(dialogs.Calls().at(0).text, "...");
#ifndef PLATFORM_SCRIPTEDDIALOGS_H
#define PLATFORM_SCRIPTEDDIALOGS_H

#include "Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

enum class DialogKind { Message, File, Color, Folder, Modal, Print };
const char* DialogKindName(DialogKind kind);

// One call as the program made it.
struct DialogCall {
    DialogKind kind = DialogKind::Message;
    std::string text;     // message text; folder dialog: start folder
    std::string caption;  // message caption; file and folder dialogs: title; modal: window caption
    unsigned flags = 0;   // message box flags
    bool plain = false;   // ShowMessage rather than MessageBox
    FileDialogRequest file;
    TColor color = 0;     // colour dialog: the colour it opened with
    TForm* form = nullptr;
    bool unexpected = false;  // no scripted answer fitted
    int escapesIgnored = 0;   // Esc pressed where the box takes none (it stayed open)
};

class ScriptedDialogs : public DialogService {
public:
    using FailureHandler = std::function<void(const std::string& message)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // ---- the script ----
    // A message box (or ShowMessage) answered with this button.
    ScriptedDialogs& AnswerMessage(int id);
    // Esc pressed at a message box: it answers as the real box does (EscapeAnswer); a box that
    // takes no Esc stays open, and the next scripted answer is for it too.
    ScriptedDialogs& PressEscape();
    // A file dialog confirmed with these files; filterIndex 0 keeps the one offered.
    ScriptedDialogs& AnswerFile(const std::string& path, int filterIndex = 0);
    ScriptedDialogs& AnswerFiles(const std::vector<std::string>& paths, int filterIndex = 0);
    ScriptedDialogs& CancelFile();
    ScriptedDialogs& AnswerColor(TColor color);
    ScriptedDialogs& CancelColor();
    ScriptedDialogs& AnswerFolder(const std::string& folder);
    ScriptedDialogs& CancelFolder();
    // A modal window: `act` runs on it (fill fields, press its buttons), then
    // the window's modal result is returned, or `result` when it is not mrNone.
    ScriptedDialogs& AnswerModal(int result, std::function<void(TForm&)> act = {});
    // The print dialog confirmed after `act` set the printer up (printer name, output file,
    // page size); or cancelled.
    ScriptedDialogs& AnswerPrint(std::function<void(QPrinter&)> act = {});
    ScriptedDialogs& CancelPrint();
    // `act` runs while the dialog of the answer scripted last is open, before it is answered
    // (what the user does meanwhile: keys pressed under a question).
    ScriptedDialogs& WhileOpen(std::function<void()> act);

    // ---- what happened ----
    const std::vector<DialogCall>& Calls() const { return calls_; }
    // Scripted answers not used yet.
    std::size_t Pending() const { return script_.size(); }
    const std::vector<std::string>& Failures() const { return failures_; }
    void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
    // The handler every new responder starts with (a test main may set one
    // that reports to the test framework).
    static void SetDefaultFailureHandler(FailureHandler handler);

    // ---- DialogService ----
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowMessage(const std::string& text) override;
    FileDialogResult FileDialog(const FileDialogRequest& request) override;
    bool ColorDialog(TColor& color) override;
    bool FolderDialog(const std::string& title, std::string& folder) override;
    int ShowModal(TForm& form) override;
    bool PrintDialog(QPrinter& printer) override;

private:
    struct Answer {
        DialogKind kind;
        bool ok = true;
        int id = 0;
        std::vector<std::string> files{};
        int filterIndex = 0;
        TColor color = 0;
        std::string folder{};
        std::function<void(TForm&)> act{};
        std::function<void(QPrinter&)> print{};
        std::function<void()> whileOpen{};
        bool escape = false;
    };
    // The next answer when it is for `call`'s kind; otherwise records the failure.
    bool Next(DialogCall& call, Answer& answer);

    std::deque<Answer> script_;
    std::vector<DialogCall> calls_;
    std::vector<std::string> failures_;
    FailureHandler onFailure_;
    DialogService* previous_;
};

#endif
