# Process start-up and idle memory of the real program beside a minimal Qt
# Widgets window; not a Google Benchmark program, it times other processes.
if(TARGET cloud-sim)
  find_package(X11 REQUIRED COMPONENTS xcb)
  add_executable(minimal_window ${PROJECT_SOURCE_DIR}/bench/MinimalWindow.cpp)
  target_link_libraries(minimal_window PRIVATE Qt6::Widgets)
  add_executable(cold_start_bench ${PROJECT_SOURCE_DIR}/bench/ColdStartBench.cpp
                                  ${PROJECT_SOURCE_DIR}/tests/cloudsim/CloudSimProcess.cpp)
  target_include_directories(cold_start_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(cold_start_bench PRIVATE rct_app X11::xcb)
  target_compile_definitions(cold_start_bench PRIVATE RCT_CLOUD_SIM="$<TARGET_FILE:cloud-sim>"
                                                      RCT_DEV_SIGNING_DIR="${RCT_DEV_SIGNING_DIR}"
                                                      RCT_BIN_DIR="${RCT_BIN_DIR}"
                                                      RCT_MINIMAL_WINDOW="$<TARGET_FILE:minimal_window>")
  add_dependencies(cold_start_bench cloud-sim corwyn minimal_window recognition-configuration-tool rct-oauth-browser)
endif()
