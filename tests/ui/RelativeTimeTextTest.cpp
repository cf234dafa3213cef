#include <gtest/gtest.h>

#include "ui/config/RelativeTimeText.h"
#include "tests/ui/QtPrinting.h"
#include "tests/CaseNames.h"

namespace {

constexpr TDateTime kNow = 45000.5;
constexpr double kMinute = 1.0 / 1440;

QString Marked(const QString& aText) { return QStringLiteral("<") + aText + QStringLiteral(">"); }

struct TRelativeCase {
  double Minutes;  // how far the moment lies from now: positive into the past for ages, into the future otherwise
  const char* Expected;
};

std::string RelativeCaseName(const ::testing::TestParamInfo<TRelativeCase>& aInfo) {
  return CaseName(aInfo.index, aInfo.param.Expected);
}

class AgeTest : public ::testing::TestWithParam<TRelativeCase> {};

TEST_P(AgeTest, CountsWholeMinutesAndRoundsHalvesToEven) {
  const TRelativeCase& c = GetParam();
  EXPECT_EQ(TRelativeTimeText::Age(kNow - c.Minutes * kMinute, kNow, Marked), QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Ages, AgeTest,
                         ::testing::Values(TRelativeCase{-5, "<just now>"}, TRelativeCase{0, "<just now>"},
                                           TRelativeCase{0.9, "<just now>"}, TRelativeCase{1, "1 <minute ago>"},
                                           TRelativeCase{1.99, "1 <minute ago>"}, TRelativeCase{2, "2 <minutes ago>"},
                                           TRelativeCase{119, "119 <minutes ago>"}, TRelativeCase{120, "2 <hours ago>"},
                                           TRelativeCase{150, "2 <hours ago>"}, TRelativeCase{210, "4 <hours ago>"},
                                           TRelativeCase{2879, "48 <hours ago>"}, TRelativeCase{2880, "2 <days ago>"},
                                           TRelativeCase{3600, "2 <days ago>"}, TRelativeCase{5040, "4 <days ago>"}),
                         RelativeCaseName);

class UntilTest : public ::testing::TestWithParam<TRelativeCase> {};

TEST_P(UntilTest, CountsWholeMinutesAndRoundsHalvesToEven) {
  const TRelativeCase& c = GetParam();
  EXPECT_EQ(TRelativeTimeText::Until(kNow + c.Minutes * kMinute, kNow, Marked), QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Times, UntilTest,
                         ::testing::Values(TRelativeCase{-10, "1 <minute>"}, TRelativeCase{0, "1 <minute>"},
                                           TRelativeCase{1.5, "1 <minute>"}, TRelativeCase{2, "2 <minutes>"},
                                           TRelativeCase{90, "90 <minutes>"}, TRelativeCase{90.5, "90 <minutes>"},
                                           TRelativeCase{119, "119 <minutes>"}, TRelativeCase{150, "2 <hours>"},
                                           TRelativeCase{2880, "2 <days>"}, TRelativeCase{3600, "2 <days>"}),
                         RelativeCaseName);

TEST(RelativeTimeTextTest, DividesRoundingHalvesToEven) {
  const struct {
    qint64 Value, Divisor, Expected;
  } cases[] = {{150, 60, 2}, {90, 60, 2}, {210, 60, 4}, {179, 60, 3}, {149, 60, 2}, {151, 60, 3},
               {3600, 1440, 2}, {5040, 1440, 4}, {2880, 1440, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(TRelativeTimeText::DivideRoundingHalfToEven(c.Value, c.Divisor), c.Expected) << c.Value << "/" << c.Divisor;
}

TEST(RelativeTimeTextTest, MinutesBetweenIgnoresOrder) {
  EXPECT_EQ(TRelativeTimeText::MinutesBetween(kNow, kNow + 90 * kMinute), 90);
  EXPECT_EQ(TRelativeTimeText::MinutesBetween(kNow + 90 * kMinute, kNow), 90);
}

}  // namespace
