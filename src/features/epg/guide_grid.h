#pragma once

#include "app/app_state.h"
#include "app/player_state.h"
#include "features/common/state_connections.h"
#include "features/epg/guide_axis.h"
#include "features/epg/guide_content.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>

// The guide screen's content: the channels of the list shown in the live screen, each with its
// programmes along a time axis fixed when the screen opens. Rows are the listed channels; a row's
// programme blocks are made when its view asks for them. Everything is read on a worker, in one
// programme query per rebuild, and read again when the list, the guide or the filter changes.
class GuideGrid : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(PlayerState* player MEMBER player_ WRITE setPlayer NOTIFY stateChanged)
    // Only channels with a programme within the axis; on when the screen opens.
    Q_PROPERTY(bool onlyWithGuide READ onlyWithGuide WRITE setOnlyWithGuide NOTIFY onlyWithGuideChanged)
    Q_PROPERTY(int count READ count NOTIFY contentChanged)
    // Read at least once: the grid or the message can be shown.
    Q_PROPERTY(bool ready READ ready NOTIFY contentChanged)
    Q_PROPERTY(bool noGuide READ noGuide NOTIFY contentChanged)
    Q_PROPERTY(double axisWidth READ axisWidth CONSTANT)
    // The guide clock on the axis; moves with every tick.
    Q_PROPERTY(double nowX READ nowX NOTIFY clockChanged)
    // The ruler's marks as {x, label, midnight}, in the interface language.
    Q_PROPERTY(QVariantList ruler READ ruler NOTIFY rulerChanged)
    Q_PROPERTY(qint64 playingId READ playingId NOTIFY playingChanged)
    // Counts the rebuilds: a row's programmes are read again when it moves.
    Q_PROPERTY(int revision READ revision NOTIFY contentChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, LogoRole };

    explicit GuideGrid(QObject* parent = nullptr);

    void setState(AppState* state);
    void setPlayer(PlayerState* player);
    // Tests fix the axis and the clock; the screen opens its axis at the guide clock.
    void setAxis(const GuideAxis& axis);

    bool onlyWithGuide() const { return onlyWithGuide_; }
    void setOnlyWithGuide(bool on);
    int count() const { return int(content_.channels.size()); }
    bool ready() const { return ready_; }
    bool noGuide() const { return content_.noGuide; }
    double axisWidth() const { return GuideAxis::width; }
    double nowX() const;
    QVariantList ruler() const;
    qint64 playingId() const;
    int revision() const { return revision_; }
    // The programmes read by the latest rebuild.
    qsizetype programmesRead() const { return programmesRead_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A row's programmes in start order as {index, left, width, title, times, startX, stopX, rtl}:
    // the block, and where the programme starts and stops on the axis, uncut, so that the views tell
    // running and past ones from nowX as the clock moves.
    Q_INVOKABLE QVariantList blocks(int row) const;
    // Reads one programme whole for its details; programmeRead follows.
    Q_INVOKABLE void readProgramme(int row, int index);
    // Plays a row's channel with the listed channels as the list to zap through.
    Q_INVOKABLE void play(int row);

signals:
    void stateChanged();
    void onlyWithGuideChanged();
    void contentChanged();
    void clockChanged();
    void rulerChanged();
    void playingChanged();
    // A rebuild finished (tests and the benchmark wait for it).
    void rebuilt();
    // A programme of `row` as {title, subTitle, descr, category, start, stop}; runsNow: it runs at
    // this moment (not at the last tick of the guide clock).
    void programmeRead(const QVariantMap& programme, bool runsNow, int row);

private:
    void listen();
    // Setting the state, the player and the axis, or the list and the guide changing together, ask
    // for one read.
    void scheduleRebuild();
    QCoro::Task<> rebuild();
    static GuideContent load(const QString& databasePath, const QList<qint64>& ids,
                             const EpgResolver& resolver, const GuideAxis& axis, bool onlyWithGuide);
    QCoro::Task<> readWhole(int row, int index);
    static Programme loadWhole(const QString& databasePath, const QString& guideId, const Programme& shown);
    const QList<Programme>& programmesOf(int row) const;
    QDateTime clock() const;

    QPointer<AppState> state_;
    QPointer<PlayerState> player_;
    GuideAxis axis_;
    bool onlyWithGuide_ = true;
    bool ready_ = false;
    GuideContent content_;
    qsizetype programmesRead_ = 0;
    bool rebuildScheduled_ = false;
    quint64 generation_ = 0;
    int revision_ = 0;
    StateConnections connections_;
};
