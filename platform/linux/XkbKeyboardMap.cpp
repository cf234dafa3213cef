#include "platform/linux/XkbKeyboardMap.h"

#include <QByteArray>
#include <QList>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <bit>

namespace {

// Holding one of these would toggle a lock, not choose a level.
bool IsLockSymbol(KeySym aKeysym) {
  return aKeysym == XK_Caps_Lock || aKeysym == XK_Shift_Lock || aKeysym == XK_Num_Lock ||
         aKeysym == XK_ISO_Level3_Lock || aKeysym == XK_ISO_Level5_Lock || aKeysym == XK_ISO_Lock;
}

// The layout list of the root's rules names ("evdev\0pc105\0us,de\0...").
QList<QByteArray> RulesLayouts(Display* aDisplay) {
  const Atom names = XInternAtom(aDisplay, "_XKB_RULES_NAMES", True);
  if (names == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  QList<QByteArray> layouts;
  if (XGetWindowProperty(aDisplay, DefaultRootWindow(aDisplay), names, 0, 1024, False, XA_STRING, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 8) {
    const QList<QByteArray> fields = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count)).split('\0');
    if (fields.size() > 2) layouts = fields[2].split(',');
  }
  if (data) XFree(data);
  return layouts;
}

}  // namespace

TXkbKeyboardMap::TXkbKeyboardMap(Display* aDisplay) : mDisplay(aDisplay) {
  mXkb = XkbGetMap(aDisplay, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask | XkbKeyActionsMask, XkbUseCoreKbd);
  XkbStateRec state{};
  if (XkbGetState(aDisplay, XkbUseCoreKbd, &state) == Success) mGroup = state.group;
  mLayout = QString::fromLatin1(RulesLayouts(aDisplay).value(mGroup).trimmed());
}

TXkbKeyboardMap::~TXkbKeyboardMap() {
  if (mXkb) XkbFreeKeyboard(mXkb, 0, True);
}

unsigned int TXkbKeyboardMap::HeldModifiers() const {
  XkbStateRec state{};
  if (XkbGetState(mDisplay, XkbUseCoreKbd, &state) != Success) return 0;
  return state.base_mods | state.latched_mods;
}

int TXkbKeyboardMap::GroupOf(KeyCode aCode) const {
  const int groups = XkbKeyNumGroups(mXkb, aCode);
  if (groups == 0) return -1;
  if (mGroup < groups) return mGroup;
  // An active group the key lacks is brought into range as the key says.
  const unsigned char info = XkbKeyGroupInfo(mXkb, aCode);
  switch (XkbOutOfRangeGroupAction(info)) {
    case XkbClampIntoRange:
      return groups - 1;
    case XkbRedirectIntoRange: {
      const int redirected = XkbOutOfRangeGroupNumber(info);
      return redirected < groups ? redirected : 0;
    }
    default:
      return mGroup % groups;
  }
}

KeySym TXkbKeyboardMap::SymbolAt(KeyCode aCode, int aLevel) const {
  const int group = GroupOf(aCode);
  if (group < 0 || aLevel >= XkbKeyGroupWidth(mXkb, aCode, group)) return NoSymbol;
  return XkbKeySymEntry(mXkb, aCode, aLevel, group);
}

std::vector<KeyCode> TXkbKeyboardMap::KeysFor(unsigned int aMask) const {
  std::vector<KeyCode> keys;
  for (unsigned int bit = 1; bit <= aMask && bit != 0; bit <<= 1) {
    if ((aMask & bit) == 0) continue;
    KeyCode found = 0;
    for (int code = mXkb->min_key_code; code <= mXkb->max_key_code && found == 0; ++code)
      if ((mXkb->map->modmap[code] & bit) != 0 && HoldsModifier(KeyCode(code))) found = KeyCode(code);
    if (found == 0) return {};
    keys.push_back(found);
  }
  return keys;
}

bool TXkbKeyboardMap::HoldsModifier(KeyCode aCode) const {
  // A lock would toggle, a group switch (Mode_switch) would change the group.
  const KeySym symbol = SymbolAt(aCode, 0);
  if (IsLockSymbol(symbol) || symbol == XK_Mode_switch) return false;
  if (!mXkb->server || !XkbKeyHasActions(mXkb, aCode)) return true;
  const XkbAction* action = XkbKeyActionEntry(mXkb, aCode, 0, GroupOf(aCode));
  return action != nullptr && action->type == XkbSA_SetMods;
}

bool TXkbKeyboardMap::PlaceOnLevel(KeyCode aCode, int aLevel, TKeyPlace& aPlace) const {
  aPlace = TKeyPlace{aCode, 0, {}};
  if (aLevel == 0) return true;
  const XkbKeyTypePtr type = XkbKeyKeyType(mXkb, aCode, GroupOf(aCode));
  bool found = false;
  for (int i = 0; i < type->map_count; ++i) {
    const XkbKTMapEntryRec& entry = type->map[i];
    if (!entry.active || entry.level != aLevel) continue;
    const unsigned int mask = entry.mods.mask;
    if (found && std::popcount(mask) >= std::popcount(aPlace.Mask)) continue;
    std::vector<KeyCode> keys = KeysFor(mask);
    if (keys.empty() && mask != 0) continue;
    aPlace = TKeyPlace{aCode, mask, std::move(keys)};
    found = true;
  }
  return found;
}

TKeyPlace TXkbKeyboardMap::Find(KeySym aKeysym) const {
  TKeyPlace best;
  if (!mXkb || aKeysym == NoSymbol) return best;
  for (int code = mXkb->min_key_code; code <= mXkb->max_key_code; ++code) {
    const int group = GroupOf(KeyCode(code));
    if (group < 0) continue;
    const int width = XkbKeyGroupWidth(mXkb, code, group);
    for (int level = 0; level < width; ++level) {
      if (XkbKeySymEntry(mXkb, code, level, group) != aKeysym) continue;
      TKeyPlace place;
      if (!PlaceOnLevel(KeyCode(code), level, place)) continue;
      if (level == 0) return place;
      if (best.Code == 0 || std::popcount(place.Mask) < std::popcount(best.Mask)) best = place;
    }
  }
  return best;
}

TKeyPlace TXkbKeyboardMap::ThirdLevelOf(KeyCode aCode) const {
  TKeyPlace place;
  if (!mXkb || GroupOf(aCode) < 0 || SymbolAt(aCode, 2) == NoSymbol) return {};
  if (!PlaceOnLevel(aCode, 2, place) || place.Mask == 0) return {};
  return place;
}
