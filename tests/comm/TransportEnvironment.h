#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "comm/HttpsClientLibrary.h"
#include "comm/HttpsWithCertCheck.h"
#include "platform/SystemSettings.h"
#include "tests/EventLoopWait.h"
#include "tests/comm/HttpsTestServer.h"

// The build tree's settings (development trust) and the built, signed library.
inline std::shared_ptr<THttpsClientLibrary> UseBuiltLibrary(const QString& aPath = QStringLiteral(RCT_BIN_DIR
                                                                                                  "/libcorwyn.so")) {
  qputenv("RCT_SETTINGS_FILE", RCT_BIN_DIR "/settings.ini");
  TSystemSettings::Reload();
  auto library = std::make_shared<THttpsClientLibrary>(aPath);
  THttpsWithCertCheck::UseLibrary(library);
  return library;
}

// A server with the development TLS certificate for localhost.
inline std::unique_ptr<THttpsTestServer> StartDevServer() {
  return std::make_unique<THttpsTestServer>(DevSigningFile("tls.crt"), DevSigningFile("tls.key"));
}

