#pragma once

#include <QString>

// What the parts that talk to the local recognition service need of it.
class TServiceSender {
 public:
  virtual ~TServiceSender() = default;
  // Sends one message, protected with the extra pass when asked; false when it could not be sent.
  virtual bool SendToService(const QString& aText, bool aProtect) = 0;
};
