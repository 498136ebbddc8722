// The export dialog: where the exchange descriptor goes, where the files will
// lie on the instrument, and which on-board version they are written for.
#ifndef SHELL_FMEXP_H
#define SHELL_FMEXP_H

#include "Controls.h"
#include "Dialogs.h"

class TFExp : public TForm {
public:
    explicit TFExp(QWidget* owner);

    TEdit* edtPrj;                 // path of the descriptor
    TButton* AdvGlassButton9;      // picks it
    TComboBox* ComboBox1;          // storage location on the instrument
    TComboBox* ComboBox2;          // on-board version (OnBoardVersion)
    TButton* AdvGlowButton1;       // "적 용"
    TButton* AdvGlowButton2;       // "취 소"
    TSaveDialog SaveDialog1;

    void FormCreate();
    void AdvGlassButton9Click();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
};

#endif
