#pragma once

#include <QByteArray>

// The bytes as a gzip stream, as guide servers send them.
QByteArray gzipped(const QByteArray& bytes);
