# What keeps a clean build's processor time down. Included from the top-level CMakeLists.txt.
#
# Most of a file's compile time went on reading the same heavy headers (Qt, QCoro, nlohmann's JSON):
# they are compiled once per library into a precompiled header instead. The list holds only headers
# from outside the project, so editing the project's own headers never rebuilds it.
set(TAVRIN_PRECOMPILED_HEADERS
    <QtCore/QDateTime>
    <QtCore/QList>
    <QtCore/QObject>
    <QtCore/QPointer>
    <QtCore/QString>
    <QtCore/QTimer>
    <QtCore/QUrl>
    <QtCore/QVariant>
    <QtGui/QColor>
    <QtQml/QQmlEngine>
    <QtQml/qjsengine.h>
    <QtQml/qjsprimitivevalue.h>
    <QtQml/qjsvalue.h>
    <QtQml/qqmlcomponent.h>
    <QtQml/qqmlcontext.h>
    <QtQml/qqmlprivate.h>
    <QtQml/qqmlregistration.h>
    <QtQuick/QQuickItem>
    <qcoro/qcorotask.h>
    <qcoro/qcorosignal.h>
    <nlohmann/json.hpp>
    <algorithm>
    <chrono>
    <cmath>
    <functional>
    <map>
    <memory>
    <optional>
    <vector>)

# tavrin_precompile_headers(<target> [<more headers>]): the target's own precompiled header.
function(tavrin_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${TAVRIN_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

# tavrin_batch_qml_units(<target> <group prefix> <batch size> <files>): the C++ that Qt's QML compiler
# writes for each QML file (<files>, taken from the target's sources as Qt added them, never named here:
# their names are Qt's own business) is compiled in batches, one compiler run each. Each puts everything
# it defines in a namespace named after its own file, so two of them never clash, whatever the QML says.
function(tavrin_batch_qml_units target prefix size)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set(index 0)
    foreach(unit IN LISTS ARGN)
        math(EXPR batch "${index} / ${size}")
        set_property(SOURCE "${unit}" PROPERTY UNITY_GROUP "${prefix}_${batch}")
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()

# tavrin_batch_sources(<target> <batch size>): the target's hand-written .cpp files are compiled in
# batches of up to <batch size> files of one folder, one compiler run each (the target must already batch
# its QML units: both share the target's GROUP mode). With the heavy headers precompiled, most of a
# file's compile time went on instantiating the same templates (QCoro's tasks, the container's
# providers, nlohmann's readers) as its neighbours; a batch instantiates them once. It cut the library's
# processor time by a third.
#
# The files of a batch share one translation unit, so names in two files' anonymous namespaces (or
# their `static` functions) must differ within a folder; a clash stops the build and is mended by
# renaming or by moving the shared helper into a header. GCC takes the batched files for headers and
# then reports every coroutine that keeps a value of an anonymous type, hence -Wno-subobject-linkage.
# -DTAVRIN_BATCH_SOURCES=OFF compiles each file alone (a small edit then rebuilds one file, not a batch).
option(TAVRIN_BATCH_SOURCES "Compile the C++ sources of a folder in batches (faster clean builds)" ON)
function(tavrin_batch_sources target size)
    if(NOT TAVRIN_BATCH_SOURCES)
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "/[^/]*_autogen/|qmltyperegistrations")
            continue()
        endif()
        # The QML compiler's units have their batches already (tavrin_batch_qml_units).
        get_source_file_property(group "${source}" UNITY_GROUP)
        if(group)
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        get_filename_component(folder "${path}" DIRECTORY)
        file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
        string(MAKE_C_IDENTIFIER "${folder}" key)
        if(NOT DEFINED count_${key})
            set(count_${key} 0)
        endif()
        math(EXPR batch "${count_${key}} / ${size}")
        set_property(SOURCE "${path}" PROPERTY UNITY_GROUP "${key}_${batch}")
        math(EXPR count_${key} "${count_${key}} + 1")
    endforeach()
endfunction()
