#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "platform/Registry.h"

struct TSignInData {
  bool RememberMe = false;
  QString Username;
  QString Password;
};

// What the tool remembers for its user in the registry: credentials (the
// password protected), language, session cookie, the pipe extra pass and the
// test call values. Failures are silent: reads give empty values, writes are
// skipped.
class TSignInDataStore {
 public:
  explicit TSignInDataStore(TRegistry aRegistry = TRegistry::CurrentUser());

  // "Software\" + product word + "\Recognition Configuration Tool"
  static QString ToolKey();
  static QString LegacyKey() { return QStringLiteral("Software\\Vantiro OC"); }

  // Takes over (and deletes) the desktop client's hand-over key when present.
  TSignInData LoadSignInData();
  void SaveSignInData(const TSignInData& aData);
  void ClearSignInData();
  void SaveLegacySignInData(const QString& aUsername, const QString& aPassword);

  std::optional<qint32> LoadLanguageId() const;
  void SaveLanguageId(qint32 aLanguageId);

  QString LoadSessionCookie() const;
  void SaveSessionCookie(const QString& aCookie);

  void SavePipeExtraPass(const QByteArray& aExtraPass);

  // The six stored values replace the first six call fields.
  void LoadTestScriptValues(TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields) const;
  void SaveTestScriptValues(const TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields);

 private:
  TRegistry mRegistry;
};
