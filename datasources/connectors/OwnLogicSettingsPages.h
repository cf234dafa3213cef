#pragma once

class QWidget;
class TWizardStepDataSourceSettingsFrame;
struct TVantiroConfiguration2014DatasourceFrameInfo;

// The page of a connector with sign-in logic of its own (Clio, Exact Online,
// Intercom, Microsoft Dynamics Online, Salesforce, ServiceNow); null for any other.
TWizardStepDataSourceSettingsFrame* CreateOwnLogicSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                               QWidget* aOwner);
