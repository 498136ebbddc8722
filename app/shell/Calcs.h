// Small survey tools of the main window: azimuth, angle and transition-
// parameter calculators, and the about box. They work only on the numbers
// typed into them.
#ifndef SHELL_CALCS_H
#define SHELL_CALCS_H

#include "Controls.h"
#include "Dialogs.h"

class TF1;

// A borderless tool window that can be dragged by its top 30 pixels.
class TCalcForm : public TForm {
public:
    explicit TCalcForm(QWidget* owner);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class TFAzim : public TCalcForm {
public:
    explicit TFAzim(QWidget* owner);
    TEdit *edtSN, *edtSE, *edtEN, *edtEE;  // start N, E; end N, E
    TEdit *edtAzimDeg, *edtAzimDms;
    TButton *btnCalc, *btnClose;
    void btnCalcClick();
};

class TfCalcAng : public TCalcForm {
public:
    explicit TfCalcAng(QWidget* owner);
    TPager* Pager;
    // "각도 변환"
    TEdit* ed11;
    TRadioGroup* rg11;  // "DMS", "DEG", "RAD"
    TEdit *eDMS, *eDEG, *eRAD;
    TButton* btnCalc1;
    // "방위각"
    TEdit *e2N1, *e2E1, *e2N2, *e2E2;
    TEdit *eDMS2, *eDEG2, *eRAD2;
    TButton* btnCalc2;
    // "3점 각도"
    TEdit *e3N1, *e3E1, *e3N2, *e3E2, *e3N3, *e3E3;
    TEdit *eDMS3, *eDEG3, *eRAD3;
    TButton* btnCalc3;
    TButton* btnClose;
    void btnCalc1Click();
    void btnCalc2Click();
    void btnCalc3Click();
};

class TFParam : public TCalcForm {
public:
    explicit TFParam(QWidget* owner);
    int Mode = 0;  // 0 clothoid, 1 cubic parabola
    TLabel* Label1;
    TEdit *edtCL, *edtR, *edtParam;
    TButton *btnCalc, *btnClose;
    void FormShow();
    void btnCalcClick();

protected:
    void showEvent(QShowEvent* e) override;
};

class TFAbout : public TForm {
public:
    explicit TFAbout(QWidget* owner);
    TImage* Image1;
    TLabel* lblBuild;
    TButton* btnClose;
    std::string PicturePath;  // set by the opener
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
};

// Openers: the calculators modeless (several may be open), the about box modal.
TFAzim* OpenAzimCalculator(TF1& f1);
TfCalcAng* OpenAngleCalculator(TF1& f1);
TFParam* OpenParamCalculator(TF1& f1, int mode);
void ShowAboutBox(TF1& f1);

#endif
