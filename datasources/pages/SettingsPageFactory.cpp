/*
 * Builds the settings page widget for a data source from its frame info. Three sources are tried
 * in turn: connectors with logic of their own, the table of page rows, then the OAuth pages. The
 * first that answers wins, so a page made by own logic hides a row of the same name. For a table
 * row, the kind picks the widget class and decides which of the row's pointers must be set, since
 * they are dereferenced unchecked.
 */
#include "datasources/pages/SettingsPageFactory.h"

#include "datasources/VantiroConfiguration2014Datasource.h"
#include "datasources/connectors/OwnLogicSettingsPages.h"
#include "datasources/oauth/OAuthPageFactory.h"
#include "datasources/pages/SettingsPageRow.h"
#include "datasources/pages/WizardStepDataSourceSettingsChoiceFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsCredentialSetsFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsFetchedListFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsLocationFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsNoSettingsFrame.h"
#include "datasources/pages/WizardStepDataSourceSettingsSignInFrame.h"

TWizardStepDataSourceSettingsFrame* CreateConnectorSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                                QWidget* aOwner) {
  if (auto* page = CreateOwnLogicSettingsPage(aInfo, aOwner)) return page;
  // The UTF-8 copy lives until this statement ends, which is enough: the row points into a static
  // table, not into the name.
  const TSettingsPageRow* row = FindSettingsPageRow(aInfo.Page.toUtf8().constData());
  if (!row) return CreateOAuthSettingsPage(aInfo, aOwner);
  const QString& id = aInfo.Identifier;
  const QString& header = aInfo.Header;
  switch (row->Kind) {
    case ePageInputs: return new TWizardStepDataSourceSettingsInputsFrame(aOwner, id, header, row->Inputs);
    case ePageChoice: return new TWizardStepDataSourceSettingsChoiceFrame(aOwner, id, header, row->Inputs);
    case ePageCredentialSets:
      return new TWizardStepDataSourceSettingsCredentialSetsFrame(aOwner, id, header, *row->Credentials);
    case ePageNoSettings: return new TWizardStepDataSourceSettingsNoSettingsFrame(aOwner, id, header, *row->Empty);
    case ePageFetchedList:
      return new TWizardStepDataSourceSettingsFetchedListFrame(aOwner, id, header, row->Inputs, *row->List);
    case ePageLocation: return new TWizardStepDataSourceSettingsLocationFrame(aOwner, id, header, row->Location);
    case ePageSignIn: return new TWizardStepDataSourceSettingsSignInFrame(aOwner, id, header, row->Inputs);
  }
  // Reached only with a Kind outside the enumerators, as each of them returns above.
  return nullptr;
}
