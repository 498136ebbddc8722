// Drawing-settings dialog TFOpt ("도면 설정"): text heights, decimals, grid
// steps, scale-bar lengths, piece sizes, the section colours and the
// point-label option of every view, read from and written to the settings
// file (sections DISPLAY and PRINT).  The drawings read the keys again at
// every drawing.
//
// Typed values are checked before anything is written: a value that is not a
// number of its kind (text heights, GAP, 3D arc pieces and piece count above
// 0, grid steps and scale-bar lengths 0 or more, transition pieces -1 to the
// most a zone takes) is refused with a message naming it, and the dialog stays
// open. Every box shows what its drawing takes of the stored value (label
// decimals 0 to 9), so that an apply without a change keeps it. A colour the
// file does not hold (missing, or no colour) shows as the start colour.
#ifndef VIEWS_FM_DRAW_OPT_H
#define VIEWS_FM_DRAW_OPT_H

#include "Controls.h"
#include "Dialogs.h"
#include "ViewContext.h"

#include <QRadioButton>
#include <QSpinBox>

#include <string>
#include <vector>

// Spin edit with the text interface of the edits.
class TSpinEdit : public TControlOf<QSpinBox> {
public:
    TSpinEdit(QWidget *parent, int min, int max);
    std::string Text() const;
    // The leading number of the text, held to the range.
    void SetText(const std::string &text);
    bool UserType(const std::string &text);
};

class TFOpt : public TForm {
public:
    explicit TFOpt(QWidget *owner = nullptr);

    std::string SettingsPath;  // empty until the opener sets it

    // Plan (" 평면 선형 도면 설정 ").
    TEdit *edTH_rod, *edINC_rod, *edSZ_rod;
    TSpinEdit *edFP_rod;
    // Profile (" 종단 도면 설정 ").
    TEdit *edTH_ele, *edINC_ele, *edSZ_ele;
    TSpinEdit *edFP_ele;
    // " 도면 설정 ".
    TEdit *edGap;
    // " 3D 도면 ".
    TEdit *edTH_3d, *edML_3d, *edMLCNT_3d;
    TSpinEdit *edFP_3d;
    // Section (" 단면 설정 ").
    TEdit *edINC_sec, *edSZ_sec, *edMLCNT_sec;
    // Section colours (" 단면 색 조정 ").
    TPanel *btnYeogul, *btnMigul, *btnTE, *btnTS, *btnTL;
    TButton *AdvGlowButton1;  // "기본 색"
    // " 여굴량 표시 ".
    TRadioButton *rb1, *rb2;
    TButton *btnApply, *btnCancel, *AdvGlowButton2;
    TColorDialog ColorDialog1;

    // Fills every control from the settings file.
    void FormShow();
    // Checks, then writes every key and closes with OK; a refused value keeps
    // the dialog open and writes nothing.
    void btnApplyClick();
    void btnCancelClick();
    void AdvGlowButton1Click();
    void btnTEClick(TPanel *panel);

private:
    bool CheckValues();
};

// The side-bar settings icon: shows the dialog and, when it is applied, puts
// its colours and label option into the main window's panels and redraws the
// plan, profile and section views.
void AdvOfficeImage1Click(const TViewContext &ctx);

#endif
