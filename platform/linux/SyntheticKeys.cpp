#include "platform/SyntheticKeys.h"

#include "platform/DesktopSession.h"
#include "platform/linux/PortalSyntheticKeys.h"
#include "platform/linux/XTestSyntheticKeys.h"

std::unique_ptr<TSyntheticKeys> CreateSyntheticKeys() {
  // Native Wayland windows take no XTest keys; the portal reaches them all.
  switch (CurrentDesktopSessionKind()) {
    case TDesktopSessionKind::Wayland:
      return TPortalSyntheticKeys::Create();
    case TDesktopSessionKind::X11:
      return CreateXTestSyntheticKeys();
    case TDesktopSessionKind::None:
      break;
  }
  return nullptr;
}
