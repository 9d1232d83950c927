/*
 * Turns pasted or loaded text into rows of playlist entries, imports those whose address is not
 * yet a source, and publishes progress and outcome. setText() parses and resets the rows; start()
 * copies the new entries out and hands them to importEntries(), a coroutine that writes current_,
 * currentEntry_ and result_ back as it goes. The asynchronous steps carry the value session_ had
 * when they began, and reset() raises it, so a late file read or import result is dropped instead
 * of landing in a newer session.
 */
#include "features/sources/bulk_import_model.h"

#include "app/app_state.h"
#include "core/app_error.h"
#include "core/local_path.h"
#include "core/log.h"
#include "core/secret_mask.h"
#include "core/worker.h"
#include "data/parsers/source_list_parser.h"
#include "l10n/bidi.h"

#include <algorithm>
#include <QFile>
#include <QVariantMap>

namespace {

// Runs on a worker thread, so it touches no model state. No value means the file could not be
// opened; an empty file gives an empty string.
std::optional<QString> readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

void BulkImportModel::setText(const QString& text)
{
    if (text == text_) {
        return;
    }
    const QSet<QString> locations = sourceLocations();
    beginResetModel();
    text_ = text;
    entries_ = SourceListParser::parse(text);
    // Counts entries, not distinct addresses: of 5 entries, 2 sharing one stored address count as
    // 2, and toImport() gives 3, the number start() collects from the same sources.
    alreadyAdded_ = int(std::count_if(entries_.begin(), entries_.end(), [&](const SourceEntry& entry) {
        return locations.contains(entry.url);
    }));
    endResetModel();
    emit textChanged();
}

QString BulkImportModel::currentName() const
{
    return currentEntry_ ? maskSecrets(neutralizeDirection(currentEntry_->name)) : QString();
}

QVariantList BulkImportModel::failures() const
{
    QVariantList list;
    if (result_) {
        for (const BulkAddResult::Failure& failure : result_->failed) {
            list.append(
                QVariantMap{{QStringLiteral("name"), maskSecrets(neutralizeDirection(failure.entry.name))},
                            {QStringLiteral("error"), maskSecrets(failure.error)}});
        }
    }
    return list;
}

void BulkImportModel::reset()
{
    // From here on listening() is false for an import still running, so its progress and result no
    // longer reach the fields cleared below.
    ++session_;
    importing_ = false;
    // Gives up only this model's share of the token. The running import has its own and is not
    // cancelled by this.
    stop_.reset();
    current_ = 0;
    total_ = 0;
    currentEntry_.reset();
    result_.reset();
    emit importChanged();
    setText(QString());
}

void BulkImportModel::loadFile(const QString& pathOrUrl)
{
    const QString path = localPathOf(pathOrUrl);
    if (!path.isEmpty()) {
        // The session is passed by value, so a read that ends after a reset() is recognised as
        // old.
        load(path, session_);
    }
}

void BulkImportModel::start()
{
    if (!state_ || importing_) {
        return;
    }
    // Read anew, because sources may have been added since setText() counted them.
    const QSet<QString> locations = sourceLocations();
    QList<SourceEntry> entries;
    for (const SourceEntry& entry : std::as_const(entries_)) {
        if (!locations.contains(entry.url)) {
            entries.append(entry);
        }
    }
    importing_ = true;
    // A fresh token for each run; with the old one, a stop asked of the previous import would
    // still show in stopRequested().
    stop_ = std::make_shared<CancelToken>();
    current_ = 0;
    total_ = int(entries.size());
    currentEntry_.reset();
    result_.reset();
    emit importChanged();
    importEntries(std::move(entries), stop_, session_);
}

void BulkImportModel::stop()
{
    // While importing_ is true, stop_ is set, as start() sets both. importing_ stays true until
    // importEntries() sees the import end.
    if (importing_ && !stopRequested()) {
        stop_->cancel(); // the running import too
        emit importChanged();
    }
}

int BulkImportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant BulkImportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size()) {
        return {};
    }
    const SourceEntry& entry = entries_[index.row()];
    switch (role) {
    case NameRole:
        return maskSecrets(neutralizeDirection(entry.name));
    case UrlRole:
        return maskSecrets(entry.url);
    default:
        return {};
    }
}

QHash<int, QByteArray> BulkImportModel::roleNames() const
{
    return {{NameRole, "name"}, {UrlRole, "url"}};
}

QSet<QString> BulkImportModel::sourceLocations() const
{
    QSet<QString> locations;
    if (state_) {
        for (const Source& source : state_->sources().sources()) {
            locations.insert(source.location);
        }
    }
    return locations;
}

QCoro::Task<> BulkImportModel::load(QString path, int session)
{
    const QPointer<BulkImportModel> self(this);
    // The file may sit on a slow drive: not on the UI thread.
    const std::optional<QString> text = co_await runOnWorker(readText, path);
    // self comes first: the model may have been destroyed during the read, and session_ must not
    // be touched then. A failed read leaves the present text alone.
    if (self && session_ == session && text) {
        setText(*text);
    }
}

QCoro::Task<> BulkImportModel::importEntries(QList<SourceEntry> entries, std::shared_ptr<CancelToken> stop,
                                             int session)
{
    const QPointer<BulkImportModel> self(this);
    // The dialog may be closed or reopened while the import goes on; only its own session listens.
    const auto listening = [self, session] { return self && self->session_ == session; };
    // The task is made before it is awaited: g++ 12 frees capturing lambdas made in the same
    // expression as a co_await twice.
    QCoro::Task<BulkAddResult> adding = state_->sourceActions().addAll(
        std::move(entries), std::move(stop), [self, listening](qsizetype index, const SourceEntry& entry) {
            if (listening()) {
                self->current_ = int(index);
                self->currentEntry_ = entry;
                emit self->importChanged();
            }
        });
    std::optional<BulkAddResult> result;
    try {
        result = co_await std::move(adding);
    } catch (const AppError& error) {
        // Entries fail one by one inside; what reaches here is the store failing. Back to the list.
        logLine(QStringLiteral("bulk import: ") + error.message());
    }
    // After a reset() the flags may already belong to a newer import, which clearing importing_
    // here would show as ended.
    if (!listening()) {
        co_return;
    }
    importing_ = false;
    // Empty after an AppError, so finished() stays false. It changes together with importing_
    // before the one signal, so listeners never see an ended import without its outcome.
    result_ = std::move(result);
    emit importChanged();
}
