#include "Fm1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application title: plain messages carry it as their caption.
    QApplication::setApplicationName("Gallerix V8");
    TF1 f1;
    f1.show();
    return app.exec();
}
