#pragma once

#include <QString>

#include "platform/MessageWindow.h"

// What the relay poller posts to its page: message 33768 carries the first,
// 33769 the second. The message owns its record; the handler finds it in
// aWParam (see RecordOf).
// Both carry the state value they answer, so a receiver can tell a late
// message of a sign-in it already left from the one it waits for.
struct TOAUTHPollingThreadCodeReceivedMessageRecord : TMessagePayload {
  QString State;
  QString Code;
  QString UserAgent;
  QString ResponseUrl;  // the address the data source redirected to, query included
};

struct TOAUTHPollingThreadFailedMessageRecord : TMessagePayload {
  QString State;
  QString Error;  // may hold "$Application"
};

// The record a handler received in aWParam; null for none.
template <class TRecord>
const TRecord* RecordOf(qintptr aWParam) {
  return dynamic_cast<const TRecord*>(reinterpret_cast<const TMessagePayload*>(aWParam));
}
