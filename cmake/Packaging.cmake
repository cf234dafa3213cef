# The installed program and its Debian package (cmake --build build --target package).
# Everything the program reads beside itself goes into one folder under /usr/lib;
# the version is the project's, written into the uninstall entry at install.

set(RCT_PACKAGE_NAME recognition-configuration-tool)
set(RCT_INSTALL_PREFIX /usr)
set(RCT_PROGRAM_DIR lib/recognition-tool)
set(RCT_INSTALLED_PROGRAM_DIR ${RCT_INSTALL_PREFIX}/${RCT_PROGRAM_DIR})
set(RCT_APPSTREAM_ID cloud.pelmora.RecognitionConfigurationTool)

# Machine paths of the installed copy: its settings.ini names them and the
# package's purge removes them.
set(RCT_INSTALLED_MACHINE_REGISTRY_FILE /etc/recognition-tool/machine-registry.ini)
set(RCT_INSTALLED_MACHINE_KEY_FILE /var/lib/recognition-tool/machine.key)
set(RCT_INSTALLED_PIPE_FOLDER /run/recognition-tool)
set(RCT_INSTALLED_TRUST_FILE ${RCT_INSTALLED_PROGRAM_DIR}/code-signing-ca.pem)

# Release signing: all three, or none and the build tree's development
# certificate signs the package's files.
set(RCT_SIGNING_CERT "" CACHE FILEPATH "Code-signing certificate (PEM) that signs the packaged program and client library")
set(RCT_SIGNING_KEY "" CACHE FILEPATH "Private key (PEM) of RCT_SIGNING_CERT")
set(RCT_SIGNING_CA "" CACHE FILEPATH "Certificate authority (PEM) that RCT_SIGNING_CERT chains to; the package's trust file")
if(RCT_SIGNING_CERT OR RCT_SIGNING_KEY OR RCT_SIGNING_CA)
  foreach(file RCT_SIGNING_CERT RCT_SIGNING_KEY RCT_SIGNING_CA)
    if(NOT EXISTS "${${file}}")
      message(FATAL_ERROR "Release signing needs RCT_SIGNING_CERT, RCT_SIGNING_KEY and RCT_SIGNING_CA; ${file} is missing")
    endif()
  endforeach()
  set(RCT_PACKAGE_SIGNER_CERT ${RCT_SIGNING_CERT})
  set(RCT_PACKAGE_SIGNER_KEY ${RCT_SIGNING_KEY})
  set(RCT_PACKAGE_TRUST_FILE ${RCT_SIGNING_CA})
else()
  set(RCT_PACKAGE_SIGNER_CERT ${RCT_DEV_SIGNING_DIR}/codesign.crt)
  set(RCT_PACKAGE_SIGNER_KEY ${RCT_DEV_SIGNING_DIR}/codesign.key)
  set(RCT_PACKAGE_TRUST_FILE ${RCT_DEV_SIGNING_DIR}/ca.crt)
endif()

# A time-stamping authority's certificate and key: given, every signature of
# the package carries its RFC 3161 timestamp and stays valid after the signing
# certificate expires. The authority must chain to the package's trust file.
set(RCT_TIMESTAMP_CERT "" CACHE FILEPATH "Time-stamping authority certificate (PEM) that timestamps the package's signatures")
set(RCT_TIMESTAMP_KEY "" CACHE FILEPATH "Private key (PEM) of RCT_TIMESTAMP_CERT")
if((RCT_TIMESTAMP_CERT OR RCT_TIMESTAMP_KEY) AND NOT (EXISTS "${RCT_TIMESTAMP_CERT}" AND EXISTS "${RCT_TIMESTAMP_KEY}"))
  message(FATAL_ERROR "Timestamping needs both RCT_TIMESTAMP_CERT and RCT_TIMESTAMP_KEY")
endif()

# AcceptedSignerNames of the package: the signer certificate's common name.
execute_process(COMMAND openssl x509 -in ${RCT_PACKAGE_SIGNER_CERT} -noout -subject -nameopt multiline,utf8
                OUTPUT_VARIABLE subject RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT subject MATCHES "commonName *= *([^\n]+)")
  message(FATAL_ERROR "No common name in ${RCT_PACKAGE_SIGNER_CERT}")
endif()
string(STRIP "${CMAKE_MATCH_1}" RCT_PACKAGE_SIGNER_NAME)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE RCT_PACKAGE_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  set(RCT_PACKAGE_ARCH amd64)
endif()
set(RCT_PACKAGE_FILE ${RCT_PACKAGE_NAME}_${PROJECT_VERSION}_${RCT_PACKAGE_ARCH}.deb)

set(RCT_PACKAGE_CONTROL_DIR ${CMAKE_BINARY_DIR}/packaging/control)
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${RCT_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelmora")
set(CPACK_PACKAGE_CONTACT "Recognition Tool packaging <packaging@pelmora.cloud>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool of a cloud caller-recognition service")
set(CPACK_PACKAGE_DESCRIPTION
    "An administrator signs in to the cloud account of a caller-recognition (CTI)\nservice, manages every recognition (a data source tied to the service, with\nits fields, number settings, schedule, caller notification and scripts),\ncreates and changes recognitions in a step-by-step wizard, tests connections\nand builds screen-pop scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${RCT_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME ${RCT_PACKAGE_FILE})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no shared-library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${RCT_PACKAGE_CONTROL_DIR}/postinst ${RCT_PACKAGE_CONTROL_DIR}/prerm ${RCT_PACKAGE_CONTROL_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
