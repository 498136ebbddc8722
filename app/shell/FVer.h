// Start-mode dialog: general tunnel, slope, vertical shaft, or exit.
#ifndef SHELL_FVER_H
#define SHELL_FVER_H

#include "Controls.h"
#include "Dialogs.h"

class TF1;

class TFmVer : public TForm {
public:
    explicit TFmVer(TF1& owner);

    TImage* AdvOfficeImage4;  // header
    TImage* AdvOfficeImage5;  // second header, hidden
    TImage* AdvOfficeImage1;  // general tunnel
    TImage* AdvOfficeImage2;  // slope
    TImage* AdvOfficeImage3;  // vertical shaft
    TButton* AdvGlowButton1;  // general tunnel
    TButton* AdvGlowButton2;  // slope
    TButton* AdvGlowButton3;  // vertical shaft
    TButton* AdvGlowButton4;  // exit, top-right corner

    // Each sets the main window's WorkMode (0, 1, 2, 3) and closes the dialog.
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void AdvGlowButton3Click();
    void AdvGlowButton4Click();
    // The matching large picture shown, the other two hidden.
    void AdvGlowButton1MouseEnter();
    void AdvGlowButton2MouseEnter();
    void AdvGlowButton3MouseEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Choose(int mode);
    void ShowPicture(TImage* shown);
    TF1& owner_;
};

#endif
