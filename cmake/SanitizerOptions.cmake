# Every program of the sanitizer build carries the runtime options it needs
# (cmake/SanitizerOptions.cpp), wherever its target is made.
function(rct_add_sanitizer_options directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp)
      set_property(SOURCE ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp TARGET_DIRECTORY ${target}
                   PROPERTY COMPILE_DEFINITIONS RCT_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    rct_add_sanitizer_options(${subdirectory})
  endforeach()
endfunction()
