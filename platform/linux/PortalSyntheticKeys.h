#pragma once

#include <QString>
#include <memory>

#include "platform/SyntheticKeys.h"

// Keys through the desktop portal's RemoteDesktop interface, the way a Wayland
// session lets a program type into the focused window of any other program.
// The portal session starts with the first key, once the user has agreed to
// it in the portal's own dialogue; a refusal fails every key.
class TPortalSyntheticKeys : public TSyntheticKeys {
 public:
  // Null when the session bus has no portal that offers a keyboard.
  static std::unique_ptr<TPortalSyntheticKeys> Create();
  ~TPortalSyntheticKeys() override;

  bool Key(quint32 aVirtualKey, bool aDown) override;
  bool Type(const QString& aText, int aPauseMs) override;

 private:
  TPortalSyntheticKeys(uint aVersion, TVirtualKeyReading aReading);
  bool Started();
  bool StartSession();
  bool SendKeysym(quint32 aKeysym, bool aDown);

  uint mVersion;
  TVirtualKeyReading mReading;
  QString mSession;  // the session's object path once started
  bool mRefused = false;
};
