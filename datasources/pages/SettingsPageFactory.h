#pragma once

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceFrameInfo;

// The settings page of a type whose page is built from a page row; null for
// the pages that are not (OAuth sign-ins, local files, pages with their own logic).
TWizardStepDataSourceSettingsFrame* CreateConnectorSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                                QWidget* aOwner);
