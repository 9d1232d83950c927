#pragma once

#include "app/app_state.h"
#include "app/channel_list_model.h"
#include "app/player_state.h"
#include "domain/channel.h"
#include "features/common/state_connections.h"

#include <optional>
#include <QHash>
#include <QIdentityProxyModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of the live screen's channel list: the channel list of the state with what each row shows
// beside the channel (numbers, the second line, playing, favourite, failure, dimming), and the actions
// of a row. Row values are worked out when a view asks for a row, so a list of half a million channels
// costs only its visible rows; any change of what they depend on marks every row changed.
class ChannelRowsModel : public QIdentityProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(PlayerState* player READ player WRITE setPlayer NOTIFY playerChanged)
    // No preview pane: an activation opens the full-screen player at once.
    Q_PROPERTY(bool narrow MEMBER narrow_ NOTIFY narrowChanged)
    // The search text of the list, as the filter holds it.
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Favourites without a search, at least two of them: rows can be dragged into a new order.
    Q_PROPERTY(bool reorderMode READ reorderMode NOTIFY reorderModeChanged)

public:
    enum Role {
        NumberTextRole = Qt::UserRole + 100,
        DetailTextRole,
        ProgrammeTitleRole,
        ProgrammeProgressRole,
        ResumedToRole,
        // 0 to 1, or -1 when the stored position has no duration.
        ResumeProgressRole,
        SecondLineRole,
        PlayingRole,
        FavoriteRole,
        FailedOnRole,
        DimmedRole,
        ShowsLiveRole,
        RenamedRole,
        PlaylistNameRole,
        LogoUrlRole,
    };

    // What the row shows under the name: the first that applies.
    enum SecondLine { NoLine, ProgrammeLine, ResumeLine, DetailLine };
    Q_ENUM(SecondLine)

    explicit ChannelRowsModel(QObject* parent = nullptr);

    AppState* state() const { return state_; }
    void setState(AppState* state);
    PlayerState* player() const { return player_; }
    void setPlayer(PlayerState* player);
    QString searchText() const;
    int count() const;
    bool reorderMode() const { return reorderMode_; }

    // Plays the row's channel with the list as the zapping list, unless it plays already. True when
    // the full-screen player should open: the channel was playing, or the list is narrow.
    Q_INVOKABLE bool activate(int row);
    Q_INVOKABLE void search(const QString& text);
    // Drops the favourite at `from` so that it ends up at index `to`, and stores the new order.
    Q_INVOKABLE void move(int from, int to);

    // The actions of a row's menu and dialogs, by channel id: the rows may change while they are open.
    Q_INVOKABLE void toggleFavorite(qint64 channelId);
    // Hides a shown channel or shows a hidden one. True when the channel has just been hidden.
    Q_INVOKABLE bool toggleHidden(qint64 channelId);
    // Shows again the channel hidden last.
    Q_INVOKABLE void undoHide();
    Q_INVOKABLE void clearFailed(qint64 channelId);
    Q_INVOKABLE void rename(qint64 channelId, const QString& name);
    Q_INVOKABLE void restoreName(qint64 channelId);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void playerChanged();
    void narrowChanged();
    void searchTextChanged();
    void countChanged();
    void reorderModeChanged();

private:
    struct RowValues {
        QString numberText;
        QString detailText;
        QString programmeTitle;
        double programmeProgress = 0;
        QString resumedTo; // how far it was watched, as a time
        double resumeProgress = -1;
        SecondLine secondLine = NoLine;
        bool playing = false;
        bool favorite = false;
        QString failedOn; // when it last failed to play, empty when it did not
        bool dimmed = false;
        bool showsLive = false;
        bool renamed = false;
        QString playlistName; // the playlist's name, beside a custom name
        QString logoUrl;
    };

    ChannelListModel* list() const;
    RowValues valuesOf(const Channel& channel) const;
    const RowValues* rowValues(int row) const;
    std::optional<Channel> channelById(qint64 channelId) const;
    void listen();
    void readSourceNames();
    void rowsChanged();
    void updateReorderMode();

    QPointer<AppState> state_;
    QPointer<PlayerState> player_;
    bool narrow_ = false;
    bool reorderMode_ = false;
    QHash<qint64, QString> sourceNames_;
    std::optional<Channel> lastHidden_;
    // A view asks for every role of a row in turn: the row's values are worked out once.
    mutable std::optional<std::pair<int, RowValues>> cachedRow_;
    StateConnections connections_;
};
