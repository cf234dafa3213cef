#pragma once

#include <string>

#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimRequest.h"

// Serves the files of one folder under "/files/": script libraries and their
// signatures, as the service's file host does. Only plain names of files in
// that folder are served; without a folder nothing is.
class TFileService {
 public:
  static constexpr const char* kPrefix = "/files/";

  explicit TFileService(std::string aFolder) : mFolder(std::move(aFolder)) {}

  TSimReply Get(TSimRequest& aRequest);

 private:
  std::string mFolder;
};
