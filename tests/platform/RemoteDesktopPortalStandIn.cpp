// Stands in for the desktop portal's RemoteDesktop interface on a private
// session bus. Appends every call it gets to the file named by
// RCT_PORTAL_RECORD, one line each:
//   CreateSession
//   SelectDevices types=<u> persist=<u> restore=<token>
//   Start
//   keysym <keysym> <state>
//   Close
// RCT_PORTAL_DEVICES sets the device types it offers (default 3: keyboard and
// pointer); RCT_PORTAL_REFUSE=1 makes the user refuse the session.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QObject>
#include <QVariantMap>

namespace {

void Write(const QByteArray& aLine) {
  QFile file(qEnvironmentVariable("RCT_PORTAL_RECORD"));
  if (file.open(QIODevice::Append)) file.write(aLine + '\n');
}

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

class TSession : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
 public:
  using QObject::QObject;
 public slots:
  Q_SCRIPTABLE void Close() {
    Write("Close");
    QDBusConnection::sessionBus().unregisterObject(objectName());
    deleteLater();
  }
};

class TRemoteDesktop : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
  Q_PROPERTY(uint AvailableDeviceTypes READ AvailableDeviceTypes)
  Q_PROPERTY(uint version READ Version)

 public:
  uint AvailableDeviceTypes() const {
    bool given = false;
    const uint types = qEnvironmentVariableIntValue("RCT_PORTAL_DEVICES", &given);
    return given ? types : 3;
  }
  uint Version() const { return 2; }

 public slots:
  Q_SCRIPTABLE QDBusObjectPath CreateSession(const QVariantMap& aOptions) {
    Write("CreateSession");
    const QString path =
        kPath + QStringLiteral("/session/") + Sender() + u'/' + aOptions.value("session_handle_token").toString();
    auto* session = new TSession(this);
    session->setObjectName(path);
    QDBusConnection::sessionBus().registerObject(path, session, QDBusConnection::ExportScriptableSlots);
    mSession = path;
    return Answer(aOptions, 0, {{QStringLiteral("session_handle"), path}});
  }

  Q_SCRIPTABLE QDBusObjectPath SelectDevices(const QDBusObjectPath& aSession, const QVariantMap& aOptions) {
    Write("SelectDevices types=" + QByteArray::number(aOptions.value("types").toUInt()) +
          " persist=" + QByteArray::number(aOptions.value("persist_mode").toUInt()) +
          " restore=" + aOptions.value("restore_token").toString().toUtf8());
    return Answer(aOptions, aSession.path() == mSession ? 0 : 2, {});
  }

  Q_SCRIPTABLE QDBusObjectPath Start(const QDBusObjectPath& aSession, const QString&, const QVariantMap& aOptions) {
    Write("Start");
    const bool refused = qEnvironmentVariableIntValue("RCT_PORTAL_REFUSE") == 1 || aSession.path() != mSession;
    mStarted = !refused;
    return Answer(aOptions, refused ? 1 : 0,
                  {{QStringLiteral("devices"), uint(1)}, {QStringLiteral("restore_token"), QStringLiteral("granted")}});
  }

  Q_SCRIPTABLE void NotifyKeyboardKeysym(const QDBusObjectPath& aSession, const QVariantMap&, int aKeysym,
                                         uint aState) {
    // As the portal does: keys only in a session the user has agreed to.
    if (!mStarted || aSession.path() != mSession) {
      sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Session is not started"));
      return;
    }
    Write("keysym " + QByteArray::number(aKeysym) + ' ' + QByteArray::number(aState));
  }

 private:
  // The caller's unique name as the portal spells it in object paths.
  QString Sender() const {
    QString sender = message().service().mid(1);
    sender.replace(u'.', u'_');
    return sender;
  }

  // The request object's path as the reply, then its Response signal.
  QDBusObjectPath Answer(const QVariantMap& aOptions, uint aResponse, const QVariantMap& aResults) {
    const QString request =
        kPath + QStringLiteral("/request/") + Sender() + u'/' + aOptions.value("handle_token").toString();
    setDelayedReply(true);
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.send(message().createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QDBusMessage response =
        QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << aResponse << aResults;
    bus.send(response);
    return {};
  }

  QString mSession;
  bool mStarted = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  TRemoteDesktop portal;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(kPath, &portal,
                          QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
    return 1;
  return application.exec();
}

#include "RemoteDesktopPortalStandIn.moc"
