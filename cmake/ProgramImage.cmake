# How the application's own image is linked, so that less of it stays resident after the start.
# Included from src/CMakeLists.txt; applied to the entry points only (tavrin_add_app), the test
# programs keep the default linking.
#
# The kernel maps a program's pages in windows around each page it touches (64 kB of fault-around, or
# the whole page-cache folio, which readahead makes larger), so a compiled QML unit that is never
# loaded still becomes resident when any unit beside it is loaded.
# The linker therefore keeps the functions the start runs together at the front of the code, and the
# compiled units (their data and their ahead-of-time compiled code) of the screens that are not on the
# start path away from what the start touches. Nothing changes in behaviour: only the addresses of the
# pieces move.
#
# TAVRIN_START_QML: the QML files loaded until the sign-in screen or the main screen (the chat) is
# shown, paths below src/. A file missing here only costs memory (its unit shares windows with the
# cold ones); a name that no longer exists matches nothing. To list them anew, break on the QML
# unit cache lookup of a Release build (the `lookupCachedUnit` of the generated qmlcache loader)
# on both start paths and note the units it returns.
set(TAVRIN_START_QML
    app/TavrinZuriApp.qml
    app/shell/AdaptiveShell.qml
    app/shell/AppSidebar.qml
    app/shell/SidebarEntryTile.qml
    core/design/controls/AppButton.qml
    core/design/controls/AppDivider.qml
    core/design/controls/AppIconButton.qml
    core/design/controls/AppTabBar.qml
    core/design/controls/AppTabButton.qml
    core/design/controls/AppTextField.qml
    core/design/controls/AppToolTip.qml
    core/design/motion/AnimatedCounter.qml
    core/design/motion/AppBusyIndicator.qml
    core/design/motion/AppIcon.qml
    core/design/motion/AppPressable.qml
    core/design/motion/Entrance.qml
    core/design/motion/FocusRing.qml
    core/design/text/AppText.qml
    core/design/widgets/AppCard.qml
    core/design/widgets/AppLogo.qml
    core/design/widgets/AppScreen.qml
    core/design/widgets/AppScrollPage.qml
    core/design/widgets/AppTab.qml
    core/design/widgets/CenteredMessage.qml
    core/design/widgets/EmptyView.qml
    core/design/widgets/FocusInView.qml
    core/design/widgets/ReadableWidth.qml
    core/design/widgets/SectionLabel.qml
    core/design/widgets/StateIllustration.qml
    core/navigation/BranchContainer.qml
    core/navigation/PageLayer.qml
    core/navigation/RouterView.qml
    core/outbox/presentation/OutboxBanner.qml
    core/updates/UpdateBanner.qml
    features/assistant/presentation/AssistantLabel.qml
    features/assistant/presentation/ChatComposer.qml
    features/assistant/presentation/ChatConversation.qml
    features/assistant/presentation/ChatEmptyView.qml
    features/assistant/presentation/ChatScreen.qml
    features/assistant/presentation/ChatThreadPane.qml
    features/assistant/presentation/ConversationRow.qml
    features/assistant/presentation/SidebarThreadTile.qml
    features/assistant/presentation/ThreadHistory.qml
    features/auth/presentation/AuthFailureBanner.qml
    features/auth/presentation/AuthTextField.qml
    features/auth/presentation/LoginScreen.qml
    features/auth/presentation/SplashScreen.qml)

include(CheckLinkerFlag)
# Relative relocations packed into a compact table (DT_RELR, glibc 2.36): some 5 kB in place of
# ~340 kB of relocation records that stay mapped after the dynamic loader has read them.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TAVRIN_HAVE_PACKED_RELOCS)

# The layout is written into GNU ld's own default script, which the linker prints (--verbose) for the
# flags the program is linked with; other linkers, or a default script not shaped as expected, keep
# the default layout. The start's code and the cold QML code stay inside the ".text" section, where
# debuggers and profilers (valgrind reads symbols in ".text" only) expect code.
separate_arguments(_tavrin_link_flags UNIX_COMMAND "${CMAKE_EXE_LINKER_FLAGS}")
if(TAVRIN_HAVE_PACKED_RELOCS)
    list(APPEND _tavrin_link_flags "-Wl,-z,pack-relative-relocs")
endif()
set(_probe "${CMAKE_CURRENT_BINARY_DIR}/tavrin_ld_probe")
file(WRITE "${_probe}.cpp" "int main() { return 0; }\n")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${_tavrin_link_flags} -Wl,--verbose "${_probe}.cpp" -o "${_probe}"
                OUTPUT_VARIABLE _ld_verbose ERROR_QUIET RESULT_VARIABLE _ld_result)
set(TAVRIN_START_LAYOUT OFF)
set(_default_script "")
if(_ld_result EQUAL 0 AND _ld_verbose MATCHES "^GNU ld")
    string(REGEX MATCH "\n=+\n(.*)\n=+\n" _default_script "${_ld_verbose}")
    set(_default_script "${CMAKE_MATCH_1}")
endif()

# TAVRIN_START_FUNCTIONS_FILE: the program's functions that the start runs (both start paths, and the
# first seconds on the screen), one section name per line, made by
# tools/program_image/record_start_functions.py. Each function is compiled into a section of its own
# (-ffunction-sections, top-level CMakeLists.txt) and the linker puts these first in the code, so the
# pages the start touches hold little else and the rest of the code is never mapped in. Like the
# list above, a name missing or gone only costs memory.
set(TAVRIN_START_FUNCTIONS_FILE "${PROJECT_SOURCE_DIR}/cmake/start_functions.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TAVRIN_START_FUNCTIONS_FILE}")
file(STRINGS "${TAVRIN_START_FUNCTIONS_FILE}" _start_functions REGEX "^[A-Za-z_][A-Za-z0-9_.]*$")
list(TRANSFORM _start_functions PREPEND "    *(.text.")
list(TRANSFORM _start_functions APPEND ")")
list(JOIN _start_functions "\n" _start_function_rules)

# The compiled unit of src/<dir>/<Name>.qml is the archive member <Name>_qml.cpp.o (file names are
# unique across the module).
set(_start_members "")
foreach(f IN LISTS TAVRIN_START_QML)
    get_filename_component(_name "${f}" NAME_WE)
    list(APPEND _start_members "*:${_name}_qml.cpp.o")
endforeach()
list(JOIN _start_members " " _start_members)

# In ".text": the start's functions (with the static initialisers), then the default order, with the
# cold QML code before the rest of the program's code. The cold QML data gets a section of its own
# in front of ".rodata". Only the units' own sections move: the template code they share with the
# rest of the program (named after other classes) stays where the rest of the program uses it.
set(_text_first "    *(.text.unlikely .text.*_unlikely .text.unlikely.*)\n")
set(_text_rest "    *(.text .stub .text.* .gnu.linkonce.t.*)\n")
set(_rodata "  .rodata         :")
string(FIND "${_default_script}" "${_text_first}" _at_first)
string(FIND "${_default_script}" "${_text_rest}" _at_rest)
string(FIND "${_default_script}" "${_rodata}" _at_rodata)
if(_at_first GREATER 0 AND _at_rest GREATER _at_first AND _at_rodata GREATER _at_rest)
    set(TAVRIN_START_LAYOUT ON)
    string(REPLACE "${_text_first}" "    *(.text.startup .text.startup.*)\n${_start_function_rules}\n${_text_first}"
           _layout "${_default_script}")
    string(REPLACE "${_text_rest}"
           "    EXCLUDE_FILE(${_start_members}) *:*_qml.cpp.o(.text .text.*QmlCacheGeneratedCode*)\n${_text_rest}"
           _layout "${_layout}")
    string(REPLACE "${_rodata}"
           "  .rodata.qml_cold : { EXCLUDE_FILE(${_start_members}) *:*_qml.cpp.o(.rodata .rodata.*) }\n${_rodata}"
           _layout "${_layout}")
    set(TAVRIN_LAYOUT_SCRIPT "${CMAKE_CURRENT_BINARY_DIR}/tavrin_start_layout.ld")
    file(GENERATE OUTPUT "${TAVRIN_LAYOUT_SCRIPT}" CONTENT "${_layout}")
else()
    message(STATUS "The linker's default script is not GNU ld's usual one: the program keeps the default layout")
endif()

# tavrin_program_image(<target>): an entry point linked as described above.
function(tavrin_program_image target)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    if(TAVRIN_START_LAYOUT)
        target_link_options(${target} PRIVATE "LINKER:-T,${TAVRIN_LAYOUT_SCRIPT}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TAVRIN_LAYOUT_SCRIPT}")
    endif()
    if(TAVRIN_HAVE_PACKED_RELOCS)
        target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
    endif()
endfunction()
