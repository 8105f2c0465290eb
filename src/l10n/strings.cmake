# Every text catalogue under l10n/strings is compiled in at ":/l10n/strings/<area>.json".
file(GLOB TAVRIN_STRINGS CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/strings/*.json")
qt_add_resources(tavrin_core "tavrin_strings"
    PREFIX "/l10n"
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES ${TAVRIN_STRINGS})
