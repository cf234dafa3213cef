#pragma once

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceFrameInfo;

// The settings page of a type whose page is built from a page row or an OAuth
// row; null for the pages that are not (local files, pages with their own logic).
TWizardStepDataSourceSettingsFrame* CreateConnectorSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                                QWidget* aOwner);
