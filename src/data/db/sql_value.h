#pragma once

#include <QString>
#include <variant>

// A value bound to a statement parameter: NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;
