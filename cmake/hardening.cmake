# The hardening that Debian builds its own packages with, where the platform has it: the C
# library's checks of buffer sizes (which need optimisation on) and relocations made read-only
# before the program starts, for all our code; stack protection for the code that handles the
# input and output (the program, `dialogue` and `console`), where bytes from outside land in
# buffers. The arithmetic writes only into vectors sized beforehand, and there the protector
# would check the transforms and the sort at every call: with it everywhere, the output-heavy
# benchmark shape measured 1 to 2% slower; as here, nothing measurable (docs/development.md,
# "Packages"). The sanitizers and the fuzzer check more, and go without.
function(wielomiany_hardening target)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
      AND NOT WIELOMIANY_SANITIZE AND NOT WIELOMIANY_FUZZ)
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    if(target IN_LIST WIELOMIANY_STACK_PROTECTED)
      target_compile_options(${target} PRIVATE -fstack-protector-strong)
    endif()
    target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
  endif()
endfunction()
set(WIELOMIANY_STACK_PROTECTED wielomiany dialogue console)
