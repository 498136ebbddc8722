// Main window TF1: a borderless window with its own caption bar, the main
// pager Pager1 (tabs on the left) and its pages, the wait panel and the status
// bar. Every named control is a public member; each subsystem builds its pages
// into these members and adds its handlers as TF1 methods or as free functions
// taking the main window first.
#ifndef FM1_H
#define FM1_H

#include "Controls.h"
#include "Dialogs.h"
#include "Messages.h"
#include "StringGrid.h"

#include <QMainWindow>

class QToolButton;

class TF1 : public QMainWindow, public TMessageReceiver {
public:
    explicit TF1(QWidget* parent = nullptr);
    ~TF1() override;

    // ---- message map ----
    // Handles the messages below; any other goes to DefaultHandler.
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message);
    // 132: which resize border lies under the screen point in LParam.
    void WMNCHitTest(TMessage& Message);
    // Frame messages (LParam: text "%.3f,%.3f,%d", drawing x, y and the frame's
    // Tag) and the keyboard hook's message. Handlers are virtual: the drawing
    // views and the survey code supply them.
    virtual void WMFrameMouseMove(TMessage& Message);   // 2128
    virtual void WMFrameMouseDown(TMessage& Message);   // 2129
    virtual void WMFrameDblClick(TMessage& Message);    // 2130
    virtual void WMFrameMouseDrag(TMessage& Message);   // 2138
    virtual void OnHookKey(TMessage& Message);          // 3669, posted

    // ---- controls ----
    TPanel* AdvToolBarPager1;  // caption bar, "Gallerix V8"

    TPager* Pager1;  // main pager: 0 pBaseData, 1 pSurvey, 2 pPrint, 3 pScan
    TPage* pBaseData;
    TPage* pSurvey;
    TPage* pPrint;
    TPage* pScan;

    TPager* pBaseDataEd;  // 0 pProject, 1 pHAlign, 2 pVAlign, 3 pCoord, 4 pSection, 5 pSectSta
    TPage* pProject;
    TPage* pHAlign;
    TPage* pVAlign;
    TPage* pCoord;
    TPage* pSection;
    TPage* pSectSta;

    TPager* pSurv;  // 0 pSurvMan, 1 pSurvData, 2 pSurvAuto, 3 pSurvBalpa, 4 pSurvStd
    TPage* pSurvMan;
    TPage* pSurvData;
    TPage* pSurvAuto;
    TPage* pSurvBalpa;
    TPage* pSurvStd;

    TPager* pReport;  // pages of the print page

    TImage* Image1;  // the program picture on the project page

    // Wait panel: hidden; long jobs show it in front with their text in Panel2.
    TPanel* Panel1;
    TPanel* Panel2;
    TProgressBar* AdvProgress1;

    // Panel 2: grid block-copy mode; panel 3: progress of long jobs.
    TStatusBar* AdvOfficeStatusBar1;

    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;
    TFolderDialog FolderDialog1;
    TColorDialog ColorDialog1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void BuildCaptionBar();
    void BuildPages();
    void BuildWaitPanel();
    void BuildStatusBar();
    // The hit-test code at a window point, asked through the message map.
    intptr_t HitTestAt(const QPoint& windowPoint);
};

#endif
