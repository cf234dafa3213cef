#pragma once

#include "comm/Vantiro2014CommunicationApi.h"

class TWizardStepFrame;

// What leaving a step of the recognition wizard stores: the step's answer,
// written into any record (the close check compares the shown step's answer
// with the one it was filled with).
void StoreStepAnswer(const TWizardStepFrame* aStep, TVantiro2014CommunicationCommandReplicatorInfoRecord& aRecord);
