// The import dialog: the component files of a project picked one by one or
// filled at once from an exchange descriptor, the IP type of the IP report,
// and the DXF drawing of each section.
#ifndef SHELL_FMIMP_H
#define SHELL_FMIMP_H

#include "Controls.h"
#include "Dialogs.h"
#include "StringGrid.h"

class TFImp : public TForm {
public:
    explicit TFImp(QWidget* owner);

    TEdit *edtPrj, *edtRod, *edtEle, *edtOff, *edtSec, *edtSel, *edtIP, *edtVIP;
    // Pickers, in the rows' order: descriptor, alignment, profile, offsets,
    // sections, section-of-station, IP report, VIP list.
    TButton *AdvGlassButton9, *AdvGlassButton8, *AdvGlassButton7, *AdvGlassButton4, *AdvGlassButton6,
        *AdvGlassButton5, *AdvGlassButton3, *AdvGlassButton10;
    TComboBox* cbIPType;  // 0 clothoid, 1 cubic parabola, 2 subway
    TStringGrid* SelGrid;  // "단면", "단면 DXF"
    TButton* AdvGlowButton1;  // "적 용"
    TButton* AdvGlowButton2;  // "취 소"
    TOpenDialog OpenDialog1;

    void AdvGlassButton9Click();  // reads a descriptor into the edits
    void PickClick(TEdit* edit, const char* filter, bool colour);
    void SelGridGetEditorType(int ACol, int ARow, TEditorType& AEditor);
    void SelGridEllipsClick(int ACol, int ARow, std::string& Value);
    void SelGridGetCellColor(int ARow, int ACol, TColor& Brush, TColor& FontColor);
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();

private:
    bool Pick(const char* filter, std::string& path);
};

// The edits show a file that exists in black, one that does not in red.
void SetEditFontColor(TEdit* edit, TColor color);
TColor EditFontColor(const TEdit* edit);

// The DXF block of the section-of-station file at `path` into the dialog's SelGrid.
void LoadSelDxfImp(TFImp& dlg, const std::string& path);

#endif
