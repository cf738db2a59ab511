# brimvale_jvm_env(out): the environment a test needs to load our libraries into java under the
# sanitizer of this tree. java is not instrumented: the AddressSanitizer runtime must come first, with
# the C++ runtime beside it so that its exception interceptor finds the real __cxa_throw; the JVM's own
# allocations and its use of SIGSEGV are not ours to report.
function(brimvale_jvm_env out)
  set(_env)
  if(BRIMVALE_SANITIZE MATCHES "address")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
      OUTPUT_VARIABLE _cxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(_cxx "${_cxx}" REALPATH)
    list(APPEND _env "LD_PRELOAD=${_asan}:${_cxx}" "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
  endif()
  set(${out} "${_env}" PARENT_SCOPE)
endfunction()
