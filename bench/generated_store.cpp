/*
 * Builds a channel database from one generator with a fixed seed: the total is split over three
 * sources, each gets group names and then channels in playlist order, and one draw per channel
 * decides what the user did to it. The source rows go in first, because channel rows need their
 * ids. The channels follow in a single transaction on a second connection, and the user's marks
 * are written through the first one after that commit. The generator is shared by reference, so
 * adding, removing or reordering a draw changes what is generated after it.
 */
#include "generated_store.h"

#include "channel_inserter.h"
#include "channel_words.h"
#include "core/text.h"
#include "data/db/app_database.h"
#include "data/db/sqlite_connection.h"
#include "data/db/sqlite_transaction.h"

#include <algorithm>
#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <vector>

namespace {

// One source to generate. The user and password go into both the playlist address and the channel
// addresses.
struct SourcePlan {
    QString name;
    qint64 channels = 0;
    int groups = 0;
    // Chance in percent that a group is named as an "IL" one, whose channels then mostly get
    // Hebrew names.
    int hebrewGroupPercent = 0;
    QString user;
    QString password;
};

// A channel or group of one source, named as the user's choices name it.
struct Ref {
    qint64 sourceId = 0;
    // For a channel the ckey built in makeChannel, for a group its plain name.
    QString key;
};

// What the user has done to the generated channels.
struct Prefs {
    std::vector<Ref> hidden;
    std::vector<Ref> failed;
    std::vector<Ref> favourites;
    std::vector<Ref> renamed;
    std::vector<Ref> hiddenGroups;
};

QString withQuality(QRandomGenerator& rng, QString name)
{
    const QString& quality = pick(rng, qualities);
    // An empty pick leaves the name as it is, without a trailing space.
    return quality.isEmpty() ? name : name + QLatin1Char(' ') + quality;
}

// Group names are unique within a source: the store merges groups of the same name.
QStringList groupNames(QRandomGenerator& rng, int count, int hebrewPercent)
{
    QStringList names;
    QSet<QString> seen;
    // Counts accepted names, not attempts: a name that is still taken after it got a number costs
    // another round.
    while (names.size() < count) {
        QString name = rng.bounded(100) < hebrewPercent
                           ? QStringLiteral("IL | ") + pick(rng, hebrewWords)
                           : pick(rng, countries) + QStringLiteral(" | ") + pick(rng, topics);
        if (seen.contains(name)) {
            // A repeated name gets a number from 2 to 99, as the upper bound is excluded.
            name += QLatin1Char(' ') + QString::number(rng.bounded(2, 100));
        }
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

void nameLatin(QRandomGenerator& rng, const QString& country, NewChannel& channel)
{
    const QString& brand = pick(rng, brands);
    const QString& topic = pick(rng, topics);
    // Half of the channels get a number from 1 to 99. The empty string leaves it out of both the
    // name and the guide id.
    const QString number = rng.bounded(2) == 0 ? QString::number(rng.bounded(1, 100)) : QString();
    QString name = rng.bounded(10) < 7 ? country + QStringLiteral(": ") : QString();
    name += brand + QLatin1Char(' ') + topic;
    if (!number.isEmpty()) {
        name += QLatin1Char(' ') + number;
    }
    channel.name = withQuality(rng, name);
    if (rng.bounded(100) < 80) {
        // The quality suffix stays out of the id, so an HD and an SD variant can share one. Spaces
        // in the brand are dropped: "Nat Geo", "News", "7" and "US" would give "NatGeoNews7.us".
        channel.tvgId =
            QString(brand).remove(QLatin1Char(' ')) + topic + number + QLatin1Char('.') + country.toLower();
    }
}

void nameHebrew(QRandomGenerator& rng, NewChannel& channel)
{
    QString name = rng.bounded(2) == 0 ? QStringLiteral("IL: ") : QString();
    name += pick(rng, rng.bounded(100) < 15 ? pointedHebrewWords : hebrewWords);
    name += QLatin1Char(' ') + pick(rng, hebrewWords);
    if (rng.bounded(10) < 6) {
        name += QLatin1Char(' ') + QString::number(rng.bounded(1, 30));
    }
    channel.name = withQuality(rng, name);
    if (rng.bounded(100) < 80) {
        // Drawn from 1 to 2999 independently of the name, so channels with different names can
        // share an id.
        channel.tvgId = QStringLiteral("ch%1.il").arg(rng.bounded(1, 3000));
    }
}

NewChannel makeChannel(QRandomGenerator& rng, const SourcePlan& plan, const QString& group, qint64 position)
{
    // Read back from the group name: "IL | …" gives "IL". A change to the format in groupNames has
    // to keep the code in the first two characters.
    const QString country = group.left(2);
    NewChannel channel;
    if (rng.bounded(100) < (country == QLatin1String("IL") ? 85 : 3)) {
        nameHebrew(rng, channel);
    } else {
        nameLatin(rng, country, channel);
    }
    channel.nameNorm = normalizeName(channel.name);
    // Needs the id and the normalized name set first. A channel without an id gets a key that
    // starts with the bar, and channels that agree in both parts get the same key.
    channel.ckey = channel.tvgId.value_or(QString()) + QLatin1Char('|') + channel.nameNorm;
    if (rng.bounded(100) < 85) {
        channel.logo = QStringLiteral("http://picons.example-cdn.net/%1/%2.png")
                           .arg(country.toLower())
                           .arg(rng.bounded(1, 50'000));
    }
    // The position keeps addresses apart within a source: position 0 becomes stream 100000.
    channel.url = QStringLiteral("http://line.example-tv.net:8080/live/%1/%2/%3.ts")
                      .arg(plan.user, plan.password)
                      .arg(position + 100'000);
    channel.sortOrder = position;
    return channel;
}

void pickPrefs(QRandomGenerator& rng, const Ref& channel, Prefs& prefs)
{
    // Per 200,000 channels: 2,000 hidden, 1,000 failed, 80 favourites, 40 renamed.
    const int draw = rng.bounded(200'000);
    // The limits add up, so one draw puts a channel in at most one list: 2,000 to 2,999 means
    // failed, 3,000 to 3,079 favourite, 3,080 to 3,119 renamed, and a higher draw leaves it
    // untouched.
    if (draw < 2'000) {
        prefs.hidden.push_back(channel);
    } else if (draw < 3'000) {
        prefs.failed.push_back(channel);
    } else if (draw < 3'080) {
        prefs.favourites.push_back(channel);
    } else if (draw < 3'120) {
        prefs.renamed.push_back(channel);
    }
}

// Writes every source's groups and channels in one transaction on a second connection, set up
// the way the playlist importer sets up its own.
Prefs fillStore(const QString& path, const std::vector<SourcePlan>& plans,
                const std::vector<qint64>& sourceIds, QRandomGenerator& rng)
{
    SqliteConnection db = SqliteConnection::open(path);
    // The caller's connection is still open on the same file, so a lock is waited for up to five
    // seconds instead of failing at once.
    db.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    SqliteTransaction transaction(db);
    ChannelInserter inserter(db);
    Prefs prefs;
    for (size_t s = 0; s < plans.size(); ++s) {
        const SourcePlan& plan = plans[s];
        // Both lists run in parallel: the id at s belongs to the plan at s.
        const qint64 sourceId = sourceIds[s];
        const QStringList groups = groupNames(rng, plan.groups, plan.hebrewGroupPercent);
        // The draws may hit the same group twice, so a source can end up with fewer than three
        // hidden groups.
        for (int i = 0; i < 3; ++i) {
            prefs.hiddenGroups.push_back({sourceId, pick(rng, groups)});
        }
        qint64 categoryId = 0;
        // No group has this number, so the first channel opens group 0.
        qint64 currentGroup = -1;
        for (qint64 position = 0; position < plan.channels; ++position) {
            // Playlists list a group's channels together.
            const qint64 group = position * groups.size() / plan.channels;
            // Groups come in even runs: with 1,000 channels and 4 groups, position 249 is still in
            // group 0 and 250 opens group 1. As planSources allows no more groups than channels,
            // none is skipped.
            if (group != currentGroup) {
                currentGroup = group;
                categoryId = inserter.insertCategory(sourceId, groups[group], group);
            }
            NewChannel channel = makeChannel(rng, plan, groups[group], position);
            channel.sourceId = sourceId;
            channel.categoryId = categoryId;
            inserter.insertChannel(channel);
            pickPrefs(rng, {sourceId, channel.ckey}, prefs);
        }
    }
    // As the playlist importer does at the end of every import.
    db.exec(QStringLiteral("ANALYZE channels"));
    // applyPrefs works through the other connection, which can't see these rows before the commit.
    transaction.commit();
    return prefs;
}

void applyPrefs(AppDatabase& db, const Prefs& prefs, QRandomGenerator& rng)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const Ref& ref : prefs.hidden) {
        db.setChannelHidden(ref.sourceId, ref.key, true);
    }
    for (const Ref& ref : prefs.failed) {
        // Counted back from now, so that the failures fall within the last six days whenever the
        // benchmark runs.
        db.setChannelFailed(ref.sourceId, ref.key, now.addSecs(-rng.bounded(6 * 24 * 3600)));
    }
    for (const Ref& ref : prefs.favourites) {
        db.setFavorite(ref.sourceId, ref.key, true);
    }
    int renamed = 0;
    for (const Ref& ref : prefs.renamed) {
        db.setChannelName(ref.sourceId, ref.key, QStringLiteral("My channel %1").arg(++renamed));
    }
    for (const Ref& ref : prefs.hiddenGroups) {
        db.setGroupHidden(ref.sourceId, ref.key, true);
    }
}

std::vector<SourcePlan> planSources(qint64 total)
{
    // Half, three tenths and the remainder, so that rounding loses no channel: 15 is split into 7,
    // 4 and 4.
    const qint64 first = total / 2;
    const qint64 second = total * 3 / 10;
    // Caps the groups at the source's channels: a total of 10 gives shares of 5, 3 and 2, and as
    // many groups.
    const auto groups = [](int wanted, qint64 channels) { return int(std::min<qint64>(wanted, channels)); };
    return {
        {QStringLiteral("World Line"), first, groups(400, first), 10, QStringLiteral("u8731924"),
         QStringLiteral("Xk29pQ7v")},
        {QStringLiteral("Euro Plus"), second, groups(250, second), 5, QStringLiteral("eu_4471"),
         QStringLiteral("p4ssW0rd")},
        {QStringLiteral("Israel TV"), total - first - second, groups(120, total - first - second), 70,
         QStringLiteral("il-20931"), QStringLiteral("9f3kLq2z")},
    };
}

} // namespace

double generateStore(const QString& path, qint64 channels)
{
    const std::vector<SourcePlan> plans = planSources(channels);
    QRandomGenerator rng(20'240'601);
    auto setup = AppDatabase::open(path);
    std::vector<qint64> sourceIds;
    for (const SourcePlan& plan : plans) {
        const QString location =
            QStringLiteral("http://line.example-tv.net:8080/get.php?username=%1&password=%2&type=m3u_plus")
                .arg(plan.user, plan.password);
        sourceIds.push_back(setup->insertSource(location, plan.name, SourceType::url));
    }

    std::fprintf(stderr, "generating %lld channels\n", static_cast<long long>(channels));
    QElapsedTimer timer;
    timer.start();
    const Prefs prefs = fillStore(path, plans, sourceIds, rng);
    // Covers opening the second connection, ANALYZE and the commit, but not the user's marks
    // written below.
    const double insertMs = timer.nsecsElapsed() / 1e6;

    std::fprintf(stderr, "writing favourites, hidden, failed and renamed channels\n");
    applyPrefs(*setup, prefs, rng);
    return insertMs;
}

std::optional<qint64> channelsFromCommandLine(const QCoreApplication& app, const QString& description)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption channelsOption(QStringLiteral("channels"),
                                            QStringLiteral("Channels to generate."), QStringLiteral("N"),
                                            QStringLiteral("500000"));
    parser.addOption(channelsOption);
    // Ends the program itself on --help or an unknown option, so what follows sees only a command
    // line that parsed.
    parser.process(app);
    bool ok = false;
    const qint64 channels = parser.value(channelsOption).toLongLong(&ok);
    // Text such as "10k" clears ok, since the whole string has to be a number.
    if (!ok || channels < 10) {
        std::fprintf(stderr, "--channels needs a whole number of at least 10\n");
        return std::nullopt;
    }
    return channels;
}
