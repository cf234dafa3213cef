#include <gtest/gtest.h>

#include "tools/cloud-sim/FaultInjector.h"

namespace {

TEST(FaultInjectorTest, ParsesTheCommandLineForms) {
  struct TCase {
    const char* Text;
    bool Valid;
    TFaultPlan::TKind Kind;
    int Count;
    int Status;
    int DelayMs;
  };
  const TCase cases[] = {{"fail:2", true, TFaultPlan::eFail, 2, 503, 0},
                         {"fail:1:500", true, TFaultPlan::eFail, 1, 500, 0},
                         {"garbage:3", true, TFaultPlan::eGarbage, 3, 200, 0},
                         {"garbage:1:401", true, TFaultPlan::eGarbage, 1, 401, 0},
                         {"garbage:1:600", false},
                         {"drop:1", true, TFaultPlan::eDrop, 1, 503, 0},
                         {"delay:250", true, TFaultPlan::eDelay, -1, 503, 250},
                         {"delay:250:4", true, TFaultPlan::eDelay, 4, 503, 250},
                         {"fail:0", false},
                         {"fail:1:99", false},
                         {"fail:1:600", false},
                         {"drop", false},
                         {"delay:-1", false},
                         {"explode:1", false},
                         {"fail:x", false},
                         {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TFaultPlan plan;
    ASSERT_EQ(TFaultInjector::Parse(c.Text, plan), c.Valid);
    if (!c.Valid) continue;
    EXPECT_EQ(plan.Kind, c.Kind);
    EXPECT_EQ(plan.Count, c.Count);
    EXPECT_EQ(plan.Status, c.Status);
    EXPECT_EQ(plan.DelayMs, c.DelayMs);
  }
}

TEST(FaultInjectorTest, PlansAreUsedUpInOrderAndOnlyByMatchingRequests) {
  TFaultInjector faults;
  faults.Add({TFaultPlan::eDelay, -1, 0, 100, "", ""});
  faults.Add({TFaultPlan::eFail, 1, 500, 0, "bulklog", ""});
  faults.Add({TFaultPlan::eDrop, 1, 0, 0, "", "PUT"});
  faults.Add({TFaultPlan::eGarbage, 2, 0, 0, "", ""});

  TFaultAction action = faults.Next("POST", "/queue/bulklog");
  EXPECT_EQ(action.Kind, TFaultAction::eFail);
  EXPECT_EQ(action.Status, 500);
  EXPECT_EQ(action.DelayMs, 100);
  EXPECT_EQ(faults.Next("PUT", "/api/integration").Kind, TFaultAction::eDrop);
  EXPECT_EQ(faults.Next("POST", "/queue/BULKLOG").Kind, TFaultAction::eGarbage);
  EXPECT_EQ(faults.Next("GET", "/api/integration").Kind, TFaultAction::eGarbage);
  action = faults.Next("GET", "/api/integration");
  EXPECT_EQ(action.Kind, TFaultAction::eNone);
  EXPECT_EQ(action.DelayMs, 100);  // the endless delay stays
  faults.Reset();
  EXPECT_EQ(faults.Next("GET", "/api/integration").DelayMs, 0);
}

}  // namespace
