#include "ui/config/ConfigurationHeader.h"

#include <QLabel>
#include <algorithm>

#include "ui/config/ConfigurationFormEvents.h"
#include "ui/config/ConfigurationPictures.h"
#include "ui/config/ConfigurationStyle.h"
#include "ui/config/ElidedLabel.h"
#include "ui/config/KeyPressPanel.h"

namespace {
constexpr int kMargin = 20;
constexpr int kPencilGap = 9;
constexpr int kUserPicture = 40;
constexpr int kUserTextMaxWidth = 240;
constexpr int kTitleTop = 20;
}  // namespace

TConfigurationHeader::TConfigurationHeader(const TConfigurationFormEvents& aEvents, const TConfigurationStyle& aStyle,
                                           QWidget* aParent)
    : QWidget(aParent), mEvents(aEvents), mStyle(aStyle) {
  setObjectName(QStringLiteral("Panel_Header"));
  setFont(mStyle.Regular());
  TConfigurationStyle::Fill(this, Qt::white);

  mLabelTabHeader = new TElidedLabel(this);
  mLabelTabHeader->setObjectName(QStringLiteral("Label_TabHeader"));
  mLabelTabHeader->setFont(mStyle.Bold(TConfigurationStyle::kTitleSize));
  mLabelTabHeader->setProperty("Tag", 0);

  mActionReplicatorRename = new TKeyPressPanel(this);
  mActionReplicatorRename->setObjectName(QStringLiteral("ActionReplicatorRename"));
  mActionReplicatorRename->SetPicture(TConfigurationPictures::Picture(QStringLiteral("RENAME_16X16"), QSize(16, 16)));
  mActionReplicatorRename->SetOnClick([this] { mRenameEvent(); });
  mActionReplicatorRename->hide();

  mImageUser = new QLabel(this);
  mImageUser->setObjectName(QStringLiteral("Image_User"));
  mImageUser->setPixmap(TConfigurationPictures::Picture(QStringLiteral("USER_40X40"), QSize(kUserPicture, kUserPicture)));
  mLabelUserName = new TElidedLabel(this);
  mLabelUserName->setObjectName(QStringLiteral("Label_UserName"));
  mLabelUserName->setFont(mStyle.Bold());
  mLabelUserId = new TElidedLabel(this);
  mLabelUserId->setObjectName(QStringLiteral("Label_UserId"));
  mActionSignOut = TKeyPressPanel::CreateLink(this, QStringLiteral("Sign out"), [this] { mSignOutEvent(); }, 0,
                                              QPoint(), TConfigurationStyle::Link(), Qt::white);
  mActionSignOut->setObjectName(QStringLiteral("ActionSignOut"));
  mActionSignOut->setFont(mStyle.Regular());
}

void TConfigurationHeader::SetTitle(const QString& aTitle, int aPageTag) {
  mLabelTabHeader->setText(aTitle);
  mLabelTabHeader->setProperty("Tag", aPageTag);
  mActionReplicatorRename->setVisible(aPageTag == 2);
  Arrange();
}

int TConfigurationHeader::PageTag() const { return mLabelTabHeader->property("Tag").toInt(); }

void TConfigurationHeader::SetUser(const QString& aUserName, const QString& aEmail) {
  mLabelUserName->setText(aUserName);
  mLabelUserId->setText(aEmail);
  Arrange();
}

void TConfigurationHeader::LanguageChanged() {
  mActionSignOut->SetCaption(mEvents.Translate(QStringLiteral("Sign out")));
  const QString rename = mEvents.Translate(QStringLiteral("Rename"));
  mActionReplicatorRename->setAccessibleName(rename);
  mActionReplicatorRename->setToolTip(rename);
  Arrange();
}

void TConfigurationHeader::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  Arrange();
}

int TConfigurationHeader::UserBlockLeft() const {
  const int textWidth = qMin(kUserTextMaxWidth, std::max({mLabelUserName->sizeHint().width(),
                                                      mLabelUserId->sizeHint().width(), mActionSignOut->width()}));
  return width() - kMargin - textWidth;
}

// Long names are cut short with an ellipsis rather than run into each other.
void TConfigurationHeader::Arrange() {
  const int textLeft = UserBlockLeft();
  const int textWidth = width() - kMargin - textLeft;
  mImageUser->setGeometry(textLeft - 10 - kUserPicture, 14, kUserPicture, kUserPicture);
  mLabelUserName->setGeometry(textLeft, 12, textWidth, 17);
  mLabelUserId->setGeometry(textLeft, 30, textWidth, 16);
  mActionSignOut->move(textLeft, 48);

  const int titleRoom = mImageUser->x() - kMargin - kMargin - kPencilGap - mActionReplicatorRename->width();
  const QSize title = mLabelTabHeader->sizeHint();
  // Before the first layout the header is narrower than its user block: no room at all, not a negative one.
  mLabelTabHeader->setGeometry(kMargin, kTitleTop, qMax(0, qMin(title.width(), titleRoom)), title.height());
  mActionReplicatorRename->move(mLabelTabHeader->geometry().right() + 1 + kPencilGap,
                                kTitleTop + (mLabelTabHeader->height() - mActionReplicatorRename->height()) / 2);
}
