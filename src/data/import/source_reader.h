#pragma once

#include "core/cancel_token.h"
#include "data/parsers/m3u_parser.h"

#include <atomic>
#include <functional>
#include <optional>
#include <QCoroTask>
#include <QString>
#include <QStringList>

// What an import reads one kind of source with; a new kind of source is a new reader (see
// sourceReaderFor). The import first gets the source ready on the interface thread (a download, a
// look at the disk), then has it read on a worker of its own: the entries come in the source's order,
// each with its group, and the import stages them and swaps them in as it does for every kind.
class SourceReader {
public:
    virtual ~SourceReader() = default;

    // Fails with ImportException for what the user can act on (the answer, the file or the folder),
    // ImportCancelled once the token is cancelled.
    virtual QCoro::Task<> prepare(const CancelToken& cancel) = 0;
    // On a worker thread, after prepare: hands over every entry, in order. Fails with ImportException
    // when the source cannot be read whole (damaged, past a limit), ImportCancelled soon after
    // `cancelled` is set.
    virtual void read(const std::function<void(M3uEntry&&)>& deliver, const std::atomic_bool& cancelled) = 0;

    // After read: the entries the source held that could not be taken, and the guide address it names.
    virtual qint64 skipped() const { return 0; }
    virtual std::optional<QString> guideAddress() const { return std::nullopt; }
    // What it wrote while it prepared and read, removed once the import has ended, whichever way.
    virtual QStringList files() const { return {}; }
};
