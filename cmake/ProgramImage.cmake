# How the application's own image is laid out and linked. Included from src/CMakeLists.txt. The code
# moved apart below is linked by everything that links the library, the test programs too; the link
# options are the entry points' only (tavrin_add_app).

include(CheckLinkerFlag)
# Relative relocations packed into a compact table (DT_RELR, glibc 2.36): some 5 kB in place of
# ~340 kB of relocation records that stay mapped after the dynamic loader has read them.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TAVRIN_HAVE_PACKED_RELOCS)

# tavrin_qml_units_apart(<target> <library> <compiled QML files> START <QML files the start reads>):
# the code and data qmlcachegen writes for the QML files off the start path move out of <target> into
# the static library <library>, linked after it, so they lie together at the end of the program's code
# and of its data. The kernel maps a program's pages in blocks around each page the start reads (64 kB,
# and whole large folios, up to the read-ahead size, where the file system keeps them): a start-path
# unit lying among screens nobody opened brought those into memory too. The start's own units stay in
# <target> as one batch. Paths are relative to the calling folder, as given to qt_add_qml_module.
function(tavrin_qml_units_apart target library)
    cmake_parse_arguments(ARG "" "" "START" ${ARGN})
    foreach(qml IN LISTS ARG_START)
        if(NOT qml IN_LIST ARG_UNPARSED_ARGUMENTS)
            message(FATAL_ERROR "the start-path QML file ${qml} is not one of ${target}'s compiled QML files")
        endif()
    endforeach()
    set(start_units)
    set(other_units)
    foreach(qml IN LISTS ARG_UNPARSED_ARGUMENTS)
        string(REGEX REPLACE "\\.qml$" "_qml" unit "${qml}")
        set(unit "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/${target}_${unit}.cpp")
        if(qml IN_LIST ARG_START)
            list(APPEND start_units "${unit}")
        else()
            list(APPEND other_units "${unit}")
        endif()
    endforeach()
    get_target_property(sources ${target} SOURCES)
    list(REMOVE_ITEM sources ${other_units})
    set_property(TARGET ${target} PROPERTY SOURCES ${sources})
    add_library(${library} STATIC ${other_units})
    set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${library} PRIVATE Qt6::Qml)
    # Linked by whatever links <target> (the dependency cannot go the other way: the units are made from
    # <target>'s own generated files).
    target_link_libraries(${target} INTERFACE ${library})
    list(LENGTH start_units start_count)
    tavrin_batch_qml_units(${target} qml_start ${start_count} ${start_units})
    tavrin_batch_qml_units(${library} qml 8 ${other_units})
endfunction()

# tavrin_code_apart(<target> <library> START <folders and files>): the hand-written C++ of src/ outside
# the folders and files named (what the start runs: the frame, the core, the first screens' features,
# and the few files of other areas that run as the program starts, such as a global's constructor)
# moves out of <target> into the static library <library>, linked after it, for the same reason as the
# QML units above: the start's code then lies together at the front of the program's code, and the
# templates both use are laid out with the start's. Headers stay in <target>, so its moc and its QML
# type registration still see every class. <library> is compiled with what <target> gives its users
# (folders, definitions, libraries), through linking it.
function(tavrin_code_apart target library)
    cmake_parse_arguments(ARG "" "" "START" ${ARGN})
    foreach(entry IN LISTS ARG_START)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}")
            message(FATAL_ERROR "the start-path entry ${entry} is not a folder or file of ${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
    endforeach()
    list(JOIN ARG_START "|" start_entries)
    string(REPLACE "." "\\." start_entries "${start_entries}")
    get_target_property(sources ${target} SOURCES)
    set(apart)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${path}")
        # Generated files (the build folder) stay where they are.
        if(rel MATCHES "^\\.\\./" OR path MATCHES "^${CMAKE_BINARY_DIR}/")
            continue()
        endif()
        if(NOT rel MATCHES "^(${start_entries})(/|$)")
            list(APPEND apart "${source}")
        endif()
    endforeach()
    list(REMOVE_ITEM sources ${apart})
    set_property(TARGET ${target} PROPERTY SOURCES ${sources})
    add_library(${library} STATIC ${apart})
    set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # Each library uses the other's code, a cycle CMake allows between static libraries: the linker
    # reads <target> again after <library>.
    target_link_libraries(${library} PRIVATE ${target})
    tavrin_precompile_headers(${library})
    target_link_libraries(${target} INTERFACE ${library})
endfunction()

# tavrin_program_image(<target>): an entry point linked as described above.
function(tavrin_program_image target)
    if(TAVRIN_HAVE_PACKED_RELOCS)
        target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
    endif()
endfunction()
