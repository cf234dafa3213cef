#include "ui/config/ConfigurationScriptPage.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/config/ConfigurationFormEvents.h"
#include "ui/config/ConfigurationMenuEntries.h"
#include "ui/config/ConfigurationPictures.h"
#include "ui/config/ConfigurationStyle.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/UnlinkedScriptDescription.h"

namespace {
constexpr int kLeft = 20;
constexpr int kRightMargin = 24;
constexpr int kTop = 12;
constexpr int kButtonHeight = 23;
constexpr int kBottomMargin = 12;
constexpr int kMemoMinimumHeight = 120;
}  // namespace

TConfigurationScriptPage::TConfigurationScriptPage(const TConfigurationFormEvents& aEvents,
                                                   const TConfigurationStyle& aStyle, QWidget* aParent)
    : QWidget(aParent), mEvents(aEvents) {
  setObjectName(QStringLiteral("Panel_UnlinkedScript"));
  setFont(aStyle.Regular());
  mLabelHeader = new QLabel(QStringLiteral("Script settings"), this);
  mLabelHeader->setObjectName(QStringLiteral("Label_CallFieldScriptInfoHeader"));
  mLabelHeader->setFont(aStyle.Bold(TConfigurationStyle::kHeaderSize));
  mBevel = new QFrame(this);
  mBevel->setObjectName(QStringLiteral("Bevel_CallFieldScriptInfo"));
  mBevel->setFrameShape(QFrame::HLine);
  mBevel->setFrameShadow(QFrame::Sunken);
  mActionConfigure = TKeyPressPanel::CreateLink(
      this, QStringLiteral("Configure"),
      [this] {
        if (mScriptIndex >= 0) mEvents.mOpenWizardFormScriptEvent(TConfigurationMenuEntries::DefaultScriptsId(), mScriptIndex);
      },
      0, QPoint(), TConfigurationStyle::Link(), Qt::white);
  mActionConfigure->setObjectName(QStringLiteral("ActionCallFieldScriptConfigure"));
  mMemoSettings = new QPlainTextEdit(this);
  mMemoSettings->setObjectName(QStringLiteral("Memo_CallFieldScriptSettings"));
  mMemoSettings->setReadOnly(true);
  mLabelHeader->setBuddy(mMemoSettings);  // a screen reader names the settings by their header
  mButtonScriptEnable = CreateButton("Button_ScriptEnable", QStringLiteral("Disable"), [this] { EnableClicked(); });
  mBitBtnDelete = CreateButton("BitBtn_CallFieldScriptDelete", QStringLiteral("Delete"), [this] { DeleteClicked(); });
  mBitBtnDelete->setIcon(QIcon(TConfigurationPictures::Picture(QStringLiteral("DELETE_16X16"), QSize(16, 16))));
}

QPushButton* TConfigurationScriptPage::CreateButton(const char* aObjectName, const QString& aCaption,
                                                    std::function<void()> aClick) {
  auto* button = new QPushButton(aCaption, this);
  button->setObjectName(QLatin1String(aObjectName));
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, std::move(aClick));
  return button;
}

void TConfigurationScriptPage::Draw(int aScriptIndex) {
  mScriptIndex = aScriptIndex;
  const auto record = mEvents.mGetReplicatorInfoRecordEvent(TConfigurationMenuEntries::DefaultScriptsId());
  if (aScriptIndex < 0 || aScriptIndex >= record.Scripts.size()) return;
  const auto& script = record.Scripts[aScriptIndex];
  const auto lines = TUnlinkedScriptDescription::Lines(script, [this](const QString& aText) { return mEvents.Translate(aText); });
  QPalette palette = mMemoSettings->palette();
  palette.setColor(QPalette::Text, script.Enabled ? QColor(Qt::black) : TConfigurationStyle::Grey());
  mMemoSettings->setPalette(palette);
  mMemoSettings->setPlainText(lines.join(QLatin1Char('\n')));
  mButtonScriptEnable->setProperty("Tag", script.Enabled ? 1 : 0);
  mButtonScriptEnable->setText(mEvents.Translate(script.Enabled ? QStringLiteral("Disable") : QStringLiteral("Enable")));
  Arrange();
}

void TConfigurationScriptPage::LanguageChanged() {
  mLabelHeader->setText(mEvents.Translate(QStringLiteral("Script settings")));
  mActionConfigure->SetCaption(mEvents.Translate(QStringLiteral("Configure")));
  mBitBtnDelete->setText(mEvents.Translate(QStringLiteral("Delete")));
  // The script's description and the enable button are in the language too.
  Draw(mScriptIndex);
  Arrange();
}

void TConfigurationScriptPage::EnableClicked() {
  mEvents.mScriptEnableEvent(TConfigurationMenuEntries::DefaultScriptsId(), mScriptIndex,
                             mButtonScriptEnable->property("Tag").toInt() == 0);
}

void TConfigurationScriptPage::DeleteClicked() {
  if (mScriptIndex < 0) return;
  const QString question =
      mEvents.Translate(QStringLiteral("Are you sure you want to delete this script? This action cannot be reversed."));
  if (QMessageBox::question(this, window()->windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) != QMessageBox::Yes)
    return;
  auto record = mEvents.mGetReplicatorInfoRecordEvent(TConfigurationMenuEntries::DefaultScriptsId());
  if (mScriptIndex >= record.Scripts.size()) return;
  record.Scripts.removeAt(mScriptIndex);
  mEvents.mSetReplicatorInfoRecordEvent(record);
}

void TConfigurationScriptPage::Arrange() {
  const int right = width() - kRightMargin;
  mLabelHeader->move(kLeft, kTop);
  mLabelHeader->resize(mLabelHeader->sizeHint());
  mBevel->setGeometry(kLeft, kTop + 17, right - kLeft, 2);
  mActionConfigure->move(right - mActionConfigure->width(), kTop + 2);
  const int buttonWidth = TConfigurationStyle::ButtonWidth({mButtonScriptEnable, mBitBtnDelete}, 100);
  const int buttonTop = qMax(height(), ContentHeight()) - kBottomMargin - kButtonHeight;
  mBitBtnDelete->setGeometry(right - buttonWidth, buttonTop, buttonWidth, kButtonHeight);
  mButtonScriptEnable->setGeometry(right - 2 * buttonWidth - 6, buttonTop, buttonWidth, kButtonHeight);
  mMemoSettings->setGeometry(kLeft, kTop + 22, right - kLeft, buttonTop - 10 - (kTop + 22));
}

void TConfigurationScriptPage::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  Arrange();
}

int TConfigurationScriptPage::ContentHeight() const {
  return kTop + 22 + kMemoMinimumHeight + 10 + kButtonHeight + kBottomMargin;
}

QList<QWidget*> TConfigurationScriptPage::TabChain() const {
  return {mActionConfigure, mMemoSettings, mButtonScriptEnable, mBitBtnDelete};
}
