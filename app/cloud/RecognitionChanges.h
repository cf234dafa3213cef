#pragma once

#include <QString>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"

#include "app/cloud/RecognitionContext.h"

class TCloudRecognitions;
class TServiceSender;
class TVantiroConfiguration2014ConfigurationForm;
class TVantiroConfiguration2014DatasourcePool;

using TEditedReplicator = TVantiro2014CommunicationCommandReplicatorInfoRecord;

// Every change of a listed recognition the cloud is asked for: create,
// update, enable, synchronise, delete, a script's enabling and what the
// wizard hands over; each applies the returned list, selects what changed
// and has the change picked up (scheduler check, pending progress).
class TRecognitionChanges {
 public:
  // The pause after a change before the scheduler is asked, so replies already queued are not lost.
  static constexpr int kChangeSettleMs = 250;

  TRecognitionChanges(const TRecognitionContext& aContext, TCloudRecognitions& aRecognitions,
                      TServiceSender& aService, const TVantiroConfiguration2014DatasourcePool& aPool)
      : mWith(aContext), mRecognitions(aRecognitions), mService(aService), mPool(aPool) {}

  // These give the error text, empty on success.
  QString CreateIntegration(const TEditedReplicator& aEdited);
  // Gives the error text, empty on success.
  QString UpdateIntegration(TVantiro2014CommunicationCommandIntegrationUpdateRecord aUpdate);
  // aNoWait: no scheduler check or pending progress afterwards.
  QString UpdateReplicatorInfo(const TEditedReplicator& aEdited, bool aNoWait);
  // Ids are taken by value: one read from the list must outlive the list's replacement.
  void EnableIntegration(QString aId, bool aEnabled);
  void SynchronizeIntegration(QString aId);
  void DeleteIntegration(QString aId);
  // The cloud's scheduler for a recognition that synchronises there, else the local service's.
  void CheckScheduler(const QString& aId);
  void SetScriptEnabled(QString aId, int aIndex, bool aEnabled);
  QString OnWizardFinished(const TEditedReplicator& aEdited);
  // The configuration window's delete, enable, synchronise, script switch and whole-record edits.
  void ServeConfigurationForm(TVantiroConfiguration2014ConfigurationForm& aForm);
  // Sends one changed part of a listed recognition; aChange fills it in.
  void SendChange(QString aId, TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType,
                  const std::function<void(TEditedReplicator&)>& aChange, bool aNoWait);

 private:
  TVantiro2014CommunicationCommandIntegrationUpdateRecord UpdateRecordFrom(const TEditedReplicator& aEdited) const;
  void SelectAfterScriptsChange(qsizetype aScriptCountBefore);
  void PickUpChange(const QString& aId);
  QString AddToUnlinkedScripts(const TEditedReplicator& aEdited);

  TRecognitionContext mWith;
  TCloudRecognitions& mRecognitions;
  TServiceSender& mService;
  const TVantiroConfiguration2014DatasourcePool& mPool;
};
