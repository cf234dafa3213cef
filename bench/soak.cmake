# The signed-in tool against both simulators while their faults take turns:
# memory, liveness and recovery over a long run (build/bench/soak --help).
if(TARGET cloud-sim AND TARGET local-service-sim)
  add_executable(soak ${PROJECT_SOURCE_DIR}/bench/Soak.cpp ${PROJECT_SOURCE_DIR}/tests/cloudsim/CloudSimProcess.cpp
                      ${PROJECT_SOURCE_DIR}/tests/pipe/PipeTestSupport.cpp)
  target_link_libraries(soak PRIVATE rct_app Qt6::Widgets)
  target_include_directories(soak PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(soak PRIVATE RCT_CLOUD_SIM="$<TARGET_FILE:cloud-sim>"
                                          RCT_LOCAL_SERVICE_SIM="$<TARGET_FILE:local-service-sim>"
                                          RCT_DEV_SIGNING_DIR="${RCT_DEV_SIGNING_DIR}"
                                          RCT_DEV_SIGNING_TOOL="${RCT_DEV_SIGNING_TOOL}"
                                          RCT_BIN_DIR="${RCT_BIN_DIR}")
  add_dependencies(soak cloud-sim corwyn local-service-sim)
  # The soak is the tool's side of the pipe: the local service checks its signature.
  rct_dev_sign(soak)
endif()
