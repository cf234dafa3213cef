// Runs on a private session bus (dbus-run-session) with the portal stand-in.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/SyntheticKeys.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

// Polls with QTest::qWait so that the event loop keeps running between checks and D-Bus and
// process events get handled. It gives up after 15 s; the condition is tested once more at the
// end, so a state reached during the last wait still counts.
bool WaitUntil(const std::function<bool()>& aDone) {
  QElapsedTimer timer;
  timer.start();
  while (!aDone() && timer.elapsed() < 15000) QTest::qWait(20);
  return aDone();
}

bool PortalRegistered() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal); }

class PortalSyntheticKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
    // Set again for each test because the environment belongs to the process and PortalNoKeys
    // changes the session type. DISPLAY goes, so no X11 display can serve the keys instead of the
    // portal.
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    qunsetenv("DISPLAY");
  }
  void TearDown() override {
    mPortal.kill();
    mPortal.waitForFinished(5000);
    // The bus may drop the name a little after the process ends. Without this wait the next test's
    // StartPortal could take the old registration for its own portal and go on too early.
    WaitUntil([] { return !PortalRegistered(); });
  }

  void StartPortal(const QStringList& aEnvironment = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RCT_PORTAL_RECORD"), Record());
    // Splits at the first '=' and keeps later ones in the value: "RCT_PORTAL_DEVICES=2" gives the
    // name RCT_PORTAL_DEVICES and the value "2".
    for (const QString& pair : aEnvironment) environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    mPortal.setProcessEnvironment(environment);
    mPortal.start(QStringLiteral(RCT_PORTAL_STANDIN), {});
    ASSERT_TRUE(WaitUntil(PortalRegistered));
  }
  QString Record() const { return mFolder.filePath(QStringLiteral("portal.record")); }
  // The recorded calls, oldest first. A record that doesn't exist yet reads as an empty list,
  // which is how the tests see that the portal got no call.
  QStringList Calls() const {
    QFile file(Record());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  // A new folder for each test, so no record carries over from the one before.
  QTemporaryDir mFolder;
  QProcess mPortal;
};

TEST_F(PortalSyntheticKeys, KeysReachThePortalOnceTheUserAgreed) {
  StartPortal();
  std::unique_ptr<TSyntheticKeys> keys = CreateSyntheticKeys();
  ASSERT_TRUE(keys);
  EXPECT_TRUE(Calls().isEmpty()) << "the session starts with the first key, not before";
  EXPECT_TRUE(keys->Key(160, true));
  EXPECT_TRUE(keys->Key('A', true));
  EXPECT_TRUE(keys->Key('A', false));
  EXPECT_TRUE(keys->Key(160, false));
  EXPECT_TRUE(keys->Type(QString::fromUtf8("ü€"), 0));
  // Ending the keys closes the session; this has to come before the comparison, which expects
  // "Close" as the last line.
  keys.reset();
  // Code 160 arrives as keysym 65505 and 'A' as 97, the small letter, with Shift sent as a key of
  // its own. "ü" keeps its code point 252, while "€" (U+20AC, 8364) becomes 16777216 + 8364 =
  // 16785580, the keysym form for Unicode characters.
  EXPECT_EQ(Calls(), QStringList({"CreateSession", "SelectDevices types=1 persist=1 restore=", "Start",
                                  "keysym 65505 1", "keysym 97 1", "keysym 97 0", "keysym 65505 0", "keysym 252 1",
                                  "keysym 252 0", "keysym 16785580 1", "keysym 16785580 0", "Close"}));
  // A later session hands the portal the grant of the last, so the user is not asked again.
  keys = CreateSyntheticKeys();
  ASSERT_TRUE(keys);
  // The session starts with a key, so one press is enough to bring about the second SelectDevices
  // call. The same record goes on growing, hence the search for one line instead of a full
  // comparison.
  EXPECT_TRUE(keys->Key(13, true));
  EXPECT_TRUE(Calls().contains("SelectDevices types=1 persist=1 restore=granted")) << Calls().join(u'\n').toStdString();
}

TEST_F(PortalSyntheticKeys, RefusedSessionFailsEveryKey) {
  StartPortal({QStringLiteral("RCT_PORTAL_REFUSE=1")});
  const std::unique_ptr<TSyntheticKeys> keys = CreateSyntheticKeys();
  ASSERT_TRUE(keys);
  EXPECT_FALSE(keys->Key('A', true));
  EXPECT_FALSE(keys->Key('A', false));
  EXPECT_FALSE(keys->Type(QStringLiteral("x"), 0));
  // Asked once: a refusal is not put to the user again for every key.
  EXPECT_EQ(Calls().count(QStringLiteral("Start")), 1) << Calls().join(u'\n').toStdString();
  EXPECT_FALSE(Calls().join(u'\n').contains(QStringLiteral("keysym")));
}

TEST_F(PortalSyntheticKeys, CodesWithoutKeyFailWithoutStartingASession) {
  StartPortal();
  const std::unique_ptr<TSyntheticKeys> keys = CreateSyntheticKeys();
  ASSERT_TRUE(keys);
  // Code 0 stands for no key, and the call must fail before any session is asked for, so the
  // record stays empty.
  EXPECT_FALSE(keys->Key(0, true));
  EXPECT_TRUE(Calls().isEmpty()) << Calls().join(u'\n').toStdString();
}

struct TNoKeysCase {
  const char* Name;
  bool PortalRunning;
  const char* Devices;      // what the portal offers
  const char* SessionType;  // XDG_SESSION_TYPE
};

// Adds the parameter to the existing fixture through WithParamInterface, because
// PortalSyntheticKeys already derives from ::testing::Test.
class PortalNoKeys : public PortalSyntheticKeys, public ::testing::WithParamInterface<TNoKeysCase> {};

TEST_P(PortalNoKeys, GiveNoKeys) {
  if (GetParam().PortalRunning) StartPortal({QStringLiteral("RCT_PORTAL_DEVICES=") + GetParam().Devices});
  // Overrides the "wayland" that SetUp has set, and must come before CreateSyntheticKeys, which
  // makes its choice under this value.
  qputenv("XDG_SESSION_TYPE", GetParam().SessionType);
  EXPECT_FALSE(CreateSyntheticKeys());
  EXPECT_TRUE(Calls().isEmpty()) << Calls().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PortalNoKeys,
    ::testing::Values(TNoKeysCase{"WaylandWithoutPortal", false, "", "wayland"},
                      TNoKeysCase{"WaylandPortalWithoutKeyboard", true, "2", "wayland"},
                      // The X11 path stays the default on X11; here there is no display for it.
                      TNoKeysCase{"X11SessionIgnoresThePortal", true, "3", "x11"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
