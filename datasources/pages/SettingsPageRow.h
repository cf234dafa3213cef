#pragma once

#include <span>

class QPixmap;

// A connector's settings page as data: its kind and its inputs in the order
// their settings are sent. The page classes build their controls from it.

enum TSettingInputKind : unsigned char {
  eSettingText,         // a text input, sent as typed
  eSettingMasked,       // a password input
  eSettingCheckBox,     // sent as a JSON boolean
  eSettingFixed,        // Value, never shown
  eSettingTenantGuid,   // the signed-in tenant's GUID, never shown
  eSettingSystemValue,  // the system setting named by Value, never shown
  eSettingWholeNumber,  // sent as a number when it is a whole number above 0, left out otherwise
  eSettingChoice,       // a fixed drop-down list sent as its entry's code
};

enum TSettingInputOption : unsigned {
  eSettingOptional = 1u << 0,            // not required for Next
  eSettingCheckedAtFirst = 1u << 1,      // check box
  eSettingOneOfGroup = 1u << 2,          // check box: at least one box of the group must be checked
  eSettingCheckedWhenMissing = 1u << 3,  // check box: writing settings without its entry checks it
  eSettingNotRestored = 1u << 4,         // writing settings leaves the input empty
  eSettingFixedPartFirst = 1u << 5,      // caption: the fixed part comes before the translated one
  eSettingLowerCaseCaption = 1u << 6,    // caption: the translated part in lower case
  eSettingWrapCaption = 1u << 7,         // caption: a long text on lines of its own above the input
  eSettingRevealed = 1u << 8,            // shown and sent only while the choice before it has its reveal code
};

struct TSettingChoiceEntry {
  const char* Caption;   // translated
  const char* Code;      // sent
  const char* Note = "";  // a fixed text after the caption (an address)
};

struct TSettingChoice {
  std::span<const TSettingChoiceEntry> Entries;
  int InitialIndex = -1;            // -1: nothing chosen at first
  const char* UnselectedCode = "";  // sent while nothing is chosen
  int WrittenUnknownIndex = -1;     // chosen when a written code matches no entry (-1: none)
  bool Required = false;            // Next needs an entry chosen
  const char* RevealCode = nullptr;  // the code that shows the input after the list
};

struct TSettingInput {
  const char* Identifier;
  const char* Caption = "";  // translated part
  TSettingInputKind Kind = eSettingText;
  unsigned Options = 0;
  const char* CaptionPart = "";  // untranslated part joined to the caption
  const char* Value = "";        // fixed value, or the system setting's name
  const char* Hint = "";         // grey text showing the expected form
  const TSettingChoice* Choice = nullptr;
  const char* Control = nullptr;  // control name's purpose when it is not the identifier
};

enum TSettingsPageKind : unsigned char {
  ePageInputs,          // plain inputs, fixed values, check boxes
  ePageChoice,          // inputs with lists mapped to codes
  ePageCredentialSets,  // two alternative sets of credentials
  ePageFetchedList,     // a list asked from the data source
  ePageNoSettings,      // a message, maybe an action, nothing to send
  ePageLocation,        // a folder or file chosen and read on this computer
  ePageSignIn,          // a sign-in on the page before the test
};

struct TCredentialSet {
  const char* Radio;    // control purpose: RadioButton_<Radio>
  const char* Caption;  // translated
  std::span<const TSettingInput> Inputs;
};

// Writing settings picks the first set whose rule has a non-empty entry, else Fallback.
struct TCredentialRule {
  int Set;
  const char* Identifiers[2];
};

struct TCredentialSets {
  TCredentialSet Sets[2];
  std::span<const TCredentialRule> Rules;
  int Fallback = 0;
};

enum TFetchedListForm : unsigned char {
  eListNamesById,          // "<Info>": object of id -> name; the choice sends the id
  eListCollections,        // "Result": objects with Slug, Caption, Count
  eListTexts,              // "Result": texts; the stored one is chosen again
  eListTextIntoInput,      // "Result": a text put into the last input
  eListCheckedAddressBooks,  // "Result": objects with EntryId, Name, Count, checked in a list view
};

struct TFetchedList {
  const char* Info;        // the list's name in the info request
  const char* Identifier;  // the setting the choice fills (empty for eListTextIntoInput)
  TFetchedListForm Form;
  const char* Caption = "";          // the list's caption
  const char* Control = "";          // the list control's name
  const char* Button = nullptr;      // the fetch button's name; none: fetched when the page initialises
  const char* ButtonCaption = "";
  const char* RequestingText = "";   // shown with dots while waiting
  bool RestoresInputs = true;        // writing settings fills the typed inputs
};

enum TNoSettingsAction : unsigned char { eNoSettingsNone, eNoSettingsOpenWebConfigurator, eNoSettingsRunServicesConsole };

struct TNoSettings {
  std::span<const char* const> Lines;  // translated, one label each
  TNoSettingsAction Action = eNoSettingsNone;
  const char* Button = "";
  const char* ButtonCaption = "";
  bool Ready = true;
  // A picture between the lines and the button, or none.
  QPixmap (*Picture)() = nullptr;
};

enum TLocationForm : unsigned char { eLocationFolder, eLocationCredentialsFile };

struct TSettingsPageRow {
  const char* Page;  // the page class's name without "TWizardStepDataSourceSettings" and "Frame"
  TSettingsPageKind Kind;
  std::span<const TSettingInput> Inputs = {};
  const TCredentialSets* Credentials = nullptr;
  const TFetchedList* List = nullptr;
  const TNoSettings* Empty = nullptr;
  TLocationForm Location = eLocationFolder;
};

// The row of a page name, or null when the page is not one of these.
const TSettingsPageRow* FindSettingsPageRow(const char* aPage);
std::span<const TSettingsPageRow> SettingsPageRows();
