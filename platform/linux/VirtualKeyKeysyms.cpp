#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include "platform/SyntheticKeys.h"

namespace {

struct TKeysymOf {
  quint32 VirtualKey;
  quint32 Keysym;
};

// The keys of a US keyboard by their Windows codes; ranges (digits, letters,
// number pad, function keys) are computed below.
constexpr TKeysymOf kKeysyms[] = {
    {3, XK_Break},         {8, XK_BackSpace},    {9, XK_Tab},            {12, XK_Clear},
    {13, XK_Return},       {16, XK_Shift_L},     {17, XK_Control_L},     {18, XK_Alt_L},
    {19, XK_Pause},        {20, XK_Caps_Lock},   {27, XK_Escape},        {32, XK_space},
    {33, XK_Prior},        {34, XK_Next},        {35, XK_End},           {36, XK_Home},
    {37, XK_Left},         {38, XK_Up},          {39, XK_Right},         {40, XK_Down},
    {41, XK_Select},       {42, XK_Print},       {43, XK_Execute},       {44, XK_Print},
    {45, XK_Insert},       {46, XK_Delete},      {47, XK_Help},          {91, XK_Super_L},
    {92, XK_Super_R},      {93, XK_Menu},        {106, XK_KP_Multiply},  {107, XK_KP_Add},
    {108, XK_KP_Separator}, {109, XK_KP_Subtract}, {110, XK_KP_Decimal}, {111, XK_KP_Divide},
    {144, XK_Num_Lock},    {145, XK_Scroll_Lock}, {160, XK_Shift_L},     {161, XK_Shift_R},
    {162, XK_Control_L},   {163, XK_Control_R},  {164, XK_Alt_L},        {165, XK_Alt_R},
    {166, XF86XK_Back},    {167, XF86XK_Forward}, {168, XF86XK_Refresh}, {169, XF86XK_Stop},
    {170, XF86XK_Search},  {171, XF86XK_Favorites}, {172, XF86XK_HomePage}, {173, XF86XK_AudioMute},
    {174, XF86XK_AudioLowerVolume}, {175, XF86XK_AudioRaiseVolume}, {176, XF86XK_AudioNext},
    {177, XF86XK_AudioPrev}, {178, XF86XK_AudioStop}, {179, XF86XK_AudioPlay}, {180, XF86XK_Mail},
    {186, XK_semicolon},   {187, XK_equal},      {188, XK_comma},        {189, XK_minus},
    {190, XK_period},      {191, XK_slash},      {192, XK_grave},        {194, XK_Alt_R},
    {219, XK_bracketleft}, {220, XK_backslash},  {221, XK_bracketright}, {222, XK_apostrophe},
    {226, XK_less},
};

// The German keyboard's own characters for the codes it shares with other keys
// of a US keyboard; 192 is "Ö" (the "^" key shares its code).
constexpr TKeysymOf kGermanKeysyms[] = {
    {186, XK_udiaeresis}, {187, XK_plus},       {191, XK_numbersign}, {192, XK_odiaeresis},
    {219, XK_ssharp},     {221, XK_apostrophe}, {222, XK_adiaeresis}, {226, XK_less},
};

// Layouts whose Windows counterparts give those codes the German characters.
constexpr const char* kGermanReadLayouts[] = {"de", "at", "ch"};

}  // namespace

TVirtualKeyReading VirtualKeyReadingOf(const QString& aXkbLayout) {
  for (const char* layout : kGermanReadLayouts)
    if (aXkbLayout == QLatin1String(layout)) return TVirtualKeyReading::German;
  return TVirtualKeyReading::UnitedStates;
}

quint32 VirtualKeyToKeysym(quint32 aVirtualKey, TVirtualKeyReading aReading) {
  if (aReading == TVirtualKeyReading::German)
    for (const TKeysymOf& entry : kGermanKeysyms)
      if (entry.VirtualKey == aVirtualKey) return entry.Keysym;
  if (aVirtualKey >= '0' && aVirtualKey <= '9') return XK_0 + (aVirtualKey - '0');
  // A letter key types its small letter; Shift is a modifier of its own.
  if (aVirtualKey >= 'A' && aVirtualKey <= 'Z') return XK_a + (aVirtualKey - 'A');
  if (aVirtualKey >= 96 && aVirtualKey <= 105) return XK_KP_0 + (aVirtualKey - 96);
  if (aVirtualKey >= 112 && aVirtualKey <= 135) return XK_F1 + (aVirtualKey - 112);
  for (const TKeysymOf& entry : kKeysyms)
    if (entry.VirtualKey == aVirtualKey) return entry.Keysym;
  return 0;
}

quint32 CodePointToKeysym(char32_t aCodePoint) {
  // Latin-1 keysyms are the code points themselves (but for the control
  // characters, which have keys of their own); the rest are Unicode keysyms.
  if (aCodePoint == u'\n' || aCodePoint == u'\r') return XK_Return;
  if (aCodePoint == u'\t') return XK_Tab;
  if ((aCodePoint >= 0x20 && aCodePoint <= 0x7E) || (aCodePoint >= 0xA0 && aCodePoint <= 0xFF)) return aCodePoint;
  return 0x01000000U | quint32(aCodePoint);
}
