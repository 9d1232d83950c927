#include "app/source_actions.h"

#include "app/app_state.h"
#include "data/db/app_database.h"

#include <algorithm>
#include <exception>

SourceActions::SourceActions(AppState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
{}

QCoro::Task<ImportResult> SourceActions::add(QString location, QString name, SourceType type,
                                             std::optional<QString> userAgent, std::optional<QString> referer,
                                             bool activate)
{
    const qint64 id = state_.database().insertSource(location, name, type, userAgent, referer);
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await refresh(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        state_.database().deleteSource(id);
        state_.dataVersion().bump();
        std::rethrow_exception(failure);
    }
    if (activate) {
        state_.activeSource().select(id);
    }
    co_return result;
}

QCoro::Task<BulkAddResult>
SourceActions::addAll(QList<SourceEntry> entries, std::function<bool()> isCancelled,
                      std::function<void(qsizetype, const SourceEntry&)> onProgress)
{
    BulkAddResult result;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const SourceEntry& entry = entries.at(index);
        if (isCancelled()) {
            break;
        }
        onProgress(index, entry);
        std::optional<QString> error;
        try {
            const ImportResult imported =
                co_await add(entry.url, entry.name, SourceType::url, std::nullopt, std::nullopt, false);
            ++result.added;
            result.channels += imported.channels;
        } catch (const AppError& failure) {
            error = failure.message();
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        if (error) {
            result.failed.append({entry, *error});
        }
    }

    const QList<Source> sources = state_.database().sources();
    if (result.added >= 2 && sources.size() >= 2) {
        state_.activeSource().select(0);
    } else if (!state_.activeSource().id() && !sources.isEmpty()) {
        state_.activeSource().select(sources.first().id);
    }
    co_return result;
}

QCoro::Task<std::optional<ImportResult>> SourceActions::update(Source source, QString location, QString name,
                                                               std::optional<QString> referer,
                                                               std::optional<QString> userAgent)
{
    const bool fetch =
        location != source.location || userAgent != source.userAgent || referer != source.referer;
    state_.database().updateSource(source.id, location, name, referer, userAgent);
    state_.dataVersion().bump();
    if (!fetch) {
        co_return std::nullopt;
    }
    co_return co_await refresh(source.id);
}

void SourceActions::remove(qint64 id)
{
    state_.database().deleteSource(id);
    state_.dataVersion().bump();
}

QCoro::Task<ImportResult> SourceActions::refresh(qint64 id)
{
    const QList<Source> sources = state_.database().sources();
    const auto source = std::find_if(sources.begin(), sources.end(),
                                     [id](const Source& candidate) { return candidate.id == id; });
    if (source == sources.end()) {
        throw AppError(QStringLiteral("This source no longer exists."));
    }

    setRunning(id, true);
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await state_.importer().import(*source);
    } catch (...) {
        failure = std::current_exception();
    }
    setRunning(id, false);
    state_.dataVersion().bump();
    emit refreshed(id);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

void SourceActions::setRunning(qint64 id, bool running)
{
    if (running) {
        running_.insert(id);
    } else {
        running_.remove(id);
    }
    emit runningChanged();
}
