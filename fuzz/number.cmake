rct_add_fuzzer(number_fuzz SOURCES ${PROJECT_SOURCE_DIR}/fuzz/NumberFuzz.cpp LIBS rct_models)
