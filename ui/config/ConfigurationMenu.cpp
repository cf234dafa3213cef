#include "ui/config/ConfigurationMenu.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include "ui/config/ConfigurationFormEvents.h"
#include "ui/config/ConfigurationFormSettings.h"
#include "ui/config/ConfigurationMenuEntries.h"
#include "ui/config/ConfigurationPictures.h"
#include "ui/config/ConfigurationStyle.h"
#include "ui/config/KeyPressPanel.h"

namespace {

constexpr int kLinkLeft = 12;
constexpr int kAddLinkGap = 4;
constexpr int kLowestLinkSpace = 30;
constexpr QSize kPictureSize(16, 16);
constexpr QPoint kEntryPicture(6, 3);

}  // namespace

TConfigurationMenu::TConfigurationMenu(const TConfigurationFormEvents& aEvents, const TConfigurationStyle& aStyle,
                                       const TConfigurationFormSettings& aSettings, QWidget* aParent)
    : QWidget(aParent), mEvents(aEvents), mStyle(aStyle), mSettings(aSettings) {
  setObjectName(QStringLiteral("Panel_Menu"));
  TConfigurationStyle::Fill(this, TConfigurationStyle::MenuColor(), Qt::white);
  setFont(mStyle.Regular());

  mLabelProduct = new QLabel(mSettings.ProductHeader, this);
  mLabelProduct->setObjectName(QStringLiteral("Label_Product"));
  mLabelProduct->setFont(mStyle.Bold(TConfigurationStyle::kProductSize));

  mScrollBox = new QScrollArea(this);
  mScrollBox->setObjectName(QStringLiteral("ScrollBox_Menu"));
  mScrollBox->setFrameShape(QFrame::NoFrame);
  mScrollBox->setFocusPolicy(Qt::NoFocus);
  mScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mScrollBox->setWidgetResizable(true);
  mEntriesBox = new QWidget;
  TConfigurationStyle::Fill(mEntriesBox, TConfigurationStyle::MenuColor(), Qt::white);
  mScrollBox->setWidget(mEntriesBox);
  // The entries follow the width of the scroll box.
  mEntriesBox->installEventFilter(this);
  TConfigurationStyle::Fill(mScrollBox->viewport(), TConfigurationStyle::MenuColor(), Qt::white);

  mMenuGeneralInformation = CreateEntry();
  ApplyEntry(mMenuGeneralInformation, {TConfigurationMenuEntries::CaptionIndent() + QStringLiteral("General information"),
                                       QString(), -1, QStringLiteral("GENERAL_16X16")});
  mMenuGeneralInformation->setObjectName(QStringLiteral("MenuGeneralInformation"));

  mActionAddReplicator = CreateLink(mEntriesBox, "ActionAddReplicator", QStringLiteral("Add application"), "ADD_REPLICATOR_16X16");
  mActionAddReplicator->PictureLabel()->setObjectName(QStringLiteral("Image_AddReplicator"));
  mActionAddReplicator->SetOnClick([this] {
    ClearActiveControl();
    mEvents.mOpenWizardFormRecognitionEvent(QString(), eVantiro2014CommunicationCommandReplicatorInfoUpdateAll);
  });
  mActionAddCallFieldScript = CreateLink(mEntriesBox, "ActionAddCallFieldScript", QStringLiteral("Add callfield script"), "ADD_SCRIPT_16X16");
  mActionAddCallFieldScript->PictureLabel()->setObjectName(QStringLiteral("Image_AddCallFieldScript"));
  mActionAddCallFieldScript->SetOnClick([this] {
    ClearActiveControl();
    mEvents.mOpenWizardFormScriptEvent(TConfigurationMenuEntries::DefaultScriptsId(), -1);
  });
  LayoutEntries();
}

TConfigurationMenu::~TConfigurationMenu() = default;

TKeyPressPanel* TConfigurationMenu::CreateEntry() {
  auto* entry = new TKeyPressPanel(mEntriesBox);
  entry->SetOnClick([this, entry] { mSelectEvent(entry->StringTag(), entry->ExtraTag()); });
  entry->resize(mEntriesBox->width(), kEntryHeight);
  entry->show();
  return entry;
}

void TConfigurationMenu::ApplyEntry(TKeyPressPanel* aPanel, const TConfigurationMenuEntry& aEntry) {
  aPanel->SetCaption(aEntry.Caption);
  aPanel->SetStringTag(aEntry.StringTag);
  aPanel->SetExtraTag(aEntry.ExtraTag);
  const QPixmap picture = TConfigurationPictures::Picture(aEntry.Picture, kPictureSize);
  aPanel->SetOnPaint([this, aPanel, picture](QPainter& aCanvas) { PaintEntry(*aPanel, picture, aCanvas); });
  aPanel->setAccessibleDescription(DisabledDescription(aEntry));
  aPanel->SetCurrent(aEntry.StringTag == mCurrentReplicatorId && aEntry.ExtraTag == mCurrentScriptIndex);
  aPanel->update();
}

// The picture is all that tells a disabled entry apart; a screen reader says it in words.
QString TConfigurationMenu::DisabledDescription(const TConfigurationMenuEntry& aEntry) const {
  if (!aEntry.Picture.contains(QLatin1String("DISABLED"))) return QString();
  return mEvents.Translate(aEntry.ExtraTag < 0 ? QStringLiteral("This recognition is disabled")
                                               : QStringLiteral("This script is currently disabled"));
}

TKeyPressPanel* TConfigurationMenu::CreateLink(QWidget* aParent, const char* aObjectName, const QString& aCaption,
                                               const char* aPicture) {
  auto* link = TKeyPressPanel::CreateLink(aParent, aCaption, {}, 0, QPoint(kLinkLeft, 0), Qt::white,
                                          TConfigurationStyle::MenuColor());
  link->setObjectName(QLatin1String(aObjectName));
  link->setFont(mStyle.Regular());
  link->SetPicture(TConfigurationPictures::Picture(QLatin1String(aPicture), kPictureSize));
  link->SetWidthLimit(kWidth - kLinkLeft * 2);
  link->show();
  return link;
}

void TConfigurationMenu::PaintEntry(const TKeyPressPanel& aEntry, const QPixmap& aPicture, QPainter& aCanvas) const {
  const bool current = aEntry.StringTag() == mCurrentReplicatorId && aEntry.ExtraTag() == mCurrentScriptIndex;
  const QColor base = TConfigurationStyle::MenuColor();
  aCanvas.fillRect(aEntry.rect(), current || aEntry.HoverState() != 0 ? TConfigurationStyle::Darker(base) : base);
  aCanvas.drawPixmap(QRect(kEntryPicture, kPictureSize), aPicture);
  aCanvas.setFont(current ? mStyle.Bold() : mStyle.Regular());
  aCanvas.setPen(Qt::white);
  const QRect textRect = aEntry.rect().adjusted(2, 0, -6, 0);
  aCanvas.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                   aCanvas.fontMetrics().elidedText(aEntry.Caption(), Qt::ElideRight, textRect.width()));
}

// The panels of the previous list are given the new entries: making and
// freeing a thousand widgets costs far more than the rest of a rebuild, and
// nothing outside the menu holds on to an entry.
void TConfigurationMenu::Rebuild() {
  const QList<TConfigurationMenuEntry> entries = TConfigurationMenuEntries::Build(mEvents);
  QList<TKeyPressPanel*> panels = mMenuReplicatorPanels + mMenuCallFieldScriptPanels;
  mMenuReplicatorPanels.clear();
  mMenuCallFieldScriptPanels.clear();
  while (panels.size() > entries.size()) delete panels.takeLast();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    TKeyPressPanel* panel = i < panels.size() ? panels[i] : CreateEntry();
    ApplyEntry(panel, entries[i]);
    (entries[i].ExtraTag < 0 ? mMenuReplicatorPanels : mMenuCallFieldScriptPanels).append(panel);
  }
  LayoutEntries();
}

bool TConfigurationMenu::eventFilter(QObject* aWatched, QEvent* aEvent) {
  if (aWatched == mEntriesBox && aEvent->type() == QEvent::Resize) LayoutEntries();
  return QWidget::eventFilter(aWatched, aEvent);
}

void TConfigurationMenu::LayoutEntries() {
  if (!mActionAddCallFieldScript) return;
  const int width = mEntriesBox->width();
  int top = 0;
  mMenuGeneralInformation->setGeometry(0, top, width, kEntryHeight);
  for (const auto* list : {&mMenuReplicatorPanels, &mMenuCallFieldScriptPanels})
    for (TKeyPressPanel* entry : *list) entry->setGeometry(0, top += kEntryHeight, width, kEntryHeight);
  top += kEntryHeight + kAddLinkGap;
  mActionAddReplicator->move(kLinkLeft, top);
  mActionAddCallFieldScript->move(kLinkLeft, top + kEntryHeight);
  mEntriesBox->setMinimumHeight(mActionAddCallFieldScript->geometry().bottom() + 1 + kAddLinkGap * 2);
}

QList<int> TConfigurationMenu::BottomLinkTops(int aHeight, int aVisibleCount) {
  QList<int> tops;
  for (int i = 0; i < aVisibleCount; ++i) tops.append(aHeight - kLowestLinkSpace - kBottomLinkStep * i);
  return tops;
}

// Lowest first: Open client, Visit website, Open manual.
QList<TKeyPressPanel*> TConfigurationMenu::VisibleBottomLinks() const {
  QList<TKeyPressPanel*> links;
  for (TKeyPressPanel* link : {mActionOpenClient, mActionVisitWebsite, mActionOpenManual})
    if (link && !link->isHidden()) links.append(link);
  return links;
}

void TConfigurationMenu::LayoutBottomLinks() {
  const QList<TKeyPressPanel*> links = VisibleBottomLinks();
  const QList<int> tops = BottomLinkTops(height(), int(links.size()));
  // A caption too long for one line (German, Dutch) lifts its link and those above it.
  int lift = 0;
  for (int i = 0; i < links.size(); ++i) {
    lift += links[i]->WrappedExtraHeight();
    links[i]->move(kLinkLeft, tops[i] - lift);
  }
  const int bottom = tops.isEmpty() ? height() - 10 : tops.last() - lift - 10;
  mScrollBox->setGeometry(0, kEntriesTop, width(), qMax(0, bottom - kEntriesTop));
}

void TConfigurationMenu::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  mLabelProduct->setGeometry(18, 18, width() - 36, 34);
  LayoutBottomLinks();
}

void TConfigurationMenu::CreateInstallationLinks() {
  if (!mActionOpenClient) {
    mActionOpenManual = CreateLink(this, "ActionOpenManual", QStringLiteral("Open manual"), "MANUAL_16X16");
    mActionOpenManual->SetOnClick([this] { OpenManual(); });
    mActionVisitWebsite = CreateLink(this, "ActionVisitWebsite", VisitWebsiteCaption(), "WEBSITE_16X16");
    mActionVisitWebsite->SetOnClick([this] { mEvents.mShellOpenEvent(mSettings.WebsiteAddress); });
    mActionOpenClient = CreateLink(this, "ActionOpenClient", OpenClientCaption(), "CLIENT_16X16");
    mActionOpenClient->SetOnClick([this] { OpenClient(); });
  }
  mActionOpenManual->setVisible(!mSettings.ManualExtension.isEmpty());
  mActionVisitWebsite->setVisible(!mSettings.WebsiteAddress.isEmpty());
  mActionOpenClient->setVisible(true);
  LayoutBottomLinks();
}

QString TConfigurationMenu::OpenClientCaption() const {
  QString caption = mEvents.Translate(QStringLiteral("Open client"));
  if (!mEvents.mGetClientInstalledEvent())
    caption += QStringLiteral(" (") + mEvents.Translate(QStringLiteral("auto-install")) + QStringLiteral(")");
  return caption;
}

QString TConfigurationMenu::VisitWebsiteCaption() const {
  if (!mSettings.WebsiteCaption.isEmpty()) return mEvents.Translate(mSettings.WebsiteCaption);
  return mEvents.Translate(QStringLiteral("Visit website"));
}

void TConfigurationMenu::RepaintOpenClient() {
  if (!mActionOpenClient) return;
  mActionOpenClient->SetCaption(OpenClientCaption());
  LayoutBottomLinks();
}

void TConfigurationMenu::LanguageChanged() {
  mMenuGeneralInformation->SetCaption(TConfigurationMenuEntries::CaptionIndent() +
                                      mEvents.Translate(QStringLiteral("General information")));
  mActionAddReplicator->SetCaption(mEvents.Translate(QStringLiteral("Add application")));
  mActionAddCallFieldScript->SetCaption(mEvents.Translate(QStringLiteral("Add script")));
  if (!mActionOpenClient) return;
  mActionOpenManual->SetCaption(mEvents.Translate(QStringLiteral("Open manual")));
  mActionVisitWebsite->SetCaption(VisitWebsiteCaption());
  RepaintOpenClient();
}

void TConfigurationMenu::SetCurrent(const QString& aReplicatorId, int aScriptIndex) {
  mCurrentReplicatorId = aReplicatorId;
  mCurrentScriptIndex = aScriptIndex;
  mMenuGeneralInformation->SetCurrent(aReplicatorId.isEmpty());
  for (const auto* list : {&mMenuReplicatorPanels, &mMenuCallFieldScriptPanels})
    for (TKeyPressPanel* entry : *list)
      entry->SetCurrent(entry->StringTag() == aReplicatorId && entry->ExtraTag() == aScriptIndex);
  mEntriesBox->update();
}

TKeyPressPanel* TConfigurationMenu::Entry(const QString& aReplicatorId, int aScriptIndex) const {
  if (aReplicatorId.isEmpty()) return mMenuGeneralInformation;
  const auto& list = aScriptIndex < 0 ? mMenuReplicatorPanels : mMenuCallFieldScriptPanels;
  for (TKeyPressPanel* entry : list)
    if (entry->StringTag() == aReplicatorId && entry->ExtraTag() == aScriptIndex) return entry;
  return nullptr;
}

void TConfigurationMenu::FocusEntry(const QString& aReplicatorId, int aScriptIndex) {
  TKeyPressPanel* entry = Entry(aReplicatorId, aScriptIndex);
  if (!entry) return;
  entry->setFocus(Qt::OtherFocusReason);
  mScrollBox->ensureWidgetVisible(entry, 0, 0);
}

QList<QWidget*> TConfigurationMenu::TabChain() const {
  QList<QWidget*> chain{mMenuGeneralInformation};
  for (TKeyPressPanel* entry : mMenuReplicatorPanels) chain.append(entry);
  for (TKeyPressPanel* entry : mMenuCallFieldScriptPanels) chain.append(entry);
  chain << mActionAddReplicator << mActionAddCallFieldScript;
  for (TKeyPressPanel* link : {mActionOpenManual, mActionVisitWebsite, mActionOpenClient})
    if (link) chain.append(link);
  return chain;
}

void TConfigurationMenu::ClearActiveControl() {
  if (QWidget* focused = window()->focusWidget()) focused->clearFocus();
}

void TConfigurationMenu::OpenManual() {
  const QString fileName = mSettings.ProgramFolder + QLatin1Char('/') + mSettings.Application + QStringLiteral(".pdf");
  if (QFileInfo::exists(fileName)) mEvents.mShellOpenEvent(fileName);
}

void TConfigurationMenu::OpenClient() {
  if (mEvents.mGetClientInstalledEvent())
    mEvents.mRunClientEvent();
  else
    mEvents.mInstallClientEvent();
}
