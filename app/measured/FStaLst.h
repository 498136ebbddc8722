// "스테이션 목록 작성": the parameters of a station list (start, end, interval, whole-chain
// interval, only stations with a section). The caller fills the start and end before showing it
// and reads the five controls after OK.
#ifndef MEASURED_FSTALST_H
#define MEASURED_FSTALST_H

#include "Controls.h"
#include "Dialogs.h"

class TFStaLst : public TForm {
public:
    explicit TFStaLst(QWidget* owner);

    TEdit* edtSsta;       // "시점 Sta"
    TEdit* edtEsta;       // "종점 Sta"
    TEdit* edtInterval;   // "Sta 간격"
    TEdit* edtInterval2;  // "정체인 간격" (integer)
    TCheckBox* cbSelSect; // "구간별 단면 적용 스테이션"
    TButton* AdvGlowButton1;  // "적 용": OK
    TButton* AdvGlowButton2;  // "취 소": Cancel
};

#endif
