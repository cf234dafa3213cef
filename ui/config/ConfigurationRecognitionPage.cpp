#include "ui/config/ConfigurationRecognitionPage.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include "comm/DateTimeText.h"
#include "ui/config/ConfigurationFormEvents.h"
#include "ui/config/ConfigurationFormSettings.h"
#include "ui/config/ConfigurationPictures.h"
#include "ui/config/ConfigurationStyle.h"
#include "ui/config/ElidedLabel.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/NotificationRichText.h"
#include "ui/config/SynchronizationInfoRule.h"

namespace {

constexpr int kLeft = 20;
constexpr int kRightMargin = 24;
constexpr int kLineHeight = 18;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 4;
constexpr int kBottomMargin = 12;
constexpr int kValueGap = 8;
constexpr QSize kActionPicture(15, 16);

void SetColour(QLabel* aLabel, const QColor& aColor) {
  QPalette palette = aLabel->palette();
  palette.setColor(QPalette::WindowText, aColor);
  aLabel->setPalette(palette);
}

}  // namespace

TConfigurationRecognitionPage::TConfigurationRecognitionPage(const TConfigurationFormEvents& aEvents,
                                                             const TConfigurationStyle& aStyle,
                                                             const TConfigurationFormSettings& aSettings,
                                                             QWidget* aParent)
    : QWidget(aParent), mEvents(aEvents), mStyle(aStyle), mSettings(aSettings) {
  setObjectName(QStringLiteral("Panel_ReplicatorSettings"));
  setFont(mStyle.Regular());
  mSourceSection = CreateSection("SourceInfo", "Source info", [this] {
    mEvents.mOpenWizardFormRecognitionEvent(mReplicatorId, eVantiro2014CommunicationCommandReplicatorInfoUpdateAll);
  });
  mLabelSourceInfo = CreateLabel("Label_ReplicatorSourceInfo", QString());
  mLabelSourceInfoCannotModify = CreateLabel("Label_ReplicatorSourceInfoCannotModify", QString());
  mLabelSourceInfoCannotModify->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  mLocationSection = CreateSection("LocationInfo", "Location info", [this] { mEvents.mOpenLocationInfoFormEvent(mReplicatorId); });
  mLabelAreaCode = CreateLabel("Label_ReplicatorAreaCode", QStringLiteral("Database area code:"));
  mLabelAreaCodeValue = CreateLabel("Label_ReplicatorAreaCodeValue", QString());
  mLabelCountryCode = CreateLabel("Label_ReplicatorCountryCode", QStringLiteral("Database country code:"));
  mLabelCountryCodeValue = CreateLabel("Label_ReplicatorCountryCodeValue", QString());

  mNotificationSection = CreateSection("ClientNotification", "Client call notification", [this] {
    mEvents.mOpenWizardFormRecognitionEvent(mReplicatorId,
                                            eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification);
  });
  mRichEditClientNotification = new QTextEdit(this);
  mRichEditClientNotification->setObjectName(QStringLiteral("RichEdit_ReplicatorClientNotification"));
  mRichEditClientNotification->setReadOnly(true);
  mRichEditClientNotification->setFrameShape(QFrame::NoFrame);
  mRichEditClientNotification->setFocusPolicy(Qt::NoFocus);
  mRichEditClientNotification->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mRichEditClientNotification->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mRichEditClientNotification->setLineWrapMode(QTextEdit::NoWrap);
  mRichEditClientNotification->document()->setDocumentMargin(2);

  mActionSection = CreateSection("Action", "Action", [this] {
    mEvents.mOpenWizardFormRecognitionEvent(mReplicatorId, eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts);
  });
  mPanelActionLines = new QWidget(this);
  mPanelActionLines->setObjectName(QStringLiteral("Panel_ReplicatorActionLines"));

  mSynchronizationSection = CreateSection("SynchronizationInfo", "Synchronization info",
                                          [this] { mEvents.mOpenSynchronizationInfoFormEvent(mReplicatorId); });
  mLabelRecordsFound = CreateLabel("Label_ReplicatorSynchronizationRecordsFound", QStringLiteral("Not synchronized yet"));
  mLabelNextSynchronization = CreateLabel("Label_ReplicatorNextSynchronization", QString());
  // A remark may run over several lines.
  mLabelFailReason = new QLabel(QStringLiteral("Last import remark "), this);
  mLabelFailReason->setObjectName(QStringLiteral("Label_ReplicatorFailReason"));
  mLabelFailReason->setWordWrap(true);
  mLabelFailReason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  mLabelFailReason->hide();
  mButtonSynchronizeNow = CreateButton("Button_ReplicatorSynchronizeNow", QStringLiteral("Synchronize now"),
                                       [this] { mEvents.mReplicatorSynchronizeEvent(mReplicatorId); });
  mButtonEnable = CreateButton("Button_ReplicatorEnable", QStringLiteral("Disable"), [this] { EnableClicked(); });
  mBitBtnDelete = CreateButton("BitBtn_ReplicatorDelete", QStringLiteral("Delete"), [this] { DeleteClicked(); });
  mBitBtnDelete->setIcon(QIcon(TConfigurationPictures::Picture(QStringLiteral("DELETE_16X16"), QSize(16, 16))));
  Arrange();
}

TConfigurationRecognitionPage::TSection TConfigurationRecognitionPage::CreateSection(const char* aName,
                                                                                     const char* aCaption,
                                                                                     std::function<void()> aConfigure) {
  TSection section;
  section.Caption = QString::fromLatin1(aCaption);
  section.Header = CreateLabel(QByteArray("Label_Replicator").append(aName).append("Header").constData(), section.Caption);
  section.Header->setFont(mStyle.Bold(TConfigurationStyle::kHeaderSize));
  section.Bevel = new QFrame(this);
  section.Bevel->setObjectName(QStringLiteral("Bevel_Replicator") + QLatin1String(aName));
  section.Bevel->setFrameShape(QFrame::HLine);
  section.Bevel->setFrameShadow(QFrame::Sunken);
  section.Configure = TKeyPressPanel::CreateLink(this, QStringLiteral("Configure"), std::move(aConfigure), 0, QPoint(),
                                                 TConfigurationStyle::Link(), Qt::white);
  section.Configure->setObjectName(QStringLiteral("Action") + QLatin1String(aName) + QStringLiteral("Configure"));
  return section;
}

QLabel* TConfigurationRecognitionPage::CreateLabel(const char* aObjectName, const QString& aCaption) {
  auto* label = new TElidedLabel(aCaption, this);
  label->setObjectName(QLatin1String(aObjectName));
  return label;
}

QPushButton* TConfigurationRecognitionPage::CreateButton(const char* aObjectName, const QString& aCaption,
                                                         std::function<void()> aClick) {
  auto* button = new QPushButton(aCaption, this);
  button->setObjectName(QLatin1String(aObjectName));
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, std::move(aClick));
  return button;
}

void TConfigurationRecognitionPage::Draw(const QString& aReplicatorId) {
  mReplicatorId = aReplicatorId;
  const TRecord record = mEvents.mGetReplicatorInfoRecordEvent(aReplicatorId);
  mLiveSearch = mEvents.mGetDatasourceTypeLiveSearchMethodEvent(record.DatasourceType);
  mLayout = TRecognitionPageLayout::Compute(mLiveSearch, int(record.NotificationTemplate.Body.size()),
                                            int(record.Scripts.size()));
  DrawSource(record);
  DrawLocation(record);
  DrawNotification(record);
  DrawActions(record);
  DrawSynchronization(record);
  DrawButtons(record);
  Arrange();
}

void TConfigurationRecognitionPage::DrawSource(const TRecord& aRecord) {
  const bool configurable = aRecord.CloudSync || aRecord.CreatorComputerName == mSettings.ComputerName;
  mSourceSection.Configure->setVisible(configurable);
  mLabelSourceInfoCannotModify->setVisible(!configurable);
  mLabelSourceInfoCannotModify->setText(mEvents.Translate(QStringLiteral("Can only be modified from computer")) +
                                        QStringLiteral(" ") + aRecord.CreatorComputerName);
  mLabelSourceInfo->setText(mEvents.mGetDatasourceSummaryEvent(aRecord.DatasourceType, aRecord.DatasourceSettings));
}

void TConfigurationRecognitionPage::DrawLocation(const TRecord& aRecord) {
  ShowSection(mLocationSection, !mLiveSearch);
  for (QLabel* label : {mLabelAreaCode, mLabelAreaCodeValue, mLabelCountryCode, mLabelCountryCodeValue})
    label->setVisible(!mLiveSearch);
  mLabelAreaCodeValue->setText(GetIdentifierValue(aRecord.NumberSettings, QStringLiteral("AreaCode")).Text());
  mLabelCountryCodeValue->setText(GetIdentifierValue(aRecord.NumberSettings, QStringLiteral("CountryCode")).Text());
}

void TConfigurationRecognitionPage::DrawNotification(const TRecord& aRecord) {
  TNotificationRichText::Write(*mRichEditClientNotification, aRecord.NotificationTemplate, mStyle.Regular().family(),
                               [this](const QString& aText) { return mEvents.Translate(aText); });
}

void TConfigurationRecognitionPage::DrawActions(const TRecord& aRecord) {
  qDeleteAll(mPanelActionLines->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  const QPixmap picture = TConfigurationPictures::Picture(QStringLiteral("ACTION_15X16"), kActionPicture);
  for (int index = 0; index < aRecord.Scripts.size(); ++index) {
    const auto& script = aRecord.Scripts[index];
    auto* image = new QLabel(mPanelActionLines);
    image->setPixmap(picture);
    image->setGeometry(0, index * kLineHeight + 1, kActionPicture.width(), kActionPicture.height());
    auto* name = new TElidedLabel(script.Name, mPanelActionLines);
    name->setObjectName(QStringLiteral("Label_ReplicatorAction%1").arg(index));
    name->setGeometry(kActionPicture.width() + 6, index * kLineHeight, 10, kLineHeight);
    for (QLabel* part : std::initializer_list<QLabel*>{image, name}) {
      part->setEnabled(script.Enabled);
      part->show();
    }
  }
}

void TConfigurationRecognitionPage::DrawSynchronization(const TRecord& aRecord) {
  ShowSection(mSynchronizationSection, !mLiveSearch);
  for (QWidget* control : std::initializer_list<QWidget*>{mLabelRecordsFound, mLabelNextSynchronization, mButtonSynchronizeNow})
    control->setVisible(!mLiveSearch);
  mLabelFailReason->hide();
  if (mLiveSearch) return;
  TSynchronizationInfoInput input;
  input.Progress = mEvents.mGetIntegrationStateEvent(aRecord.ReplicatorId);
  input.RUCSState = mEvents.mGetRUCSStateEvent();
  input.ComputerName = mSettings.ComputerName;
  input.TimeDifference = mEvents.mGetMirakoTimeDifferenceEvent();
  input.NowUtc = DateTimeFromQDateTime(QDateTime::currentDateTimeUtc());
  input.NowLocal = NowLocal();
  const TSynchronizationInfoText text = TSynchronizationInfoRule::Evaluate(
      aRecord, input, [this](const QString& aText) { return mEvents.Translate(aText); });
  mLabelRecordsFound->setText(text.RecordsLine);
  SetColour(mLabelRecordsFound, text.RecordsRed ? TConfigurationStyle::Red() : QColor(Qt::black));
  if (text.NextLineChanged) {
    mLabelNextSynchronization->setText(text.NextLine);
    mButtonSynchronizeNow->setEnabled(text.ButtonEnabled);
  }
  mLabelFailReason->setText(text.Remark);
  mLabelFailReason->setVisible(text.RemarkVisible);
}

void TConfigurationRecognitionPage::DrawButtons(const TRecord& aRecord) {
  mButtonEnable->setProperty("Tag", aRecord.Enabled);
  mButtonEnable->setText(mEvents.Translate(aRecord.Enabled ? QStringLiteral("Disable") : QStringLiteral("Enable")));
  mBitBtnDelete->setText(mEvents.Translate(QStringLiteral("Delete")));
}

void TConfigurationRecognitionPage::ShowSynchronizationMessage(const QString& aMessage) {
  mLabelFailReason->setText(aMessage);
  mLabelFailReason->show();
}

void TConfigurationRecognitionPage::LanguageChanged() {
  for (TSection* section : {&mSourceSection, &mLocationSection, &mNotificationSection, &mActionSection,
                            &mSynchronizationSection}) {
    section->Header->setText(mEvents.Translate(section->Caption));
    section->Configure->SetCaption(mEvents.Translate(QStringLiteral("Configure")));
  }
  mLabelAreaCode->setText(mEvents.Translate(QStringLiteral("Database area code")) + QStringLiteral(":"));
  mLabelCountryCode->setText(mEvents.Translate(QStringLiteral("Database country code")) + QStringLiteral(":"));
  mButtonSynchronizeNow->setText(mEvents.Translate(QStringLiteral("Synchronize now")));
  // The recognition's own lines (source, the computer note, synchronisation) are in the language too.
  if (mReplicatorId.isEmpty())
    Arrange();
  else
    Redraw();
}

void TConfigurationRecognitionPage::EnableClicked() {
  mEvents.mReplicatorEnableEvent(mReplicatorId, !mButtonEnable->property("Tag").toBool());
}

void TConfigurationRecognitionPage::DeleteClicked() {
  if (mReplicatorId.isEmpty()) return;
  const QString question =
      mEvents.Translate(QStringLiteral("Are you sure you want to delete this recognition? This action cannot be reversed."));
  if (QMessageBox::question(this, window()->windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes)
    mEvents.mReplicatorDeleteEvent(mReplicatorId);
}

// ---- geometry ----------------------------------------------------------------

int TConfigurationRecognitionPage::RightEdge() const { return width() - kRightMargin; }

int TConfigurationRecognitionPage::ButtonWidth() const {
  return TConfigurationStyle::ButtonWidth({mButtonSynchronizeNow, mButtonEnable, mBitBtnDelete}, 100);
}

void TConfigurationRecognitionPage::ShowSection(const TSection& aSection, bool aVisible) {
  aSection.Header->setVisible(aVisible);
  aSection.Bevel->setVisible(aVisible);
  aSection.Configure->setVisible(aVisible);
}

// The "Configure" links keep their right edges where they are, whatever the
// width of their translated captions.
void TConfigurationRecognitionPage::PlaceSection(const TSection& aSection, int aTop) {
  const int right = RightEdge();
  aSection.Header->move(kLeft, aTop);
  aSection.Header->resize(aSection.Header->sizeHint());
  aSection.Bevel->setGeometry(kLeft, aTop + TRecognitionPageLayout::kHeaderBevel, right - kLeft, 2);
  aSection.Configure->move(right - aSection.Configure->width(), aTop + 2);
}

void TConfigurationRecognitionPage::Arrange() {
  const int right = RightEdge();
  const int textWidth = right - kLeft;
  PlaceSection(mSourceSection, TRecognitionPageLayout::kSourceTop);
  const QSize note = mLabelSourceInfoCannotModify->sizeHint();
  mLabelSourceInfoCannotModify->setGeometry(right - note.width(), TRecognitionPageLayout::kSourceTop + 1, note.width(),
                                            qMin(note.height(), TRecognitionPageLayout::kHeaderBevel - 1));
  mLabelSourceInfo->setGeometry(kLeft, TRecognitionPageLayout::kSourceTop + 22, textWidth, kLineHeight);

  const int locationTop = TRecognitionPageLayout::kLocationTop;
  PlaceSection(mLocationSection, locationTop);
  const int valueLeft = kLeft + kValueGap + qMax(mLabelAreaCode->sizeHint().width(), mLabelCountryCode->sizeHint().width());
  mLabelAreaCode->setGeometry(kLeft, locationTop + 22, valueLeft - kLeft, kLineHeight);
  mLabelAreaCodeValue->setGeometry(valueLeft, locationTop + 22, right - valueLeft, kLineHeight);
  mLabelCountryCode->setGeometry(kLeft, locationTop + 41, valueLeft - kLeft, kLineHeight);
  mLabelCountryCodeValue->setGeometry(valueLeft, locationTop + 41, right - valueLeft, kLineHeight);

  PlaceSection(mNotificationSection, mLayout.NotificationTop);
  mRichEditClientNotification->setGeometry(kLeft, mLayout.NotificationBoxTop, textWidth, mLayout.NotificationBoxHeight);
  PlaceSection(mActionSection, mLayout.ActionTop);
  mPanelActionLines->setGeometry(kLeft, mLayout.ActionLinesTop, textWidth, qMax(1, mLayout.ActionLinesHeight));
  for (QLabel* line : mPanelActionLines->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (!line->objectName().isEmpty()) line->resize(textWidth - line->x(), kLineHeight);

  const int buttonWidth = ButtonWidth();
  const int buttonLeft = right - buttonWidth;
  const int deleteTop = qMax(height() - kBottomMargin - kButtonHeight, mLayout.ContentBottom + kBottomMargin);
  mBitBtnDelete->setGeometry(buttonLeft, deleteTop, buttonWidth, kButtonHeight);
  PlaceSection(mSynchronizationSection, mLayout.SynchronizationTop);
  const int syncTextWidth = buttonLeft - 10 - kLeft;
  mLabelRecordsFound->setGeometry(kLeft, mLayout.RecordsTop, syncTextWidth, kLineHeight);
  mLabelNextSynchronization->setGeometry(kLeft, mLayout.NextSynchronizationTop, syncTextWidth, kLineHeight);
  mLabelFailReason->setGeometry(kLeft, mLayout.RemarkTop, syncTextWidth, qMax(kLineHeight, deleteTop - 10 - mLayout.RemarkTop));
  mButtonSynchronizeNow->setGeometry(buttonLeft, mLayout.SynchronizeNowTop, buttonWidth, kButtonHeight);
  if (mLiveSearch)
    mButtonEnable->setGeometry(buttonLeft - 6 - buttonWidth, deleteTop, buttonWidth, kButtonHeight);
  else
    mButtonEnable->setGeometry(buttonLeft, mLayout.SynchronizeNowTop + kButtonHeight + kButtonGap, buttonWidth, kButtonHeight);
}

void TConfigurationRecognitionPage::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  Arrange();
}

int TConfigurationRecognitionPage::ContentHeight() const {
  return mLayout.ContentBottom + kBottomMargin + kButtonHeight + kBottomMargin;
}

QList<QWidget*> TConfigurationRecognitionPage::TabChain() const {
  return {mSourceSection.Configure,   mLocationSection.Configure, mNotificationSection.Configure,
          mActionSection.Configure,   mSynchronizationSection.Configure, mButtonSynchronizeNow,
          mButtonEnable,              mBitBtnDelete};
}
