#pragma once

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceFrameInfo;

// The OAuth sign-in page of a type: the shared page for types that hand it
// their parameters, a data source's own page for the pages with an OAuth row;
// null for every other page.
TWizardStepDataSourceSettingsFrame* CreateOAuthSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                            QWidget* aOwner);
