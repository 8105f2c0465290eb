# How the application's own image is linked. Included from src/CMakeLists.txt; the link options are the
# entry points' only (tavrin_add_app).

include(CheckLinkerFlag)
# Relative relocations packed into a compact table (DT_RELR, glibc 2.36): some 5 kB in place of
# ~340 kB of relocation records that stay mapped after the dynamic loader has read them.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TAVRIN_HAVE_PACKED_RELOCS)

# tavrin_program_image(<target>): an entry point linked with packed relocations where the linker has them.
function(tavrin_program_image target)
    if(TAVRIN_HAVE_PACKED_RELOCS)
        target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
    endif()
endfunction()
