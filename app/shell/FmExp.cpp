/*
 * Builds the export dialog and gathers three choices: the descriptor path, the storage location
 * and the on-board version. The constructor creates the controls, connects the buttons and then
 * calls FormCreate for the starting values. The choices stay in the public controls, and the modal
 * result tells whether they were accepted.
 */
#include "FmExp.h"

#include "DialogParts.h"
#include "ProjectExchange.h"

#include <QGridLayout>
#include <QVBoxLayout>

TFExp::TFExp(QWidget* owner) : TForm(owner)
{
    QVBoxLayout* layout = DialogFrame(*this, "FExp", "프로젝트 내보내기", 655, 174);

    auto* fields = new QGridLayout;
    edtPrj = new TEdit(this);
    edtPrj->SetName("edtPrj");
    AdvGlassButton9 = new TButton(this, "…");
    AdvGlassButton9->SetName("AdvGlassButton9");
    AdvGlassButton9->setFixedWidth(28);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    ComboBox2 = new TComboBox(this);
    ComboBox2->SetName("ComboBox2");
    fields->addWidget(new TLabel(this, "내보내기 폴더"), 0, 0);
    fields->addWidget(edtPrj, 0, 1);
    fields->addWidget(AdvGlassButton9, 0, 2);
    fields->addWidget(new TLabel(this, "PDA 저장 위치"), 1, 0);
    fields->addWidget(ComboBox1, 1, 1);
    fields->addWidget(new TLabel(this, "Stollex 버젼 "), 2, 0);
    fields->addWidget(ComboBox2, 2, 1);
    layout->addLayout(fields);

    // Both button pointers get their value from this call, so it has to come before the OnClick
    // assignments below.
    OkCancelRow(*this, layout, AdvGlowButton1, AdvGlowButton2);

    AdvGlassButton9->OnClick = [this](TObject*) { AdvGlassButton9Click(); };
    AdvGlowButton1->OnClick = [this](TObject*) { AdvGlowButton1Click(); };
    AdvGlowButton2->OnClick = [this](TObject*) { AdvGlowButton2Click(); };
    // Called last because it dereferences the edit and both combo boxes.
    FormCreate();
}

void TFExp::FormCreate()
{
    edtPrj->SetText("");
    ComboBox1->SetItems(TStringList(StorageLocations()));
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItems(TStringList(OnBoardVersions()));
    ComboBox2->SetItemIndex(0);
}

void TFExp::AdvGlassButton9Click()
{
    // Only the path is taken: nothing is created on disk before the export.
    SaveDialog1.DefaultExt = "CPR";
    SaveDialog1.Filter = "프로젝트 파일(*.cpr)|*.cpr|모든 파일(*.*)|*.*";
    SaveDialog1.FilterIndex = 1;
    SaveDialog1.InitialDir.clear();
    // The dialog object is a member and outlives the click, so the name of an earlier pick is
    // wiped first. A cancelled pick leaves edtPrj as it was.
    SaveDialog1.FileName.clear();
    if (SaveDialog1.Execute() && !SaveDialog1.FileName.empty()) edtPrj->SetText(SaveDialog1.FileName);
}

void TFExp::AdvGlowButton1Click() { SetModalResult(mrOk); }

void TFExp::AdvGlowButton2Click() { SetModalResult(mrCancel); }
