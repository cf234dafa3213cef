#pragma once

// Numbers of the messages posted between threads and processes. They keep
// the values the desktop client and the local service know them by.
enum TMessageNumber : int {
  kMessageAsyncResponse = 2524,        // a request queue's reply
  kMessageAsyncLog = 2525,             // a request queue's log line
  kMessageSignOut = 4024,              // the configuration window's sign-out
  kMessageActivate = 4025,             // a second start asks the first to come forward
  kMessageScriptLibraryLog = 4224,     // a script library has log output waiting
  kMessageScriptTestFinished = 4226,   // a script test run ended (ours alone; no other program knows it)
  kMessageDataRequestFailed = 4424,    // a data request could not reach the local service
  kMessageInfoRequestFailed = 4425,    // an info request could not reach the local service
  kMessageOAuthCode = 33768,           // an OAuth poll received its code
  kMessageOAuthFailure = 33769,        // an OAuth poll gave up
};
