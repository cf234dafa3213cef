/*
 * Attach binds handlers to a page's events, so that data requests, info requests, Next commands
 * and state changes collect in public members a test can read. Two handlers also hand something
 * back to the page: the marked translation and the help document name. The handlers hold a pointer
 * to the recorder, so it has to stay at the same address for as long as the page can raise events.
 */
#pragma once

#include <QString>
#include <vector>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

// Stands in for the wizard: answers every event a settings page raises and
// records what the page asked for. Translations are marked, so a test sees
// which texts went through the translator.
struct TPageRecorder {
  struct TRequest {
    QString Type;
    QString RequestId;
    TVantiro2014CommunicationIdentifierValueRecordArray Settings;
    // Stays 0 for info requests, just as Info stays empty for data requests.
    int Count = 0;
    QString Info;
  };

  std::vector<TRequest> DataRequests;
  std::vector<TRequest> InfoRequests;
  std::vector<bool> CommandNext;
  int StateChanges = 0;
  QString HelpPdf;

  static QString Translated(const QString& aText) { return QStringLiteral("~") + aText; }

  void Attach(TWizardStepDataSourceSettingsFrame& aPage) {
    TWizardStepEvents& events = aPage.Events();
    events.mDatasourceRequestDataEvent.Set([this](const QString& aType, const QString& aId,
                                                  const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                                  int aCount) { DataRequests.push_back({aType, aId, aSettings, aCount, {}}); });
    events.mDatasourceRequestInfoEvent.Set([this](const QString& aType, const QString& aId,
                                                  const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                                  const QString& aInfo) { InfoRequests.push_back({aType, aId, aSettings, 0, aInfo}); });
    events.mCommandNextEvent.Set([this](bool aFlag) { CommandNext.push_back(aFlag); });
    events.mStateChangedEvent.Set([this] { ++StateChanges; });
    events.mTranslateEvent.Set([](const QString& aText) { return Translated(aText); });
    // HelpPdf is read when the page asks, so a test may set it after Attach.
    events.mGetApplicationDatasourceHelpPdfEvent.Set([this] { return HelpPdf; });
  }
};
