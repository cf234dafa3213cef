#include "ui/config/ConfigurationGeneralPage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>

#include "ui/config/ConfigurationFormEvents.h"
#include "ui/config/ConfigurationFormSettings.h"
#include "ui/config/ConfigurationPictures.h"
#include "platform/CompanionFiles.h"
#include "ui/config/ConfigurationStyle.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/LanguageChoice.h"
#include "ui/config/ProgramVersionRule.h"

namespace {
constexpr int kTextLeft = 84;
constexpr int kUpdateNowGap = 6;
constexpr int kLanguageBoxTop = 172;
constexpr int kLanguageBoxWidth = 180;
}  // namespace

TConfigurationGeneralPage::TConfigurationGeneralPage(const TConfigurationFormEvents& aEvents,
                                                     const TConfigurationStyle& aStyle,
                                                     const TConfigurationFormSettings& aSettings, QWidget* aParent)
    : QWidget(aParent), mEvents(aEvents), mStyle(aStyle), mSettings(aSettings) {
  setObjectName(QStringLiteral("Panel_GeneralInformation"));
  setFont(mStyle.Regular());
  // One default variant of each branded picture.
  CreatePicture("Image_GeneralInformationApplication", "APPLICATION_48X48", QRect(20, 16, 48, 48));
  mLabelApplication = CreateLabel("Label_GeneralInformationApplication",
                                  QStringLiteral("Configuration tool version unknown"), QPoint(kTextLeft, 20), true);
  mLabelApplicationUpToDate = CreateLabel("Label_GeneralInformationApplicationUpToDate",
                                          QStringLiteral("This application is up-to-date"), QPoint(kTextLeft, 42));
  mActionUpdateNow = TKeyPressPanel::CreateLink(this, QStringLiteral("Update now"),
                                                [this] { mEvents.mUpdateApplicationEvent(); }, 0, QPoint(),
                                                TConfigurationStyle::Link(), Qt::white);
  mActionUpdateNow->setObjectName(QStringLiteral("ActionUpdateNow"));
  mActionUpdateNow->hide();

  CreatePicture("Image_GeneralInformationCompany", "COMPANY_32X32", QRect(28, 92, 32, 32));
  mLabelCompany = CreateLabel("Label_GeneralInformationCompany",
                              QStringLiteral("Configure recognition and scripts for all users from"), QPoint(kTextLeft, 92));
  mLabelCompanyName = CreateLabel("Label_GeneralInformationCompanyName", QString(), QPoint(kTextLeft, 112), true);

  CreatePicture("Image_GeneralInformationLanguage", "LANGUAGE_32X32", QRect(28, 152, 32, 32));
  mLabelLanguage = CreateLabel("Label_GeneralInformationLanguage", QStringLiteral("Language"), QPoint(kTextLeft, 152));
  mComboBoxLanguage = new QComboBox(this);
  mComboBoxLanguage->setObjectName(QStringLiteral("ComboBox_GeneralInformationLanguage"));
  mComboBoxLanguage->addItems(TLanguageChoice::Items());
  mComboBoxLanguage->setGeometry(kTextLeft, kLanguageBoxTop, kLanguageBoxWidth, mComboBoxLanguage->sizeHint().height());
  connect(mComboBoxLanguage, &QComboBox::currentIndexChanged, this, [this](int aIndex) { LanguageSelected(aIndex); });
}

QLabel* TConfigurationGeneralPage::CreateLabel(const char* aObjectName, const QString& aCaption,
                                               const QPoint& aPosition, bool aBold) {
  auto* label = new QLabel(aCaption, this);
  label->setObjectName(QLatin1String(aObjectName));
  if (aBold) label->setFont(mStyle.Bold(TConfigurationStyle::kHeaderSize));
  label->move(aPosition);
  label->adjustSize();
  return label;
}

QLabel* TConfigurationGeneralPage::CreatePicture(const char* aObjectName, const char* aPicture, const QRect& aGeometry) {
  auto* picture = new QLabel(this);
  picture->setObjectName(QLatin1String(aObjectName));
  picture->setPixmap(TConfigurationPictures::Picture(QLatin1String(aPicture), aGeometry.size()));
  picture->setGeometry(aGeometry);
  return picture;
}

void TConfigurationGeneralPage::SetText(QLabel* aLabel, const QString& aText) {
  aLabel->setText(aText);
  aLabel->adjustSize();
}

void TConfigurationGeneralPage::LanguageChanged() {
  mActionUpdateNow->SetCaption(mEvents.Translate(QStringLiteral("Update now")));
  RefreshVersion();
  SetText(mLabelCompany, mEvents.Translate(QStringLiteral("Configure recognition and scripts for all users from")));
  SetText(mLabelCompanyName, mEvents.mGetSigninResultTenantNameEvent());
  SetText(mLabelLanguage, mEvents.Translate(QStringLiteral("Language")));
  const QSignalBlocker blocker(mComboBoxLanguage);
  mComboBoxLanguage->setCurrentIndex(TLanguageChoice::IndexOf(mEvents.mGetCurrentLanguageIdEvent()));
}

void TConfigurationGeneralPage::RefreshVersion() {
  TProgramVersionInput input;
  input.InstalledVersion = mEvents.mGetInstalledProgramVersionEvent();
  input.CurrentVersion = mEvents.mGetSigninResultCurrentVersionEvent();
  input.BetaVersions = mEvents.mGetSigninResultBetaVersionsEvent();
  input.HasUpdateLink = !mEvents.mGetSigninResultCurrentVersionUpdateLinkEvent().isEmpty();
  input.UpdaterExists = QFileInfo::exists(mSettings.ProgramFolder + u'/' + QString::fromLatin1(TCompanionFiles::kUpdater));
  const TProgramVersionStatusEnum status = TProgramVersionRule::Status(input);
  if (status == eProgramVersionNotInstalled)
    SetText(mLabelApplication, mEvents.Translate(QStringLiteral("$BrandApplication is not installed on this computer")));
  else
    SetText(mLabelApplication,
            mEvents.Translate(QStringLiteral("$BrandApplication version")) + QStringLiteral(" ") + input.InstalledVersion);
  SetText(mLabelApplicationUpToDate, mEvents.Translate(TProgramVersionRule::StatusText(status)));
  const QRect statusLine = mLabelApplicationUpToDate->geometry();
  mActionUpdateNow->move(statusLine.right() + 1 + kUpdateNowGap,
                         statusLine.top() + (statusLine.height() - mActionUpdateNow->height()) / 2);
  mActionUpdateNow->setVisible(status == eProgramVersionNewerAvailable);
}

void TConfigurationGeneralPage::LanguageSelected(int aIndex) {
  mEvents.mSetCurrentLanguageIdEvent(TLanguageChoice::LanguageIdAt(aIndex));
}

int TConfigurationGeneralPage::ContentHeight() const { return mComboBoxLanguage->geometry().bottom() + 20; }

QList<QWidget*> TConfigurationGeneralPage::TabChain() const { return {mActionUpdateNow, mComboBoxLanguage}; }
