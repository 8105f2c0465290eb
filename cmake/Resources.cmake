# Fonts and artwork carried in the application's resources, so nothing depends on what the
# system has installed. Included from src/CMakeLists.txt after the library target exists.
#
# - Inter 400/500/600 is copied from Debian's fonts-inter at build time (not kept in the repository),
#   together with an "Inter Tabular" copy of each whose default figures are the tabular ones (Qt 6.4
#   cannot switch the "tnum" feature on), made with fontTools.
# - The icon font comes from the npm package pinned in tools/fonts; Qt 6.4 cannot set a variable
#   axis, so two static instances (fill 0 and fill 1) are made with fontTools at build time, each cut
#   to the code points the sources use (listed anew at every build, the font cut again when they change).
# - Brand images are drawn as SVG in assets/brand and kept beside them as rendered PNGs.

set(_fonts_dir "${PROJECT_SOURCE_DIR}/tools/fonts")
set(_symbols_source "${_fonts_dir}/node_modules/@material-symbols/font-400/material-symbols-rounded.woff2")
if(NOT EXISTS "${_symbols_source}")
    # A fresh checkout or worktree: fetch the pinned package through npm's lock file.
    find_program(NPM_EXECUTABLE npm REQUIRED)
    message(STATUS "Installing the icon font package (npm ci in tools/fonts)")
    execute_process(COMMAND "${NPM_EXECUTABLE}" ci --no-audit --no-fund --loglevel=error
                    WORKING_DIRECTORY "${_fonts_dir}" RESULT_VARIABLE _npm_result)
    if(NOT _npm_result EQUAL 0 OR NOT EXISTS "${_symbols_source}")
        message(FATAL_ERROR "The icon font package is missing; run scripts/setup")
    endif()
endif()

# Debian's fontTools lives in the system interpreter, which may differ from the first python3 on PATH.
find_program(TAVRIN_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TAVRIN_FONT_PYTHON)
    find_program(TAVRIN_FONT_PYTHON python3 REQUIRED)
endif()
execute_process(COMMAND "${TAVRIN_FONT_PYTHON}" -c "import fontTools.varLib.instancer, brotli"
                RESULT_VARIABLE _fonttools_result OUTPUT_QUIET ERROR_QUIET)
if(NOT _fonttools_result EQUAL 0)
    message(FATAL_ERROR "fontTools with brotli is needed to build the icon fonts; run scripts/setup")
endif()

set(TAVRIN_INTER_DIR "/usr/share/fonts/opentype/inter" CACHE PATH "Folder of Debian's Inter fonts")
set(_font_out "${CMAKE_CURRENT_BINARY_DIR}/fonts")
set(_inter_files "")
foreach(weight Regular Medium SemiBold)
    set(_src "${TAVRIN_INTER_DIR}/Inter-${weight}.otf")
    if(NOT EXISTS "${_src}")
        message(FATAL_ERROR "${_src} is missing; run scripts/setup (package fonts-inter)")
    endif()
    set(_dst "${_font_out}/Inter-${weight}.otf")
    add_custom_command(OUTPUT "${_dst}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_out}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${_src}" "${_dst}"
        DEPENDS "${_src}"
        COMMENT "Bundling Inter-${weight}")
    list(APPEND _inter_files "${_dst}")
    set(_tabular "${_font_out}/InterTabular-${weight}.otf")
    add_custom_command(OUTPUT "${_tabular}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_out}"
        COMMAND "${TAVRIN_FONT_PYTHON}" "${_fonts_dir}/make_tabular.py" "${_src}" "${_tabular}"
        DEPENDS "${_src}" "${_fonts_dir}/make_tabular.py"
        COMMENT "Making Inter-${weight} with tabular figures")
    list(APPEND _inter_files "${_tabular}")
endforeach()

# The carried faces' "head" tables, compiled in: the application compares them with the system's
# faces without reading its own copies (app_fonts.cpp).
set(_inter_heads "${_font_out}/carried_inter_heads.h")
add_custom_command(OUTPUT "${_inter_heads}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_out}"
    COMMAND "${TAVRIN_FONT_PYTHON}" "${_fonts_dir}/font_heads.py" "${_inter_heads}"
            "${TAVRIN_INTER_DIR}/Inter-Regular.otf" "${TAVRIN_INTER_DIR}/Inter-Medium.otf"
            "${TAVRIN_INTER_DIR}/Inter-SemiBold.otf"
    DEPENDS "${TAVRIN_INTER_DIR}/Inter-Regular.otf" "${TAVRIN_INTER_DIR}/Inter-Medium.otf"
            "${TAVRIN_INTER_DIR}/Inter-SemiBold.otf" "${_fonts_dir}/font_heads.py"
    COMMENT "Listing the head tables of the carried Inter faces")
target_sources(tavrin_core PRIVATE "${_inter_heads}")
target_include_directories(tavrin_core PRIVATE "${_font_out}")

set(_symbols_empty "${_font_out}/MaterialSymbolsRounded.ttf")
set(_symbols_filled "${_font_out}/MaterialSymbolsRounded-Filled.ttf")
set(_symbols_points "${_font_out}/icon_code_points.txt")
add_custom_target(tavrin_icon_code_points
    COMMAND "${TAVRIN_FONT_PYTHON}" "${_fonts_dir}/icon_code_points.py" "${PROJECT_SOURCE_DIR}/src" "${_symbols_points}"
    BYPRODUCTS "${_symbols_points}"
    COMMENT "Listing the icon code points the sources use")
add_custom_command(OUTPUT "${_symbols_empty}" "${_symbols_filled}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_out}"
    COMMAND "${TAVRIN_FONT_PYTHON}" "${_fonts_dir}/make_instances.py"
            "${_symbols_source}" "${_symbols_empty}" "${_symbols_filled}" "${_symbols_points}"
    DEPENDS "${_symbols_source}" "${_symbols_points}" "${_fonts_dir}/make_instances.py"
            "${_fonts_dir}/package-lock.json"
    COMMENT "Making the static fill instances of the icon font, cut to the code points in use")

set(_font_files ${_inter_files} "${_symbols_empty}" "${_symbols_filled}")
set_source_files_properties(${_font_files} PROPERTIES GENERATED TRUE)
add_custom_target(tavrin_fonts DEPENDS ${_font_files})
add_dependencies(tavrin_fonts tavrin_icon_code_points)
# Stored uncompressed: the font database then reads them in place (see app_fonts.cpp), no copy each.
qt_add_resources(tavrin_core "tavrin_fonts"
    PREFIX "/fonts"
    BASE "${_font_out}"
    OPTIONS --no-compress
    FILES ${_font_files})
add_dependencies(tavrin_core tavrin_fonts)

# The icon font as a file for the test that checks every code point the code uses.
set(TAVRIN_ICON_FONT "${_symbols_empty}" CACHE INTERNAL "")
set(TAVRIN_ICON_FONT_FILLED "${_symbols_filled}" CACHE INTERNAL "")

set(_brand_images
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup@207x76.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup@218x80.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup@240x88.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup@415x152.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup@440x161.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_lockup@478x175.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark@100x132.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark@146x192.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark@201x264.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark@24x32.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark@48x64.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_mark@73x96.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring@112x112.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring@128x128.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring@148x148.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring@224x224.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring@296x296.png"
    "${PROJECT_SOURCE_DIR}/assets/brand/tavrin_ring@64x64.png"
    "${PROJECT_SOURCE_DIR}/assets/design/card_shadow.png")
qt_add_resources(tavrin_core "tavrin_brand"
    PREFIX "/"
    BASE "${PROJECT_SOURCE_DIR}"
    FILES ${_brand_images})

# Renders assets/brand/*.svg to the committed PNGs and their renditions at the shown sizes; built
# only on request.
qt_add_executable(tavrin_render_brand EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/assets/brand/render_brand.cpp")
target_link_libraries(tavrin_render_brand PRIVATE Qt6::Gui Qt6::Svg)

# The carried Inter faces are compared with the ones fontconfig offers (app_fonts.cpp).
find_package(Fontconfig REQUIRED)
# Global: the programs that link the static library are made in other folders.
set_target_properties(Fontconfig::Fontconfig PROPERTIES IMPORTED_GLOBAL TRUE)
target_link_libraries(tavrin_core PRIVATE Fontconfig::Fontconfig)
