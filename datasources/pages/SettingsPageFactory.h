#pragma once

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceFrameInfo;

// The settings page of a type whose page is built from a page row or is one
// of the connectors with logic of their own; null for the rest (OAuth
// sign-ins, local files).
TWizardStepDataSourceSettingsFrame* CreateConnectorSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                                QWidget* aOwner);
