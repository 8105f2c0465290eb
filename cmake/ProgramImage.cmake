# How the application's own image is linked, so that less of it stays resident after the start.
# Included from src/CMakeLists.txt; applied to the entry points only (tavrin_add_app), the test
# programs keep the default linking.
#
# The kernel maps a program's pages in windows around each page it touches (64 kB of fault-around, or
# the whole page-cache folio, which readahead makes larger), so a compiled QML unit that is never
# loaded still becomes resident when any unit beside it is loaded.
# The linker therefore keeps the compiled units (their data and their ahead-of-time compiled code)
# of the screens that are not on the start path in sections of their own, away from what the start
# touches. Nothing changes in behaviour: only the addresses of the pieces move.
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
    core/design/controls/AppDialog.qml
    core/design/controls/AppDivider.qml
    core/design/controls/AppIconButton.qml
    core/design/controls/AppMenu.qml
    core/design/controls/AppMenuItem.qml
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
    features/assistant/presentation/ChatMessageView.qml
    features/assistant/presentation/ChatScreen.qml
    features/assistant/presentation/ChatThreadPane.qml
    features/assistant/presentation/ChatTypingIndicator.qml
    features/assistant/presentation/ConfirmationCard.qml
    features/assistant/presentation/ContextCard.qml
    features/assistant/presentation/ConversationRow.qml
    features/assistant/presentation/SidebarThreadTile.qml
    features/assistant/presentation/ThreadHistory.qml
    features/assistant/presentation/ThreadRenameDialog.qml
    features/auth/presentation/AuthFailureBanner.qml
    features/auth/presentation/AuthTextField.qml
    features/auth/presentation/LoginScreen.qml
    features/auth/presentation/SplashScreen.qml)

include(CheckLinkerFlag)
# Relative relocations packed into a compact table (DT_RELR, glibc 2.36): some 5 kB in place of
# ~340 kB of relocation records that stay mapped after the dynamic loader has read them.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TAVRIN_HAVE_PACKED_RELOCS)

# The cold sections are described as an addition to GNU ld's default script (INSERT), which only
# GNU ld reads this way; other linkers keep the default layout.
separate_arguments(_tavrin_link_flags UNIX_COMMAND "${CMAKE_EXE_LINKER_FLAGS}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${_tavrin_link_flags} -Wl,--version OUTPUT_VARIABLE _tavrin_ld_version
                ERROR_QUIET RESULT_VARIABLE _tavrin_ld_result)
if(_tavrin_ld_result EQUAL 0 AND _tavrin_ld_version MATCHES "^GNU ld")
    set(TAVRIN_GNU_LD ON)
else()
    set(TAVRIN_GNU_LD OFF)
endif()

# The compiled unit of src/<dir>/<Name>.qml is the archive member <Name>_qml.cpp.o (file names are
# unique across the module).
set(_start_members "")
foreach(f IN LISTS TAVRIN_START_QML)
    get_filename_component(_name "${f}" NAME_WE)
    list(APPEND _start_members "*:${_name}_qml.cpp.o")
endforeach()
list(JOIN _start_members " " _start_members)
set(TAVRIN_LAYOUT_SCRIPT "${CMAKE_CURRENT_BINARY_DIR}/tavrin_start_layout.ld")
# The cold data starts on a page of its own so that it lands in the read-only segment, not in the
# code's. Only the units' own sections move: the template code they share with the rest of the
# program (named after other classes) stays where the rest of the program uses it.
file(GENERATE OUTPUT "${TAVRIN_LAYOUT_SCRIPT}" CONTENT "SECTIONS
{
  .text.qml_cold : { EXCLUDE_FILE(${_start_members}) *:*_qml.cpp.o(.text .text.*QmlCacheGeneratedCode*) }
}
INSERT BEFORE .text;
SECTIONS
{
  . = ALIGN(CONSTANT (MAXPAGESIZE));
  .rodata.qml_cold : { EXCLUDE_FILE(${_start_members}) *:*_qml.cpp.o(.rodata .rodata.*) }
}
INSERT BEFORE .rodata;
")

# tavrin_program_image(<target>): an entry point linked as described above.
function(tavrin_program_image target)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    if(TAVRIN_GNU_LD)
        target_link_options(${target} PRIVATE "LINKER:-T,${TAVRIN_LAYOUT_SCRIPT}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TAVRIN_LAYOUT_SCRIPT}")
    endif()
    if(TAVRIN_HAVE_PACKED_RELOCS)
        target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
    endif()
endfunction()
