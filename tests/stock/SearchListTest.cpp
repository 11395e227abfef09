/*
 * A placeholder test that only shows the test target builds and runs.
 */
#include <gtest/gtest.h>
TEST(SearchListPlaceholder, Builds) { SUCCEED(); }
