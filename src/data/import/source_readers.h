#pragma once

#include "data/import/import_limits.h"
#include "data/import/source_reader.h"
#include "data/net/file_download.h"
#include "domain/source.h"

#include <memory>

class QNetworkAccessManager;

// What each kind of source is read with, and how: the one place that knows the kinds apart.

// The reader of the source.
std::unique_ptr<SourceReader> sourceReaderFor(const Source& source, QNetworkAccessManager& http,
                                              DownloadTimeouts timeouts, const ImportLimits& limits);

// Whether sources of this kind are read again on the refresh schedule.
bool refreshedOnSchedule(SourceType type);
