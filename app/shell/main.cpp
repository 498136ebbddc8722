#include "Fm1.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TF1 f1;
    f1.show();
    return app.exec();
}
