// Main window TF1.
#ifndef FM1_H
#define FM1_H
#include <QMainWindow>

class TF1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TF1(QWidget *parent = nullptr);
};
#endif
