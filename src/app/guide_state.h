#pragma once

#include "app/clock.h"
#include "app/epg_controller.h"
#include "app/epg_urls.h"
#include "app/now_next.h"
#include "domain/channel.h"
#include "domain/epg_matcher.h"
#include "domain/guide_channel.h"
#include "domain/programme.h"

#include <memory>
#include <optional>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <utility>

class AppDatabase;
class StoreWriter;
class WriteTurns;
class DataVersion;
class QNetworkAccessManager;
class SourceList;

// What the screens observe of the programme guide: the guide addresses, the refresh controller,
// the clock, the stored guide channels with the resolver built from them, and the programmes on
// now and next. Guide channels and programmes are read on a worker with its own connection after
// every data-version bump (and, for now/next, every clock tick): a large guide takes longer than a
// frame to query.
class GuideState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList playlistEpgUrls READ playlistEpgUrls NOTIFY playlistEpgUrlsChanged)
    Q_PROPERTY(QStringList allEpgUrls READ allEpgUrls NOTIFY allEpgUrlsChanged)

public:
    using ProgrammePair = std::pair<std::optional<Programme>, std::optional<Programme>>;

    GuideState(QString databasePath, QNetworkAccessManager& http, AppDatabase& db, StoreWriter& writer,
               WriteTurns& turns, DataVersion& version, SourceList& sources, QObject* parent = nullptr);

    EpgUrls& epgUrls() { return epgUrls_; }
    EpgController& epgController() { return epgController_; }
    Clock& clock() { return clock_; }

    const QStringList& playlistEpgUrls() const { return playlistEpgUrls_; }
    const QStringList& allEpgUrls() const { return allEpgUrls_; }
    const QList<GuideChannel>& guideChannels() const { return guide_->channels; }
    const EpgResolver& epgResolver() const { return guide_->resolver; }
    const NowNext& nowNext() const { return nowNext_; }
    // The programme on now and the next one of a channel's guide channel.
    ProgrammePair nowNextFor(const Channel& channel) const;

    // Read again now; a newer read overtakes an older one.
    QCoro::Task<> readGuide();
    QCoro::Task<> readNowNext();

signals:
    void playlistEpgUrlsChanged();
    void allEpgUrlsChanged();
    // The guide channels and the resolver.
    void guideChannelsChanged();
    void nowNextChanged();

private:
    struct Guide {
        explicit Guide(QList<GuideChannel> guideChannels)
            : channels(std::move(guideChannels))
            , resolver(channels)
        {}

        QList<GuideChannel> channels;
        EpgResolver resolver;
    };

    static std::shared_ptr<const Guide> loadGuide(const QString& databasePath);
    static NowNext loadNowNext(const QString& databasePath, const QDateTime& at);
    void updateUrls();

    QString databasePath_;
    SourceList& sources_;
    EpgUrls epgUrls_;
    QStringList playlistEpgUrls_;
    QStringList allEpgUrls_;
    EpgController epgController_;
    Clock clock_;
    std::shared_ptr<const Guide> guide_;
    NowNext nowNext_;
    // A bump that arrives with others reads once.
    QTimer readSoon_;
    quint64 guideGeneration_ = 0;
    quint64 nowNextGeneration_ = 0;
};
