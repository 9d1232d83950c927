// Reading the imported guide.

#include "data/db/app_database.h"

#include <QStringList>

namespace {

// Keeps a statement within 402 parameters: the ids plus the two times.
constexpr qsizetype idsPerStatement = 400;

// Where the columns of an epg_programmes row are, found by name once per statement; -1 for a column
// the statement does not read.
struct ProgrammeColumns {
    // The first four columns are in every select list used here. The other three are absent from
    // the short list of programmesBetween, so they go through findColumn, which may come back with
    // -1.
    explicit ProgrammeColumns(const SqliteStatement& statement)
        : epgId(statement.columnIndex("epg_id"))
        , start(statement.columnIndex("start"))
        , stop(statement.columnIndex("stop"))
        , title(statement.columnIndex("title"))
        , subTitle(statement.findColumn("sub_title"))
        , descr(statement.findColumn("descr"))
        , category(statement.findColumn("category"))
    {}

    int epgId;
    int start;
    int stop;
    int title;
    int subTitle;
    int descr;
    int category;
};

// A column that was not selected gives nullopt before the row is touched, so a negative index
// never reaches the statement.
std::optional<QString> optionalText(const SqliteStatement& row, int column)
{
    return column < 0 ? std::nullopt : row.optionalText(column);
}

// The statement must stand on a row, that is, its last step() returned true. Times are stored as
// milliseconds since the epoch.
Programme programme(const SqliteStatement& row, const ProgrammeColumns& columns)
{
    return {QDateTime::fromMSecsSinceEpoch(row.int64(columns.start)),
            QDateTime::fromMSecsSinceEpoch(row.int64(columns.stop)),
            row.text(columns.title),
            optionalText(row, columns.subTitle),
            optionalText(row, columns.descr),
            optionalText(row, columns.category)};
}

// One programme per guide id; of several rows for an id the last one read stays.
QHash<QString, Programme> programmesById(SqliteStatement& statement)
{
    const ProgrammeColumns columns(statement);
    QHash<QString, Programme> result;
    while (statement.step()) {
        result.insert(statement.text(columns.epgId), programme(statement, columns));
    }
    return result;
}

} // namespace

QList<GuideChannel> AppDatabase::guideChannels()
{
    // Sorting by the joined names in effect sorts by the first one, in SQLite's default byte
    // order: "Zoo" comes before "art".
    auto statement =
        db_.prepare(QStringLiteral("SELECT epg_id, names, icon FROM epg_channels ORDER BY names"));
    QList<GuideChannel> result;
    while (statement.step()) {
        // One column holds all names of a channel, one per line: "One\nFirst\n" gives two names,
        // and the empty piece at the end is dropped.
        result.append({statement.text(0), statement.text(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts)});
    }
    return result;
}

QHash<QString, Programme> AppDatabase::programmesAt(const QDateTime& instant)
{
    // The start is inclusive and the stop exclusive: at 20:00 a programme ending at 20:00 is over
    // and the one starting then is on.
    auto statement =
        db_.prepare(QStringLiteral("SELECT * FROM epg_programmes WHERE start <= ? AND stop > ?"));
    statement.bind(1, instant.toMSecsSinceEpoch());
    statement.bind(2, instant.toMSecsSinceEpoch());
    return programmesById(statement);
}

QHash<QString, Programme> AppDatabase::programmesNext(const QDateTime& instant)
{
    // The inner query finds each id's earliest start from the instant on, and the join fetches the
    // full row for it. Two rows sharing that start both come back, and programmesById keeps one.
    // An id with nothing to come is absent from the result.
    auto statement = db_.prepare(QStringLiteral(
        "SELECT p.* FROM epg_programmes p\n"
        "JOIN (SELECT epg_id, MIN(start) AS s FROM epg_programmes WHERE start >= ? GROUP BY epg_id) n\n"
        "ON n.epg_id = p.epg_id AND n.s = p.start"));
    statement.bind(1, instant.toMSecsSinceEpoch());
    return programmesById(statement);
}

QHash<QString, QList<Programme>> AppDatabase::programmesBetween(const QList<QString>& ids,
                                                                const QDateTime& from, const QDateTime& to,
                                                                ProgrammeFields fields)
{
    // Duplicates must go first: the same id in two batches would be read twice and its programmes
    // listed twice.
    const QList<QString> distinct = QSet<QString>(ids.cbegin(), ids.cend()).values();
    QHash<QString, QList<Programme>> result;
    if (distinct.isEmpty()) {
        return result;
    }
    // No programme reaching into the window starts before the window less the longest programme:
    // the index on the ids and starts is then read over the window only, not back to each id's
    // first programme.
    const qint64 earliestStart =
        from.toMSecsSinceEpoch() -
        db_.queryInt64(QStringLiteral("SELECT IFNULL(MAX(stop - start), 0) FROM epg_programmes"));
    // 900 ids make batches of 400, 400 and 100. An id falls into one batch only, so its list comes
    // from one statement and keeps the order by start.
    for (qsizetype offset = 0; offset < distinct.size(); offset += idsPerStatement) {
        const QList<QString> batch = distinct.mid(offset, idsPerStatement);
        const QString read = fields == ProgrammeFields::all ? QStringLiteral("*")
                                                            : QStringLiteral("epg_id, start, stop, title");
        // Only question marks are joined into the text, "?,?,?" for three ids; the ids themselves
        // are bound below.
        auto statement = db_.prepare(
            QStringLiteral("SELECT ") + read + QStringLiteral(" FROM epg_programmes WHERE epg_id IN (") +
            QStringList(batch.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
            QStringLiteral(") AND start >= ? AND start < ? AND stop > ? ORDER BY epg_id, start"));
        // Parameters count from 1 and follow the text: the ids, then the earliest start, the
        // window's end and the window's start.
        int parameter = 1;
        for (const QString& id : batch) {
            statement.bind(parameter++, id);
        }
        statement.bind(parameter++, earliestStart);
        statement.bind(parameter++, to.toMSecsSinceEpoch());
        statement.bind(parameter, from.toMSecsSinceEpoch());
        const ProgrammeColumns columns(statement);
        while (statement.step()) {
            // The first row of an id creates its list, so an id without programmes has no entry.
            result[statement.text(columns.epgId)].append(programme(statement, columns));
        }
    }
    return result;
}

GuideSize AppDatabase::guideSize()
{
    auto statement = db_.prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM epg_channels) AS c, (SELECT COUNT(*) FROM epg_programmes) AS p"));
    // A select of two counts yields one row even when both tables are empty, so the result of the
    // step is not needed.
    statement.step();
    return {statement.int64(0), statement.int64(1)};
}
