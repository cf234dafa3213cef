#pragma once

#include <QString>

#include "app/cloud/ReplicatorList.h"
#include "comm/DateTimeText.h"
#include "comm/Event.h"
#include "ui/config/MirakoState.h"

#include "app/cloud/RecognitionContext.h"

class THttpsWithCertCheckAsync;

// The tenant's recognitions as the cloud lists them: the blocking and the
// background list requests, their replies, the rule for the next poll, the
// progress polls of recognitions that synchronise elsewhere, and the state of
// the cloud list (`mMirakoState`).
class TCloudRecognitions {
 public:
  using TNotifyEvent = TEvent<void()>;

  static constexpr int kListPollIdentifier = 1000;
  static constexpr int kProgressPollIdentifier = 2000;

  TCloudRecognitions(const TRecognitionContext& aContext, THttpsWithCertCheckAsync& aQueue)
      : mWith(aContext), mQueue(aQueue) {}

  void RequestIntegrationList();
  void RequestIntegrationListAsync();
  // Replies of the background queue: the list poll and the progress poll.
  void OnAsyncResponse(qint32 aIdentifier, const QString& aResponse, qint32 aResponseCode = 200);
  // A reply holding the list (numeric dates in the answer to a create); gives the new recognition's id.
  QString ApplyListReply(const QString& aReply, bool aNumericDates = false);
  QString ApplyReplicatorList(const TVantiro2014CommunicationEventReplicatorListResultRecord& aList);
  // 0 keeps a running countdown but shortens a long one (30, or 10 while some
  // enabled recognition belongs to another computer); signed out, it idles.
  void ScheduleReplicatorListRequest(int aValue);
  void RequestIntegrationProgress();
  // Local settings replace the cloud's marker when the account keeps them here.
  void MergeLocalSettings();
  // Raised after a list the user waited for, and after a create or delete:
  // what follows the list on this computer (the Outlook exporter) looks again.
  void SetOnListSettled(TNotifyEvent::THandler aHandler) { mListSettledEvent.Set(std::move(aHandler)); }
  void ListSettled() const { mListSettledEvent(); }
  // The list poll was answered 401: the cloud no longer takes the token.
  void SetOnTokenRefused(TNotifyEvent::THandler aHandler) { mTokenRefusedEvent.Set(std::move(aHandler)); }

  const TReplicatorList& ReplicatorList() const { return mReplicatorList; }
  TMirakoStateEnum MirakoState() const { return mMirakoState; }
  TDateTime MirakoTimeDifference() const { return mMirakoTimeDifference; }
  int MirakoAsyncErrorCounter() const { return mMirakoAsyncErrorCounter; }

 private:
  void OnListPollResponse(const QString& aResponse);
  void SetMirakoState(TMirakoStateEnum aState);

  TRecognitionContext mWith;
  THttpsWithCertCheckAsync& mQueue;
  TReplicatorList mReplicatorList;
  TMirakoStateEnum mMirakoState = eMirakoStateNeverOk;
  TDateTime mMirakoTimeDifference = 0;
  int mMirakoAsyncErrorCounter = 0;
  TNotifyEvent mListSettledEvent;
  TNotifyEvent mTokenRefusedEvent;
};
