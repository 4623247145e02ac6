#include "UMisc.h"

#include <gtest/gtest.h>

TEST(NumToStr, WritesPlainDecimal)
{
    EXPECT_EQ(NumToStr(0), QStringLiteral("0"));
    EXPECT_EQ(NumToStr(-5), QStringLiteral("-5"));
}
