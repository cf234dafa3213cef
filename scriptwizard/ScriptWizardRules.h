#pragma once

#include <QString>

#include "comm/Vantiro2014CommunicationApi.h"
#include "scripts/ScriptAvailabilityRecord.h"
#include "models/Vantiro2014ConfigurationStepEnum.h"

// The decisions of the script wizard that do not need a window.

using TScriptWizardFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
using TScriptWizardSettings = TVantiro2014CommunicationIdentifierValueRecordArray;
using TScriptWizardRecord = TVantiro2014CommunicationReplicatorScriptRecord;

// Whether a predefined script is offered for a recognition with aFields (none: an unlinked script).
bool ScriptDefinitionOffered(const TScriptAvailabilityRecord& aAvailability, const TScriptWizardFields& aFields);

// A setting's value as placeholder text (booleans as True/False, reals with 15 digits).
QString SettingAsText(const TVantiro2014CommunicationValue& aValue);

// "%(" field type ")" becomes "$(" label ")" of the first field of that type; types the
// recognition lacks are removed. Case is ignored.
QString ConvertFieldTypePlaceholders(QString aText, const TScriptWizardFields& aFields);
// The same for every text of a taken-over definition, parameter values included, so no "%("
// reaches a script library.
void ConvertFieldTypePlaceholders(TScriptWizardRecord& aRecord, const TScriptWizardFields& aFields);

// "@(" setting ")" (any case) becomes the setting's value as text, then "^(" setting ")"
// (exact case) the value as a number: booleans -1 or 0.
QString ReplaceSettingPlaceholders(QString aText, const TScriptWizardSettings& aSettings);

// What going on from the type step does with the record built so far.
enum TScriptTakeOverEnum {
  eScriptTakeOverKeep,            // the same choice again: entries are kept
  eScriptTakeOverLoadDefinition,  // another definition: load it, drop later steps
  eScriptTakeOverReset,           // a type of its own: start empty, drop later steps
};
TScriptTakeOverEnum ScriptTakeOver(const TScriptWizardRecord& aRecord,
                                   TVantiro2014CommunicationReplicatorScriptTypeEnum aChosenType,
                                   const QString& aChosenXml);

// The step a record of that type is edited on first; nothing (the type step) for None.
enum class TScriptFirstStep { eNone, eCSDParams, eFindApplication, eOpenApplication, eOpenWebpage };
TScriptFirstStep ScriptFirstStep(const TScriptWizardRecord& aRecord);

// Whether the Next button finishes on a step of that kind.
bool ScriptStepFinishes(TVantiro2014ConfigurationStepEnum aStepType, bool aXmlSkipKeys);

// aText with [aStart, aStart + aLength) replaced by aPlaceholder; aCaret gets the position after it.
QString InsertPlaceholder(const QString& aText, int aStart, int aLength, const QString& aPlaceholder, int& aCaret);
// The first "[" up to and including the first "]" after it; length 0 when there is none.
void BracketHint(const QString& aText, int& aStart, int& aLength);

// The whole number a text stands for; 0 when it is not one.
int WholeNumberOrZero(const QString& aText);

// Texts a new script starts with, from the system settings.
QString DefaultScriptProgram();
QString DefaultSearchAddress();

// The call fields the lists and menus offer: "Application name" only for a recognition.
QStringList OfferedCallFields(bool aWithRecognitionFields);
