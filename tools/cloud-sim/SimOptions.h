#pragma once

#include <string>
#include <vector>

#include "tools/cloud-sim/FaultInjector.h"

// The simulator's command line (see Usage()).
struct TSimOptions {
  std::string CertFile;
  std::string KeyFile;
  std::string StateFile;
  std::string InitDemoFile;        // write a demo state there and exit
  std::string Host = "localhost";  // the name put into the addresses the service hands out
  int Port = 0;                    // 0: a free port
  bool Demo = false;               // start from the demo state when the state file does not exist
  int TokenLifetimeSeconds = 3600;
  int SyncSeconds = 8;
  bool Quiet = false;
  int OAuthPollHoldMs = 20000;  // how long the relay holds a poll before 204
  bool OAuthAutoApprove = false;
  std::string OAuthClientId = "rct-test-client";
  std::string OAuthClientSecret = "rct-test-secret";
  std::string FilesFolder;  // served under /files/ (script libraries); empty: none
  std::vector<TFaultPlan> Faults;

  static bool Parse(int aArgc, char** aArgv, TSimOptions& aOptions, std::string& aError);
  static std::string Usage();
};
