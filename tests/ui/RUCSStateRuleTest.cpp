#include <gtest/gtest.h>

#include "ui/config/RUCSStateRule.h"
#include "tests/ui/QtPrinting.h"
#include "tests/CaseNames.h"

namespace {

constexpr quint32 kNow = 1000000;

struct TStateCase {
  int State;
  bool SignedIn;
  quint32 SinceMessage;
  quint32 SinceGrace;
  const char* Text;
  TStateLineColourEnum Colour;
  const char* StartCaption;  // nullptr: no start button
  int StartTag;
};

class RUCSStateRuleTest : public ::testing::TestWithParam<TStateCase> {};

TEST_P(RUCSStateRuleTest, GivesTextColourAndButton) {
  const TStateCase& c = GetParam();
  const TRUCSStateLine line = TRUCSStateRule::Evaluate(c.State, c.SignedIn, kNow, kNow - c.SinceMessage, kNow - c.SinceGrace);
  EXPECT_TRUE(line.Known);
  EXPECT_EQ(line.Text, QString::fromLatin1(c.Text));
  EXPECT_EQ(line.Colour, c.Colour);
  EXPECT_EQ(line.StartButton, c.StartCaption != nullptr);
  if (c.StartCaption) {
    EXPECT_EQ(line.StartCaption, QString::fromLatin1(c.StartCaption));
    EXPECT_EQ(line.StartTag, c.StartTag);
  }
}

const char* const kRunningOk = "The Recognition Synchronization Service is running ok";
const char* const kNotResponding = "The Recognition Synchronization Service is not responding";
const char* const kNotRunning = "The Recognition Synchronization Service is not running";
const char* const kStarting = "The Recognition Synchronization Service is starting";

INSTANTIATE_TEST_SUITE_P(
    States, RUCSStateRuleTest,
    ::testing::Values(
        TStateCase{0, true, 0, 0, "The Recognition Synchronization Service is not installed", eStateLineColourRed, nullptr, 0},
        TStateCase{2, true, 0, 0, kStarting, eStateLineColourBlack, nullptr, 0},
        TStateCase{5, false, 0, 0, kStarting, eStateLineColourBlack, nullptr, 0},
        TStateCase{4, true, 0, 0, kRunningOk, eStateLineColourGrey, nullptr, 0},
        TStateCase{4, true, 44999, 0, kRunningOk, eStateLineColourGrey, nullptr, 0},
        TStateCase{4, true, 45000, 0, kNotResponding, eStateLineColourRed, "Restart", 1},
        TStateCase{4, false, 0, 4999, "The Recognition Synchronization Service is being checked", eStateLineColourGrey,
                   nullptr, 0},
        TStateCase{4, false, 0, 5000, "The Recognition Synchronization Service is not signed in", eStateLineColourRed,
                   nullptr, 0},
        TStateCase{1, true, 0, 0, kNotRunning, eStateLineColourRed, "Start", 0},
        TStateCase{3, true, 0, 0, kNotRunning, eStateLineColourRed, "Start", 0},
        TStateCase{6, false, 0, 0, kNotRunning, eStateLineColourRed, "Start", 0},
        TStateCase{7, false, 0, 0, kNotRunning, eStateLineColourRed, "Start", 0}),
    [](const auto& aInfo) {
      const TStateCase& c = aInfo.param;
      return CaseName(aInfo.index, "state " + std::to_string(c.State) + (c.SignedIn ? " signed in" : " signed out") +
                                       " " + c.Text);
    });

TEST(RUCSStateRuleTest, UnknownStatesChangeNothing) {
  for (int state : {-1, 8, 100}) EXPECT_FALSE(TRUCSStateRule::Evaluate(state, true, kNow, kNow, kNow).Known) << state;
}

// The tick count wraps after 49.7 days; an interval across the wrap still counts.
TEST(RUCSStateRuleTest, MeasuresAcrossTheTickCountWrap) {
  const quint32 lastMessage = 0xFFFFFFFFu - 1000;
  EXPECT_EQ(TRUCSStateRule::Evaluate(4, true, 2000, lastMessage, 0).Text, QString::fromLatin1(kRunningOk));
  EXPECT_EQ(TRUCSStateRule::Evaluate(4, true, 44000, lastMessage, 0).Text, QString::fromLatin1(kNotResponding));
}

}  // namespace
