#include "tools/cloud-sim/SimOptions.h"

#include <QString>
#include <functional>
#include <map>

namespace {

bool ToInt(const std::string& aText, int aMin, int aMax, int& aValue) {
  bool ok = false;
  const int value = QString::fromStdString(aText).toInt(&ok);
  if (!ok || value < aMin || value > aMax) return false;
  aValue = value;
  return true;
}

using TSetter = std::function<bool(TSimOptions&, const std::string&)>;

const std::map<std::string, TSetter>& ValueOptions() {
  static const std::map<std::string, TSetter> options{
      {"--cert", [](TSimOptions& o, const std::string& v) { return !(o.CertFile = v).empty(); }},
      {"--key", [](TSimOptions& o, const std::string& v) { return !(o.KeyFile = v).empty(); }},
      {"--state", [](TSimOptions& o, const std::string& v) { return !(o.StateFile = v).empty(); }},
      {"--init-demo", [](TSimOptions& o, const std::string& v) { return !(o.InitDemoFile = v).empty(); }},
      {"--host", [](TSimOptions& o, const std::string& v) { return !(o.Host = v).empty(); }},
      {"--port", [](TSimOptions& o, const std::string& v) { return ToInt(v, 0, 65535, o.Port); }},
      {"--token-lifetime",
       [](TSimOptions& o, const std::string& v) { return ToInt(v, 1, 7 * 24 * 3600, o.TokenLifetimeSeconds); }},
      {"--oauth-poll-hold-ms",
       [](TSimOptions& o, const std::string& v) { return ToInt(v, 0, 600000, o.OAuthPollHoldMs); }},
      {"--oauth-client-id", [](TSimOptions& o, const std::string& v) { return !(o.OAuthClientId = v).empty(); }},
      {"--oauth-client-secret",
       [](TSimOptions& o, const std::string& v) { return !(o.OAuthClientSecret = v).empty(); }},
      {"--files", [](TSimOptions& o, const std::string& v) { return !(o.FilesFolder = v).empty(); }},
      {"--sync-seconds", [](TSimOptions& o, const std::string& v) { return ToInt(v, 1, 3600, o.SyncSeconds); }},
      {"--fault",
       [](TSimOptions& o, const std::string& v) {
         TFaultPlan plan;
         if (!TFaultInjector::Parse(v, plan)) return false;
         o.Faults.push_back(plan);
         return true;
       }},
  };
  return options;
}

}  // namespace

bool TSimOptions::Parse(int aArgc, char** aArgv, TSimOptions& aOptions, std::string& aError) {
  for (int i = 1; i < aArgc; ++i) {
    const std::string name = aArgv[i];
    if (name == "--demo") {
      aOptions.Demo = true;
    } else if (name == "--quiet") {
      aOptions.Quiet = true;
    } else if (name == "--oauth-auto-approve") {
      aOptions.OAuthAutoApprove = true;
    } else if (const auto option = ValueOptions().find(name); option != ValueOptions().end()) {
      if (i + 1 >= aArgc || !option->second(aOptions, aArgv[i + 1])) {
        aError = "bad or missing value for " + name;
        return false;
      }
      ++i;
    } else {
      aError = "unknown option " + name;
      return false;
    }
  }
  if (!aOptions.InitDemoFile.empty()) return true;
  if (aOptions.CertFile.empty() || aOptions.KeyFile.empty() || aOptions.StateFile.empty()) {
    aError = "--cert, --key and --state are required";
    return false;
  }
  return true;
}

std::string TSimOptions::Usage() {
  return "usage: cloud-sim --cert TLS.crt --key TLS.key --state STATE.json [options]\n"
         "       cloud-sim --init-demo STATE.json\n"
         "  --port N              listen on 127.0.0.1:N (0, the default: a free port)\n"
         "  --host NAME           host name in the addresses handed out (default localhost)\n"
         "  --demo                start from the demo state when STATE.json does not exist\n"
         "  --token-lifetime S    lifetime of issued tokens in seconds (default 3600)\n"
         "  --sync-seconds S      length of a simulated synchronisation (default 8)\n"
         "  --fault SPEC          fail:N[:STATUS] | garbage:N | drop:N | delay:MS[:N] (repeatable)\n"
         "  --quiet               no request log on stderr\n"
         "  --oauth-poll-hold-ms MS   how long the OAuth relay holds a poll before 204 (default 20000)\n"
         "  --oauth-auto-approve  the mock OAuth provider redirects with a code without its consent page\n"
         "  --oauth-client-id ID, --oauth-client-secret S   the mock provider's one registered client\n"
         "  --files DIR           serve the files of DIR under /files/ (script libraries and signatures)\n"
         "Prints \"listening on PORT\" when ready; SIGTERM or SIGINT stops it after saving.\n";
}
