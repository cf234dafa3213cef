#pragma once

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceFrameInfo;

// The settings page of a type whose page is built from a page row or an OAuth
// row, or is one of the connectors with logic of their own; null for the rest
// (local files, whose types make their own pages).
TWizardStepDataSourceSettingsFrame* CreateConnectorSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                                QWidget* aOwner);
