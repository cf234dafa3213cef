#include "models/Vantiro2014ConfigurationStepEnum.h"

#include <array>

namespace {

constexpr std::array<const char*, eVantiro2014ConfigurationStepUndefined> cStepNames = {
    "application",        "applicationdatasource", "clientnotification",   "datasourcefields",
    "datasourceinformation", "datasourceoptions", "datasourcesettings",   "datasourcetype",
    "finish",             "scripts",               "scriptcsdparams",      "scriptfindapplication",
    "scriptkeystrokes",   "scriptopenapplication", "scriptopenwebpage",    "scripttype",
};

}  // namespace

TVantiro2014ConfigurationStepEnum StepTypeFromText(const QString& aText) {
  for (std::size_t i = 0; i < cStepNames.size(); ++i)
    if (aText == QLatin1String(cStepNames[i])) return static_cast<TVantiro2014ConfigurationStepEnum>(i);
  return eVantiro2014ConfigurationStepUndefined;
}

QString StepTypeToText(TVantiro2014ConfigurationStepEnum aValue) {
  const auto index = static_cast<std::size_t>(aValue);
  return index < cStepNames.size() ? QString::fromLatin1(cStepNames[index]) : QString();
}
