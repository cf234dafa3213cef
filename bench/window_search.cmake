find_package(X11 REQUIRED)
rct_add_benchmark(window_search_bench SOURCES ${PROJECT_SOURCE_DIR}/bench/WindowSearchBench.cpp
                  LIBS rct_screenpop rct_platform_desktop X11::X11)
