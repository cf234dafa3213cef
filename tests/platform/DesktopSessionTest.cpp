/*
 * Feeds combinations of the three session variables to CurrentDesktopSessionKind and compares the
 * kind it reports. The variables belong to the whole process, so the fixture saves them before a
 * case sets its own and restores them afterwards. A null in a case means unset, which is kept
 * apart from an empty value throughout.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <utility>
#include <vector>

#include "platform/DesktopSession.h"

namespace {

struct TSessionCase {
  const char* Name;
  const char* SessionType;  // null: unset
  const char* WaylandDisplay;
  const char* Display;
  TDesktopSessionKind Expected;
};

class DesktopSessionTest : public ::testing::TestWithParam<TSessionCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"}) mSaved.emplace_back(name, qgetenv(name));
  }
  void TearDown() override {
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing, so each goes back to exactly its former state.
    for (const auto& [name, value] : mSaved) {
      if (value.isNull()) qunsetenv(name); else qputenv(name, value);
    }
  }
  static void Set(const char* aName, const char* aValue) {
    if (aValue) qputenv(aName, aValue); else qunsetenv(aName);
  }
  std::vector<std::pair<const char*, QByteArray>> mSaved;
};

TEST_P(DesktopSessionTest, KindFollowsTheSessionEnvironment) {
  // All three are set or unset in each case, so nothing of the session running the tests leaks in.
  const TSessionCase& c = GetParam();
  Set("XDG_SESSION_TYPE", c.SessionType);
  Set("WAYLAND_DISPLAY", c.WaylandDisplay);
  Set("DISPLAY", c.Display);
  EXPECT_EQ(CurrentDesktopSessionKind(), c.Expected);
}

const TSessionCase kSessionCases[] = {
    {"WaylandSessionWithXWayland", "wayland", "wayland-0", ":0", TDesktopSessionKind::Wayland},
    {"WaylandByDisplayOnly", nullptr, "wayland-1", nullptr, TDesktopSessionKind::Wayland},
    {"X11Session", "x11", nullptr, ":0", TDesktopSessionKind::X11},
    {"X11SessionWithNestedCompositor", "x11", "wayland-9", ":0", TDesktopSessionKind::X11},
    {"BareXServer", nullptr, nullptr, ":99", TDesktopSessionKind::X11},
    {"TtySessionWithoutDisplays", "tty", nullptr, nullptr, TDesktopSessionKind::None},
    {"NothingAtAll", nullptr, nullptr, nullptr, TDesktopSessionKind::None},
};

// The cases fix an order of precedence: a session type of x11 wins even when wayland-9 is set,
// wayland wins over DISPLAY, and without a type the display variables decide.
INSTANTIATE_TEST_SUITE_P(Sessions, DesktopSessionTest, ::testing::ValuesIn(kSessionCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
