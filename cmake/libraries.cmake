# The outside libraries, and which floor may see each.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(Protobuf REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer vorbisfile)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(NOTIFY REQUIRED IMPORTED_TARGET libnotify)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)

# Macros that only one floor defines would keep it from sharing the precompiled header.
foreach(library SDL CURL ICU NOTIFY ZLIB)
    set_target_properties(PkgConfig::${library} PROPERTIES INTERFACE_COMPILE_OPTIONS "")
endforeach()

# glm, nlohmann-json and CLI11 are headers on the system's include path.
target_link_libraries(tarnholm_settings INTERFACE fmt::fmt Threads::Threads)

# The analytics messages. Generated code is not held to the project's warnings.
protobuf_generate_cpp(message_sources message_headers src/services/analytics/murex/VHAnalyticsEvent.proto)
add_library(tarnholm_messages STATIC ${message_sources})
target_include_directories(tarnholm_messages SYSTEM PUBLIC ${CMAKE_BINARY_DIR})
target_link_libraries(tarnholm_messages PRIVATE tarnholm_settings protobuf::libprotobuf)
target_compile_options(tarnholm_messages PRIVATE -w)

set(TARNHOLM_LIBRARIES_services tarnholm_messages)
set(TARNHOLM_LIBRARIES_engine PkgConfig::SDL PkgConfig::CURL PkgConfig::ICU)
set(TARNHOLM_LIBRARIES_core PkgConfig::ICU)
set(TARNHOLM_LIBRARIES_platform PkgConfig::NOTIFY)
set(TARNHOLM_LIBRARIES_persistence PkgConfig::ZLIB)
set(TARNHOLM_LIBRARIES_properties PkgConfig::ICU)
set(TARNHOLM_LIBRARIES_localization PkgConfig::ICU)
