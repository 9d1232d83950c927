#pragma once

#include <QString>
#include <QUrl>

// Whether the text, trimmed, reads as an http or https address with a host: what playlist and guide
// addresses must be.
bool isWebAddress(const QString& text);
bool isWebAddress(const QUrl& url);
