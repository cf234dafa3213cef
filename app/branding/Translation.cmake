# Branding file and translator, with the translation tables as resources.
find_package(OpenSSL REQUIRED)

qt_add_resources(RCT_TRANSLATION_RESOURCES ${PROJECT_SOURCE_DIR}/resources/translations/Translations.qrc)

target_sources(rct_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BrandingConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslationTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VantiroConfiguration2014Translator.cpp
  ${RCT_TRANSLATION_RESOURCES}
)
target_link_libraries(rct_app PRIVATE OpenSSL::Crypto)
