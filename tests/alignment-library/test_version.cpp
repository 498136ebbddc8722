#include "Alinex.h"
#include <gtest/gtest.h>
#include <string>

TEST(AlinexLibrary, ReportsItsVersion) { EXPECT_EQ(std::string(AlinexVersion()), "Alinex 1.0"); }
