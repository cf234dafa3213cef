#pragma once

#include <QString>

#include "comm/Vantiro2014CommunicationApi.h"

// The script a screen-pop address carries: "scheme:" and slashes, then the
// script object as Base64 of its UTF-8 JSON, maybe with a trailing slash. Text
// that does not read gives the initial script record (type None).
TVantiro2014CommunicationReplicatorScriptRecord ScriptFromScreenpopAddress(const QString& aAddress);
