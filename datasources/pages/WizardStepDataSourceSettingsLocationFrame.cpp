#include "datasources/pages/WizardStepDataSourceSettingsLocationFrame.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QXmlStreamReader>

#include "datasources/pages/SettingInputControls.h"
#include "platform/NetworkPath.h"

namespace {

constexpr int kLocationGap = 10;
const char* const cCredentialElements[] = {"ApiKey", "DatabaseId", "UserId", "ApplicationUrl", "ApiUrl"};
const char* const cCredentialSettings[] = {"apikey", "databaseid", "userid", "ApplicationUrl", "ApiUrl"};
constexpr int kRequiredCredentials = 3;

QStringList CredentialsOf(const QString& aFile) {
  QFile file(aFile);
  QStringList values(std::size(cCredentialElements));
  if (!file.open(QIODevice::ReadOnly)) return values;
  QXmlStreamReader xml(&file);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("Credentials")) return values;
  while (xml.readNextStartElement()) {
    const auto at = std::find_if(std::begin(cCredentialElements), std::end(cCredentialElements),
                                 [&](const char* aName) { return xml.name() == QLatin1String(aName); });
    if (at == std::end(cCredentialElements)) {
      xml.skipCurrentElement();
      continue;
    }
    values[int(at - std::begin(cCredentialElements))] = xml.readElementText(QXmlStreamReader::SkipChildElements);
  }
  return values;
}

}  // namespace

TWizardStepDataSourceSettingsLocationFrame::TWizardStepDataSourceSettingsLocationFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader, TLocationForm aForm)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader), mForm(aForm) {
  Button_Choose = new QPushButton(this);
  Button_Choose->setObjectName(aForm == eLocationFolder ? QStringLiteral("Button_ChooseLocation")
                                                        : QStringLiteral("Button_ChooseFile"));
  Label_Location = new QLabel(this);
  Label_Location->setObjectName(QStringLiteral("Label_Location"));
  Label_Location->setTextFormat(Qt::PlainText);
  connect(Button_Choose, &QPushButton::clicked, this, [this] { ButtonChooseClick(); });
  mPicker = [this](QWidget* aParent) {
    if (mForm == eLocationFolder) return QFileDialog::getExistingDirectory(aParent);
    return QFileDialog::getOpenFileName(aParent, QString(), QString(), DoTranslate(QStringLiteral("Xml files")) +
                                                                             QStringLiteral(" (*.xml)"));
  };
}

void TWizardStepDataSourceSettingsLocationFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  Button_Choose->setText(DoTranslate(mForm == eLocationFolder ? QStringLiteral("Choose location")
                                                              : QStringLiteral("Choose file")));
  const int width = qMax(150, Button_Choose->sizeHint().width());
  Button_Choose->setGeometry(TSettingInputControls::kLabelLeft, TSettingInputControls::kFirstRowTop, width,
                             TSettingInputControls::kRowHeight - 2);
  Label_Location->move(TSettingInputControls::kLabelLeft + width + kLocationGap, TSettingInputControls::kFirstRowTop + 4);
  ShowLocation();
}

void TWizardStepDataSourceSettingsLocationFrame::ShowLocation() {
  Label_Location->setText(mLocation.isEmpty() && mForm == eLocationFolder
                              ? DoTranslate(QStringLiteral("No location selected"))
                              : mLocation);
  Label_Location->adjustSize();
}

void TWizardStepDataSourceSettingsLocationFrame::ButtonChooseClick() {
  const QString path = mPicker(this);
  if (!path.isEmpty()) LocationChosen(path);
}

void TWizardStepDataSourceSettingsLocationFrame::LocationChosen(const QString& aPath) {
  const int top = TSettingInputControls::kFirstRowTop + TSettingInputControls::kRowHeight;
  if (mForm == eLocationFolder) {
    if (TNetworkPath::IsNetworkPath(aPath)) {
      // The earlier folder is no longer what the user chose: nothing is left to test.
      mLocation.clear();
      ShowLocation();
      ShowState(DoTranslate(QStringLiteral("Unable to read files from the network")), false,
                TSettingInputControls::kLabelLeft, top);
      DoStateChanged();
      return;
    }
    mLocation = aPath;
    ShowLocation();
    DoStateChanged();
    DoCommandNext(false);
    return;
  }
  mLocation = aPath;
  ShowLocation();
  const bool valid = ReadCredentials(aPath);
  DoStateChanged();
  if (valid) {
    DoCommandNext(false);
  } else {
    ShowState(DoTranslate(QFileInfo::exists(aPath) ? QStringLiteral("Selected file is not a valid PerfectView Online xml file")
                                                   : QStringLiteral("Unable to find the selected file")),
              false, TSettingInputControls::kLabelLeft, top);
  }
}

bool TWizardStepDataSourceSettingsLocationFrame::ReadCredentials(const QString& aFile) {
  mCredentials = CredentialsOf(aFile);
  return ReadyToProceed();
}

bool TWizardStepDataSourceSettingsLocationFrame::ReadyToProceed() const {
  if (mForm == eLocationFolder) return !mLocation.isEmpty();
  if (mCredentials.size() < kRequiredCredentials) return false;
  for (int i = 0; i < kRequiredCredentials; ++i)
    if (mCredentials[i].isEmpty()) return false;
  return true;
}

void TWizardStepDataSourceSettingsLocationFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, TSettingInputControls::kLabelLeft,
            TSettingInputControls::kFirstRowTop + TSettingInputControls::kRowHeight);
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsLocationFrame::DatasourceSettings()
    const {
  if (mForm == eLocationFolder) return {{QStringLiteral("ExquiseFolder"), mLocation}};
  TVantiro2014CommunicationIdentifierValueRecordArray settings{{QStringLiteral("filename"), mLocation}};
  for (int i = 0; i < int(std::size(cCredentialSettings)); ++i)
    settings.append({QString::fromUtf8(cCredentialSettings[i]), mCredentials.value(i)});
  return settings;
}

void TWizardStepDataSourceSettingsLocationFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  if (mForm == eLocationFolder) {
    mLocation = GetIdentifierValue(aSettings, QStringLiteral("ExquiseFolder")).Text();
  } else {
    mLocation = GetIdentifierValue(aSettings, QStringLiteral("filename")).Text();
    ReadCredentials(mLocation);
  }
  ShowLocation();
  DoStateChanged();
}
