#include "Fm1.h"
#include <gtest/gtest.h>
TEST(MainWindow, HasCaption) { TF1 f; EXPECT_EQ(f.windowTitle().toStdString(), "Gallerix V8"); }
