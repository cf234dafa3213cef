#pragma once

#include "datasources/VantiroConfiguration2014DatasourceDescribed.h"

class TVantiroConfiguration2014DatasourceOdbc final : public TVantiroConfiguration2014DatasourceDescribed {
 public:
  using TVantiroConfiguration2014DatasourceDescribed::TVantiroConfiguration2014DatasourceDescribed;

  // Generic methods, not brands: the header is translated.
  QString Header() const override;
  QString Subheader() const override;
  TWizardStepDataSourceSettingsFrame* CreateWizardStepFrame(QWidget* aOwner) const override;
  QString GetSummary(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const override;
};
