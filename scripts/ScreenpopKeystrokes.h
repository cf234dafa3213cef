#pragma once

#include <QString>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"

class TSyntheticKeys;

// The milliseconds a pause keystroke waits: its extra value without the first
// "ms", as a whole number; 50 when it is none, never below 0.
int PauseMilliseconds(const QString& aExtraValue);

// Sends a script's keystrokes in order: modifiers pressed from the lowest
// 8 bits up, the key pressed and released, the modifiers released in the order
// they were pressed; pauses and typed fields in between. Into Notepad-like
// programs (aProgramText holds "notepad.exe") every key is paced. Before each
// keystroke the guard may stop the run with its reason.
class TScreenpopKeystrokes {
 public:
  using TWait = std::function<void(int aMilliseconds)>;
  using TGuard = std::function<QString()>;

  TScreenpopKeystrokes(TSyntheticKeys& aKeys, TWait aWait, TGuard aGuard = {});
  // Empty when every keystroke was sent, else why not, in English.
  QString Send(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aKeystrokes,
               const QString& aProgramText);

 private:
  bool SendKeystroke(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKeystroke, bool aPaced);
  bool SendKey(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKeystroke, bool aPaced);

  TSyntheticKeys& mKeys;
  TWait mWait;
  TGuard mGuard;
};
