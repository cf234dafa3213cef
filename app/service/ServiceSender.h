#pragma once

#include <QString>
#include <functional>

// What the parts that talk to the local recognition service need of it.
class TServiceSender {
 public:
  using TSendFailed = std::function<void(const QString& aError)>;

  virtual ~TServiceSender() = default;
  // Queues one message, protected with the extra pass when asked; false when
  // there is nothing to send. It goes out off the user-interface thread;
  // aFailed runs on that thread when it could not be delivered.
  virtual bool SendToService(const QString& aText, bool aProtect, TSendFailed aFailed = {}) = 0;
};
