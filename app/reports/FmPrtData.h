// Dialog "인쇄 정보": its caller shows one of two panels. The instrument-station panel edits the
// instrument station and model printed on the sheet; the drawing-adjustment panel edits the
// sheet's colours, visible layers, section scale and centre and point-label size. The caller
// copies the values in, runs it modally and reads them back after an OK.
#ifndef REPORTS_FMPRTDATA_H
#define REPORTS_FMPRTDATA_H

#include "Containers.h"
#include "Controls.h"
#include "Dialogs.h"

#include <string>
#include <vector>

class TFPrtData : public TForm {
public:
    explicit TFPrtData(QWidget *owner = nullptr);

    // Instrument-station panel "기계점 정보".
    TPanel *AdvPanel1;
    TEdit *edtN, *edtE, *edtZ, *edtIH;  // "N", "E", "Z", "기계고"
    TEdit *edtInstInfo;                 // instrument model text
    TButton *btnIpOk, *btnIpCancel;     // "적 용", "닫 기"

    // Drawing-adjustment panel "도면 조정".
    TPanel *AdvPanel2;
    TPanel *btnSTADIFF, *btnYeogul, *btnMigul, *btnTE, *btnTS, *btnTL, *btnCL;
    TButton *btnPrtColorDefault;        // "기본 색"
    TCheckBox *cbStaDiff, *cbDXFP, *cbEp, *cbSp, *cbLp, *cbBTp, *cbADp;
    TEdit *edScale, *edCX, *edCY;
    TEdit *edPTSizeRate;
    TButton *btnPrtOk, *btnPrtCancel, *btnPrtClose;  // "적 용", "닫 기", "X"

    // The seven colour panels in the order of their settings keys.
    std::vector<TPanel *> ColourPanels() const;
    // The seven check boxes in the order of their settings keys.
    std::vector<TCheckBox *> ViewBoxes() const;
    // Shows one panel and hides the other.
    void ShowPanel(int panel);  // 1 instrument station, 2 drawing adjustment

    // The default colours: station difference red, over-break blue, under-break red,
    // excavation black, shotcrete blue, lining red, centre line black.
    static const TColor DefaultColours[7];

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    // "적 용": closes with OK once every number field of the shown panel holds a number.
    void Apply(const std::vector<std::pair<TEdit *, const char *>> &fields);
    bool dragging_ = false;
    QPoint dragFrom_;
};

#endif
