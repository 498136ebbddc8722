// Message boxes, file, colour and folder dialogs and custom modal windows.
//
// Everything that waits for the user's answer goes through one DialogService:
// Dialogs() gives the one installed. The program runs with the Qt service
// (real dialogs); tests install a ScriptedDialogs (ScriptedDialogs.h) that
// records each call and answers from a script.
#ifndef PLATFORM_DIALOGS_H
#define PLATFORM_DIALOGS_H

#include "Colors.h"

#include <QDialog>

#include <string>
#include <vector>

class QFileDialog;

// Message-box flags: buttons in the low nibble, then icon, default button, modality.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};

// The program's boxes, all topmost and task-modal: warnings and failures,
// information and success, Yes/No questions.
inline constexpr unsigned WarnFlags = MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL;
inline constexpr unsigned InfoFlags = MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_TASKMODAL;
inline constexpr unsigned QuestionFlags = MB_YESNO | MB_ICONQUESTION | MB_TOPMOST | MB_TASKMODAL;

// Message-box answers.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Results of modal windows (the same numbers as the message-box answers).
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The answer a message box gives when it is closed without a button: Cancel
// where there is one, else the single OK, else No.
int DismissAnswer(unsigned flags);
// What Esc (or closing the window) answers in a message box: DismissAnswer's,
// except in a Yes/No box, which gives 0: it takes no Esc and stays until one of
// its buttons answers it.
int EscapeAnswer(unsigned flags);

// One entry of a filter text "desc|pattern|desc|pattern"; a pattern may list
// several masks separated by ';' ("*.tmf;*.tun").
struct FileFilter {
    std::string description;
    std::vector<std::string> masks;
    bool operator==(const FileFilter&) const = default;
};
// A trailing description without a pattern is dropped; an empty pattern means "*".
std::vector<FileFilter> ParseFilter(const std::string& filter);
// The filter index a dialog starts with: 1-based, anything outside 1..count
// chooses the first entry.
int ClampFilterIndex(int filterIndex, int count);
// A name without an extension gets the default one ("tpf" or ".tpf");
// a name with an extension, or an empty default, is left as it is.
std::string ApplyDefaultExt(const std::string& fileName, const std::string& defaultExt);
// The extension a save dialog gives a name typed without one: that of the chosen filter entry
// (1-based) when it names a single one ("*.NEZ"), else the default one.
std::string SaveExtension(const std::string& filter, int filterIndex, const std::string& defaultExt);

// The names typed into a file dialog's name box: each one between a pair of double quotes
// ("a.tmf" "b.tmf"; what lies outside the quotes is no name), else the whole text as one name
// (a name may hold blanks). Blank names are left out.
std::vector<std::string> TypedFileNames(const std::string& text);
// Why a file chosen in a dialog that opens several cannot be taken, as the path and the reason on
// the next line; "" when it can. A name of no file, a folder, and a name no entry of `filter`
// takes (any entry: the chosen one only narrows what the dialog lists) are refused.
std::string ChosenFileRefusal(const std::string& path, const std::string& filter);
// The one message that names the files of a multi-file open that were not taken: how many of the
// `chosen` ones, then each refusal (path and reason) in the order they were chosen.
std::string RefusedFilesText(std::size_t chosen, const std::vector<std::string>& refusals);

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1u << 0,
    ofHideReadOnly = 1u << 1,
    ofAllowMultiSelect = 1u << 2,
    ofFileMustExist = 1u << 3,
    ofEnableSizing = 1u << 4,
};

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;     // as given, "desc|pattern|..."
    int filterIndex = 1;    // 1-based, as given
    std::string initialDir;
    std::string defaultExt;
    std::string fileName;
    unsigned options = 0;
};

struct FileDialogResult {
    bool ok = false;
    // One unless several were allowed and chosen; where several are allowed, every name chosen
    // or typed, whether a file of that name exists or not (the command names those it refuses).
    std::vector<std::string> files;
    int filterIndex = 1;             // 1-based, the entry the user left chosen
};

class TForm;
class QPrinter;

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns IDOK, IDYES, IDNO, ... for the buttons of `flags`.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // A plain message with an OK button and the program's title.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual FileDialogResult FileDialog(const FileDialogRequest& request) = 0;
    // true and the chosen colour in `color` when confirmed.
    virtual bool ColorDialog(TColor& color) = 0;
    // true and the chosen folder in `folder` when confirmed; `folder` is also the start.
    virtual bool FolderDialog(const std::string& title, std::string& folder) = 0;
    // Shows the window modally and gives its modal result.
    virtual int ShowModal(TForm& form) = 0;
    // The print dialog on `printer` (the machine's printers, or a PDF file); true when confirmed.
    virtual bool PrintDialog(QPrinter& printer) = 0;
};

// The service in use: the installed one, else the Qt dialogs.
DialogService& Dialogs();
// Installs `service` (null: back to the Qt dialogs) and returns the one it replaces.
DialogService* InstallDialogs(DialogService* service);

// True while the program waits for the user's answer: a call through the dialog service has not
// returned yet, or Qt shows a modal window of its own.
bool DialogOpen();

// Held by a dialog service for the whole of each call, which then counts as an open dialog. The
// messages posted while it was open (a key pressed to answer it) are delivered before it ends,
// still under it: after it they would act behind the answered question.
class TDialogOpen {
public:
    TDialogOpen();
    ~TDialogOpen();
    TDialogOpen(const TDialogOpen&) = delete;
    TDialogOpen& operator=(const TDialogOpen&) = delete;
};

// The file list of Qt's own file dialog writes sizes and dates in the
// system's language (English on a plain Linux); this makes `dialog` write them
// in the program's locale (QLocale's default, Korean once the program runs),
// as it already writes the file kinds.
void UseProgramLocale(QFileDialog& dialog);

// The real dialogs: message boxes topmost and application-modal.
class QtDialogs : public DialogService {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowMessage(const std::string& text) override;
    FileDialogResult FileDialog(const FileDialogRequest& request) override;
    bool ColorDialog(TColor& color) override;
    bool FolderDialog(const std::string& title, std::string& folder) override;
    int ShowModal(TForm& form) override;
    bool PrintDialog(QPrinter& printer) override;
};

// Shortcuts through Dialogs().
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
void ShowMessage(const std::string& text);
// Inside a catch block, where nothing nearer can tell the user: the exception
// being handled, in an error box under the program's title.
void ShowCurrentException();

// The open and save dialogs the windows keep as members: set the fields, call
// Execute; on true FileName (and Files) hold the choice and FilterIndex the entry chosen.
class TFileDialog {
public:
    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    std::string DefaultExt;
    std::string FileName;
    unsigned Options = ofHideReadOnly | ofEnableSizing;
    std::vector<std::string> Files;

    bool Execute();
    // A dialog shared by several commands keeps the last file chosen anywhere: a FileName that does
    // not match the entry of the filter the dialog starts with is dropped, and the dialog opens in
    // that file's folder when no InitialDir is set.
    void KeepOnlyAMatchingName();

protected:
    explicit TFileDialog(bool save) : save_(save) {}

private:
    bool save_;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(false) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(true) {}
};

class TColorDialog {
public:
    TColor Color = clBlack;
    bool Execute() { return Dialogs().ColorDialog(Color); }
};

class TFolderDialog {
public:
    std::string Title;
    std::string Directory;
    bool Execute() { return Dialogs().FolderDialog(Title, Directory); }
};

// Base of the program's own dialog windows. ShowModal goes through the dialog
// service, so a test answers it like any other dialog (ScriptedDialogs::AnswerModal).
class TForm : public QDialog {
public:
    explicit TForm(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int ModalResult() const { return modalResult_; }
    // While the window is shown modally this closes it with that result.
    void SetModalResult(int result);
    int ShowModal()
    {
        modalResult_ = mrNone;
        return Dialogs().ShowModal(*this);
    }

private:
    int modalResult_ = mrNone;
};

#endif
