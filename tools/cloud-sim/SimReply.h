#pragma once

#include <string>

// What a route answers: status, body and its content type.
struct TSimReply {
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/json";
  std::string Location;  // a redirect's target

  static TSimReply Json(std::string aBody, int aStatus = 200);
  static TSimReply Text(std::string aBody, int aStatus = 200);
  // {"Exception":reason}, the service's form of every refusal.
  static TSimReply Error(int aStatus, const std::string& aReason);
};
