rct_add_fuzzer(xlsx_fuzz SOURCES ${PROJECT_SOURCE_DIR}/fuzz/XlsxFuzz.cpp LIBS rct_localservicesim)
