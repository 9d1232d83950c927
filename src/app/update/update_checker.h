#pragma once

#include "app/update/update_state.h"

#include <chrono>
#include <functional>
#include <optional>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

class AppDatabase;
class QNetworkAccessManager;
class StoreWriter;

// Asks the maker's web service, at most once a day unless asked directly, for the newest version,
// and after each answer sends an anonymous check-in. Its settings are read once, when it is made;
// from then on it is their only writer. With an empty base address the build has no such service:
// nothing is ever sent and the status stays unknown.
class UpdateChecker : public QObject {
    Q_OBJECT
    // Where the search stands, for the views.
    Q_PROPERTY(bool checking READ checking NOTIFY stateChanged)
    Q_PROPERTY(bool available READ available NOTIFY stateChanged)
    Q_PROPERTY(QString current READ current NOTIFY stateChanged)
    Q_PROPERTY(QString latest READ latest NOTIFY stateChanged)
    Q_PROPERTY(bool dismissed READ dismissed NOTIFY stateChanged)
    Q_PROPERTY(bool badgeShown READ badgeShown NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    // False when this build has no web service to ask.
    Q_PROPERTY(bool hasService READ hasService CONSTANT)

public:
    // `language` gives the interface language code ("en", "he"); `now` the time (tests move it);
    // `timeout` bounds both the wait for a connection and each pause while the answer arrives.
    UpdateChecker(
        AppDatabase& db, StoreWriter& writer, QNetworkAccessManager& http, QString base, QString version,
        std::function<QString()> language,
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); },
        std::chrono::milliseconds timeout = std::chrono::seconds(8), QObject* parent = nullptr);

    const UpdateState& state() const { return state_; }
    UpdateStatus status() const { return state_.status; }
    bool checking() const { return state_.status == UpdateStatus::checking; }
    // A newer version is known, whether or not the user put it off.
    bool available() const { return state_.status == UpdateStatus::available; }
    // The versions as text, empty while none is known.
    QString current() const { return state_.current.value_or(QString()); }
    QString latest() const { return state_.latest.value_or(QString()); }
    bool dismissed() const { return state_.dismissed; }
    // A newer version is known and the user has not put it off.
    bool badgeShown() const { return available() && !state_.dismissed; }
    QString statusText() const { return updateStatusText(state_); }
    // Whether the daily check runs.
    bool enabled() const { return enabled_; }
    bool hasService() const { return !base_.isEmpty(); }

    // The maker's web site in the interface language: the page at `path` ("download/", "changelog/",
    // "contact/" or the home page); empty when the build has no web service.
    Q_INVOKABLE QString siteLink(const QString& path = QString()) const;
    // Opens that page in the default browser, through the desktop's address handler. False when
    // there is none or nothing opened it.
    Q_INVOKABLE bool openSite(const QString& path = QString()) const;

    // Once per run: shows what an earlier check found, then checks when checks are on and the last
    // successful check is more than a day old.
    Q_INVOKABLE void start();
    // Asks the web service now and returns the state it led to. Never throws.
    QCoro::Task<UpdateState> check();
    // "Check now" for the views, which have no use for the result.
    Q_INVOKABLE void checkNow();
    // Turning checks on checks at once.
    Q_INVOKABLE void setEnabled(bool on);
    // "Later": hides the badge until a higher version is known.
    Q_INVOKABLE void dismiss();

signals:
    void stateChanged();
    void enabledChanged();

private:
    UpdateState stateFor(const QString& current, const std::optional<QString>& latest) const;
    void publish(const UpdateState& state);
    QCoro::Task<QString> fetchLatest();
    void checkIn();

    StoreWriter& writer_;
    QNetworkAccessManager& http_;
    QString base_;
    QString version_;
    std::function<QString()> language_;
    std::function<QDateTime()> now_;
    std::chrono::milliseconds timeout_;
    bool enabled_;
    bool started_ = false;
    std::optional<QString> storedLatest_;
    std::optional<QDateTime> checkedAt_;
    std::optional<QString> dismissedFor_;
    std::optional<QString> installId_;
    UpdateState state_;
};
