#pragma once

#include <optional>
#include <QString>
#include <QStringList>

// The interface languages by code, in menu order; the first is the default and the fallback.
const QStringList& supportedLocales();

// The current form of a withdrawn language code ("iw" -> "he"); any other text unchanged.
QString currentLanguageCode(const QString& code);

// The supported language a stored code names, English for anything else or nothing.
QString resolveLocale(const std::optional<QString>& code);
