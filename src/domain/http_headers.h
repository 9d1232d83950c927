#pragma once

#include <QList>
#include <QString>
#include <utility>

// Request header fields, name and value, in the order they are sent.
using HttpHeaders = QList<std::pair<QString, QString>>;

// The text form the store keeps: one "Name: Value" per line. Names never hold a colon and values
// never a line break (the playlist reader takes no such field), so the form reads back unchanged.
QString headersText(const HttpHeaders& headers);
HttpHeaders headersFromText(const QString& text);
