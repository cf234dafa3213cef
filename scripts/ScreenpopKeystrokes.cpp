#include "scripts/ScreenpopKeystrokes.h"

#include <QList>

#include "platform/SyntheticKeys.h"
#include "scripts/keyboard/KeystrokeEncoding.h"

namespace {

constexpr int kDefaultPauseMs = 50;
constexpr int kPacingMs = 30;
constexpr int kAfterLastKeyMs = 10;

QList<quint32> Modifiers(quint32 aPacked) {
  QList<quint32> modifiers;
  for (quint32 rest = aPacked; rest != 0; rest >>= 8) modifiers.append(rest & 0xFF);
  return modifiers;
}

}  // namespace

int PauseMilliseconds(const QString& aExtraValue) {
  QString number = aExtraValue;
  const qsizetype unit = number.indexOf(QLatin1String("ms"));
  if (unit >= 0) number.remove(unit, 2);
  bool ok = false;
  const int milliseconds = number.toInt(&ok);
  if (!ok) return kDefaultPauseMs;
  return qMax(milliseconds, 0);
}

TScreenpopKeystrokes::TScreenpopKeystrokes(TSyntheticKeys& aKeys, TWait aWait) : mKeys(aKeys), mWait(std::move(aWait)) {}

void TScreenpopKeystrokes::Send(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aKeystrokes,
                                const QString& aProgramText) {
  const bool paced = aProgramText.toLower().contains(QLatin1String("notepad.exe"));
  for (const auto& keystroke : aKeystrokes) {
    switch (keystroke.VirtualKey) {
      case kVirtualKeyPause:
        mWait(PauseMilliseconds(keystroke.ExtraValue));
        break;
      case kVirtualKeyRecognitionField:
      case kVirtualKeyCallField:
        mKeys.Type(keystroke.ExtraValue, paced ? kPacingMs : 0);
        break;
      default:
        SendKey(keystroke, paced);
        break;
    }
  }
  if (!aKeystrokes.isEmpty()) mWait(kAfterLastKeyMs);
}

void TScreenpopKeystrokes::SendKey(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKeystroke,
                                   bool aPaced) {
  const QList<quint32> modifiers = Modifiers(aKeystroke.Modifiers);
  for (const quint32 modifier : modifiers) mKeys.Key(modifier, true);
  // 194 is the right Alt key in the keys table, so it needs no turning into Alt (18) here.
  mKeys.Key(aKeystroke.VirtualKey, true);
  mKeys.Key(aKeystroke.VirtualKey, false);
  for (const quint32 modifier : modifiers) mKeys.Key(modifier, false);
  if (aPaced) mWait(kPacingMs);
}
