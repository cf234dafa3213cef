#include "scripts/ScreenpopKeystrokes.h"

#include <QList>

#include "platform/SyntheticKeys.h"
#include "scripts/keyboard/KeystrokeEncoding.h"

namespace {

constexpr int kDefaultPauseMs = 50;
constexpr int kPacingMs = 30;
constexpr int kAfterLastKeyMs = 10;

const QString kKeyNotSent = QStringLiteral("A keystroke could not be sent");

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

TScreenpopKeystrokes::TScreenpopKeystrokes(TSyntheticKeys& aKeys, TWait aWait, TGuard aGuard)
    : mKeys(aKeys), mWait(std::move(aWait)), mGuard(std::move(aGuard)) {}

QString TScreenpopKeystrokes::Send(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aKeystrokes,
                                   const QString& aProgramText) {
  const bool paced = aProgramText.toLower().contains(QLatin1String("notepad.exe"));
  for (const auto& keystroke : aKeystrokes) {
    if (mGuard) {
      const QString stop = mGuard();
      if (!stop.isEmpty()) return stop;
    }
    if (!SendKeystroke(keystroke, paced)) return kKeyNotSent;
  }
  if (!aKeystrokes.isEmpty()) mWait(kAfterLastKeyMs);
  return {};
}

bool TScreenpopKeystrokes::SendKeystroke(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKeystroke,
                                         bool aPaced) {
  switch (aKeystroke.VirtualKey) {
    case kVirtualKeyPause:
      mWait(PauseMilliseconds(aKeystroke.ExtraValue));
      return true;
    case kVirtualKeyRecognitionField:
    case kVirtualKeyCallField:
      return mKeys.Type(aKeystroke.ExtraValue, aPaced ? kPacingMs : 0);
    default:
      return SendKey(aKeystroke, aPaced);
  }
}

// Every key pressed is released again, also after a failure, so no modifier stays down.
bool TScreenpopKeystrokes::SendKey(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecord& aKeystroke,
                                   bool aPaced) {
  const QList<quint32> modifiers = Modifiers(aKeystroke.Modifiers);
  bool sent = true;
  for (const quint32 modifier : modifiers) sent = mKeys.Key(modifier, true) && sent;
  // 194 is the right Alt key in the keys table, so it needs no turning into Alt (18) here.
  sent = mKeys.Key(aKeystroke.VirtualKey, true) && sent;
  sent = mKeys.Key(aKeystroke.VirtualKey, false) && sent;
  for (const quint32 modifier : modifiers) sent = mKeys.Key(modifier, false) && sent;
  if (aPaced) mWait(kPacingMs);
  return sent;
}
