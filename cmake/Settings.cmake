# Build settings: secrets and addresses live here, never in the source.
set(BRIMVALE_STORE_KEY "Qv7rLm2Xw9Tp" CACHE STRING "12-character encryption key of the key-value store")
set(BRIMVALE_TEXTURE_KEY "brimvale-tex" CACHE STRING "Key of encrypted textures")
set(BRIMVALE_CONFIG_BASE_URL "" CACHE STRING "Base address of the remote configuration host, ending in '/'; empty: the generated asset pack")
set(BRIMVALE_PACKAGE_SERVER "" CACHE STRING "Default package server; empty: the generated asset pack")
set(BRIMVALE_INVITE_LINK "https://example.invalid/brimvale/invite" CACHE STRING "Application invite link")
set(BRIMVALE_JNI_PACKAGE "com/tenmoor/brimvale" CACHE STRING "Java package of the host class, with slashes")
option(BRIMVALE_CONSOLE "Let the development console listen (loopback only)" ON)

string(LENGTH "${BRIMVALE_STORE_KEY}" _key_length)
if(NOT _key_length EQUAL 12)
  message(FATAL_ERROR "BRIMVALE_STORE_KEY must be 12 characters, it has ${_key_length}")
endif()

if(BRIMVALE_CONSOLE)
  set(BRIMVALE_CONSOLE_ENABLED 1)
else()
  set(BRIMVALE_CONSOLE_ENABLED 0)
endif()
# JNI export names escape '_' as "_1" before turning '/' into '_'.
string(REPLACE "_" "_1" BRIMVALE_JNI_MANGLED "${BRIMVALE_JNI_PACKAGE}")
string(REPLACE "/" "_" BRIMVALE_JNI_MANGLED "${BRIMVALE_JNI_MANGLED}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/settings.h.in ${CMAKE_BINARY_DIR}/generated/brimvale/settings.h @ONLY)
add_library(brimvale_settings INTERFACE)
target_include_directories(brimvale_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
