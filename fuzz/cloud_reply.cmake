rct_add_fuzzer(cloud_reply_fuzz SOURCES ${PROJECT_SOURCE_DIR}/fuzz/CloudReplyFuzz.cpp LIBS rct_pipe rct_comm)
