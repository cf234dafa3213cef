#pragma once

#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimRequest.h"

class TDemoDatasources;
class TOAuthDemoLists;

// "datasourcedata" and "datasourceinfo": connection tests and named lists of
// data sources, answered from the demo accounts. A data source's refusal is
// HTTP 400 with its reason as plain text, which the wizard shows as it is.
class TDatasourceService {
 public:
  // aOAuthLists, when given, answers the lists of the data sources that sign in at the mock provider.
  explicit TDatasourceService(const TDemoDatasources& aSources, const TOAuthDemoLists* aOAuthLists = nullptr);

  TSimReply Data(TSimRequest& aRequest);
  TSimReply Info(TSimRequest& aRequest);

 private:
  const TDemoDatasources& mSources;
  const TOAuthDemoLists* mOAuthLists;
};
