/*
 * Runs the search for a newer version as a small state machine whose state changes only through
 * publish(). start() shows the stored result and decides whether a check is due; check() fetches
 * the manifest, saves the answer with its time, publishes the outcome and sends the check-in.
 * Checks are coroutines on this object, so it may be destroyed while one waits, and check() looks
 * for that before it touches a member again. A failed check saves nothing.
 */
#include "app/update/update_checker.h"

#include "app/update/install_id.h"
#include "app/update/site_link.h"
#include "app/update/version_compare.h"
#include "core/app_error.h"
#include "core/log.h"
#include "data/db/app_database.h"
#include "data/db/store_writer.h"
#include "data/net/file_download.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

const QString checkKey = QStringLiteral("update_check");
const QString latestKey = QStringLiteral("update_latest");
const QString checkedAtKey = QStringLiteral("update_checked_at");
const QString dismissedKey = QStringLiteral("update_dismissed");
const QString installIdKey = QStringLiteral("install_id");

constexpr std::chrono::hours checkInterval{24};

// Missing text is read as an empty string, which does not convert, so it gives none just as a
// damaged value does. start() then treats the check as due.
std::optional<QDateTime> storedTime(const std::optional<QString>& text)
{
    bool ok = false;
    const qint64 msecs = text.value_or(QString()).toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

QString runningSystem()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

} // namespace

// Only a stored "0" turns checks off; with no stored value they are on.
UpdateChecker::UpdateChecker(AppDatabase& db, StoreWriter& writer, QNetworkAccessManager& http, QString base,
                             QString version, std::function<QString()> language,
                             std::function<QDateTime()> now, std::chrono::milliseconds timeout,
                             QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , http_(http)
    , base_(std::move(base))
    , version_(std::move(version))
    , language_(std::move(language))
    , now_(std::move(now))
    , timeout_(timeout)
    , enabled_(db.getSetting(checkKey) != QStringLiteral("0"))
    , storedLatest_(db.getSetting(latestKey))
    , checkedAt_(storedTime(db.getSetting(checkedAtKey)))
    , dismissedFor_(db.getSetting(dismissedKey))
    , installId_(db.getSetting(installIdKey))
{}

QString UpdateChecker::siteLink(const QString& path) const
{
    // The leading :: picks the free function; without it the name would mean this member.
    return hasService() ? ::siteLink(base_, language_(), path) : QString();
}

bool UpdateChecker::openSite(const QString& path) const
{
    return hasService() && QDesktopServices::openUrl(QUrl(siteLink(path)));
}

void UpdateChecker::start()
{
    // Sets the flag and tests its old value in one step, so a second call does nothing.
    if (std::exchange(started_, true)) {
        return;
    }
    if (base_.isEmpty()) {
        publish({UpdateStatus::unknown, version_, std::nullopt, false});
        return;
    }
    // Published before the checks below, so an earlier result is shown even when checks are off or
    // not yet due.
    publish(stateFor(version_, storedLatest_));
    if (!enabled_) {
        return;
    }
    // Exactly 24 hours still counts as recent; one millisecond more makes a check due. Without a
    // stored time the check always goes ahead.
    if (checkedAt_ && checkedAt_->msecsTo(now_()) <= std::chrono::milliseconds(checkInterval).count()) {
        return;
    }
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    check();
}

// Returns copies of the state: GCC 12 moves from a member named alone in co_return.
QCoro::Task<UpdateState> UpdateChecker::check()
{
    // The state names no version until something has been published, so a check made before
    // start() falls back to version_.
    const QString current = state_.current.value_or(version_);
    if (base_.isEmpty()) {
        publish({UpdateStatus::unknown, current, std::nullopt, false});
        co_return UpdateState(state_);
    }
    // Kept so that the last known version stays in the state while the check runs and after it
    // fails.
    const std::optional<QString> previous = state_.latest;
    publish({UpdateStatus::checking, current, previous, false});
    // Taken before the wait, because afterwards this may be gone. The other locals live in the
    // coroutine's frame and stay valid either way.
    const QPointer<UpdateChecker> self(this);
    std::optional<QString> found;
    try {
        found = co_await fetchLatest();
    } catch (const std::exception& error) {
        logLine(QStringLiteral("update check failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        // Gone while waiting: nobody is left to show a result.
        co_return UpdateState{};
    }
    if (!found) {
        publish({UpdateStatus::failed, current, previous, false});
        co_return UpdateState(state_);
    }
    const QDateTime now = now_();
    // Saved only after an answer, so a failed attempt does not count as the day's check and the
    // next start tries again.
    writer_.saveSetting(latestKey, found);
    writer_.saveSetting(checkedAtKey, QString::number(now.toMSecsSinceEpoch()));
    storedLatest_ = found;
    checkedAt_ = now;
    publish(stateFor(current, found));
    checkIn();
    co_return UpdateState(state_);
}

void UpdateChecker::checkNow()
{
    check();
}

void UpdateChecker::setEnabled(bool on)
{
    // Written before the comparison, so a choice that equals the default is stored too.
    writer_.saveSetting(checkKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    emit enabledChanged();
    if (on) {
        check();
    }
}

void UpdateChecker::dismiss()
{
    // With no version known there is nothing to put off.
    if (!state_.latest) {
        return;
    }
    writer_.saveSetting(dismissedKey, state_.latest);
    dismissedFor_ = state_.latest;
    // Changed in a copy: publish() compares with state_, so a change made there directly would
    // look like no change and send no signal.
    UpdateState state = state_;
    state.dismissed = true;
    publish(state);
}

UpdateState UpdateChecker::stateFor(const QString& current, const std::optional<QString>& latest) const
{
    if (!latest) {
        return {UpdateStatus::unknown, current, std::nullopt, false};
    }
    // A named version equal to or lower than the running one is no update: running 1.3.0 with
    // 1.2.9 named is up to date.
    if (compareVersions(*latest, current) <= 0) {
        return {UpdateStatus::upToDate, current, latest, false};
    }
    // Putting off 1.3.0 hides that version only; when 1.4.0 is named the texts differ and
    // dismissed is false again.
    return {UpdateStatus::available, current, latest, dismissedFor_ == latest};
}

void UpdateChecker::publish(const UpdateState& state)
{
    // Equal states are dropped, so stateChanged means that at least one field differs.
    if (state == state_) {
        return;
    }
    state_ = state;
    emit stateChanged();
}

// Each unusable answer throws, and check() turns the exception into the failed status. No member
// is used after the wait, so this can finish even if the checker is gone.
QCoro::Task<QString> UpdateChecker::fetchLatest()
{
    const QNetworkRequest request(QUrl(base_ + QStringLiteral("/version.json")));
    const FetchedText answer =
        co_await fetchText(http_, request, DownloadTimeouts{.send = timeout_, .receive = timeout_});
    const QJsonDocument manifest = QJsonDocument::fromJson(answer.text.toUtf8());
    if (!manifest.isObject()) {
        throw AppError(QStringLiteral("version.json is not a JSON object"));
    }
    const QJsonValue latest = manifest.object().value(QStringLiteral("latest"));
    if (latest.isUndefined()) {
        throw AppError(QStringLiteral("no \"latest\" in version.json"));
    }
    if (!latest.isString()) {
        throw AppError(QStringLiteral("\"latest\" in version.json is not text"));
    }
    co_return latest.toString();
}

// The answer is of no interest: a check-in that fails is simply not counted.
void UpdateChecker::checkIn()
{
    // Made at the first check-in and then kept, in memory for this run and in the settings for
    // later ones, so that each check-in carries the same id.
    if (!installId_) {
        installId_ = newInstallId();
        writer_.saveSetting(installIdKey, installId_);
    }
    const QJsonObject body{
        {QStringLiteral("id"), *installId_},
        {QStringLiteral("v"), version_},
        {QStringLiteral("os"), runningSystem()},
        {QStringLiteral("lang"), language_()},
    };
    QNetworkRequest request(QUrl(base_ + QStringLiteral("/api/ping")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Runs from the request on, so it also bounds the wait for a connection.
    request.setTransferTimeout(int(timeout_.count()));
    QNetworkReply* reply = http_.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // finished also comes after an error or a timeout, so the reply is freed in those cases too.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
