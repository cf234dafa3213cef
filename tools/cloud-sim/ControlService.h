#pragma once

#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimRequest.h"

class TFaultInjector;
class TStateStore;
class TTokenIssuer;

// The control endpoint under "/control/", for tests and people on this
// machine only: fault injection, token lifetime, and a look at what the
// simulated cloud holds. It is never subject to injected faults.
//   POST fail?count=N&status=S   garbage?count=N   drop?count=N   delay?ms=M[&count=N]
//        (each also takes path=<part of the path> and method=<method> to aim at some requests)
//   POST reset                   forget all injected faults, restore the token lifetime
//   POST token-lifetime?seconds=S   lifetime of tokens issued from now on
//   POST expire-tokens           every issued token expires now
//   POST product?application=A[&product=P][&version=V][&link=L][&beta=B]
//                                change what "products" and "token" answer for A (of every product word unless P)
//   GET  state                   the state without secrets, the pending faults, the token lifetime
//   GET  bulklogs                the log records received by "bulklog"
class TControlService {
 public:
  TControlService(TStateStore& aStore, TFaultInjector& aFaults, TTokenIssuer& aTokens, int aInitialTokenLifetime);

  TSimReply Handle(const TSimRequest& aRequest);

 private:
  TSimReply AddFault(const std::string& aKind, const TSimRequest& aRequest);
  TSimReply ChangeProduct(const TSimRequest& aRequest);
  TSimReply State() const;
  TSimReply BulkLogs() const;

  TStateStore& mStore;
  TFaultInjector& mFaults;
  TTokenIssuer& mTokens;
  int mInitialTokenLifetime;
};
