// Message boxes, file dialogs and modal windows answered by the scripted responder.
#include "Controls.h"
#include "ScriptedDialogs.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>

namespace {

// The shape of every exit question of the program: go on only on Yes.
bool AskToExit()
{
    return MessageBox("프로그램을 종료 하시겠습니까 ?", "주의", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST | MB_TASKMODAL) ==
           IDYES;
}

TEST(ScriptedDialogs, AnswersAYesNoQuestionAndRecordsIt)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDNO);
    EXPECT_TRUE(AskToExit());
    EXPECT_FALSE(AskToExit());
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    const DialogCall& call = dialogs.Calls()[0];
    EXPECT_EQ(call.kind, DialogKind::Message);
    EXPECT_EQ(call.text, "프로그램을 종료 하시겠습니까 ?");
    EXPECT_EQ(call.caption, "주의");
    EXPECT_EQ(call.flags & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(call.flags & MB_ICONMASK, unsigned(MB_ICONQUESTION));
    EXPECT_TRUE(call.flags & MB_TOPMOST);
    EXPECT_FALSE(call.unexpected);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST(ScriptedDialogs, UnscriptedQuestionFailsTheTest)
{
    ScriptedDialogs dialogs;
    // The library's own default throws where the question was asked; the test
    // main replaces it with a gtest failure, so put the thrower back here.
    dialogs.SetFailureHandler([](const std::string& m) { throw std::logic_error(m); });
    EXPECT_THROW(AskToExit(), std::logic_error);

    // With a handler of its own the test sees the failure and the program the
    // answer of a dismissed box: No, so nothing goes on.
    std::vector<std::string> reported;
    dialogs.SetFailureHandler([&](const std::string& m) { reported.push_back(m); });
    EXPECT_FALSE(AskToExit());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("프로그램을 종료 하시겠습니까 ?"), std::string::npos);
    EXPECT_EQ(dialogs.Failures().size(), 2u);
    EXPECT_TRUE(dialogs.Calls().back().unexpected);
}

TEST(ScriptedDialogs, AnswerForAnotherKindOfDialogIsAFailure)
{
    ScriptedDialogs dialogs;
    std::vector<std::string> reported;
    dialogs.SetFailureHandler([&](const std::string& m) { reported.push_back(m); });
    dialogs.AnswerFile("/tmp/a.tpf");
    EXPECT_EQ(MessageBox("저장 하시겠습니까 ?", "주의", MB_YESNOCANCEL), IDCANCEL);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("file dialog"), std::string::npos);
    // The file answer is still there for the file dialog.
    EXPECT_EQ(dialogs.Pending(), 1u);
}

TEST(ScriptedDialogs, PlainMessagesAreRecordedToo)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ShowMessage("Error - 7");
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].plain);
    EXPECT_EQ(dialogs.Calls()[0].text, "Error - 7");
}

TEST(ScriptedDialogs, InstallingAndRestoring)
{
    DialogService* qt = &Dialogs();
    {
        ScriptedDialogs outer;
        EXPECT_EQ(&Dialogs(), &outer);
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&Dialogs(), &inner);
        }
        EXPECT_EQ(&Dialogs(), &outer);
    }
    EXPECT_EQ(&Dialogs(), qt);
}

TEST(DismissAnswer, IsTheSafeButtonOfEachKind)
{
    EXPECT_EQ(DismissAnswer(MB_OK), IDOK);
    EXPECT_EQ(DismissAnswer(MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(DismissAnswer(MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(DismissAnswer(MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(DismissAnswer(MB_RETRYCANCEL), IDCANCEL);
}

// ---- Esc at a message box ------------------------------------------------------------

struct EscapeCase {
    unsigned flags;
    int escaped;  // what Esc answers; 0: the box stays open
};
// Esc is the program's stop key: pressed by habit at "측점이 있습니다. 저장할까요 ?" it answered No
// and the points were dropped unsaved.
const EscapeCase escapeCases[] = {
    {QuestionFlags, 0},
    {MB_YESNO | MB_DEFBUTTON2, 0},
    {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
    {MB_OKCANCEL, IDCANCEL},
    {MB_RETRYCANCEL, IDCANCEL},
    {WarnFlags, IDOK},
};

// What happened to a real box: Esc pressed at it (as a key reaches it, through its focused
// button), then its window closed, then the button `then` clicked while it is still open.
struct RealBox {
    int answer = 0;
    bool openAfterEsc = false;
    bool openAfterClose = false;
};

RealBox AnswerARealBox(unsigned flags, QMessageBox::StandardButton then)
{
    RealBox seen;
    std::function<void()> act = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {  // not shown yet
            QTimer::singleShot(5, act);
            return;
        }
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        seen.openAfterEsc = box->isVisible();
        if (!seen.openAfterEsc) return;
        box->close();
        QApplication::processEvents();
        seen.openAfterClose = box->isVisible();
        if (!box->isVisible()) return;
        if (QAbstractButton* b = box->button(then)) b->click();
        else box->done(QMessageBox::Abort);  // a box without that button: end the test's wait
    };
    QTimer::singleShot(0, act);
    QtDialogs qt;
    seen.answer = qt.MessageBox("측점이 있습니다. 저장할까요 ?", "주의", flags);
    return seen;
}

TEST(MessageBoxEscape, AYesNoBoxTakesNoEscAndStaysUntilAnswered)
{
    EXPECT_EQ(DismissAnswer(QuestionFlags), IDNO);  // the responder's answer to an unscripted question
    for (const EscapeCase& c : escapeCases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(EscapeAnswer(c.flags), c.escaped);
        // The real box: a Yes/No box stays through Esc and a close, then its buttons still answer.
        for (const auto& [then, answer] : {std::pair{QMessageBox::Yes, IDYES}, std::pair{QMessageBox::No, IDNO}}) {
            const RealBox seen = AnswerARealBox(c.flags, then);
            EXPECT_EQ(seen.openAfterEsc, c.escaped == 0);
            if (c.escaped == 0) {
                EXPECT_TRUE(seen.openAfterClose);
                EXPECT_EQ(seen.answer, answer);
            } else {
                EXPECT_EQ(seen.answer, c.escaped);
            }
        }
        EXPECT_FALSE(DialogOpen());
    }
}

TEST(MessageBoxEscape, TheResponderAnswersEscAsTheRealBox)
{
    for (const EscapeCase& c : escapeCases) {
        SCOPED_TRACE(c.flags);
        ScriptedDialogs dialogs;
        // Esc twice, then 예: a box that takes Esc has answered at the first and leaves the rest.
        dialogs.PressEscape().PressEscape().AnswerMessage(IDYES);
        const int answer = MessageBox("측점이 있습니다. 저장할까요 ?", "주의", c.flags);
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, "측점이 있습니다. 저장할까요 ?");
        if (c.escaped == 0) {
            EXPECT_EQ(answer, IDYES);
            EXPECT_EQ(dialogs.Calls()[0].escapesIgnored, 2);
            EXPECT_EQ(dialogs.Pending(), 0u);
        } else {
            EXPECT_EQ(answer, c.escaped);
            EXPECT_EQ(dialogs.Calls()[0].escapesIgnored, 0);
            EXPECT_EQ(dialogs.Pending(), 2u);
        }
    }
    // A Yes/No box left open after Esc with nothing more scripted is unanswered: a failure, and the
    // program goes on as after No.
    ScriptedDialogs dialogs;
    std::vector<std::string> reported;
    dialogs.SetFailureHandler([&](const std::string& m) { reported.push_back(m); });
    dialogs.PressEscape();
    EXPECT_EQ(MessageBox("이중 측점이 있습니다. 저장할까요 ?", "주의", QuestionFlags), IDNO);
    ASSERT_EQ(reported.size(), 1u);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].unexpected);
    EXPECT_EQ(dialogs.Calls()[0].escapesIgnored, 1);
}

struct FilterCase {
    const char* name;
    std::string filter;
    std::vector<FileFilter> expected;
};

class ParseFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ParseFilterTest, SplitsDescriptionsAndMasks) { EXPECT_EQ(ParseFilter(GetParam().filter), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Filters, ParseFilterTest,
    ::testing::Values(
        FilterCase{"two_entries",
                   "터널 프로젝트 파일(*.tpf)|*.tpf|모든 파일(*.*)|*.*",
                   {{"터널 프로젝트 파일(*.tpf)", {"*.tpf"}}, {"모든 파일(*.*)", {"*.*"}}}},
        FilterCase{"several_masks", "측정 파일|*.tmf;*.tun; *.tin", {{"측정 파일", {"*.tmf", "*.tun", "*.tin"}}}},
        FilterCase{"five_entries",
                   "a(*.TMF)|*.TMF|b(*.TUN)|*.TUN|c(*.RAW)|*.RAW|NEZ 파일(*.NEZ)|*.NEZ|측정원시파일 (*.TIN)|*.TIN",
                   {{"a(*.TMF)", {"*.TMF"}},
                    {"b(*.TUN)", {"*.TUN"}},
                    {"c(*.RAW)", {"*.RAW"}},
                    {"NEZ 파일(*.NEZ)", {"*.NEZ"}},
                    {"측정원시파일 (*.TIN)", {"*.TIN"}}}},
        FilterCase{"empty", "", {}},
        FilterCase{"description_without_pattern", "발파점 파일(*.bla)|*.bla|dangling", {{"발파점 파일(*.bla)", {"*.bla"}}}},
        FilterCase{"empty_pattern_means_all", "all|", {{"all", {"*"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileDialogHelpers, FilterIndexAndDefaultExtension)
{
    EXPECT_EQ(ClampFilterIndex(2, 2), 2);
    EXPECT_EQ(ClampFilterIndex(3, 2), 1);
    EXPECT_EQ(ClampFilterIndex(0, 2), 1);
    EXPECT_EQ(ClampFilterIndex(1, 0), 1);

    struct Case {
        std::string name, ext, expected;
    };
    const Case cases[] = {
        {"/p/tunnel", "tpf", "/p/tunnel.tpf"},        {"/p/tunnel", ".TMF", "/p/tunnel.TMF"},
        {"/p/tunnel.dxf", "tpf", "/p/tunnel.dxf"},    {"/p.v1/tunnel", "tpf", "/p.v1/tunnel.tpf"},
        {"C:\\p.v1\\tunnel", "tpf", "C:\\p.v1\\tunnel.tpf"}, {"/p/tunnel", "", "/p/tunnel"},
        {"", "tpf", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ApplyDefaultExt(c.name, c.ext), c.expected) << c.name << " + " << c.ext;

    // A save dialog's name typed without an extension takes that of the file type chosen.
    const std::string filter = "터널 측정 파일(*.TMF)|*.TMF|NEZ(쉼표 분리)(*.NEZ)|*.NEZ|모든 파일(*.*)|*.*|둘(*.a;*.b)|*.a;*.b";
    const struct {
        int index;
        const char* expected;
    } chosen[] = {{1, "TMF"}, {2, "NEZ"}, {3, ".TMF"}, {4, ".TMF"}, {9, "TMF"}};
    for (const auto& c : chosen) EXPECT_EQ(SaveExtension(filter, c.index, ".TMF"), c.expected) << c.index;
    EXPECT_EQ(SaveExtension("", 1, "tpf"), "tpf");
}

TEST(FileDialogs, SaveDialogPassesItsSettingsAndTakesTheChoice)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerFile("/work/prj/tunnel", 2);
    TSaveDialog save;
    save.InitialDir = "/work/prj";
    save.DefaultExt = "tpf";
    save.Filter = "터널 프로젝트 파일(*.tpf)|*.tpf|모든 파일(*.*)|*.*";
    save.FilterIndex = 1;
    save.Options |= ofOverwritePrompt;
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/work/prj/tunnel.tpf");
    EXPECT_EQ(save.FilterIndex, 2);

    const FileDialogRequest& asked = dialogs.Calls().at(0).file;
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.filter, save.Filter);
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.initialDir, "/work/prj");
    EXPECT_EQ(asked.defaultExt, "tpf");
    EXPECT_TRUE(asked.options & ofOverwritePrompt);
}

TEST(FileDialogs, ANameWithoutExtensionTakesThatOfTheChosenType)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerFile("/work/prj/K50", 2).AnswerFile("/work/prj/K50", 1);
    TSaveDialog save;
    save.DefaultExt = ".TMF";
    save.Filter = "터널 측정 파일(*.TMF)|*.TMF|NEZ(쉼표 분리)(*.NEZ)|*.NEZ|모든 파일(*.*)|*.*";
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/work/prj/K50.NEZ");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/work/prj/K50.TMF");
    // An open dialog keeps the default extension whatever type is chosen.
    dialogs.AnswerFile("/work/prj/K50", 2);
    TOpenDialog open;
    open.DefaultExt = ".TMF";
    open.Filter = save.Filter;
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/work/prj/K50.TMF");
}

TEST(FileDialogs, CancelLeavesTheDialogAsItWas)
{
    ScriptedDialogs dialogs;
    dialogs.CancelFile();
    TOpenDialog open;
    open.FileName = "keep.tmf";
    open.FilterIndex = 7;  // out of range: the dialog offers the first entry
    open.Filter = "a|*.tmf|b|*.tun";
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, "keep.tmf");
    EXPECT_EQ(open.FilterIndex, 7);
}

TEST(FileDialogs, SeveralFilesAndTheOfferedFilterIndex)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerFiles({"/m/a.TMF", "/m/b.TMF"});
    TOpenDialog open;
    open.Filter = "a|*.tmf|b|*.tun|c|*.tin";
    open.FilterIndex = 3;
    open.Options |= ofAllowMultiSelect | ofFileMustExist;
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.Files, (std::vector<std::string>{"/m/a.TMF", "/m/b.TMF"}));
    EXPECT_EQ(open.FileName, "/m/a.TMF");
    EXPECT_EQ(open.FilterIndex, 3);
    EXPECT_FALSE(dialogs.Calls()[0].file.save);
}

// Qt's file list writes sizes and dates from the system's locale: "3 bytes",
// "16 Dec 2026"; the program's dialogs write them as its own (Korean) locale
// does, like the file kinds.
TEST(FileDialogs, TheFileListSpeaksTheProgramsLocale)
{
    const QLocale before;
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ofstream(folder.filePath("a.tpf").toStdString()) << "abc";
    QFileDialog dialog(nullptr, "열기", folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    UseProgramLocale(dialog);
    // The list as the user sees it, and the file system model under it.
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* list = view->model();
    auto* proxy = qobject_cast<const QAbstractProxyModel*>(list);
    auto* files = qobject_cast<const QFileSystemModel*>(proxy ? proxy->sourceModel() : list);
    ASSERT_NE(files, nullptr);
    QModelIndex file;
    for (int i = 0; i < 300 && !file.isValid(); ++i) {  // the model lists the folder in a thread of its own
        QApplication::processEvents();
        QThread::msleep(10);
        const QModelIndex source = files->index(folder.filePath("a.tpf"));
        file = proxy ? proxy->mapFromSource(source) : source;
        if (file.isValid() && list->index(file.row(), 1, file.parent()).data().toString().isEmpty()) file = {};
    }
    ASSERT_TRUE(file.isValid());
    const auto cell = [&](int column) { return list->index(file.row(), column, file.parent()).data().toString(); };
    const QDateTime modified = files->lastModified(files->index(folder.filePath("a.tpf")));
    EXPECT_EQ(cell(1), korean.formattedDataSize(3));
    EXPECT_EQ(cell(1), QString::fromUtf8("3 바이트"));
    EXPECT_EQ(cell(3), korean.toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(cell(3).contains(QString::fromUtf8("오전")) || cell(3).contains(QString::fromUtf8("오후")))
        << cell(3).toStdString();
    EXPECT_EQ(dialog.locale(), korean);
    QLocale::setDefault(before);
}

// The real open dialog for several files: the names in its name box, as typed or as picked rows
// write them, each relative to the folder shown, come back all of them, whether a file of that
// name exists, is of a kind the filter hides, or is none: Qt's own kept only those that picked
// rows of its list, and refused them all when none did. A folder typed alone is gone into.
struct TypedAnswer {
    std::vector<QString> steps;  // texts typed into the name box, each ended by Enter
    bool clickOpen = false;      // the last one answered by the "열기" button instead
    bool openEnabled = false;    // the button's state before that click
    bool focused = true;         // the name box had the focus at every step
};

FileDialogResult TypeIntoARealDialog(const QString& folder, TypedAnswer& answer)
{
    std::size_t step = 0;
    std::function<void()> act = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* box = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!box || step >= answer.steps.size()) {
            if (!dialog) QTimer::singleShot(5, act);
            return;
        }
        // Typed as the user types: into the box that has the focus (Qt writes the rows its
        // completion picks over a box without it).
        QApplication::setActiveWindow(dialog);
        box->setFocus();
        QApplication::processEvents();
        answer.focused = answer.focused && box->hasFocus();
        box->setText(answer.steps[step]);
        QApplication::processEvents();
        const bool last = ++step == answer.steps.size();
        if (last && answer.clickOpen) {
            auto* open = dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
            answer.openEnabled = open->isEnabled();
            open->click();
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
        if (!last) QTimer::singleShot(20, act);
        else if (dialog->isVisible()) dialog->reject();  // not accepted: end the wait
    };
    QTimer::singleShot(0, act);
    FileDialogRequest request;
    request.title = "열기";
    request.filter = "터널측정파일 (*.tmf)|*.tmf|측정원시파일 (*.tin)|*.tin";
    request.initialDir = folder.toStdString();
    request.options = ofAllowMultiSelect | ofFileMustExist;
    QtDialogs qt;
    return qt.FileDialog(request);
}

TEST(FileDialogs, EveryNameTypedIntoTheRealDialogComesBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.tmf", "b.TMF", "c d.tmf", "notes.txt"})
        std::ofstream(folder.filePath(name).toStdString()) << "1";
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    std::ofstream(folder.filePath("sub/e.tmf").toStdString()) << "1";
    const auto in = [&folder](const char* name) { return QDir::cleanPath(folder.filePath(name)).toStdString(); };
    const struct {
        const char* what;
        TypedAnswer answer;
        std::vector<std::string> files;
    } cases[] = {
        {"files, a missing one and one the filter hides",
         {{"\"a.tmf\" \"없는파일.tmf\" \"notes.txt\" \"c d.tmf\" \"b.TMF\""}},
         {in("a.tmf"), in("없는파일.tmf"), in("notes.txt"), in("c d.tmf"), in("b.TMF")}},
        {"none of them a file, by the button", {{"\"x.tmf\" \"y.tmf\""}, true}, {in("x.tmf"), in("y.tmf")}},
        {"a path outside the folder and one inside another", {{"\"../zz.tmf\" \"sub/e.tmf\""}},
         {QDir::cleanPath(folder.path() + "/../zz.tmf").toStdString(), in("sub/e.tmf")}},
        {"one name, no quotes", {{"c d.tmf"}}, {in("c d.tmf")}},
        {"a folder alone, then a file in it", {{"sub", "\"e.tmf\" \"f.tmf\""}}, {in("sub/e.tmf"), in("sub/f.tmf")}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        const FileDialogResult result = TypeIntoARealDialog(folder.path(), c.answer);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.files, c.files);
        if (c.answer.clickOpen) {
            EXPECT_TRUE(c.answer.openEnabled);
        }
        EXPECT_TRUE(c.answer.focused);
        EXPECT_FALSE(DialogOpen());
    }
}

TEST(FileDialogs, AChosenFileIsRefusedWithItsReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString();
    std::ofstream(dir + "/a.TMF") << "1";
    std::ofstream(dir + "/b.tin") << "1";
    std::ofstream(dir + "/notes.txt") << "1";
    const std::string filter = "터널측정파일 (*.tmf)|*.tmf|측정원시파일 (*.tin)|*.tin";
    EXPECT_EQ(ChosenFileRefusal(dir + "/a.TMF", filter), "");
    EXPECT_EQ(ChosenFileRefusal(dir + "/b.tin", filter), "");
    EXPECT_EQ(ChosenFileRefusal(dir + "/x.tmf", filter), dir + "/x.tmf\n파일이 없습니다.");
    EXPECT_EQ(ChosenFileRefusal(dir, filter), dir + "\n파일이 아니라 폴더입니다.");
    EXPECT_EQ(ChosenFileRefusal(dir + "/notes.txt", filter),
              dir + "/notes.txt\n열 수 있는 파일이 아닙니다 (*.tmf, *.tin).");
    EXPECT_EQ(ChosenFileRefusal(dir + "/notes.txt", filter + "|모든 파일|*.*"), "");
    EXPECT_EQ(TypedFileNames("\"a b\" \"c\"  \"\" \" \" \"d"), (std::vector<std::string>{"a b", "c", "d"}));
    EXPECT_EQ(TypedFileNames(" a b.tmf"), (std::vector<std::string>{" a b.tmf"}));
    EXPECT_TRUE(TypedFileNames("   ").empty());
    EXPECT_EQ(RefusedFilesText(3, {"/a\n파일이 없습니다.", "/b 단면 없음"}),
              "선택한 파일 3개 중 2개는 목록에 넣지 않았습니다.\n\n/a\n파일이 없습니다.\n\n/b 단면 없음");
}

TEST(OtherDialogs, ColourAndFolder)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerColor(clRed).CancelColor().AnswerFolder("/data/new").CancelFolder();
    TColorDialog colour;
    colour.Color = clBlue;
    EXPECT_TRUE(colour.Execute());
    EXPECT_EQ(colour.Color, clRed);
    EXPECT_EQ(dialogs.Calls()[0].color, clBlue);  // opened with the panel's colour
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(colour.Color, clRed);

    TFolderDialog folder;
    folder.Title = "폴더 바꾸기";
    folder.Directory = "/data";
    EXPECT_TRUE(folder.Execute());
    EXPECT_EQ(folder.Directory, "/data/new");
    EXPECT_FALSE(folder.Execute());
    EXPECT_EQ(folder.Directory, "/data/new");
    EXPECT_EQ(dialogs.Calls()[2].caption, "폴더 바꾸기");
}

// A small dialog of the program's own: a name field and OK / Cancel.
class NameForm : public TForm {
public:
    NameForm()
    {
        SetCaption("이름");
        edName = new TEdit(this);
        btnOk = new TButton(this, "확 인");
        btnOk->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    }
    TEdit* edName;
    TButton* btnOk;
};

TEST(ModalWindows, TheScriptFillsTheWindowAndGivesItsResult)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& f = dynamic_cast<NameForm&>(form);
        f.edName->UserType("단면-1");
        f.btnOk->UserClick();
    });
    dialogs.AnswerModal(mrCancel);
    NameForm form;
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.edName->Text(), "단면-1");
    EXPECT_EQ(form.ShowModal(), mrCancel);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].kind, DialogKind::Modal);
    EXPECT_EQ(dialogs.Calls()[0].caption, "이름");
    EXPECT_EQ(dialogs.Calls()[0].form, &form);
}

} // namespace
