# The hardening that Debian builds its own packages with, where the platform has it: the C
# library's checks of buffer sizes (which need optimisation on) and relocations made read-only
# before the program starts, for all our code; stack protection for the code that handles the
# input and output (the program, `dialogue` and `console`), where bytes from outside land in
# buffers. The arithmetic writes only into vectors sized beforehand, and there the protector
# would check the transforms and the sort at every call: with it everywhere, the output-heavy
# benchmark shape measured 1 to 2% slower; as here, nothing measurable (docs/development.md,
# "Packages"). The sanitizers and the fuzzer check more, and go without.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
    AND NOT WIELOMIANY_SANITIZE AND NOT WIELOMIANY_FUZZ)
  target_compile_options(wielomiany_flags INTERFACE
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<$<IN_LIST:$<TARGET_PROPERTY:NAME>,wielomiany;dialogue;console>:-fstack-protector-strong>")
  target_link_options(wielomiany_flags INTERFACE LINKER:-z,relro,-z,now)
endif()
