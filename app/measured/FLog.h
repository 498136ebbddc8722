// "측정 로그": shows a measurement log the user picks, as a table of the readings ("Log 열기"
// with the left button) or field by field (any other button).
#ifndef MEASURED_FLOG_H
#define MEASURED_FLOG_H

#include "Controls.h"
#include "Dialogs.h"

#include <string>

class TFLog : public TForm {
public:
    explicit TFLog(QWidget* owner);

    TPanel* AdvPanel1;          // caption "측정 로그"
    TMemo* RichEdit1;           // the shown text
    TButton* AdvGlowButton3;    // "Log 열기"
    TButton* AdvGlowButton4;    // "닫 기"
    TOpenDialog OpenDialog1;

    // 1 shown; 0 when the file cannot be opened (nothing said, the text stays) or is of another
    // version ("파일 버젼이 틀립니다.", the text stays).
    int ShowLogTable(const std::string& path);
    int ShowLogRaw(const std::string& path);

    void AdvGlowButton3MouseDown(TMouseButton button);
    void AdvGlowButton4Click();
};

#endif
