/*
 * Builds a small frameless dialog that asks for the kind of work and hands the answer to the main
 * window. Hovering over one of the three mode buttons swaps the large picture above them; clicking
 * any of the four buttons goes through Choose, which writes the owner's WorkMode and closes the
 * dialog. The hover path depends on the event filter that the constructor installs on the buttons.
 */
#include "FVer.h"

#include "Fm1.h"

#include <QEvent>

namespace {

// The text size follows the height: a 39-pixel header gets 15-pixel type, a 200-pixel picture gets
// 22. The parent widget owns the returned image.
TImage* Picture(QWidget* parent, const char* name, const std::string& text, TColor colour, QRect geometry)
{
    auto* image = new TImage(parent);
    image->SetName(name);
    image->setText(ToQ(text));
    image->setAlignment(Qt::AlignCenter);
    image->setAutoFillBackground(true);
    QPalette p = image->palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    p.setColor(QPalette::WindowText, ToQColor(clWhite));
    image->setPalette(p);
    QFont f = image->font();
    f.setPixelSize(geometry.height() > 60 ? 22 : 15);
    f.setBold(true);
    image->setFont(f);
    image->setGeometry(geometry);
    return image;
}

} // namespace

TFmVer::TFmVer(TF1& owner) : TForm(&owner), owner_(owner)
{
    setObjectName("FmVer");
    SetCaption("버젼 선택");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(249, 309);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(3948613));
    setPalette(p);
    setAutoFillBackground(true);

    // The header stops at x = 210, which leaves the exit button at x = 213 uncovered.
    AdvOfficeImage4 = Picture(this, "AdvOfficeImage4", "Gallerix V8  작업 선택", RGBColor(45, 50, 60), {0, 0, 210, 39});
    AdvOfficeImage5 = Picture(this, "AdvOfficeImage5", "Gallerix V8", RGBColor(45, 50, 60), {0, 0, 210, 39});
    AdvOfficeImage5->SetVisible(false);
    // The three large pictures share one rectangle, so just one may be visible at a time; the
    // general tunnel is shown first.
    AdvOfficeImage1 = Picture(this, "AdvOfficeImage1", "일반 터널", RGBColor(40, 90, 140), {4, 43, 241, 200});
    AdvOfficeImage2 = Picture(this, "AdvOfficeImage2", "슬로프 터널", RGBColor(120, 90, 40), {4, 43, 241, 200});
    AdvOfficeImage3 = Picture(this, "AdvOfficeImage3", "수직구", RGBColor(60, 110, 60), {4, 43, 241, 200});
    AdvOfficeImage2->SetVisible(false);
    AdvOfficeImage3->SetVisible(false);

    const auto button = [&](const char* name, const char* caption, QRect geometry) {
        auto* b = new TButton(this, caption);
        b->SetName(name);
        b->setGeometry(geometry);
        // Without the filter, eventFilter would not see the mouse enter the button.
        b->installEventFilter(this);
        return b;
    };
    AdvGlowButton1 = button("AdvGlowButton1", "일반", {4, 249, 83, 56});
    AdvGlowButton2 = button("AdvGlowButton2", "슬로프", {83, 249, 83, 56});
    AdvGlowButton3 = button("AdvGlowButton3", "수직구", {162, 249, 83, 56});
    AdvGlowButton4 = button("AdvGlowButton4", "X", {213, 0, 34, 39});
    AdvGlowButton4->SetHint("종료");
    AdvGlowButton1->OnClick = [this](TObject*) { AdvGlowButton1Click(); };
    AdvGlowButton2->OnClick = [this](TObject*) { AdvGlowButton2Click(); };
    AdvGlowButton3->OnClick = [this](TObject*) { AdvGlowButton3Click(); };
    AdvGlowButton4->OnClick = [this](TObject*) { AdvGlowButton4Click(); };
}

// The mode is stored before the close, so it is already set when the dialog ends.
void TFmVer::Choose(int mode)
{
    owner_.WorkMode = mode;
    SetModalResult(mrOk);
    close();
}

void TFmVer::AdvGlowButton1Click() { Choose(wmTunnel); }
void TFmVer::AdvGlowButton2Click() { Choose(wmSlope); }
void TFmVer::AdvGlowButton3Click() { Choose(wmShaft); }
void TFmVer::AdvGlowButton4Click() { Choose(wmExit); }

void TFmVer::ShowPicture(TImage* shown)
{
    // Matches by pointer; an image outside these three would hide them all.
    for (TImage* image : {AdvOfficeImage1, AdvOfficeImage2, AdvOfficeImage3}) image->SetVisible(image == shown);
}

void TFmVer::AdvGlowButton1MouseEnter() { ShowPicture(AdvOfficeImage1); }
void TFmVer::AdvGlowButton2MouseEnter() { ShowPicture(AdvOfficeImage2); }
void TFmVer::AdvGlowButton3MouseEnter() { ShowPicture(AdvOfficeImage3); }

bool TFmVer::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving a button is not handled, so the last picture stays. The exit button matches no case
    // and changes nothing.
    if (e->type() == QEvent::Enter) {
        if (watched == AdvGlowButton1) AdvGlowButton1MouseEnter();
        if (watched == AdvGlowButton2) AdvGlowButton2MouseEnter();
        if (watched == AdvGlowButton3) AdvGlowButton3MouseEnter();
    }
    // Passed on so that the button still gets its own enter event.
    return TForm::eventFilter(watched, e);
}
