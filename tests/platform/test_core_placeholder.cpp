/*
 * A single test that succeeds unconditionally and exercises no platform code.
 */
#include <gtest/gtest.h>
TEST(PlatformCore, Placeholder) { SUCCEED(); }
