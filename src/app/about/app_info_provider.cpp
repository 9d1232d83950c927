/*
 * Hands the program's details to the dialogs and opens the contact mail. Version, build number,
 * address and notice come straight from the build settings; the rest comes from info_, which stays
 * empty until gather() has succeeded. load() starts that run, which at its end sets info_, emits
 * loaded() and then opens a mail that was asked for too early.
 */
#include "app/about/app_info_provider.h"

#include "app/about/contact_mail.h"
#include "app/app_state.h"
#include "core/log.h"

#include <QDesktopServices>
#include <QPointer>

AppInfoProvider::AppInfoProvider(AppState& state, PlayerController& player, QObject* parent)
    : QObject(parent)
    , state_(state)
    , player_(player)
{}

QString AppInfoProvider::version() const
{
    return state_.build().version;
}

QString AppInfoProvider::buildNumber() const
{
    return state_.build().buildNumber;
}

QString AppInfoProvider::builtOn() const
{
    return info_ && info_->builtAt ? dateText(*info_->builtAt) : QString();
}

QString AppInfoProvider::mpvVersion() const
{
    return info_ ? info_->mpvVersion.value_or(QString()) : QString();
}

QString AppInfoProvider::ffmpegVersion() const
{
    return info_ ? info_->ffmpegVersion.value_or(QString()) : QString();
}

QString AppInfoProvider::os() const
{
    return info_ ? info_->os : QString();
}

QString AppInfoProvider::runtimeLine() const
{
    // The :: reaches the free function, which the member of the same name would hide.
    return info_ ? ::runtimeLine(*info_) : QString();
}

QString AppInfoProvider::contactAddress() const
{
    return state_.build().contactAddress;
}

QString AppInfoProvider::notice() const
{
    return state_.build().notice.arg(QDate::currentDate().year());
}

void AppInfoProvider::load()
{
    // The flag is never cleared, so calls during or after the first run, even one that failed,
    // start nothing.
    if (std::exchange(loading_, true)) {
        return;
    }
    gather();
}

QCoro::Task<> AppInfoProvider::gather()
{
    // The object can be destroyed during the wait, so `self` is checked before a member is touched
    // again.
    const QPointer<AppInfoProvider> self(this);
    AppInfo info;
    try {
        info = co_await loadAppInfo(state_.build(), player_);
    } catch (const std::exception& error) {
        // Nothing here throws by design; what did is reported, and the dialogs keep their "…".
        logLine(QStringLiteral("program details: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Set before loaded() goes out, because its receivers read the details through the getters.
    info_ = std::move(info);
    emit loaded();
    // Clearing the request as it is read opens one mail, however many calls were waiting.
    if (std::exchange(mailWaiting_, false)) {
        openMail();
    }
}

QString AppInfoProvider::systemInfo() const
{
    return info_ ? systemInfoText(*info_, state_.locale().locale(), state_.sources().count()) : QString();
}

void AppInfoProvider::writeToUs()
{
    if (!info_) {
        mailWaiting_ = true;
        load();
        return;
    }
    openMail();
}

// Needs info_ to be set; writeToUs() and gather() both see to that first.
void AppInfoProvider::openMail()
{
    const QString subject = QStringLiteral("Corvina ") + info_->version;
    const QString body = QStringLiteral("\n\n\n---\n") + systemInfo();
    if (contactAddress().isEmpty() ||
        !QDesktopServices::openUrl(contactMail(contactAddress(), subject, body))) {
        emit mailNotOpened();
    }
}

QList<LicenseEntry> AppInfoProvider::licenseList() const
{
    // The order is fixed, so a position in licenses() is also the index for licenseText(), before
    // and after loading.
    return licenseEntries(mpvVersion(), ffmpegVersion());
}

QVariantList AppInfoProvider::licenses() const
{
    QVariantList list;
    for (const LicenseEntry& entry : licenseList()) {
        list.append(QVariantMap{{QStringLiteral("name"), entry.name},
                                {QStringLiteral("version"), entry.version},
                                {QStringLiteral("statement"), entry.statement}});
    }
    return list;
}

QString AppInfoProvider::licenseText(int index) const
{
    const QList<LicenseEntry> list = licenseList();
    return index >= 0 && index < list.size() ? ::licenseText(list.at(index)) : QString();
}
