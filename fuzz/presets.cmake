rct_add_fuzzer(presets_fuzz SOURCES ${PROJECT_SOURCE_DIR}/fuzz/PresetsFuzz.cpp LIBS rct_models rct_scripts rct_comm)
