# The game library's dependencies for one Android ABI, fetched and built by the Android build (the
# NDK's toolchain, run by Gradle for each ABI); the same target names as Debian's packages give the
# desktop build. Versions are pinned here and listed in android/README.md. Nothing on the build
# machines runs this file: they have no NDK (see android/README.md).
include(FetchContent)
find_package(Threads REQUIRED)

set(BUILD_SHARED_LIBS OFF)
# 16 KB pages: every shared library is linked for them (NDK r27 asks for it; r28 does it by default).
add_link_options(-Wl,-z,max-page-size=16384)

# SDL2 as its own shared library: SDL's activity loads it by name, and its JNI_OnLoad must not meet the
# game's. The version is the app's (android/gradle.properties): the Gradle build takes SDL's activity
# classes from the same release.
if(NOT BRIMVALE_SDL_VERSION)
  message(FATAL_ERROR "BRIMVALE_SDL_VERSION is not set: the Android build is run by android/app/build.gradle")
endif()
FetchContent_Declare(SDL2 GIT_REPOSITORY https://github.com/libsdl-org/SDL.git GIT_TAG release-${BRIMVALE_SDL_VERSION})
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(SDL2)

FetchContent_Declare(SDL2_image GIT_REPOSITORY https://github.com/libsdl-org/SDL_image.git GIT_TAG release-2.6.3)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
FetchContent_Declare(SDL2_ttf GIT_REPOSITORY https://github.com/libsdl-org/SDL_ttf.git GIT_TAG release-2.20.2)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
FetchContent_Declare(SDL2_mixer GIT_REPOSITORY https://github.com/libsdl-org/SDL_mixer.git GIT_TAG release-2.6.3)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)  # the bundled minimp3 decodes the pack's MP3s
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MOD OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MIDI OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_OPUS OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(SDL2_image SDL2_ttf SDL2_mixer)

FetchContent_Declare(jsoncpp GIT_REPOSITORY https://github.com/open-source-parsers/jsoncpp.git GIT_TAG 1.9.5)
set(JSONCPP_WITH_TESTS OFF CACHE BOOL "" FORCE)
set(JSONCPP_WITH_POST_BUILD_UNITTEST OFF CACHE BOOL "" FORCE)
FetchContent_Declare(pugixml GIT_REPOSITORY https://github.com/zeux/pugixml.git GIT_TAG v1.13)
FetchContent_MakeAvailable(jsoncpp pugixml)
add_library(JsonCpp::JsonCpp ALIAS jsoncpp_static)
add_library(PkgConfig::PUGIXML ALIAS pugixml-static)

# zlib comes with the NDK; minizip is the same release's contrib code, built here.
find_package(ZLIB REQUIRED)
FetchContent_Declare(zlib_source URL https://zlib.net/fossils/zlib-1.2.13.tar.gz)
FetchContent_Populate(zlib_source)
set(_minizip ${zlib_source_SOURCE_DIR}/contrib/minizip)
file(COPY ${_minizip}/ioapi.h ${_minizip}/unzip.h ${_minizip}/zip.h DESTINATION ${CMAKE_BINARY_DIR}/minizip-include/minizip)
add_library(brimvale_minizip STATIC ${_minizip}/ioapi.c ${_minizip}/unzip.c ${_minizip}/zip.c)
target_include_directories(brimvale_minizip PUBLIC ${CMAKE_BINARY_DIR}/minizip-include/minizip)
target_link_libraries(brimvale_minizip PUBLIC ZLIB::ZLIB)
add_library(PkgConfig::MINIZIP ALIAS brimvale_minizip)

# OpenSSL's libcrypto and libssl for the ABI (SQLCipher's cipher, curl's TLS). Its build is not
# CMake's, so it runs while this tree is configured: curl's configuration below then finds it.
set(_ssl_prefix ${CMAKE_BINARY_DIR}/openssl)
if(NOT EXISTS ${_ssl_prefix}/lib/libcrypto.a)
  set(_ssl_targets_arm64-v8a android-arm64)
  set(_ssl_targets_armeabi-v7a android-arm)
  set(_ssl_targets_x86_64 android-x86_64)
  FetchContent_Declare(openssl_source URL https://www.openssl.org/source/openssl-3.0.13.tar.gz)
  FetchContent_Populate(openssl_source)
  set(_ssl_env ${CMAKE_COMMAND} -E env ANDROID_NDK_ROOT=${ANDROID_NDK} "PATH=${ANDROID_TOOLCHAIN_ROOT}/bin:$ENV{PATH}")
  execute_process(COMMAND ${_ssl_env} ./Configure ${_ssl_targets_${ANDROID_ABI}}
                    -D__ANDROID_API__=${ANDROID_PLATFORM_LEVEL} no-shared no-tests --prefix=${_ssl_prefix} --libdir=lib
                  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${openssl_source_SOURCE_DIR})
  execute_process(COMMAND ${_ssl_env} make -j8 build_libs COMMAND_ERROR_IS_FATAL ANY
                  WORKING_DIRECTORY ${openssl_source_SOURCE_DIR})
  execute_process(COMMAND make install_dev COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${openssl_source_SOURCE_DIR})
endif()
set(OPENSSL_ROOT_DIR ${_ssl_prefix} CACHE PATH "" FORCE)
set(OPENSSL_USE_STATIC_LIBS ON)
find_package(OpenSSL REQUIRED)

# SQLCipher: its amalgamation is generated on the build machine (configure and tclsh, while this tree
# is configured) and compiled for the ABI with OpenSSL as the cipher. The header lands where the code
# includes it from, <sqlcipher/sqlite3.h>.
FetchContent_Declare(sqlcipher_source GIT_REPOSITORY https://github.com/sqlcipher/sqlcipher.git GIT_TAG v4.5.6)
FetchContent_Populate(sqlcipher_source)
set(_amalgamation ${CMAKE_BINARY_DIR}/sqlcipher-amalgamation)
if(NOT EXISTS ${_amalgamation}/sqlite3.c)
  file(MAKE_DIRECTORY ${_amalgamation})
  execute_process(COMMAND ${sqlcipher_source_SOURCE_DIR}/configure --disable-tcl --with-crypto-lib=none
                  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${_amalgamation})
  execute_process(COMMAND make sqlite3.c COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${_amalgamation})
endif()
file(COPY ${_amalgamation}/sqlite3.h DESTINATION ${CMAKE_BINARY_DIR}/sqlcipher-include/sqlcipher)
add_library(brimvale_sqlcipher STATIC ${_amalgamation}/sqlite3.c)
target_compile_definitions(brimvale_sqlcipher PUBLIC SQLITE_HAS_CODEC
  PRIVATE SQLCIPHER_CRYPTO_OPENSSL SQLITE_TEMP_STORE=2 SQLITE_THREADSAFE=1)
target_include_directories(brimvale_sqlcipher PUBLIC ${CMAKE_BINARY_DIR}/sqlcipher-include)
target_link_libraries(brimvale_sqlcipher PUBLIC OpenSSL::Crypto)
add_library(PkgConfig::SQLCIPHER ALIAS brimvale_sqlcipher)

FetchContent_Declare(curl GIT_REPOSITORY https://github.com/curl/curl.git GIT_TAG curl-8_5_0)
set(CURL_USE_OPENSSL ON CACHE BOOL "" FORCE)
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(CURL_DISABLE_LDAP ON CACHE BOOL "" FORCE)
set(CURL_DISABLE_LDAPS ON CACHE BOOL "" FORCE)
# No bundle of certificates is built in: the clients read the system store (SystemCertificates).
set(CURL_CA_BUNDLE none CACHE STRING "" FORCE)
set(CURL_CA_PATH none CACHE STRING "" FORCE)
FetchContent_MakeAvailable(curl)  # gives CURL::libcurl
