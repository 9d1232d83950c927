#pragma once

#include "core/log.h"

#include <exception>
#include <QString>
#include <type_traits>

// For the edge of a slot, an invokable or a model's data(), where an exception would end the
// program: returns what fn gives, or logs the failure (masked) and returns `otherwise`. The store's
// reads fail only when the file is damaged or unreadable; the screens then keep what they showed.
template <typename Fn, typename T = std::invoke_result_t<Fn>>
T guarded(const char* what, T otherwise, Fn fn)
{
    try {
        return fn();
    } catch (const std::exception& error) {
        logLine(QString::fromLatin1(what) + QStringLiteral(": ") + maskUrl(QString::fromUtf8(error.what())));
        return otherwise;
    }
}
