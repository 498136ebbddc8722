/*
 * Checks that Geomex.h compiles beside GoogleTest; SUCCEED() passes without calling any function.
 */
#include "Geomex.h"
#include <gtest/gtest.h>
TEST(Geomex, Placeholder) { SUCCEED(); }
