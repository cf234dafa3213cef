/*
 * Picks and builds the OAuth sign-in page for a data source type. A type with its own OAuth
 * parameters gets the shared page, filled from its registration and those parameters; otherwise
 * the page name is looked up in the row table and a row page is built from the match. The
 * parameters come first, so a type that has both never reaches the table.
 */
#include "datasources/oauth/OAuthPageFactory.h"

#include "datasources/VantiroConfiguration2014Datasource.h"
#include "datasources/VantiroConfiguration2014DatasourceTypeTable.h"
#include "datasources/oauth/OAuthPageRow.h"
#include "datasources/oauth/OAuthRegistration.h"
#include "datasources/oauth/OAuthRelaySettings.h"
#include "datasources/oauth/WizardStepDataSourceSettingsOAuthRowFrame.h"

namespace {

// "Zoho EU" registers as "ZohoEU": the header's letters and digits.
QString RegistrationName(const QString& aHeader) {
  QString name;
  for (const QChar c : aHeader)
    if (c.isLetterOrNumber()) name += c;
  return name;
}

TWizardStepDataSourceSettingsFrame* CreateSharedPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                     QWidget* aOwner) {
  // Dereferenced without a check: CreateOAuthSettingsPage comes here only with OAuth set.
  const TVantiroConfiguration2014DatasourceOAuthParameters& parameters = *aInfo.OAuth;
  const TOAuthRegistration registration = TOAuthRegistration::FromSystem(RegistrationName(aInfo.Header));
  // A host that is not set leaves the address empty, and Connect says so.
  auto address = [](const QString& aHost, const char* aPath) {
    // Without the test for an empty host, the path alone would pass for an address that is set.
    return aHost.isEmpty() ? QString() : OAuthHostWithDomain(aHost, QStringLiteral(".com")) + QString::fromUtf8(aPath);
  };
  auto* page = new TWizardStepDataSourceSettingsOAuthFrame(
      aOwner, aInfo.Identifier, aInfo.Header, address(registration.Host, parameters.AuthorizationPath),
      address(registration.TokenHost, parameters.TokenPath), registration.ClientId, registration.ClientSecret,
      QString::fromUtf8(parameters.Scope), TOAuthRelaySettings::FromSystem().RedirectUrl);
  page->SetExtraParams(QString::fromUtf8(parameters.ExtraParams));
  page->SetDatasourceVersion(parameters.DatasourceVersion);
  page->SetUseAgentAndHttp11(parameters.UseAgentAndHttp11);
  if (parameters.StaticSettingIdentifier)
    page->AddStaticDatasourceSetting(QString::fromUtf8(parameters.StaticSettingIdentifier),
                                     QString::fromUtf8(parameters.StaticSettingValue));
  return page;
}

}  // namespace

TWizardStepDataSourceSettingsFrame* CreateOAuthSettingsPage(const TVantiroConfiguration2014DatasourceFrameInfo& aInfo,
                                                            QWidget* aOwner) {
  if (aInfo.OAuth) return CreateSharedPage(aInfo, aOwner);
  const TOAuthPageRow* row = FindOAuthPageRow(aInfo.Page.toUtf8().constData());
  if (!row) return nullptr;
  // The row lives in a constant table, so the reference stays valid for as long as the page
  // exists.
  return new TWizardStepDataSourceSettingsOAuthRowFrame(aOwner, aInfo.Identifier, aInfo.Header, *row);
}
