/*
 * Fits the local file page to delimited text, whose state is a file name plus two optional parsing
 * values passed in and out as name and value records. Choosing a file announces the new state and
 * then asks for the next step.
 */
#include "datasources/local/WizardStepDataSourceSettingsTextFileFrame.h"

namespace {
const QString kFileName = QStringLiteral("filename");
const QString kFieldSeparator = QStringLiteral("FieldSeparator");
const QString kTextDelimiter = QStringLiteral("TextDelimiter");
}  // namespace

QString TWizardStepDataSourceSettingsTextFileFrame::PageHeaderText() const {
  return QStringLiteral("Choose the import file containing the contact information");
}

void TWizardStepDataSourceSettingsTextFileFrame::StartDataRequest() {
  // The base class starts the request first; the checking state is then shown at this page's own
  // height, 75.
  TWizardStepDataSourceSettingsLocalFileFrame::StartDataRequest();
  ShowState(DoTranslate(QStringLiteral("Checking file")), true, kStateLeft, kCheckingTop);
}

QString TWizardStepDataSourceSettingsTextFileFrame::GetDataReadText() const {
  return DoTranslate(QStringLiteral("File read successfully"));
}

void TWizardStepDataSourceSettingsTextFileFrame::FileChosen() {
  ShowFileName();
  DoStateChanged();
  // The wizard then asks the page to finish: a readable file is tested at once.
  if (!FileName().isEmpty()) DoCommandNext(false);
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsTextFileFrame::DatasourceSettings()
    const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings{{kFileName, FileName()}};
  // An empty value is left out instead of sent blank: with only a separator set, the result holds
  // two records, filename and FieldSeparator.
  if (!mXMLFieldSeparator.isEmpty()) settings.append({kFieldSeparator, mXMLFieldSeparator});
  if (!mXMLTextDelimiter.isEmpty()) settings.append({kTextDelimiter, mXMLTextDelimiter});
  return settings;
}

void TWizardStepDataSourceSettingsTextFileFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  SetFileName(GetIdentifierValue(aSettings, kFileName).Text());
  // Both values are overwritten on each call, so neither survives from earlier settings.
  mXMLFieldSeparator = GetIdentifierValue(aSettings, kFieldSeparator).Text();
  mXMLTextDelimiter = GetIdentifierValue(aSettings, kTextDelimiter).Text();
  DoStateChanged();
}
