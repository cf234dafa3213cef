#pragma once

class TIntegrationServiceClient;
class TLocalDatasourceSettings;
class TLogBook;
class TRecognitionView;
class TRUCSApi;
class TSecondTimerSchedule;
class TSession;

// What every part that keeps or changes the recognition list works with.
struct TRecognitionContext {
  const TSession& Session;
  TIntegrationServiceClient& IntegrationService;
  TSecondTimerSchedule& Schedule;
  TRecognitionView& View;
  // Progress as the local service reports it; the cloud's polls and simulated states go there too.
  TRUCSApi& Progress;
  TLocalDatasourceSettings& LocalSettings;
  TLogBook& Log;
};
