# brimvale_jni_setup(target package): builds the JNI transport and entry into target for the host
# class AndroidNDKHelper in package (with slashes, e.g. com/tenmoor/brimvale).
# JNI export names escape '_' as "_1" before turning '/' into '_'.
function(brimvale_jni_mangle out package)
  if(NOT package MATCHES "^[A-Za-z0-9_/]+$")
    message(FATAL_ERROR "JNI package '${package}': use letters, digits, '_' and '/' separators (not '.')")
  endif()
  string(REPLACE "_" "_1" mangled "${package}")
  string(REPLACE "/" "_" mangled "${mangled}")
  set(${out} "${mangled}" PARENT_SCOPE)
endfunction()

function(brimvale_jni_setup target package)
  brimvale_jni_mangle(mangled "${package}")
  target_compile_definitions(${target} PRIVATE BRIMVALE_WITH_JNI=1
    BRIMVALE_JNI_HOST_PACKAGE="${package}" BRIMVALE_JNI_EXPORT_PACKAGE=${mangled})
endfunction()
