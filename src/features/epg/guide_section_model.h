#pragma once

#include "app/app_state.h"
#include "features/common/state_connections.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The guide sources section: one row per guide address (those the playlists announce, then the
// user's own, each list as it is) with the outcome of its last import, the stored guide's size and
// the text of the address field.
class GuideSectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int guideChannels READ guideChannels NOTIFY guideSizeChanged)
    Q_PROPERTY(qint64 programmes READ programmes NOTIFY guideSizeChanged)
    // Invalid before the first refresh that read an address.
    Q_PROPERTY(QDateTime refreshedAt READ refreshedAt NOTIFY statusChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY canRefreshChanged)
    Q_PROPERTY(QString addressText READ addressText WRITE setAddressText NOTIFY addressTextChanged)

public:
    enum Role {
        UrlRole = Qt::UserRole + 1, // the address as stored, for remove
        ShownUrlRole,               // the address as shown, secrets masked
        OwnRole,
        HasResultRole,
        FailedRole,
        ErrorTextRole, // secrets masked
        ChannelsRole,
        ProgrammesRole
    };
    Q_ENUM(Role)

    explicit GuideSectionModel(QObject* parent = nullptr);

    AppState* state() const { return state_; }
    void setState(AppState* state);

    int guideChannels() const;
    qint64 programmes() const { return programmes_; }
    QDateTime refreshedAt() const;
    bool loading() const;
    bool canRefresh() const;
    const QString& addressText() const { return addressText_; }
    void setAddressText(const QString& text);

    // Adds the field's address and refreshes the guide; text that is no web address stays.
    Q_INVOKABLE void add();
    // The address's guide data stays until the next refresh.
    Q_INVOKABLE void remove(const QString& url);
    Q_INVOKABLE void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void guideSizeChanged();
    void statusChanged();
    void canRefreshChanged();
    void addressTextChanged();

private:
    struct Row {
        QString url;
        bool own = false;
    };

    void rebuild();
    void resultsChanged();
    QCoro::Task<> readProgrammes();

    QPointer<AppState> state_;
    QList<Row> rows_;
    QString addressText_;
    qint64 programmes_ = 0;
    // Bumps that arrive together read the store once.
    QTimer readSoon_;
    quint64 readGeneration_ = 0;
    StateConnections connections_;
};
