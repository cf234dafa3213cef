rct_add_fuzzer(screenpop_address_fuzz SOURCES ${PROJECT_SOURCE_DIR}/fuzz/ScreenpopAddressFuzz.cpp LIBS rct_screenpop)
