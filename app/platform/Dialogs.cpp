/*
 * Shows message boxes, file, colour, folder and print dialogs and modal forms with Qt, behind a
 * service that can be swapped at run time. Callers reach it through Dialogs(); TFileDialog packs
 * its fields into a request and copies the files and filter entry back from the result. A shared
 * counter, raised by a TDialogOpen in each Qt call that opens a window, lets DialogOpen() tell
 * that an answer is awaited. The filter and file name helpers need no window, and the Qt dialog
 * and TFileDialog use the same ones, so both agree on masks, 1-based filter indexes and
 * extensions.
 */
#include "Dialogs.h"

#include "Controls.h"
#include "FilePaths.h"
#include "Messages.h"

#include <exception>
#include <filesystem>

#include <QApplication>
#include <QColorDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTreeView>

#include <fnmatch.h>

namespace {

// Null means the built-in Qt service. The pointer is not owned: whoever installs a service keeps
// it alive until another one is installed.
DialogService* installed = nullptr;
// A count and not a flag, because dialogs nest: a message box opened from a modal form makes it 2,
// and closing the box must leave it at 1.
int openDialogs = 0;

// Strips blanks and tabs only, so a line break at either end stays. Text of nothing but blanks
// gives an empty string.
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Empty parts are kept, so n separators give n + 1 parts: "a||b" gives "a", "", "b", and empty
// text gives one empty part. ParseFilter and TypedFileNames tell parts apart by position and would
// misread their input if empty ones were skipped.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto pos = s.find(sep, start);
        parts.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return parts;
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

// A message box that Esc and the window's close button answer only where EscapeAnswer gives an
// answer; elsewhere they leave it open.
class ProgramMessageBox : public QMessageBox {
public:
    ProgramMessageBox(QWidget* parent, bool escapes) : QMessageBox(parent), escapes_(escapes) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The key is consumed here and not passed on, since the base class would take it as a wish
        // to close the box.
        if (!escapes_ && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // An ignored close event leaves the window open, so the user has to press one of the
        // buttons.
        if (!escapes_) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool escapes_;
};

// The size and date columns of the file list, written as the program's locale
// writes them; the file system model itself takes the system's.
class ProgramLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The cast gives null when the source is some other model; the data then passes through
        // unchanged, as it does for roles other than the displayed text, such as icons and
        // alignment.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        // The file system model understands only its own indexes, so the proxy's index is
        // translated before asking for size or date.
        const QModelIndex source = mapToSource(index);
        // A default-constructed QLocale is the program's default locale, read anew for each cell.
        const QLocale locale;
        // Column 1 is the size and column 3 the date of last change. A folder's size cell falls
        // through to the model's own text.
        if (index.column() == 1 && !files->isDir(source)) return locale.formattedDataSize(files->size(source));
        if (index.column() == 3) return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

int DismissAnswer(unsigned flags)
{
    // Types that have a Cancel button (OK/Cancel, Yes/No/Cancel, Retry/Cancel) share the default
    // branch; the ones named here have none. QuestionFlags, for example, masks to 4, MB_YESNO, and
    // gives IDNO.
    switch (flags & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

// 0 works as "no answer" because the button ids start at 1; QtDialogs::MessageBox tests for it to
// decide whether the box may be escaped.
int EscapeAnswer(unsigned flags)
{
    // Esc is also the stop key of the program's long jobs: pressed by habit at a question it
    // must not answer No (and throw away what the question offered to keep).
    return (flags & MB_TYPEMASK) == MB_YESNO ? 0 : DismissAnswer(flags);
}

// Parts are read in pairs: "Text|*.txt; *.log|All|" splits into four and gives Text with "*.txt"
// and "*.log", then All with "*". Each entry ends up with at least one mask.
std::vector<FileFilter> ParseFilter(const std::string& filter)
{
    std::vector<FileFilter> result;
    if (filter.empty()) return result;
    const auto parts = Split(filter, '|');
    // Written as i + 1 < size so that a last description without its pattern is not read as a
    // pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.description = parts[i];
        for (const auto& m : Split(parts[i + 1], ';')) {
            const std::string mask = Trim(m);
            if (!mask.empty()) f.masks.push_back(mask);
        }
        if (f.masks.empty()) f.masks.push_back("*");
        result.push_back(std::move(f));
    }
    return result;
}

// Cutting at the quotes puts the quoted text at the odd positions: "a.tmf" "b.tmf" gives an empty
// part, a.tmf, a blank, b.tmf and an empty part, so 1 and 3 are the names. Order and duplicates
// are kept.
std::vector<std::string> TypedFileNames(const std::string& text)
{
    std::vector<std::string> names;
    // Trim only decides whether the name is blank; the name itself is stored with its outer
    // blanks.
    const auto keep = [&names](const std::string& name) {
        if (!Trim(name).empty()) names.push_back(name);
    };
    if (text.find('"') == std::string::npos) {
        keep(text);
        return names;
    }
    const std::vector<std::string> parts = Split(text, '"');
    // A quote left open still closes its name at the end of the text.
    for (std::size_t i = 1; i < parts.size(); i += 2) keep(parts[i]);
    return names;
}

// The checks run from the plainest reason to the most specific, and the first that applies is
// reported. The file is not opened, so a right name says nothing about its contents.
std::string ChosenFileRefusal(const std::string& path, const std::string& filter)
{
    std::error_code ec;
    // The error_code form does not throw. A path that cannot be looked up counts as not existing,
    // and links are followed, so a link to a folder is refused as a folder.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return path + "\n파일이 없습니다.";
    if (std::filesystem::is_directory(status)) return path + "\n파일이 아니라 폴더입니다.";
    const std::vector<FileFilter> filters = ParseFilter(filter);
    if (filters.empty()) return "";
    const std::string name = ExtractFileName(path);
    std::string masks;
    for (const FileFilter& f : filters)
        for (const std::string& mask : f.masks) {
            // "*.*" is taken to mean any file; fnmatch alone would demand a dot and turn away
            // "README". Case is ignored, so "A.TMF" fits "*.tmf". One fitting mask ends the
            // search, which leaves the collected list for the refusal text alone.
            if (mask == "*.*" || fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return "";
            masks += (masks.empty() ? "" : ", ") + mask;
        }
    return path + "\n열 수 있는 파일이 아닙니다 (" + masks + ").";
}

std::string RefusedFilesText(std::size_t chosen, const std::vector<std::string>& refusals)
{
    std::string text = "선택한 파일 " + std::to_string(chosen) + "개 중 " + std::to_string(refusals.size()) +
                       "개는 목록에 넣지 않았습니다.";
    // Each refusal already holds a line break between path and reason, so a blank line sets one
    // apart from the next.
    for (const std::string& r : refusals) text += "\n\n" + r;
    return text;
}

// Callers subtract 1 to index a list: with 3 entries, 3 stays 3, while 0 and 4 become 1. An empty
// list also gives 1, so they check for entries before indexing.
int ClampFilterIndex(int filterIndex, int count)
{
    if (count <= 0) return 1;
    return filterIndex >= 1 && filterIndex <= count ? filterIndex : 1;
}

// Only the last part of the path is searched for a dot: "/a.b/song" with ".tpf" becomes
// "/a.b/song.tpf", while "song.v2" and "song." stay as they are. Applying it twice adds nothing
// the second time.
std::string ApplyDefaultExt(const std::string& fileName, const std::string& defaultExt)
{
    std::string ext = defaultExt;
    while (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
    if (fileName.empty() || ext.empty()) return fileName;
    const auto slash = fileName.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (base.find('.') != std::string::npos) return fileName;
    return fileName + "." + ext;
}

// Only a single plain mask names an extension: "*.NEZ" gives "NEZ". Two masks, "*.*", or one with
// a further dot or wildcard such as "*.t?f" give the default, which is returned as passed, leading
// dot included.
std::string SaveExtension(const std::string& filter, int filterIndex, const std::string& defaultExt)
{
    const auto filters = ParseFilter(filter);
    if (filters.empty()) return defaultExt;
    const auto& masks = filters[ClampFilterIndex(filterIndex, static_cast<int>(filters.size())) - 1].masks;
    // rfind with position 0 looks at the start of the text only, so this is a prefix test.
    if (masks.size() != 1 || masks[0].rfind("*.", 0) != 0) return defaultExt;
    const std::string ext = masks[0].substr(2);
    if (ext.empty() || ext.find_first_of("*?.") != std::string::npos) return defaultExt;
    return ext;
}

// The choice is made on each call, so a newly installed service is used from the next call on. The
// Qt service is created once, on first use.
DialogService& Dialogs()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

// Passing the returned pointer back in later restores the former service; nested replacements must
// be undone in reverse order.
DialogService* InstallDialogs(DialogService* service)
{
    DialogService* previous = installed;
    installed = service;
    return previous;
}

bool DialogOpen()
{
    if (openDialogs > 0) return true;
    // Covers modal windows opened outside the service. The cast gives null when there is no
    // application object or it is not a widget one, and no widget is then asked for.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget();
}

TDialogOpen::TDialogOpen() { ++openDialogs; }

// Delivery comes before the count drops, so receivers still see DialogOpen() as true. Only events
// of the TMessageEvent type are sent, to whatever object they were posted; others wait for the
// event loop.
TDialogOpen::~TDialogOpen()
{
    // An exception leaving a destructor would end the program, and it would also skip the
    // decrement below, leaving DialogOpen() true for good.
    try {
        QCoreApplication::sendPostedEvents(nullptr, TMessageEvent::EventType());
    } catch (...) {
        // A receiver's failure is its own; the dialog closes all the same.
    }
    --openDialogs;
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    return Dialogs().MessageBox(text, caption, flags);
}

void ShowMessage(const std::string& text) { Dialogs().ShowMessage(text); }

void ShowCurrentException()
{
    std::string text;
    try {
        // Rethrows the exception being handled to find its type. With none being handled this ends
        // the program, hence the rule to call it inside a catch block.
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "알 수 없는 오류가 발생했습니다.";
    }
    MessageBox(text, FromQ(QApplication::applicationDisplayName()), MB_OK | MB_ICONERROR | MB_TOPMOST | MB_TASKMODAL);
}

// ---- the Qt dialogs -------------------------------------------------------

int QtDialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    // Declared before the box so that it is destroyed after it: the box is gone by the time the
    // waiting messages are delivered.
    const TDialogOpen open;
    ProgramMessageBox box(DialogParent(), EscapeAnswer(flags) != 0);
    box.setText(ToQ(text));
    box.setWindowTitle(ToQ(caption));
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    // Pairs Qt's buttons with the ids callers expect. The order counts, since the default button
    // is given by its number in this list; where each button stands in the box is up to Qt.
    std::vector<Choice> choices;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const auto& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    // Turns the flag into a position: MB_DEFBUTTON2 is 0x100, which gives 1, the second choice. A
    // number past the end, such as MB_DEFBUTTON3 on a Yes/No box, falls back to the first.
    const std::size_t def = (flags & MB_DEFMASK) >> 8;
    box.setDefaultButton(choices[def < choices.size() ? def : 0].button);
    // The program's boxes stand above everything and block the whole program.
    box.setWindowModality(Qt::ApplicationModal);
    // Set before exec because changing a window flag hides a window that is already shown.
    if (flags & (MB_TOPMOST | MB_SYSTEMMODAL)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int clicked = box.exec();
    for (const auto& c : choices)
        if (clicked == c.button) return c.id;
    // Reached when the box closed with a result that is none of its buttons.
    return DismissAnswer(flags);
}

void QtDialogs::ShowMessage(const std::string& text)
{
    // Inside the class this name is the member, not the global shortcut, so the call stays with
    // this service and is counted once, there.
    MessageBox(text, FromQ(QApplication::applicationDisplayName()), MB_OK);
}

// The proxy belongs to the dialog and is deleted with it. The columns are widened only if Qt's
// list is found by its object name; otherwise that step is skipped. Columns 1 to 3 are size, kind
// and date.
void UseProgramLocale(QFileDialog& dialog)
{
    dialog.setLocale(QLocale());
    dialog.setProxyModel(new ProgramLocaleColumns(&dialog));
    // Size, kind and date whole: a Korean date is longer than the room Qt gives it.
    if (auto* list = dialog.findChild<QTreeView*>("treeView"))
        for (int column = 1; column <= 3; ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

namespace {

// Qt's own dialog takes the names typed as "a" "b" only as far as they pick rows of its list: a
// name of no file, or of a kind the chosen filter hides, was left out without a word, and one
// typed outside the folder shown made the dialog refuse them all. Where several files may be
// chosen, this one takes every name in the name box, relative to the folder shown, and leaves it
// to the command to say which it cannot use.
class NamesAsTypedDialog : public QFileDialog {
public:
    NamesAsTypedDialog(QWidget* parent, const QString& caption, const QString& folder, bool several)
        : QFileDialog(parent, caption, folder), several_(several)
    {
        // For a single file or a save this stays a plain QFileDialog: no filter is installed,
        // accept() goes to Qt's and Names() stays empty.
        if (!several_) return;
        // The dialog's own widgets: a system dialog would keep the names typed from the program.
        setOption(QFileDialog::DontUseNativeDialog, true);
        // Found by the object name Qt gives its own widget, hence after the option above. Without
        // it the dialog works as Qt's does.
        auto* box = findChild<QLineEdit*>("fileNameEdit");
        if (!box) return;
        // Qt keeps "열기" greyed while a typed name is of no file: the names go to the command,
        // which says what it cannot open.
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Runs after the handlers Qt connected while building the dialog, so it has the last
            // word on the button. It only enables; for blank text Qt's state stands.
            if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox"))
                if (QPushButton* open = buttons->button(QDialogButtonBox::Open))
                    if (!TypedFileNames(FromQ(text)).empty()) open->setEnabled(true);
        });
        box->installEventFilter(this);
    }
    // Empty unless accept() took names from the name box; FileDialog then falls back on
    // selectedFiles().
    const QStringList& Names() const { return names_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Enter in the name box opens what it names, whether Qt has greyed "열기" or not.
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                !TypedFileNames(FromQ(static_cast<QLineEdit*>(watched)->text())).empty()) {
                // Calls the override below, and returning true keeps the key from Qt, which would
                // otherwise handle the same Enter too. With a blank name box the key goes on to
                // Qt.
                accept();
                return true;
            }
        }
        return QFileDialog::eventFilter(watched, event);
    }

    void accept() override
    {
        // Without several files no box is looked up, so the typed list stays empty and Qt's own
        // accept decides below.
        const auto* box = several_ ? findChild<QLineEdit*>("fileNameEdit") : nullptr;
        const std::vector<std::string> typed = box ? TypedFileNames(FromQ(box->text())) : std::vector<std::string>();
        const QDir folder = directory();
        const auto path = [&folder](const std::string& name) {
            QString n = ToQ(name);
            // Only "~" itself or "~/" is the home folder: with home /home/u, "~/a.tmf" becomes
            // "/home/u/a.tmf", while "~x" is a plain name. Absolute paths ignore the folder shown,
            // and cleanPath resolves "..".
            if (n == "~" || n.startsWith("~/")) n = QDir::homePath() + n.mid(1);
            return QDir::cleanPath(folder.absoluteFilePath(n));
        };
        // A folder typed alone is gone into, as ever.
        if (typed.empty() || (typed.size() == 1 && QFileInfo(path(typed.front())).isDir())) {
            QFileDialog::accept();
            return;
        }
        names_.clear();
        for (const std::string& name : typed) names_ << path(name);
        // QDialog's accept, not QFileDialog's, which checks the names and would keep the dialog
        // open for one of no file.
        QDialog::accept();
    }

private:
    bool several_;
    QStringList names_;
};

}  // namespace

// nameFilters gets one line per parsed filter entry in the same order, so a position in it plus 1
// is the caller's filter index.
FileDialogResult QtDialogs::FileDialog(const FileDialogRequest& request)
{
    const TDialogOpen open;
    const auto filters = ParseFilter(request.filter);
    QStringList nameFilters;
    for (const auto& f : filters) {
        // Qt reads the masks from the last pair of brackets, so they are given
        // there whatever the description says.
        QString description = ToQ(f.description).trimmed();
        if (description.endsWith(')')) {
            // "Songs (*.tmf)" is cut to "Songs" before the masks are added in brackets, or they
            // would show twice. A description that is nothing but a bracketed text is kept.
            const auto open = description.lastIndexOf('(');
            if (open > 0) description = description.left(open).trimmed();
        }
        QStringList masks;
        for (const auto& m : f.masks) masks << ToQ(m);
        nameFilters << description + " (" + masks.join(' ') + ")";
    }
    // A save dialog gives one file, whatever the options say.
    const bool several = !request.save && (request.options & ofAllowMultiSelect);
    NamesAsTypedDialog dialog(DialogParent(), ToQ(request.title), ToQ(request.initialDir), several);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.options & ofAllowMultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.options & ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's option is the reverse of the request's: without ofOverwritePrompt the question about
    // replacing a file is switched off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.options & ofOverwritePrompt));
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters[ClampFilterIndex(request.filterIndex, nameFilters.size()) - 1]);
    }
    // A name typed without an extension takes that of the file type chosen (as the platform's own
    // dialog does), so "NEZ" never writes a file named .TMF.
    const auto suffixFor = [&request](int filterIndex) {
        // Saving takes the extension of the chosen type, opening the caller's default. Leading
        // dots are removed, so "tpf" and ".tpf" act alike.
        std::string ext = request.save ? SaveExtension(request.filter, filterIndex, request.defaultExt)
                                       : request.defaultExt;
        while (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
        return ToQ(ext);
    };
    dialog.setDefaultSuffix(suffixFor(request.filterIndex));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        // Follows the user's change of type. A text not found gives -1 + 1 = 0, which
        // SaveExtension clamps to the first entry.
        dialog.setDefaultSuffix(suffixFor(static_cast<int>(nameFilters.indexOf(chosen)) + 1));
    });
    if (!request.fileName.empty()) dialog.selectFile(ToQ(request.fileName));
    UseProgramLocale(dialog);
    dialog.setWindowModality(Qt::ApplicationModal);

    FileDialogResult result;
    // Set before the dialog runs, so a cancelled one still returns a valid index; it also stands
    // if the chosen filter text is not found afterwards.
    result.filterIndex = ClampFilterIndex(request.filterIndex, static_cast<int>(filters.size()));
    if (dialog.exec() != QDialog::Accepted) return result;
    for (const auto& f : dialog.Names().isEmpty() ? dialog.selectedFiles() : dialog.Names())
        result.files.push_back(FromQ(f));
    result.ok = !result.files.empty();
    const auto chosen = nameFilters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) result.filterIndex = static_cast<int>(chosen) + 1;
    return result;
}

bool QtDialogs::ColorDialog(TColor& color)
{
    const TDialogOpen open;
    const QColor chosen = QColorDialog::getColor(ToQColor(color), DialogParent());
    // Cancelling gives an invalid colour, and the caller's value is left as it was.
    if (!chosen.isValid()) return false;
    color = FromQColor(chosen);
    return true;
}

bool QtDialogs::FolderDialog(const std::string& title, std::string& folder)
{
    const TDialogOpen open;
    QFileDialog dialog(DialogParent(), ToQ(title), ToQ(folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    UseProgramLocale(dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The folder is both start and result, so it is written only after a confirmed choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    folder = FromQ(dialog.selectedFiles().front());
    return true;
}

int QtDialogs::ShowModal(TForm& form)
{
    const TDialogOpen open;
    form.setWindowModality(Qt::ApplicationModal);
    // SetModalResult leaves its value in the form, and that one wins. If it is still mrNone, the
    // form closed by another route and the exec code decides: accept() gives mrOk, reject() gives
    // mrCancel. TForm::ShowModal resets the value first, so an earlier showing cannot leak in.
    const int code = form.exec();
    // Closed by the window's own close button: cancelled.
    if (form.ModalResult() == mrNone) return code == QDialog::Accepted ? mrOk : mrCancel;
    return form.ModalResult();
}

// ---- TFileDialog ----------------------------------------------------------

bool TFileDialog::Execute()
{
    FileDialogRequest request;
    request.save = save_;
    request.title = Title;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initialDir = InitialDir;
    request.defaultExt = DefaultExt;
    request.fileName = FileName;
    request.options = Options;
    const FileDialogResult result = Dialogs().FileDialog(request);
    // A cancelled dialog changes no field, so the last choice is still there for the next call.
    if (!result.ok || result.files.empty()) return false;
    Files.clear();
    // Worked out again from the entry the user left chosen, which may differ from the one the
    // dialog started with.
    const std::string ext = save_ ? SaveExtension(Filter, result.filterIndex, DefaultExt) : DefaultExt;
    // Names typed into a multi-file dialog did not get Qt's suffix, and another service may not
    // add one. Names that already have a dot pass unchanged, so nothing is doubled.
    for (const auto& f : result.files) Files.push_back(ApplyDefaultExt(f, ext));
    FileName = Files.front();
    FilterIndex = result.filterIndex;
    return true;
}

// Call it before Execute, which reads the fields changed here. An empty filter matches anything,
// so the name is kept. Only the starting entry counts: with "*.tun" chosen, "/s/a.tmf" is dropped
// even if another entry lists "*.tmf".
void TFileDialog::KeepOnlyAMatchingName()
{
    if (FileName.empty()) return;
    const std::vector<FileFilter> filters = ParseFilter(Filter);
    if (filters.empty()) return;
    const FileFilter& chosen =
        filters[static_cast<std::size_t>(ClampFilterIndex(FilterIndex, static_cast<int>(filters.size())) - 1)];
    const std::string name = ExtractFileName(FileName);
    for (const std::string& mask : chosen.masks)
        if (mask == "*.*" || fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return;
    // Must come before the clear, since the folder is taken from the name about to be dropped.
    if (InitialDir.empty()) InitialDir = ExtractFilePath(FileName);
    FileName.clear();
}

// ---- TForm ----------------------------------------------------------------

TForm::TForm(QWidget* parent) : QDialog(parent) {}

std::string TForm::Caption() const { return FromQ(windowTitle()); }
void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQ(caption)); }

// The value is stored before done() ends exec, so QtDialogs::ShowModal finds it. On a hidden
// window it is only stored, and mrNone never closes the window.
void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && isVisible()) done(result);
}

bool QtDialogs::PrintDialog(QPrinter& printer)
{
    const TDialogOpen open;
    QPrintDialog dlg(&printer, DialogParent());
    // Replaces the whole option set: printing to a file is offered, while choices such as a page
    // range or a selection are not.
    dlg.setOptions(QAbstractPrintDialog::PrintToFile);
    return dlg.exec() == QDialog::Accepted;
}
