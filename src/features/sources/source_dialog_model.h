#pragma once

#include "app/app_state.h"
#include "core/cancel_token.h"
#include "domain/source.h"

#include <memory>
#include <optional>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QUrl>

// What a new source is called when the name field is left empty: the host of an address, the name
// of a chosen file or folder, else the location itself.
QString sourceNameFor(const QString& nameField, const QString& location, SourceType type);
// The name a chosen path suggests: a folder's last element, a file's name without a final ".m3u",
// ".m3u8" or ".txt" in any letter case.
QString chosenPathName(const QString& path, SourceType type);

// The source dialog: its fields, the address check, the chosen file or folder and the save that
// adds or edits a source and imports it while the user waits. A failure keeps everything entered.
class SourceDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString name MEMBER name_ NOTIFY formChanged)
    // The address the save stores, secrets in clear. Writing it replaces the whole address.
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY formChanged)
    // What the address field shows: the address, with its secrets masked while they are hidden.
    // Writing it is an edit of the field (see editAddress).
    Q_PROPERTY(QString addressText READ addressText WRITE editAddress NOTIFY formChanged)
    // The address has secrets (user information, portal credentials, secret parameters) and the
    // field is one of an edited source, so it can hide or show them.
    Q_PROPERTY(bool hasSecrets READ hasSecrets NOTIFY formChanged)
    // The field masks the secrets; an edited source starts so.
    Q_PROPERTY(bool secretsHidden READ secretsHidden WRITE setSecretsHidden NOTIFY formChanged)
    Q_PROPERTY(QString userAgent MEMBER userAgent_ NOTIFY formChanged)
    Q_PROPERTY(QString referer MEMBER referer_ NOTIFY formChanged)
    // "url", "file" or "folder".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY formChanged)
    // Empty while no file or folder is chosen.
    Q_PROPERTY(QString filePath READ filePath NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
    // The address field failed its check at the last save; checked again as the user types.
    Q_PROPERTY(bool addressInvalid READ addressInvalid NOTIFY statusChanged)
    // The last save found no file or folder chosen.
    Q_PROPERTY(bool pathMissing READ pathMissing NOTIFY statusChanged)
    // The error of the last failed import, secrets masked; empty when there is none.
    Q_PROPERTY(QString failure READ failure NOTIFY statusChanged)

public:
    using QObject::QObject;

    bool editing() const { return existing_.has_value(); }
    const QString& url() const { return url_; }
    void setUrl(const QString& url);
    QString addressText() const;
    // The field's new text after one edit of the user. While the secrets are hidden, an edit of the
    // readable parts keeps the secrets as they are stored and the field masked. An edit that
    // touches a mask (or types right beside one) changes the secret itself: a mask partly deleted
    // or typed over is replaced whole, text typed at its edge goes to that edge of the secret;
    // the field then shows the address in clear, so the user sees what they changed.
    void editAddress(const QString& text);
    bool hasSecrets() const;
    bool secretsHidden() const { return !hidden_.isEmpty(); }
    void setSecretsHidden(bool hide);
    QString type() const;
    void setType(const QString& type);
    const QString& filePath() const { return filePath_; }
    bool busy() const { return busy_; }
    bool addressInvalid() const { return addressInvalid_; }
    bool pathMissing() const { return pathMissing_; }
    const QString& failure() const { return failure_; }

    // Fills the fields from a stored source; false when there is no such source.
    Q_INVOKABLE bool edit(qint64 sourceId);
    // What the file or folder chooser gave: a file address or a path. Fills an empty name field.
    Q_INVOKABLE void choosePath(const QUrl& chosen);
    Q_INVOKABLE void save();
    // Stops the import save() started; the dialog goes back to its form, nothing stored changes
    // but the values an edit saved before importing.
    Q_INVOKABLE void cancel();

signals:
    void stateChanged();
    void formChanged();
    void statusChanged();
    // The source was stored (and imported when result is set): the dialog closes.
    void saved(bool imported, qint64 channels, qint64 skipped);

private:
    QCoro::Task<> store();

    QPointer<AppState> state_;
    std::optional<Source> existing_;
    QString name_;
    QString url_;
    // While the secrets are hidden: the masked text the field shows, and each secret with where its
    // mask stands in that text; empty while they are shown.
    struct HiddenSecret {
        qsizetype start = 0;
        QString secret;
    };
    QString masked_;
    QList<HiddenSecret> hidden_;
    QString userAgent_;
    QString referer_;
    SourceType type_ = SourceType::url;
    QString filePath_;
    bool busy_ = false;
    std::shared_ptr<CancelToken> cancel_; // of the running import
    bool addressInvalid_ = false;
    bool pathMissing_ = false;
    QString failure_;
};
