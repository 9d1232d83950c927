#pragma once

#include <optional>
#include <QString>
#include <QStringList>

// The interface languages by code, in menu order; the first is the default and the fallback.
const QStringList& supportedLocales();

// The current form of a withdrawn language code ("iw" -> "he"); any other text unchanged.
QString currentLanguageCode(const QString& code);

// The language the interface starts in: the supported language a stored code names; with nothing
// stored, the first supported language among the system's preferred ones (language tags in order of
// preference, as QLocale::uiLanguages() gives them: "he-IL", "he", "en-US"); the fallback otherwise.
QString resolveLocale(const std::optional<QString>& code, const QStringList& systemLanguages = {});
