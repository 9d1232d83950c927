#pragma once

#include "core/cancel_token.h"
#include "domain/import_result.h"
#include "domain/source.h"
#include "domain/source_entry.h"

#include <functional>
#include <memory>
#include <optional>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class AppState;

// The one way the screens add, edit, remove and refresh sources. Keeps the set of sources whose
// import is running, bumps the data version after every change and picks the active source where
// the user expects it. Import failures pass to the caller as ImportException, a cancelled import as
// ImportCancelled. Every import can be cancelled through the token its caller gives, or by the
// source's id.
class SourceActions : public QObject {
    Q_OBJECT
    // Whether any import runs.
    Q_PROPERTY(bool busy READ busy NOTIFY runningChanged)

public:
    explicit SourceActions(AppState& state, QObject* parent = nullptr);

    // The ids of the sources being imported; a new set at every start and end of an import.
    QSet<qint64> running() const { return running_; }
    bool busy() const { return !running_.isEmpty(); }

    // Stores a new source and imports it; a source whose first import fails or is cancelled is
    // removed again.
    QCoro::Task<ImportResult> add(QString location, QString name, SourceType type,
                                  std::optional<QString> userAgent = std::nullopt,
                                  std::optional<QString> referer = std::nullopt, bool activate = true,
                                  std::shared_ptr<CancelToken> cancel = {});
    // Adds each address in turn without stopping at a failure, until the token is cancelled (which
    // also stops the running import); onProgress is told which one (0-based) is next.
    QCoro::Task<BulkAddResult> addAll(QList<SourceEntry> entries, std::shared_ptr<CancelToken> cancel,
                                      std::function<void(qsizetype, const SourceEntry&)> onProgress);
    // Stores the new values, then imports again when the address or a request header changed;
    // none when only the name changed.
    QCoro::Task<std::optional<ImportResult>> update(Source source, QString location, QString name,
                                                    std::optional<QString> referer,
                                                    std::optional<QString> userAgent,
                                                    std::shared_ptr<CancelToken> cancel = {});
    // Removes the source once the long writes that asked before have ended. A failure is reported
    // through the writer's failed().
    QCoro::Task<> remove(qint64 id);
    // Imports the stored source again; fails at once with AppError when it no longer exists.
    QCoro::Task<ImportResult> refresh(qint64 id, std::shared_ptr<CancelToken> cancel = {});
    // What --add-source= asks of the running program, with a location typed in workingFolder: the
    // source with that location becomes the active one, or a new one is added, imported and made
    // active. A failure is logged and the source removed again, as at start-up, and its message
    // returned; none when the location is no address to try.
    QCoro::Task<std::optional<QString>> addFromCommandLine(QString typed, QString workingFolder);
    // Stops the source's running import, if any; its stored channels stay as they were.
    Q_INVOKABLE void cancel(qint64 id);

signals:
    void runningChanged();
    // After every import of the source, successful or not, once the lists have been read again.
    void refreshed(qint64 sourceId);

private:
    void setRunning(qint64 id, bool running);
    // Fails with DatabaseError.
    QCoro::Task<> removeNow(qint64 id);
    // Fails with AppError when the source no longer exists.
    Source storedSource(qint64 id) const;
    // The import with the source marked as running; the caller moves the data version.
    QCoro::Task<ImportResult> runImport(Source source, std::shared_ptr<CancelToken> cancel);

    AppState& state_;
    QSet<qint64> running_;
    QHash<qint64, std::shared_ptr<CancelToken>> cancels_; // of the running imports
};
