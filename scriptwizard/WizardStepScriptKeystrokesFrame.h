#pragma once

#include <QList>
#include <functional>

#include "scriptwizard/KeystrokeStrip.h"
#include "stepframe/WizardStepFrame.h"

class QGroupBox;
class QMenu;
class QTimer;
class TVirtualKeyboardFrame;
class TVirtualKeyboardKey;

// The keys typed into the application after it is found or started, recorded
// with the on-screen keyboard and three extra keys (pause, call field,
// recognition field) and shown as small keys with a cursor between them.
class TWizardStepScriptKeystrokesFrame : public TWizardStepFrame {
 public:
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
  // Opens a saved script file; gives why it could not be opened (empty when it was).
  using TOpenFile = std::function<QString(const QString& aPath)>;

  TWizardStepScriptKeystrokesFrame(QWidget* aOwner, const TFields& aDatasourceFields);
  ~TWizardStepScriptKeystrokesFrame() override;

  QLabel* Label_SubHeader = nullptr;
  QWidget* Label_SaveScript = nullptr;
  QGroupBox* GroupBox_PressedKeys = nullptr;
  QLabel* Image_PressedKeys = nullptr;
  QWidget* Image_Cursor = nullptr;
  QWidget* Panel_ActionFocus = nullptr;
  QTimer* Timer_Cursor = nullptr;
  QMenu* PopupMenu_RecognitionFields = nullptr;
  QMenu* PopupMenu_CallFields = nullptr;
  QMenu* PopupMenu_Sleep = nullptr;

  TScript ScriptRecord() const { return mScriptRecord; }
  void SetScriptRecord(const TScript& aRecord);
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepScriptKeystrokes; }
  void Initialize() override;
  void TranslateTexts() override;
  void ArrangeControls() override;
  void ShowPageHeader(const QString& aText) override;

  TVirtualKeyboardFrame* VirtualKeyboard() const { return mVirtualKeyboardFrame; }
  const QList<TVirtualKeyboardKey*>& ExtraKeys() const { return mVirtualKeyboardExtraKeys; }
  const TKeystrokeStrip& Strip() const { return mStrip; }
  int CursorIndex() const { return mCursorIndex; }
  bool CursorOn() const { return mCursorOn; }

  // Editing keys the wizard passes on; true when the key was taken.
  bool FormKeyUp(int aKey);
  // A click at (aX, aY) in the drawn keystrokes.
  void Image_PressedKeysMouseUp(int aX, int aY);
  void InsertKeystroke(quint32 aModifiers, quint32 aVirtualKey, const QString& aExtraValue);
  void KeyCommand(quint64 aValue);
  void CursorTick();
  // Writes the script into the saved-scripts folder and opens it; the file's path, empty when it failed.
  QString Label_SaveScriptClick();
  void SetOpenFile(TOpenFile aOpen) { mOpenFile = std::move(aOpen); }
  // Whether the program was started with the switch that offers saving a script.
  static bool SaveScriptRequested(const QStringList& aArguments);

 protected:
  bool eventFilter(QObject* aObject, QEvent* aEvent) override;

 private:
  void FitPageHeader();
  void CreateExtraKeys();
  TVirtualKeyboardKey* CreateExtraKey(int aLeft, int aWidth, quint32 aCode);
  void ExtraKeyPressed(TVirtualKeyboardKey* aKey);
  void FillCallFieldMenu();
  void FillRecognitionMenu();
  void DrawKeystrokes();
  void MoveCursor(int aIndex);
  bool KnownRecognitionField(const QString& aExtraValue) const;

  TScript mScriptRecord;
  TFields mDatasourceFields;
  TVirtualKeyboardFrame* mVirtualKeyboardFrame = nullptr;
  QList<TVirtualKeyboardKey*> mVirtualKeyboardExtraKeys;
  TKeystrokeStrip mStrip;
  int mCursorIndex = 0;
  bool mCursorOn = false;
  TOpenFile mOpenFile;
};
