#include "tools/cloud-sim/FaultInjector.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "tools/cloud-sim/JsonOut.h"
#include "tools/cloud-sim/SimText.h"

namespace {

constexpr int kMaxCount = 1000000;

bool Matches(const TFaultPlan& aPlan, const std::string& aMethod, const std::string& aPath) {
  if (!aPlan.Method.empty() && !TSimText::SameNoCase(aPlan.Method, aMethod)) return false;
  return aPlan.PathFilter.empty() ||
         TSimText::Lower(aPath).find(TSimText::Lower(aPlan.PathFilter)) != std::string::npos;
}

TFaultAction::TKind ActionOf(TFaultPlan::TKind aKind) {
  switch (aKind) {
    case TFaultPlan::eFail:
      return TFaultAction::eFail;
    case TFaultPlan::eGarbage:
      return TFaultAction::eGarbage;
    case TFaultPlan::eDrop:
      return TFaultAction::eDrop;
    case TFaultPlan::eDelay:
      break;
  }
  return TFaultAction::eNone;
}

const char* KindName(TFaultPlan::TKind aKind) {
  switch (aKind) {
    case TFaultPlan::eFail:
      return "fail";
    case TFaultPlan::eGarbage:
      return "garbage";
    case TFaultPlan::eDrop:
      return "drop";
    case TFaultPlan::eDelay:
      return "delay";
  }
  return "";
}

bool ToInt(const QString& aText, int aMin, int aMax, int& aValue) {
  bool ok = false;
  const int value = aText.toInt(&ok);
  if (!ok || value < aMin || value > aMax) return false;
  aValue = value;
  return true;
}

}  // namespace

void TFaultInjector::Add(const TFaultPlan& aPlan) {
  std::lock_guard lock(mMutex);
  mPlans.push_back(aPlan);
}

void TFaultInjector::Reset() {
  std::lock_guard lock(mMutex);
  mPlans.clear();
}

TFaultAction TFaultInjector::Next(const std::string& aMethod, const std::string& aPath) {
  std::lock_guard lock(mMutex);
  TFaultAction action;
  for (auto& plan : mPlans) {
    if (!Matches(plan, aMethod, aPath)) continue;
    if (plan.Kind == TFaultPlan::eDelay) {
      action.DelayMs += plan.DelayMs;
    } else if (action.Kind == TFaultAction::eNone) {
      action.Kind = ActionOf(plan.Kind);
      action.Status = plan.Status;
    } else {
      continue;
    }
    if (plan.Count > 0) --plan.Count;
  }
  std::erase_if(mPlans, [](const TFaultPlan& aPlan) { return aPlan.Count == 0; });
  return action;
}

std::string TFaultInjector::Describe() const {
  std::lock_guard lock(mMutex);
  TJsonOut out;
  out.BeginArray();
  for (const auto& plan : mPlans) {
    out.BeginObject().Member("Kind", KindName(plan.Kind)).IntMember("Count", plan.Count);
    if (plan.Kind == TFaultPlan::eFail || plan.Kind == TFaultPlan::eGarbage) out.IntMember("Status", plan.Status);
    if (plan.Kind == TFaultPlan::eDelay) out.IntMember("DelayMs", plan.DelayMs);
    out.MemberIfSet("Path", plan.PathFilter).MemberIfSet("Method", plan.Method).EndObject();
  }
  out.EndArray();
  return out.Text();
}

bool TFaultInjector::Parse(const std::string& aText, TFaultPlan& aPlan) {
  const QStringList parts = QString::fromStdString(aText).split(QLatin1Char(':'));
  const QString kind = parts.value(0);
  aPlan = {};
  if (kind == QLatin1String("fail") && (parts.size() == 2 || parts.size() == 3)) {
    aPlan.Kind = TFaultPlan::eFail;
    return ToInt(parts[1], 1, kMaxCount, aPlan.Count) && (parts.size() == 2 || ToInt(parts[2], 100, 599, aPlan.Status));
  }
  if (kind == QLatin1String("garbage") && (parts.size() == 2 || parts.size() == 3)) {
    aPlan.Kind = TFaultPlan::eGarbage;
    aPlan.Status = 200;
    return ToInt(parts[1], 1, kMaxCount, aPlan.Count) && (parts.size() == 2 || ToInt(parts[2], 100, 599, aPlan.Status));
  }
  if (kind == QLatin1String("drop") && parts.size() == 2) {
    aPlan.Kind = TFaultPlan::eDrop;
    return ToInt(parts[1], 1, kMaxCount, aPlan.Count);
  }
  if (kind == QLatin1String("delay") && (parts.size() == 2 || parts.size() == 3)) {
    aPlan.Kind = TFaultPlan::eDelay;
    aPlan.Count = -1;
    return ToInt(parts[1], 0, kMaxDelayMs, aPlan.DelayMs) &&
           (parts.size() == 2 || ToInt(parts[2], 1, kMaxCount, aPlan.Count));
  }
  return false;
}
