#pragma once

#include <QList>
#include <QString>
#include <utility>

// The interface's texts, compiled in: each row is a text's English form, as the views write it, and its
// Hebrew form. Texts with inserted values have a row per piece, spaces kept, so both languages join the
// pieces in the same order.

// The Hebrew form of a text, or a null string when the table has none.
QString hebrewText(const QString& english);

// The text in an interface language: its Hebrew form for "he" when there is one, the English otherwise.
QString textFor(const QString& english, const QString& localeName);

// Every row as (English, Hebrew), in table order.
QList<std::pair<QString, QString>> textTable();
