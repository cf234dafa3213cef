rct_add_fuzzer(comma_text_fuzz SOURCES ${PROJECT_SOURCE_DIR}/fuzz/CommaTextFuzz.cpp LIBS rct_comm)
