#include "Fm1.h"
#include "Splash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application title: plain messages carry it as their caption.
    QApplication::setApplicationName("Gallerix V8");
    auto* splash = new TSplashForm;  // frees itself when it closes
    splash->show();
    splash->repaint();
    TF1 f1;
    f1.show();
    return app.exec();
}
