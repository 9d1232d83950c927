#pragma once

#include "app/app_state.h"
#include "core/cancel_token.h"
#include "domain/source_entry.h"

#include <memory>
#include <optional>
#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

// The bulk import dialog: the playlists found in the pasted or loaded text, how many of them are
// already sources, and the import of the others with its progress and summary. Each opening of the
// dialog is a session of its own: an import started in an earlier one no longer reports here.
// What it shows of the entries (names, addresses, failures) comes with their secrets masked; the
// pasted text itself stays as typed.
class BulkImportModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ NOTIFY stateChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int found READ found NOTIFY textChanged)
    Q_PROPERTY(int alreadyAdded READ alreadyAdded NOTIFY textChanged)
    Q_PROPERTY(int toImport READ toImport NOTIFY textChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY importChanged)
    Q_PROPERTY(bool stopRequested READ stopRequested NOTIFY importChanged)
    Q_PROPERTY(int current READ current NOTIFY importChanged)
    Q_PROPERTY(int total READ total NOTIFY importChanged)
    // Empty before the first entry starts.
    Q_PROPERTY(QString currentName READ currentName NOTIFY importChanged)
    // Whether the import has ended and its summary is shown.
    Q_PROPERTY(bool finished READ finished NOTIFY importChanged)
    Q_PROPERTY(qint64 added READ added NOTIFY importChanged)
    Q_PROPERTY(qint64 channels READ channels NOTIFY importChanged)
    // One {name, error} map per failed entry, in input order.
    Q_PROPERTY(QVariantList failures READ failures NOTIFY importChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, UrlRole };

    using QAbstractListModel::QAbstractListModel;

    const QString& text() const { return text_; }
    void setText(const QString& text);
    int found() const { return int(entries_.size()); }
    int alreadyAdded() const { return alreadyAdded_; }
    int toImport() const { return found() - alreadyAdded_; }

    bool importing() const { return importing_; }
    bool stopRequested() const { return stop_ && stop_->isCancelled(); }
    int current() const { return current_; }
    int total() const { return total_; }
    QString currentName() const;
    bool finished() const { return result_.has_value(); }
    qint64 added() const { return result_ ? result_->added : 0; }
    qint64 channels() const { return result_ ? result_->channels : 0; }
    QVariantList failures() const;

    // A new session: empty text, nothing found, no import shown.
    Q_INVOKABLE void reset();
    // A local path or a file address; the file's text, read as UTF-8, becomes the text.
    Q_INVOKABLE void loadFile(const QString& pathOrUrl);
    Q_INVOKABLE void start();
    // The entry being imported finishes; no further one starts.
    Q_INVOKABLE void stop();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void textChanged();
    void importChanged();

private:
    // The locations of the stored sources, as they are now.
    QSet<QString> sourceLocations() const;
    QCoro::Task<> load(QString path, int session);
    QCoro::Task<> importEntries(QList<SourceEntry> entries, std::shared_ptr<CancelToken> stop, int session);

    QPointer<AppState> state_;
    int session_ = 0;
    QString text_;
    QList<SourceEntry> entries_;
    int alreadyAdded_ = 0;
    bool importing_ = false;
    std::shared_ptr<CancelToken> stop_; // of the running import
    int current_ = 0;
    int total_ = 0;
    std::optional<SourceEntry> currentEntry_;
    std::optional<BulkAddResult> result_;
};
