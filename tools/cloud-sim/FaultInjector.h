#pragma once

#include <mutex>
#include <string>
#include <vector>

// Faults to inject into service requests (never into the control endpoint).
struct TFaultPlan {
  enum TKind { eFail, eGarbage, eDrop, eDelay };
  TKind Kind = eFail;
  int Count = 1;           // requests still to affect; -1: every request until reset
  int Status = 503;        // eFail; eGarbage (200 unless given)
  int DelayMs = 0;         // eDelay
  std::string PathFilter;  // affects only paths containing this text (any case); empty: all
  std::string Method;      // affects only this method; empty: all
};

// What to do to one request: wait, then answer normally or fail it.
struct TFaultAction {
  enum TKind { eNone, eFail, eGarbage, eDrop };
  TKind Kind = eNone;
  int Status = 0;
  int DelayMs = 0;
};

class TFaultInjector {
 public:
  void Add(const TFaultPlan& aPlan);
  void Reset();
  // Consumes the plans that match this request. Delays add up; the first
  // matching failure, garbage or drop plan decides the answer.
  TFaultAction Next(const std::string& aMethod, const std::string& aPath);
  // The pending plans as JSON, for the control endpoint.
  std::string Describe() const;

  static constexpr int kMaxDelayMs = 600000;

  // Parses a command-line fault: "fail:N[:STATUS]", "garbage:N", "drop:N" or "delay:MS[:N]".
  static bool Parse(const std::string& aText, TFaultPlan& aPlan);

 private:
  mutable std::mutex mMutex;
  std::vector<TFaultPlan> mPlans;
};
