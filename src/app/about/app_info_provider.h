#pragma once

#include "app/about/app_info.h"
#include "app/about/licenses.h"

#include <optional>
#include <QObject>
#include <QString>
#include <QVariantList>

class AppState;
class PlayerController;

// The program's details for the About and contact dialogs, gathered once, at the first load(), and
// kept for the run; the maker's contact address and notice line.
class AppInfoProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY loaded)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)
    // The texts below are empty until loaded, and the dates and versions also while unknown.
    Q_PROPERTY(QString builtOn READ builtOn NOTIFY loaded)
    Q_PROPERTY(QString mpvVersion READ mpvVersion NOTIFY loaded)
    Q_PROPERTY(QString ffmpegVersion READ ffmpegVersion NOTIFY loaded)
    Q_PROPERTY(QString os READ os NOTIFY loaded)
    Q_PROPERTY(QString runtimeLine READ runtimeLine NOTIFY loaded)
    // Empty when the build has none.
    Q_PROPERTY(QString contactAddress READ contactAddress CONSTANT)
    Q_PROPERTY(QString notice READ notice CONSTANT)

public:
    AppInfoProvider(AppState& state, PlayerController& player, QObject* parent = nullptr);

    bool ready() const { return info_.has_value(); }
    QString version() const;
    QString buildNumber() const;
    QString builtOn() const;
    QString mpvVersion() const;
    QString ffmpegVersion() const;
    QString os() const;
    QString runtimeLine() const;
    QString contactAddress() const;
    // The notice for the current year.
    QString notice() const;

    // Starts gathering the details, once per run.
    Q_INVOKABLE void load();
    // The six lines of the system details; empty until loaded.
    Q_INVOKABLE QString systemInfo() const;
    // Opens the default e-mail program on a message to the maker, with the version as the subject and
    // the system details below the body, once they are known. mailNotOpened() follows when nothing
    // opened it.
    Q_INVOKABLE void writeToUs();
    // What the program ships or links, as {name, version, statement} in the licence page's order,
    // and the licence texts of the one at `index`.
    Q_INVOKABLE QVariantList licenses() const;
    Q_INVOKABLE QString licenseText(int index) const;

signals:
    void loaded();
    void mailNotOpened();

private:
    QCoro::Task<> gather();
    void openMail();
    QList<LicenseEntry> licenseList() const;

    AppState& state_;
    PlayerController& player_;
    bool loading_ = false;
    bool mailWaiting_ = false;
    std::optional<AppInfo> info_;
};
