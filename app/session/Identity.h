#pragma once

#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"

using TSignInResultRecord = TVantiro2014CommunicationEventGetTokenResultRecord;

// Who is signed in, as the parts below the session read it: the sign-in
// result as it stands at the moment of the call.
using TIdentity = std::function<const TSignInResultRecord&()>;
