#pragma once

// The store of a large user, for the benchmarks that need one: channels over three sources with
// realistic names in Latin and Hebrew script, their groups, and the favourites, hidden, failed and
// renamed channels and hidden groups such a user has. The same count always gives the same store.

#include <optional>
#include <QString>

class QCoreApplication;

// Writes the store to `path`, where there is no file yet, with `channels` channels (at least 10).
// Progress goes to stderr. Returns how long writing the channels took, in ms.
double generateStore(const QString& path, qint64 channels);

// The benchmark's command line: --help and --channels N (500k when not given). None, after a message
// on stderr, when N is not a whole number of at least 10.
std::optional<qint64> channelsFromCommandLine(const QCoreApplication& app, const QString& description);
