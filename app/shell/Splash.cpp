/*
 * Builds a frameless white window of fixed size, centred on the primary screen, and ends it by a
 * timer. The constructor starts Timer1, whose tick closes the window; closeEvent then calls
 * OnClosed if it is set. Because the window deletes itself on closing, it must be created with new
 * and its pointer not used afterwards.
 */
#include "Splash.h"

#include <QApplication>
#include <QScreen>

TSplashForm::TSplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("SplashForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(548, 364);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetVisible(false);
    Image2 = new TImage(this);
    Image2->SetName("Image2");
    Image2->setGeometry(0, 0, 548, 330);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setText("Gallerix V8\n터널 측량");
    QFont big = Image2->font();
    big.setPixelSize(40);
    big.setBold(true);
    Image2->setFont(big);
    Image2->raise();
    lblVer = new TLabel(this, ProgramVersion);
    lblVer->SetName("lblVer");
    lblVer->setGeometry(440, 334, 100, 24);
    lblVer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // With an available area of 1920 by 1080 at the origin, (959, 539) minus (273, 181) puts the
    // top left corner at (686, 358).
    if (const QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    Timer1.setInterval(500);
    QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

void TSplashForm::Timer1Timer()
{
    Timer1.stop();
    close();
}

void TSplashForm::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (OnClosed) OnClosed();
}
