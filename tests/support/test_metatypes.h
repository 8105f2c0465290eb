#pragma once
// Value types that several tests pass through Qt Test's data tables. Declared once here: test files
// are compiled together in batches, and a type may be declared only once in a batch.

#include "core/api/frappe_exception.h"
#include "core/design/status_colors.h"
#include "core/json/json.h"
#include "core/platform/desktop_platform.h"

#include <QMetaType>

#include <exception>
#include <optional>

Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(FrappeException::Kind)
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(StatusIntent)
Q_DECLARE_METATYPE(Brightness)
