rct_add_benchmark(number_bench SOURCES ${PROJECT_SOURCE_DIR}/bench/NumberBench.cpp LIBS rct_models)
