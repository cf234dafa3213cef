#include "tools/cloud-sim/FileService.h"

#include <fstream>
#include <sstream>

namespace {

// A name that cannot leave the folder: no separators, no dot names, nothing hidden.
bool IsPlainName(const std::string& aName) {
  return !aName.empty() && aName.front() != '.' && aName.find('/') == std::string::npos &&
         aName.find('\\') == std::string::npos;
}

}  // namespace

TSimReply TFileService::Get(TSimRequest& aRequest) {
  const std::string name = aRequest.PathAfter(kPrefix);
  if (mFolder.empty() || !IsPlainName(name)) return TSimReply::Error(404, "No such file");
  std::ifstream file(mFolder + "/" + name, std::ios::binary);
  if (!file) return TSimReply::Error(404, "No such file");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  TSimReply reply;
  reply.Body = bytes.str();
  reply.ContentType = "application/octet-stream";
  return reply;
}
