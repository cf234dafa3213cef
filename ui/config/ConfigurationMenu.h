#pragma once

#include <QList>
#include <QWidget>

#include "comm/Event.h"

class QLabel;
class QPainter;
class QScrollArea;
class TConfigurationStyle;
class TKeyPressPanel;
struct TConfigurationFormEvents;
struct TConfigurationFormSettings;
struct TConfigurationMenuEntry;

// The menu column (Panel_Menu): the product name, "General information", one
// entry per recognition and unlinked script, the add links below them, and the
// installation links stacked up from the bottom. Entries scroll when the
// column is too short for them.
class TConfigurationMenu : public QWidget {
 public:
  using TSelectEvent = TEvent<void(const QString& aReplicatorId, int aScriptIndex)>;

  static constexpr int kWidth = 235;
  static constexpr int kEntriesTop = 70;
  static constexpr int kEntryHeight = 26;
  static constexpr int kBottomLinkStep = 22;

  TConfigurationMenu(const TConfigurationFormEvents& aEvents, const TConfigurationStyle& aStyle,
                     const TConfigurationFormSettings& aSettings, QWidget* aParent);
  ~TConfigurationMenu() override;

  void SetOnSelect(TSelectEvent::THandler aHandler) { mSelectEvent.Set(std::move(aHandler)); }

  void CreateInstallationLinks();
  void RepaintOpenClient();
  void LanguageChanged();
  // Makes the recognition and script entries anew from the controller's list.
  void Rebuild();
  // The entry drawn as the current page's.
  void SetCurrent(const QString& aReplicatorId, int aScriptIndex);
  TKeyPressPanel* Entry(const QString& aReplicatorId, int aScriptIndex) const;
  void FocusEntry(const QString& aReplicatorId, int aScriptIndex);

  TKeyPressPanel* GeneralInformationEntry() const { return mMenuGeneralInformation; }
  const QList<TKeyPressPanel*>& ReplicatorPanels() const { return mMenuReplicatorPanels; }
  const QList<TKeyPressPanel*>& CallFieldScriptPanels() const { return mMenuCallFieldScriptPanels; }
  // Keyboard order inside the column.
  QList<QWidget*> TabChain() const;

  // Tops of the visible bottom links, lowest first, for a column of height aHeight.
  static QList<int> BottomLinkTops(int aHeight, int aVisibleCount);

 protected:
  void resizeEvent(QResizeEvent* aEvent) override;
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

 private:
  TKeyPressPanel* CreateEntry();
  void ApplyEntry(TKeyPressPanel* aPanel, const TConfigurationMenuEntry& aEntry);
  QString DisabledDescription(const TConfigurationMenuEntry& aEntry) const;
  TKeyPressPanel* CreateLink(QWidget* aParent, const char* aObjectName, const QString& aCaption, const char* aPicture);
  void PaintEntry(const TKeyPressPanel& aEntry, const QPixmap& aPicture, QPainter& aCanvas) const;
  void LayoutEntries();
  void LayoutBottomLinks();
  QList<TKeyPressPanel*> VisibleBottomLinks() const;
  void ClearActiveControl();
  void OpenManual();
  void OpenClient();
  QString OpenClientCaption() const;
  QString VisitWebsiteCaption() const;

  const TConfigurationFormEvents& mEvents;
  const TConfigurationStyle& mStyle;
  const TConfigurationFormSettings& mSettings;
  QLabel* mLabelProduct;
  QScrollArea* mScrollBox;
  QWidget* mEntriesBox;
  TKeyPressPanel* mMenuGeneralInformation = nullptr;
  QList<TKeyPressPanel*> mMenuReplicatorPanels;
  QList<TKeyPressPanel*> mMenuCallFieldScriptPanels;
  TKeyPressPanel* mActionAddReplicator = nullptr;
  TKeyPressPanel* mActionAddCallFieldScript = nullptr;
  TKeyPressPanel* mActionOpenManual = nullptr;
  TKeyPressPanel* mActionVisitWebsite = nullptr;
  TKeyPressPanel* mActionOpenClient = nullptr;
  QString mCurrentReplicatorId;
  int mCurrentScriptIndex = -1;
  TSelectEvent mSelectEvent;
};
