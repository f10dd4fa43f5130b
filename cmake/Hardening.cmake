# The hardening every build of Quorvane gets, whatever route it is built by (make, plain CMake,
# the package): position-independent executables, a read-only relocation table bound at start,
# stack protection and, in optimised builds, the C library's checked string and memory functions.
# On Windows (MinGW-w64) the equivalents: address space layout randomisation, data execution
# prevention, stack protection and the checked functions of libssp, linked in statically.
# Included from the top-level CMakeLists.txt before any target is made.

include(CheckCSourceCompiles)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES C CXX)

add_compile_options(-fstack-protector-strong)
# At the link too: MinGW-w64 then links libssp, which holds the guard and the checked functions
# there (glibc has its own).
add_link_options(-fstack-protector-strong)
if(WIN32)
    add_link_options(LINKER:--dynamicbase LINKER:--nxcompat)
else()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# _FORTIFY_SOURCE works only with optimisation, and is left alone where the compiler or the flags
# given (a distribution's, say) already set it: defining it twice with different levels is an
# error in some toolchains and a warning in the rest. The sanitised and fuzzing builds go without:
# the checked functions would stand between AddressSanitizer and the calls it watches.
set(CMAKE_REQUIRED_FLAGS -O2)
check_c_source_compiles("
#ifdef _FORTIFY_SOURCE
#error the flags or the compiler set _FORTIFY_SOURCE already
#endif
int main(void) { return 0; }" QUORVANE_FORTIFY_UNSET)
unset(CMAKE_REQUIRED_FLAGS)
if(QUORVANE_FORTIFY_UNSET AND NOT QUORVANE_SANITIZE AND NOT QUORVANE_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
