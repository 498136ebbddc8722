#include "Fm1.h"

TF1::TF1(QWidget *parent) : QMainWindow(parent) { setWindowTitle("Gallerix V8"); }
