// "기계점 목록": the instrument stations of the history file, to pick one from or to delete some.
// The file is written back only when the dialog is left with "적 용" (or a double click), from the
// complete rows of the grid; Cancel and the window's close leave it as it was.
#ifndef SURVEY_FMIPT_H
#define SURVEY_FMIPT_H

#include "Controls.h"
#include "Dialogs.h"
#include "StringGrid.h"

#include <array>
#include <string>

class TFIpt : public TForm {
public:
    explicit TFIpt(QWidget* owner);

    TPanel* AdvPanel1;            // caption bar "<B>기계점 목록</B>"
    TStringGrid* GridNEZ;         // #, N, E, Z
    TButton* AdvGlowButton1;      // "적 용"
    TButton* AdvGlowButton2;      // "취 소"

    std::string HistoryPath;
    int SelRow = -1;
    double SelN = 0.0, SelE = 0.0, SelZ = 0.0;
    std::array<std::string, 10> NumFormat;

    // The stations of the file into the grid; a missing file leaves the grid empty, another
    // version says so. Reading stops at the end of the data whatever the count says.
    void LoadIpt();
    // The complete rows (N, E and Z all filled) into the file, rows with an empty cell skipped.
    // Every row is converted before the file is touched: a cell that is no number writes nothing
    // and answers false. No complete row: the file is left alone (true).
    bool SaveIpt();

    void GridNEZSelectCell(int ACol, int ARow, bool& CanSelect);
    void GridNEZDblClickCell(int ARow, int ACol);
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();

private:
    // Columns wide enough for whole coordinates, and the grid for its columns.
    void FitColumns();
    // Row `row`'s N, E, Z when all three cells are filled and numbers.
    bool RowStation(int row, double& n, double& e, double& z) const;
    bool RowComplete(int row) const;
    // Writes the file, then closes with OK; a failed write keeps the dialog open.
    void CloseWithOk();
};

#endif
