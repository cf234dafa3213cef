#pragma once

#include <QList>
#include <functional>
#include <span>

#include "comm/Vantiro2014CommunicationApi.h"
#include "datasources/pages/SettingsPageRow.h"

class QLabel;
class QWidget;

// The controls of a list of setting inputs on a page: built from the rows,
// read into and written from a settings list in the rows' order, checked for
// readiness and laid out in the page's columns.
class TSettingInputControls {
 public:
  static constexpr int kLabelLeft = 12;
  static constexpr int kInputLeft = 104;
  static constexpr int kInputWidth = 313;
  static constexpr int kFirstRowTop = 48;
  static constexpr int kRowHeight = 27;
  static constexpr int kCaptionGap = 8;
  static constexpr int kWrapWidth = 725;

  struct TControl {
    const TSettingInput* Input;
    QLabel* Label = nullptr;    // none for check boxes and values never shown
    QWidget* Widget = nullptr;  // none for values never shown
  };

  TSettingInputControls(QWidget* aPage, std::span<const TSettingInput> aInputs, std::function<void()> aChanged);

  void Translate(const std::function<QString(const QString&)>& aTranslate);
  // Lays out the shown rows from aTop at the given input column; answers the top below the last row.
  int Arrange(int aTop, int aInputLeft) const;
  // The input column: kInputLeft, or further right when a caption needs more room.
  int InputColumn() const;

  void Read(TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const;
  void Write(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings);
  bool Ready() const;
  void SetEnabled(bool aEnabled);
  // Shows the revealed inputs only while their choice has its reveal code.
  void UpdateRevealed();

  const QList<TControl>& Controls() const { return mControls; }
  QWidget* Widget(const char* aIdentifier) const;

 private:
  void Build(const TSettingInput& aInput);
  bool Shown(const TControl& aControl) const;
  QString RevealingCode(const TControl& aControl) const;

  QWidget* mPage;
  std::function<void()> mChanged;
  QList<TControl> mControls;
};

// The input column for captions of the given widths.
int SettingsInputColumn(std::span<const int> aCaptionWidths);
