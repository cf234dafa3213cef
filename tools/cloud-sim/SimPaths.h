#pragma once

// Where the simulated services live on the simulator's one HTTPS port.
namespace SimPaths {
inline constexpr const char* kSignIn = "/signin/api/";
inline constexpr const char* kApi = "/api/";
inline constexpr const char* kProgress = "/api/progress/";
inline constexpr const char* kQueue = "/queue/";
inline constexpr const char* kControl = "/control/";
// Update links of the products lie here, on the simulator's own host.
inline constexpr const char* kFiles = "/files/";
inline constexpr const char* kWebConfigurator = "/webconfigurator";
inline constexpr const char* kDefaultScripts = "DefaultScripts";
}  // namespace SimPaths
