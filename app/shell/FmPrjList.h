// The project-list dialog: the recent projects, one per row (name and file);
// a double click or "적 용" takes the row's file, "취 소" closes without one.
#ifndef SHELL_FMPRJLIST_H
#define SHELL_FMPRJLIST_H

#include "Controls.h"
#include "Dialogs.h"
#include "StringGrid.h"

#include <string>

class TFPrjList : public TForm {
public:
    explicit TFPrjList(QWidget* owner);

    TStringGrid* Grid;             // "프로젝트", "프로젝트 파일"
    TButton* AdvGlowButton1;       // "적 용"
    TButton* AdvGlowButton2;       // "취 소"
    std::string SelectedFile;      // the chosen project file on OK

    void FormCreate();
    void GridDblClickCell(int ARow, int ACol);
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();

private:
    void Choose(int row);
};

#endif
