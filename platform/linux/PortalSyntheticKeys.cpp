#include "platform/linux/PortalSyntheticKeys.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include "platform/linux/X11Display.h"
#include "platform/linux/XkbKeyboardMap.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
constexpr uint kKeyboardDevice = 1;
constexpr uint kPersistWhileRunning = 1;  // from version 2 on
constexpr int kRequestTimeoutMs = 30000;
constexpr int kConsentTimeoutMs = 300000;  // the user reads the portal's dialogue

// The portal grants a later session without asking again when it is handed
// the token of the last one, for as long as the program runs.
QMutex gRestoreTokenLock;
QString gRestoreToken;

// Waits for the Response signal of one portal request.
class TPortalRequest : public QObject {
  Q_OBJECT
 public:
  // Sends the call with a handle token of its own in its options (the last argument).
  static bool Run(const QString& aMethod, QList<QVariant> aArguments, int aTimeoutMs, QVariantMap* aResults) {
    TPortalRequest request;
    return request.Call(aMethod, std::move(aArguments), aTimeoutMs, aResults);
  }

 public slots:
  void Response(uint aResponse, const QVariantMap& aResults) {
    mResponse = aResponse;
    mResults = aResults;
    mAnswered = true;
    mLoop.quit();
  }

 private:
  bool Call(const QString& aMethod, QList<QVariant> aArguments, int aTimeoutMs, QVariantMap* aResults) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = QStringLiteral("rct%1").arg(QRandomGenerator::global()->generate());
    QVariantMap options = aArguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    aArguments.append(options);
    // Listening before the call: the answer may come before the call returns.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    Listen(kPath + QStringLiteral("/request/") + sender + u'/' + token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop, aMethod);
    call.setArguments(aArguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kRequestTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const QString handle = qvariant_cast<QDBusObjectPath>(reply.arguments().first()).path();
    if (handle != mListening) Listen(handle);  // portals before version 0.9 name it themselves
    if (!mAnswered) {
      QTimer::singleShot(aTimeoutMs, &mLoop, &QEventLoop::quit);
      mLoop.exec();
    }
    if (!mAnswered || mResponse != 0) return false;
    if (aResults) *aResults = mResults;
    return true;
  }

  void Listen(const QString& aPath) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!mListening.isEmpty())
      bus.disconnect(kService, mListening, QStringLiteral("org.freedesktop.portal.Request"),
                     QStringLiteral("Response"), this, SLOT(Response(uint, QVariantMap)));
    mListening = aPath;
    bus.connect(kService, aPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                SLOT(Response(uint, QVariantMap)));
  }

  QEventLoop mLoop;
  QString mListening;
  bool mAnswered = false;
  uint mResponse = 2;
  QVariantMap mResults;
};

QVariant PortalProperty(const QString& aName) {
  QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kRemoteDesktop << aName;
  const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, kRequestTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return qvariant_cast<QDBusVariant>(reply.arguments().first()).variant();
}

// How recorded punctuation is read: by the layout XWayland was given, which
// follows the compositor's; the US way without XWayland.
TVirtualKeyReading CurrentReading() {
  const TX11Display display;
  if (!display) return TVirtualKeyReading::UnitedStates;
  const TXkbKeyboardMap map(display.Get());
  return VirtualKeyReadingOf(map.ActiveLayout());
}

}  // namespace

std::unique_ptr<TPortalSyntheticKeys> TPortalSyntheticKeys::Create() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  if ((PortalProperty(QStringLiteral("AvailableDeviceTypes")).toUInt() & kKeyboardDevice) == 0) return nullptr;
  const uint version = PortalProperty(QStringLiteral("version")).toUInt();
  return std::unique_ptr<TPortalSyntheticKeys>(new TPortalSyntheticKeys(version, CurrentReading()));
}

TPortalSyntheticKeys::TPortalSyntheticKeys(uint aVersion, TVirtualKeyReading aReading)
    : mVersion(aVersion), mReading(aReading) {}

TPortalSyntheticKeys::~TPortalSyntheticKeys() {
  if (mSession.isEmpty()) return;
  QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
      kService, mSession, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
}

bool TPortalSyntheticKeys::Key(quint32 aVirtualKey, bool aDown) {
  const quint32 keysym = VirtualKeyToKeysym(aVirtualKey, mReading);
  return keysym != 0 && Started() && SendKeysym(keysym, aDown);
}

bool TPortalSyntheticKeys::Type(const QString& aText, int aPauseMs) {
  if (!Started()) return false;
  if (aPauseMs > 0) QThread::msleep(ulong(aPauseMs) * ulong(aText.size()));
  for (const char32_t codePoint : aText.toUcs4()) {
    const quint32 keysym = CodePointToKeysym(codePoint);
    if (!SendKeysym(keysym, true) || !SendKeysym(keysym, false)) return false;
  }
  return true;
}

bool TPortalSyntheticKeys::Started() {
  if (mSession.isEmpty() && !mRefused) mRefused = !StartSession();
  return !mRefused;
}

bool TPortalSyntheticKeys::StartSession() {
  QVariantMap results;
  const QVariantMap sessionOptions{
      {QStringLiteral("session_handle_token"), QStringLiteral("rct%1").arg(QRandomGenerator::global()->generate())}};
  if (!TPortalRequest::Run(QStringLiteral("CreateSession"), {sessionOptions}, kRequestTimeoutMs, &results))
    return false;
  const QDBusObjectPath session(results.value(QStringLiteral("session_handle")).toString());
  if (session.path().isEmpty()) return false;
  QVariantMap devices{{QStringLiteral("types"), kKeyboardDevice}};
  if (mVersion >= 2) {
    devices.insert(QStringLiteral("persist_mode"), kPersistWhileRunning);
    const QMutexLocker lock(&gRestoreTokenLock);
    if (!gRestoreToken.isEmpty()) devices.insert(QStringLiteral("restore_token"), gRestoreToken);
  }
  // The session is ours from here on, also when it does not start.
  mSession = session.path();
  if (!TPortalRequest::Run(QStringLiteral("SelectDevices"), {QVariant::fromValue(session), devices},
                           kRequestTimeoutMs, nullptr))
    return false;
  if (!TPortalRequest::Run(QStringLiteral("Start"), {QVariant::fromValue(session), QString(), QVariantMap()},
                           kConsentTimeoutMs, &results))
    return false;
  if ((results.value(QStringLiteral("devices")).toUInt() & kKeyboardDevice) == 0) return false;
  const QMutexLocker lock(&gRestoreTokenLock);
  gRestoreToken = results.value(QStringLiteral("restore_token")).toString();
  return true;
}

bool TPortalSyntheticKeys::SendKeysym(quint32 aKeysym, bool aDown) {
  QDBusMessage notify =
      QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop, QStringLiteral("NotifyKeyboardKeysym"));
  notify << QVariant::fromValue(QDBusObjectPath(mSession)) << QVariantMap() << int(aKeysym) << uint(aDown ? 1 : 0);
  return QDBusConnection::sessionBus().call(notify, QDBus::Block, kRequestTimeoutMs).type() ==
         QDBusMessage::ReplyMessage;
}

#include "PortalSyntheticKeys.moc"
