#include "tools/cloud-sim/CloudSimulator.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <thread>

#include "tools/cloud-sim/ControlService.h"
#include "tools/cloud-sim/DatasourceService.h"
#include "tools/cloud-sim/DemoDatasources.h"
#include "tools/cloud-sim/DemoState.h"
#include "tools/cloud-sim/FaultInjector.h"
#include "tools/cloud-sim/FileService.h"
#include "tools/cloud-sim/IntegrationService.h"
#include "tools/cloud-sim/MockOAuthProvider.h"
#include "tools/cloud-sim/OAuthDemoLists.h"
#include "tools/cloud-sim/OAuthRelayService.h"
#include "tools/cloud-sim/ProgressService.h"
#include "tools/cloud-sim/QueueService.h"
#include "tools/cloud-sim/RequestGuard.h"
#include "tools/cloud-sim/ScriptService.h"
#include "tools/cloud-sim/SignInService.h"
#include "tools/cloud-sim/SimClock.h"
#include "tools/cloud-sim/SimOptions.h"
#include "tools/cloud-sim/SimPaths.h"
#include "tools/cloud-sim/SimRouter.h"
#include "tools/cloud-sim/SimText.h"
#include "tools/cloud-sim/StateStore.h"
#include "tools/cloud-sim/SyncSimulator.h"
#include "tools/cloud-sim/TokenIssuer.h"

namespace {

constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
constexpr auto kTickInterval = std::chrono::milliseconds(500);
const char* const kGarbage = "<!DOCTYPE html><title>Gateway<\x01\x02{\"InfoRecords\":[{\"Replicat";

// SHA-256 of the certificate, upper-case hex: the form the sign-in result whitelists.
std::string CertificateFingerprint(const std::string& aPath) {
  std::string fingerprint;
  if (FILE* file = std::fopen(aPath.c_str(), "r")) {
    if (X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr)) {
      unsigned char digest[EVP_MAX_MD_SIZE];
      unsigned int length = 0;
      if (X509_digest(certificate, EVP_sha256(), digest, &length) == 1)
        fingerprint = QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex().toUpper().toStdString();
      X509_free(certificate);
    }
    std::fclose(file);
  }
  return fingerprint;
}

bool IsLoopback(const std::string& aAddress) {
  return aAddress == "127.0.0.1" || aAddress == "::1" || aAddress == "::ffff:127.0.0.1";
}

TSimRequest ToRequest(const httplib::Request& aIn) {
  TSimRequest request;
  request.Method = aIn.method;
  request.Path = aIn.path;
  const size_t question = aIn.target.find('?');
  if (question != std::string::npos) request.Query = aIn.target.substr(question + 1);
  request.Params.assign(aIn.params.begin(), aIn.params.end());
  request.Target = aIn.target;
  request.UserAgent = aIn.get_header_value("User-Agent");
  request.Authorization = aIn.get_header_value("Authorization");
  request.Body = aIn.body;
  return request;
}

void Write(const TSimReply& aReply, httplib::Response& aOut) {
  aOut.status = aReply.Status;
  if (!aReply.Location.empty()) aOut.set_header("Location", aReply.Location);
  aOut.set_content(aReply.Body, aReply.ContentType);
}

// Ends the connection after the headers, before any of the body.
void Drop(httplib::Response& aOut) {
  aOut.status = 200;
  aOut.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
}

template <class TService>
std::function<TSimReply(TSimRequest&)> Handler(TService* aService, TSimReply (TService::*aMethod)(TSimRequest&)) {
  return [aService, aMethod](TSimRequest& aRequest) { return (aService->*aMethod)(aRequest); };
}

}  // namespace

struct TCloudSimulator::TImpl {
  explicit TImpl(const TSimOptions& aOptions)
      : Options(aOptions),
        Store(aOptions.StateFile),
        Sync(Sources, qint64(aOptions.SyncSeconds) * 1000),
        Tokens(aOptions.TokenLifetimeSeconds),
        Guard(Store),
        Router(Guard) {
    for (const auto& plan : aOptions.Faults) Faults.Add(plan);
  }

  bool LoadState(std::string& aError);
  bool Bind(std::string& aError);
  void BuildServices();
  void AddRoutes();
  void Handle(const httplib::Request& aIn, httplib::Response& aOut);
  TSimReply Serve(TSimRequest& aRequest);
  void Log(const TSimRequest& aRequest, int aStatus) const;
  void TickUntilStopped();

  const TSimOptions Options;
  TStateStore Store;
  TDemoDatasources Sources;
  TSyncSimulator Sync;
  TTokenIssuer Tokens;
  TFaultInjector Faults;
  TRequestGuard Guard;
  TSimRouter Router;
  std::unique_ptr<httplib::SSLServer> Server;
  int Port = 0;
  std::unique_ptr<TRecognitionListWriter> Writer;
  std::unique_ptr<TSignInService> SignIn;
  std::unique_ptr<TIntegrationService> Integration;
  std::unique_ptr<TScriptService> Scripts;
  std::unique_ptr<TDatasourceService> Datasources;
  std::unique_ptr<TProgressService> Progress;
  std::unique_ptr<TQueueService> Queue;
  std::unique_ptr<TControlService> Control;
  std::unique_ptr<TOAuthRelayService> Relay;
  std::unique_ptr<TMockOAuthProvider> OAuthProvider;
  std::unique_ptr<TFileService> Files;
  std::unique_ptr<TOAuthDemoLists> OAuthLists;

  std::thread Ticker;
  std::mutex TickMutex;
  std::condition_variable TickWake;
  std::atomic<bool> Stopping = false;
};

bool TCloudSimulator::TImpl::LoadState(std::string& aError) {
  if (!Store.Load(aError)) return false;
  if (Options.Demo && !Store.FileExists())
    Store.Replace(TDemoState::Build(TDemoState::ThisComputerName(), TSimClock::NowMs()));
  return true;
}

bool TCloudSimulator::TImpl::Bind(std::string& aError) {
  Server = std::make_unique<httplib::SSLServer>(Options.CertFile.c_str(), Options.KeyFile.c_str());
  if (!Server->is_valid()) {
    aError = "cannot use the TLS certificate " + Options.CertFile + " with its key " + Options.KeyFile;
    return false;
  }
  Server->set_payload_max_length(kMaxBodyBytes);
  if (Options.Port == 0)
    Port = Server->bind_to_any_port("127.0.0.1");
  else
    Port = Server->bind_to_port("127.0.0.1", Options.Port) ? Options.Port : -1;
  if (Port <= 0) aError = "cannot listen on 127.0.0.1:" + std::to_string(Options.Port);
  return Port > 0;
}

void TCloudSimulator::TImpl::BuildServices() {
  const std::string origin = "https://" + Options.Host + ":" + std::to_string(Port);
  Writer = std::make_unique<TRecognitionListWriter>(origin + SimPaths::kProgress);
  SignIn = std::make_unique<TSignInService>(Store, Tokens, origin, CertificateFingerprint(Options.CertFile));
  Integration = std::make_unique<TIntegrationService>(Store, Sync, *Writer);
  Scripts = std::make_unique<TScriptService>(Store);
  Progress = std::make_unique<TProgressService>(Store, Sync);
  Queue = std::make_unique<TQueueService>(Store);
  Control = std::make_unique<TControlService>(Store, Faults, Tokens, Options.TokenLifetimeSeconds);
  Relay = std::make_unique<TOAuthRelayService>(origin, std::chrono::milliseconds(Options.OAuthPollHoldMs));
  OAuthProvider = std::make_unique<TMockOAuthProvider>(Options.OAuthClientId, Options.OAuthClientSecret);
  OAuthProvider->SetAutoApprove(Options.OAuthAutoApprove);
  Files = std::make_unique<TFileService>(Options.FilesFolder);
  OAuthProvider->SetRegisteredRedirect(origin + "/webapi/oauth2");
  OAuthLists = std::make_unique<TOAuthDemoLists>(origin, Options.OAuthClientId, Options.OAuthClientSecret, *OAuthProvider);
  Datasources = std::make_unique<TDatasourceService>(Sources, OAuthLists.get());
}

void TCloudSimulator::TImpl::AddRoutes() {
  using enum TSimAuth;
  using enum TSimIdentity;
  using enum TSimBody;
  const std::string signIn = SimPaths::kSignIn;
  const std::string api = SimPaths::kApi;
  const std::string queue = SimPaths::kQueue;
  const std::string progress = SimPaths::kProgress;
  Router.Add(
      {"POST", signIn + "token", eBasic, eNoIdentity, eJsonObject, Handler(SignIn.get(), &TSignInService::Token)});
  Router.Add(
      {"GET", signIn + "products", eOptionalBearer, eNoIdentity, eAnyBody, Handler(SignIn.get(), &TSignInService::Products)});
  Router.Add({"GET", SimPaths::kWebConfigurator, eNoAuth, eNoIdentity, eAnyBody,
              Handler(SignIn.get(), &TSignInService::WebConfigurator)});
  Router.Add({"GET", api + "integration", eBearer, eQueryIdentity, eAnyBody,
              Handler(Integration.get(), &TIntegrationService::List)});
  Router.Add({"POST", api + "integration", eBearer, eBodyIdentity, eJsonObject,
              Handler(Integration.get(), &TIntegrationService::Create)});
  Router.Add({"PUT", api + "integration", eBearer, eBodyIdentity, eJsonObject,
              Handler(Integration.get(), &TIntegrationService::Update)});
  Router.Add({"DELETE", api + "integration", eBearer, eQueryIdentity, eAnyBody,
              Handler(Integration.get(), &TIntegrationService::Delete)});
  Router.Add({"GET", api + "checkscheduler", eBearer, eQueryIdentity, eAnyBody,
              Handler(Integration.get(), &TIntegrationService::CheckScheduler)});
  Router.Add({"POST", api + "triggerscript", eBearer, eNoIdentity, eJsonObject,
              Handler(Scripts.get(), &TScriptService::TriggerScript)});
  Router.Add({"GET", api + "AddHashToBrowserScriptUrl", eBearer, eNoIdentity, eAnyBody,
              Handler(Scripts.get(), &TScriptService::AddHashToBrowserScriptUrl)});
  Router.Add({"POST", api + "datasourcedata", eBearer, eBodyIdentity, eJsonObject,
              Handler(Datasources.get(), &TDatasourceService::Data)});
  Router.Add({"POST", api + "datasourceinfo", eBearer, eBodyIdentity, eJsonObject,
              Handler(Datasources.get(), &TDatasourceService::Info)});
  Router.Add(
      {"GET", progress + "*", eNoAuth, eNoIdentity, eAnyBody, Handler(Progress.get(), &TProgressService::Progress)});
  Router.Add({"GET", std::string(TFileService::kPrefix) + "*", eNoAuth, eNoIdentity, eAnyBody,
              Handler(Files.get(), &TFileService::Get)});
  const std::string provider = TMockOAuthProvider::kPrefix;
  Router.Add({"GET", "/webapi/oauth2", eNoAuth, eNoIdentity, eAnyBody,
              Handler(Relay.get(), &TOAuthRelayService::Redirect)});
  Router.Add({"GET", api + "oauth/getcodeClient", eNoAuth, eNoIdentity, eAnyBody,
              Handler(Relay.get(), &TOAuthRelayService::Poll)});
  Router.Add({"GET", provider + "*", eNoAuth, eNoIdentity, eAnyBody,
              Handler(OAuthProvider.get(), &TMockOAuthProvider::Handle)});
  Router.Add({"POST", provider + "*", eNoAuth, eNoIdentity, eAnyBody,
              Handler(OAuthProvider.get(), &TMockOAuthProvider::Handle)});
  Router.Add(
      {"POST", queue + "bulklog", eBearer, eNoIdentity, eJsonArray, Handler(Queue.get(), &TQueueService::BulkLog)});
}

TSimReply TCloudSimulator::TImpl::Serve(TSimRequest& aRequest) {
  if (TSimText::SameNoCase(aRequest.Path, "/control/oauth-auto-approve") && aRequest.Method == "POST") {
    OAuthProvider->SetAutoApprove(aRequest.Param("on") == "1");
    return TSimReply::Json("{}");
  }
  if (TSimText::SameNoCase(aRequest.Path, "/control/oauth-requests"))
    return TSimReply::Json(OAuthProvider->RequestLog());
  if (TSimText::StartsWithNoCase(aRequest.Path, SimPaths::kControl)) return Control->Handle(aRequest);
  const TFaultAction fault = Faults.Next(aRequest.Method, aRequest.Path);
  if (fault.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.DelayMs));
  switch (fault.Kind) {
    case TFaultAction::eFail:
      return TSimReply::Error(fault.Status, "Injected failure");
    case TFaultAction::eGarbage:
      return TSimReply::Text(kGarbage, fault.Status);
    case TFaultAction::eDrop:
      return {0, {}, {}};
    case TFaultAction::eNone:
      break;
  }
  return Router.Dispatch(aRequest);
}

void TCloudSimulator::TImpl::Handle(const httplib::Request& aIn, httplib::Response& aOut) {
  TSimRequest request = ToRequest(aIn);
  TSimReply reply;
  if (TSimText::StartsWithNoCase(request.Path, SimPaths::kControl) && !IsLoopback(aIn.remote_addr)) {
    reply = TSimReply::Error(403, "The control endpoint is for this machine only");
  } else {
    try {
      reply = Serve(request);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "cloud-sim: %s %s failed: %s\n", request.Method.c_str(), request.Path.c_str(), error.what());
      reply = TSimReply::Error(500, "Internal error");
    }
  }
  if (reply.Status == 0)
    Drop(aOut);
  else
    Write(reply, aOut);
  Log(request, reply.Status);
}

void TCloudSimulator::TImpl::Log(const TSimRequest& aRequest, int aStatus) const {
  // The path only: queries may carry addresses with secrets, and nolog asks for silence.
  if (Options.Quiet || aRequest.Param("nolog") == "1") return;
  std::fprintf(stderr, "%s %s %s -> %s\n", TSimClock::ToText(TSimClock::NowMs()).c_str(), aRequest.Method.c_str(),
               aRequest.Path.c_str(), aStatus == 0 ? "dropped" : std::to_string(aStatus).c_str());
}

void TCloudSimulator::TImpl::TickUntilStopped() {
  std::unique_lock lock(TickMutex);
  while (!TickWake.wait_for(lock, kTickInterval, [this] { return Stopping.load(); })) {
    lock.unlock();
    Store.Maintain([this](TSimData& aData) { return Sync.Advance(aData, TSimClock::NowMs()); });
    lock.lock();
  }
}

TCloudSimulator::TCloudSimulator(const TSimOptions& aOptions) : mImpl(std::make_unique<TImpl>(aOptions)) {}

TCloudSimulator::~TCloudSimulator() {
  Stop();
  if (mImpl->Ticker.joinable()) mImpl->Ticker.join();
}

bool TCloudSimulator::Start(std::string& aError) {
  if (!mImpl->LoadState(aError) || !mImpl->Bind(aError)) return false;
  mImpl->BuildServices();
  mImpl->AddRoutes();
  const auto handler = [this](const httplib::Request& aIn, httplib::Response& aOut) { mImpl->Handle(aIn, aOut); };
  mImpl->Server->Get(".*", handler);
  mImpl->Server->Post(".*", handler);
  mImpl->Server->Put(".*", handler);
  mImpl->Server->Delete(".*", handler);
  mImpl->Ticker = std::thread([this] { mImpl->TickUntilStopped(); });
  return true;
}

int TCloudSimulator::Port() const { return mImpl->Port; }

void TCloudSimulator::Run() {
  mImpl->Server->listen_after_bind();
  {
    std::lock_guard lock(mImpl->TickMutex);
    mImpl->Stopping = true;
  }
  mImpl->TickWake.notify_all();
  if (mImpl->Ticker.joinable()) mImpl->Ticker.join();
  mImpl->Store.Save();
}

void TCloudSimulator::Stop() {
  if (mImpl->Relay) mImpl->Relay->Release();
  if (mImpl->Server) mImpl->Server->stop();
  {
    std::lock_guard lock(mImpl->TickMutex);
    mImpl->Stopping = true;
  }
  mImpl->TickWake.notify_all();
}
