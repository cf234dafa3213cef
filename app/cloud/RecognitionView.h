#pragma once

#include <QString>

// What the recognition parts need of the window that shows the list.
class TRecognitionView {
 public:
  virtual ~TRecognitionView() = default;
  virtual QString SelectedReplicatorId() const = 0;
  virtual int SelectedScriptIndex() const = 0;
  virtual void SelectReplicator(const QString& aId, int aScriptIndex) = 0;
  virtual void RepaintReplicators() = 0;
  virtual void MirakoStateChanged() = 0;
  virtual void ReplicatorSynchronizationMessage(const QString& aId, const QString& aError) = 0;
};
