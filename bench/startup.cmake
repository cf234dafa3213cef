# From Start to the configuration window showing a list of 1,000 recognitions,
# against the cloud simulator on loopback.
if(TARGET cloud-sim)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  rct_add_benchmark(startup_bench
    SOURCES ${PROJECT_SOURCE_DIR}/bench/StartupBench.cpp ${PROJECT_SOURCE_DIR}/tests/cloudsim/CloudSimProcess.cpp
    LIBS rct_app Qt6::Test)
  target_compile_definitions(startup_bench PRIVATE RCT_CLOUD_SIM="$<TARGET_FILE:cloud-sim>"
                                                   RCT_DEV_SIGNING_DIR="${RCT_DEV_SIGNING_DIR}"
                                                   RCT_BIN_DIR="${RCT_BIN_DIR}")
  add_dependencies(startup_bench cloud-sim corwyn)
endif()
