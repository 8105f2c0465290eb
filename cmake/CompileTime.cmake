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

# tavrin_batch_qml_units(<target> <group prefix> <batch size> <files>): the C++ that qmlcachegen writes
# for each QML file (<files>, the generated .cpp files) is compiled in batches, one compiler run each.
# Only these generated files are batched: each puts everything it defines in a namespace named after
# its own file, so two of them never clash, whatever the QML says. Hand-written sources are never
# batched (two files may well share a name in their anonymous namespaces).
function(tavrin_batch_qml_units target prefix size)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set(index 0)
    foreach(unit IN LISTS ARGN)
        math(EXPR batch "${index} / ${size}")
        set_property(SOURCE "${unit}" PROPERTY UNITY_GROUP "${prefix}_${batch}")
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()
