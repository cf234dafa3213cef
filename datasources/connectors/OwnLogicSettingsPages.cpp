#include "datasources/connectors/OwnLogicSettingsPages.h"

#include "datasources/VantiroConfiguration2014Datasource.h"
#include "datasources/connectors/WizardStepDataSourceSettingsClioFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsExactOnlineFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsIntercomFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsSalesforceFrame.h"
#include "datasources/connectors/WizardStepDataSourceSettingsServiceNowFrame.h"

namespace {

template <class TPage>
TWizardStepDataSourceSettingsFrame* Create(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo, QWidget* aOwner) {
  return new TPage(aOwner, aInfo.Identifier, aInfo.Header);
}

struct TOwnLogicPage {
  const char* Page;
  TWizardStepDataSourceSettingsFrame* (*Make)(const TVantiroConfiguration2014DatasourceFrameInfo&, QWidget*);
};

constexpr TOwnLogicPage kPages[] = {
    {"Clio", &Create<TWizardStepDataSourceSettingsClioFrame>},
    {"ExactOnline", &Create<TWizardStepDataSourceSettingsExactOnlineFrame>},
    {"Intercom", &Create<TWizardStepDataSourceSettingsIntercomFrame>},
    {"MicrosoftDynamicsOnline", &Create<TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame>},
    {"Salesforce", &Create<TWizardStepDataSourceSettingsSalesforceFrame>},
    {"ServiceNow", &Create<TWizardStepDataSourceSettingsServiceNowFrame>},
};

}  // namespace

TWizardStepDataSourceSettingsFrame* CreateOwnLogicSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                               QWidget* aOwner) {
  for (const TOwnLogicPage& page : kPages)
    if (aInfo.Page == QLatin1String(page.Page)) return page.Make(aInfo, aOwner);
  return nullptr;
}
