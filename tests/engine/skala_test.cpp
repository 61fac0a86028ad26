#include "engine/skala.h"
#include <gtest/gtest.h>
TEST(Skala, placeholder) { EXPECT_EQ(drobinek::Scaled(20, drobinek::ObliczSkale(1366, 768).Y), 22); }
