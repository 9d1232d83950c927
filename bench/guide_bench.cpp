// Times the guide import as the app runs it (download over loopback HTTP, then decode, parse and write
// on the worker) on generated XMLTV guides of 2,000 channels over 8 days, and 3,000 and 6,000 channels
// over 14 days, each plain and gzip, and reports the peak memory of each import. Next to it: the
// download alone, inflating the gzip file alone and a bare tokenizing pass of the XML, the least a parse
// can cost. Then times the now/next and time-line queries on the stored 3,000-channel guide.
// Prints one "name value unit" line per figure; progress goes to stderr.

#include "bench_support.h"
#include "core/local_time_zone.h"
#include "data/db/app_database.h"
#include "data/db/write_turns.h"
#include "data/epg/epg_importer.h"
#include "data/net/file_download.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QCoreApplication>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Size of file reads and zlib output buffers, and the fill at which GuideWriter flushes.
// GuideServer measures its socket queue in it too.
constexpr qint64 chunkSize = 256 * 1024;
// Odd, so that the sorted times have a true middle, index 2 of 0 to 4. Only the queries are
// repeated; downloads, imports, inflating and tokenizing run once per guide form.
constexpr int runs = 5;
// Sizes printed as "MB" are in units of 1,048,576 bytes, which matches statusMb dividing kB by
// 1024.
constexpr double mebibyte = 1024.0 * 1024.0;

// One generated guide: how many channels over how many days.
struct GuidePlan {
    // Becomes part of file and figure names, as in guide_3000x14d.xml; run also compares it to
    // choose the guide for the queries.
    QByteArray label;
    int channels = 0;
    int days = 0;
    // Fixes the random choices. The dates still follow the clock, as writeGuide starts from the
    // current hour.
    quint32 seed = 0;
};

// Where a generated guide went and what it holds.
struct GuideFiles {
    QString plainPath;
    QString gzipPath;
    qint64 programmes = 0;
    // In the order written; measureQueries takes evenly spaced ids from it.
    QStringList channelIds;
};

using Words = std::vector<QByteArray>;

struct Country {
    // Ends the channel id and names the folder in the icon address.
    QByteArray code;
    int offsetMinutes = 0; // the local time the guide writes
};

// For the channels with Latin names. Hebrew ones get "il" and 120 minutes in writeGuide instead.
const std::vector<Country> countries = {
    {"uk", 0},  {"us", -300}, {"de", 60},  {"fr", 60}, {"es", 60},   {"it", 60},
    {"nl", 60}, {"pl", 60},   {"tr", 180}, {"pt", 0},  {"ca", -300}, {"ar", -180},
};
// Entries of this and the other word lists go into the XML as they stand, so an ampersand or
// less-than sign in a new one has to be written as an entity.
const Words brands = {
    "Sky", "BBC",     "ITV",  "Fox", "CNN",  "ESPN",   "beIN", "Eurosport", "Discovery", "Nat Geo",
    "HBO", "Cinemax", "Nick", "MTV", "DAZN", "Canal+", "RTL",  "TNT",       "Sony",      "Arena",
};
const Words topics = {
    "Sports", "News",  "Movies", "Cinema", "Kids",          "Music",   "Documentary", "Comedy",
    "Action", "Drama", "Family", "Series", "Entertainment", "Weather", "Travel",      "Food",
};
const Words hebrewChannelWords = {
    "ערוץ", "ספורט", "חדשות", "סרטים", "ילדים", "מוזיקה", "דוקו", "קומדיה",
    "כאן",  "קשת",   "רשת",   "הוט",   "יס",    "בידור",  "טבע",  "בישול",
};
// Drawn independently of the Hebrew words, so a channel's two names are not translations of each
// other.
const Words hebrewChannelLatinNames = {"Kan", "Keshet", "Reshet", "HOT", "yes", "Sport", "Kids", "Docu"};
// Entries bring their own leading space because they are appended directly. Repeats weight the
// draw: three in eight channels get no suffix and two in eight get HD.
const Words qualities = {"", "", "", " HD", " HD", " FHD", " 4K", " SD"};
// Shows whose names carry an ampersand, written escaped as the guides do.
const Words ampersandTitles = {
    "Law &amp; Order",
    "Tom &amp; Jerry",
    "Rizzoli &amp; Isles",
    "Mike &amp; Molly",
    "Match of the Day &amp; Highlights",
    "Fast &amp; Furious",
    "Pride &amp; Prejudice",
};
const Words titleStarts = {
    "The",   "Inside", "Planet", "Live:",   "Breaking", "Secret",  "Wild",    "Ultimate",
    "Great", "Grand",  "Deadly", "Morning", "Tonight",  "Weekend", "Premier", "Hidden",
};
const Words titleEnds = {
    "Kitchen", "Detectives", "Journey",   "Football", "Files",   "Island", "Showdown", "Report",
    "Stories", "Garage",     "Challenge", "Empire",   "Hunters", "Ocean",  "Escape",   "Legends",
};
const Words hebrewTitles = {
    "מהדורת החדשות", "האח הגדול",   "ארץ נהדרת",       "חתונה ממבט ראשון", "המטבח המנצח",
    "שבוע טוב",      "סיפור אמיתי", "בית ספר למוזיקה", "ליגת העל",         "עובדה",
};
const Words latinWords = {
    "the",   "detective", "returns", "to",       "a",          "small",   "town",    "where",
    "an",    "old",       "friend",  "hides",    "secret",     "while",   "team",    "faces",
    "final", "season",    "match",   "against",  "rivals",     "chef",    "cooks",   "with",
    "local", "produce",   "in",      "remote",   "village",    "experts", "explore", "ancient",
    "ruins", "under",     "desert",  "sun",      "family",     "moves",   "city",    "after",
    "storm", "changes",   "their",   "lives",    "forever",    "news",    "from",    "around",
    "world", "weather",   "sport",   "business", "highlights", "of",      "night",   "winner",
};
const Words hebrewWords = {
    "הבלש",    "חוזר",    "לעיר",    "קטנה",  "שבה",     "חבר",   "ישן",   "מסתיר", "סוד",  "בזמן",
    "שהקבוצה", "מתמודדת", "עם",      "העונה", "האחרונה", "שף",    "מבשל",  "בכפר",  "נידח", "מומחים",
    "חוקרים",  "עתיקות",  "במדבר",   "משפחה", "עוברת",   "אחרי",  "הסערה", "משנה",  "את",   "חייהם",
    "חדשות",   "מהארץ",   "ומהעולם", "מזג",   "אוויר",   "ספורט", "כלכלה", "תקציר", "של",   "הלילה",
};
const Words categories = {
    "Sports", "News", "Movie", "Series", "Kids", "Documentary", "Music", "Entertainment", "Cooking",
};
const Words hebrewCategories = {"ספורט", "חדשות", "סרט", "סדרה", "ילדים", "תעודה", "בידור"};

// The list must not be empty. The result refers into the list, and each call uses up one draw.
const QByteArray& pick(QRandomGenerator& rng, const Words& words)
{
    return words[rng.bounded(int(words.size()))];
}

// An XMLTV time ("20240101120000 +0200") of the instant, written in the local time of the offset.
QByteArray xmltvTime(qint64 utcSeconds, int offsetMinutes)
{
    // Shifted to wall-clock time before it is split, because the local date can differ from the
    // UTC one: 23:30 UTC at offset 60 is 00:30 on the next day.
    const qint64 local = utcSeconds + offsetMinutes * 60;
    // Integer division rounds toward zero, so times before 1970 are moved down first: local -1
    // gives day -1 and second 86,399 rather than day 0 and a negative second.
    const qint64 days = local >= 0 ? local / 86'400 : (local - 86'399) / 86'400;
    const qint64 second = local - days * 86'400;
    const QDate date = QDate(1970, 1, 1).addDays(days);
    // The sign is printed on its own, so hours and minutes come from the absolute value: -300 is
    // written as "-0500" and -210 as "-0330".
    const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d %c%02d%02d", date.year(), date.month(),
                  date.day(), int(second / 3600), int(second / 60 % 60), int(second % 60),
                  offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return QByteArray(text);
}

// Writes the same guide twice as it is generated: plain, and through a streaming gzip compressor.
class GuideWriter {
public:
    GuideWriter(const QString& plainPath, const QString& gzipPath)
        : plain_(plainPath)
        , gzip_(gzipPath)
    {
        openForWriting(plain_);
        openForWriting(gzip_);
        // 16 + MAX_WBITS: write a gzip header and trailer.
        if (deflateInit2(&zlib_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            // A constructor that throws never gets its destructor run, so deflateEnd does not meet
            // a stream that failed to start.
            throw std::runtime_error("cannot start gzip compression");
        }
        pending_.reserve(chunkSize + 4096);
    }
    // Only releases the compressor's state. The files are complete only if finish was called
    // before.
    ~GuideWriter() { deflateEnd(&zlib_); }
    GuideWriter(const GuideWriter&) = delete;
    GuideWriter& operator=(const GuideWriter&) = delete;

    // Collects small elements so that both files are written, and the data compressed, in large
    // blocks. The buffer may go past chunkSize by part of the last element; flush takes whatever
    // length there is.
    void append(const QByteArray& bytes)
    {
        pending_ += bytes;
        if (pending_.size() >= chunkSize) {
            flush(false);
        }
    }

    // To be called once, after the last append: it writes what is still buffered and the gzip
    // trailer, without which the compressed file is cut short.
    void finish()
    {
        flush(true);
        plain_.close();
        gzip_.close();
        // Looked at after closing, because QFile buffers writes and close still has to put the
        // rest on disk.
        if (plain_.error() != QFileDevice::NoError || gzip_.error() != QFileDevice::NoError) {
            throw std::runtime_error("cannot write the guide files");
        }
    }

private:
    static void openForWriting(QFile& file)
    {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                     file.errorString().toStdString());
        }
    }

    void flush(bool last)
    {
        // Both files get the same bytes, which run later checks by inflating one and comparing its
        // size with the other.
        write(plain_, pending_.constData(), pending_.size());
        QByteArray out(chunkSize, Qt::Uninitialized);
        // deflate reads straight from the buffer, so it must stay unchanged until the loop is
        // done.
        zlib_.next_in = reinterpret_cast<Bytef*>(pending_.data());
        zlib_.avail_in = uInt(pending_.size());
        // A full output buffer means that more output may be waiting, so the loop goes on until a
        // call leaves room. By then the input has been used up as well.
        do {
            zlib_.next_out = reinterpret_cast<Bytef*>(out.data());
            zlib_.avail_out = uInt(out.size());
            // Without a flush zlib may hold data back and compress across blocks; Z_FINISH drains
            // it and writes the trailer. A buffer error is let through, as it only says that a
            // call had nothing more to do.
            if (deflate(&zlib_, last ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) {
                throw std::runtime_error("gzip compression failed");
            }
            write(gzip_, out.constData(), out.size() - zlib_.avail_out);
        } while (zlib_.avail_out == 0);
        pending_.clear();
    }

    static void write(QFile& file, const char* data, qint64 size)
    {
        // Both -1 and a short count are treated as failure, so a full disk can't leave a truncated
        // guide unnoticed.
        if (file.write(data, size) != size) {
            throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                     file.errorString().toStdString());
        }
    }

    QFile plain_;
    QFile gzip_;
    z_stream zlib_{};
    QByteArray pending_;
};

// One guide channel as the generator makes it.
struct GuideChannelPlan {
    // Repeated in the channel attribute of each of its programmes, which is how XMLTV links the
    // two.
    QByteArray id;
    bool hebrew = false;
    // Passed to xmltvTime for the start and stop times, so channels of one guide write the same
    // instant differently.
    int offsetMinutes = 0;
};

QByteArray sentence(QRandomGenerator& rng, const Words& words, bool capitalise)
{
    QByteArray text;
    // 6 to 14 words, as the upper bound is excluded.
    const int count = rng.bounded(6, 15);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += pick(rng, words);
    }
    if (capitalise) {
        // Changes a single byte, which suits words starting with an ASCII letter. A Hebrew letter
        // takes two bytes in UTF-8 and has no case, so the caller passes false for those.
        text[0] = char(QChar::toUpper(uint(uchar(text[0]))));
    }
    return text + '.';
}

QByteArray channelElement(QRandomGenerator& rng, const GuideChannelPlan& channel, int number,
                          const QByteArray& country)
{
    QByteArray element = "  <channel id=\"" + channel.id + "\">\n";
    const QByteArray quality = pick(rng, qualities);
    if (channel.hebrew) {
        // Hebrew names count from 1 to 40 and start again: channel 83 gets the number 4. Latin
        // names below keep the full number.
        element += "    <display-name lang=\"he\">" + pick(rng, hebrewChannelWords) + ' ' +
                   pick(rng, hebrewChannelWords) + ' ' + QByteArray::number(number % 40 + 1) + quality +
                   "</display-name>\n";
        // The second name repeats the number but leaves out the quality, so a reader has to cope
        // with several differing names per channel.
        element += "    <display-name lang=\"en\">" + pick(rng, hebrewChannelLatinNames) + ' ' +
                   QByteArray::number(number % 40 + 1) + "</display-name>\n";
    } else {
        element += "    <display-name lang=\"en\">" + pick(rng, brands) + ' ' + pick(rng, topics) + ' ' +
                   QByteArray::number(number) + quality + "</display-name>\n";
    }
    // About three in ten channels carry a further name that is just a number, 107 for channel 7,
    // and without a language.
    if (rng.bounded(100) < 30) {
        element += "    <display-name>" + QByteArray::number(100 + number) + "</display-name>\n";
    }
    // One channel in ten or so has no icon, so the optional element is really missing at times.
    if (rng.bounded(100) < 90) {
        element += "    <icon src=\"http://picons.example-cdn.net/logos/" + country + '/' +
                   QByteArray::number(rng.bounded(1, 60'000)) + ".png\" />\n";
    }
    return element + "  </channel>\n";
}

// Builds one programme from the channel's language and offset. Start and stop are UTC seconds and
// are written in the channel's local time.
QByteArray programmeElement(QRandomGenerator& rng, const GuideChannelPlan& channel, qint64 start, qint64 stop)
{
    QByteArray element;
    element.reserve(1024);
    element += "  <programme start=\"" + xmltvTime(start, channel.offsetMinutes) + "\" stop=\"" +
               xmltvTime(stop, channel.offsetMinutes) + "\" channel=\"" + channel.id + "\">\n";
    const QByteArray lang = channel.hebrew ? "he" : "en";
    QByteArray title;
    if (channel.hebrew) {
        title = pick(rng, hebrewTitles);
    } else if (rng.bounded(100) < 8) {
        // About 8 in 100 titles of non-Hebrew channels contain an entity, which the parser has to
        // resolve in the middle of the text.
        title = pick(rng, ampersandTitles);
    } else {
        title = pick(rng, titleStarts) + ' ' + pick(rng, titleEnds);
    }
    element += "    <title lang=\"" + lang + "\">" + title + "</title>\n";
    if (rng.bounded(100) < 40) {
        // Seasons run from 1 to 11 and episodes from 1 to 23.
        const QByteArray season = QByteArray::number(rng.bounded(1, 12));
        const QByteArray episode = QByteArray::number(rng.bounded(1, 24));
        element += "    <sub-title lang=\"" + lang + "\">" +
                   (channel.hebrew ? "עונה " + season + ", פרק " + episode
                                   : "Season " + season + ", Episode " + episode) +
                   "</sub-title>\n";
    }
    element += "    <desc lang=\"" + lang + "\">";
    // One to three sentences of 6 to 14 words, so the description usually makes up much of the
    // element.
    const int sentences = rng.bounded(1, 4);
    for (int i = 0; i < sentences; ++i) {
        if (i > 0) {
            element += ' ';
        }
        element += sentence(rng, channel.hebrew ? hebrewWords : latinWords, !channel.hebrew);
    }
    element += "</desc>\n";
    element += "    <category lang=\"" + lang + "\">" +
               pick(rng, channel.hebrew ? hebrewCategories : categories) + "</category>\n";
    return element + "  </programme>\n";
}

// Writes the guide as the providers lay it out: every channel, then each channel's programmes in
// time order from a day before the start of this hour, without gaps.
GuideFiles writeGuide(const GuidePlan& plan, const QTemporaryDir& dir)
{
    GuideFiles files;
    files.plainPath = dir.filePath(QStringLiteral("guide_%1.xml").arg(QString::fromLatin1(plan.label)));
    files.gzipPath = files.plainPath + QStringLiteral(".gz");
    GuideWriter writer(files.plainPath, files.gzipPath);
    // Each guide has a generator of its own, so its random choices do not depend on the guides
    // written before it.
    QRandomGenerator rng(plan.seed);

    writer.append(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
        "<tv generator-info-name=\"guide-export/2.3\" source-info-url=\"http://epg.example-tv.net/\">\n");
    // Kept for the second pass, because the programmes follow only after the last channel element.
    std::vector<GuideChannelPlan> channels;
    channels.reserve(plan.channels);
    for (int i = 0; i < plan.channels; ++i) {
        GuideChannelPlan channel;
        channel.hebrew = rng.bounded(100) < 12;
        // The choice between a new Country and a list entry yields a temporary copy, which this
        // reference keeps alive until the end of the loop body.
        const Country& country =
            channel.hebrew ? Country{"il", 120} : countries[rng.bounded(int(countries.size()))];
        channel.offsetMinutes = country.offsetMinutes;
        // The running number makes the id unique even when brand, topic and country repeat:
        // channel 5 may become "NatGeoNews5.uk", or "ch5.il" when it is Hebrew. Spaces in brands
        // are removed.
        channel.id = channel.hebrew ? "ch" + QByteArray::number(i) + ".il"
                                    : QByteArray(pick(rng, brands)).replace(' ', "") + pick(rng, topics) +
                                          QByteArray::number(i) + '.' + country.code;
        writer.append(channelElement(rng, channel, i, country.code));
        files.channelIds.append(QString::fromUtf8(channel.id));
        // Moved last, since the lines above still read it.
        channels.push_back(std::move(channel));
    }

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Rounded down to the hour and taken back a day: at 14:37 UTC the guide begins at 14:00 UTC
    // the day before. Starting from the clock gives the now/next queries programmes to find
    // whenever the benchmark runs.
    const qint64 first = now - now % 3600 - 86'400;
    // The days count from that start, so an 8-day guide reaches seven days past the current hour.
    const qint64 end = first + qint64(plan.days) * 86'400;
    for (const GuideChannelPlan& channel : channels) {
        // Only the start is checked against the end, so a channel's last programme can run up to
        // 115 minutes past it.
        for (qint64 start = first; start < end;) {
            const qint64 stop = start + qint64(rng.bounded(3, 25)) * 5 * 60; // 15 to 120 minutes
            writer.append(programmeElement(rng, channel, start, stop));
            ++files.programmes;
            // The next programme begins where this one stops, which keeps the channel free of gaps
            // and overlaps.
            start = stop;
        }
    }
    writer.append("</tv>\n");
    // Has to happen before returning, because run reads both file sizes straight away.
    writer.finish();
    return files;
}

// Serves files over loopback HTTP as a guide provider would: the whole file in chunks as the socket
// drains, then the connection closes. Only the names it was given are served.
class GuideServer {
public:
    // Lives in the benchmark's own thread and process: requests are answered only while this
    // thread's event loop runs, and the serving adds to the times and memory measured. The
    // handlers capture this, so the object must stay in place.
    explicit GuideServer(const QHash<QByteArray, QString>& files)
        : files_(files)
    {
        // No port is given, so the system picks a free one; url reads it back.
        if (!server_.listen(QHostAddress::LocalHost)) {
            throw std::runtime_error("cannot listen on loopback: " + server_.errorString().toStdString());
        }
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }

    QString url(const QByteArray& name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2")
            .arg(server_.serverPort())
            .arg(QString::fromLatin1(name));
    }

private:
    // The state of one connection, shared by the two handlers of its socket.
    struct Transfer {
        // Collects what has arrived so far, since a request can come in several pieces.
        QByteArray request;
        // Set with the first complete request; bytes that arrive later are not answered.
        bool answered = false;
        QFile file;
    };

    void accept()
    {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Held by both lambdas below, so it lives as long as the socket's signal connections
            // and goes when the socket is deleted.
            auto transfer = std::make_shared<Transfer>();
            // Deleted later rather than at once, because the socket is still in the middle of its
            // own signal.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket, transfer] { receive(*socket, *transfer); });
            // Each time the socket has passed bytes on, this tops up its queue, which carries a
            // large file through without blocking the event loop.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket,
                             [socket, transfer] { send(*socket, *transfer); });
        }
    }

    void receive(QTcpSocket& socket, Transfer& transfer)
    {
        transfer.request += socket.readAll();
        // The blank line ends the request headers; until it is there, the next readyRead
        // continues.
        if (transfer.answered || !transfer.request.contains("\r\n\r\n")) {
            return;
        }
        transfer.answered = true;
        const QList<QByteArray> requestLine =
            transfer.request.left(transfer.request.indexOf("\r\n")).split(' ');
        // "GET /guide_2000x8d.xml HTTP/1.1" splits into three parts, and the name without its
        // slash is looked up. An unknown name or another method gives an empty path and so a 404.
        const QString path = requestLine.size() == 3 && requestLine[0] == "GET"
                                 ? files_.value(requestLine[1].mid(1))
                                 : QString();
        transfer.file.setFileName(path);
        if (path.isEmpty() || !transfer.file.open(QIODevice::ReadOnly)) {
            socket.write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket.disconnectFromHost();
            return;
        }
        socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                     QByteArray::number(transfer.file.size()) + "\r\nConnection: close\r\n\r\n");
        // Queues the first chunks behind the header; bytesWritten brings the rest.
        send(socket, transfer);
    }

    static void send(QTcpSocket& socket, Transfer& transfer)
    {
        // The file is closed once its last chunk is queued and was never opened for a 404, yet
        // bytesWritten still fires for the bytes on their way out.
        if (!transfer.file.isOpen()) {
            return;
        }
        // A chunk is added only while less than 1 MiB is queued. The server shares the process
        // whose peak memory is measured, so queueing a whole guide would spoil that figure.
        while (socket.bytesToWrite() < 4 * chunkSize && !transfer.file.atEnd()) {
            socket.write(transfer.file.read(chunkSize));
        }
        if (transfer.file.atEnd()) {
            // Makes the later bytesWritten calls return at the check above, so the connection is
            // closed from here only once.
            transfer.file.close();
            socket.disconnectFromHost(); // after the queued bytes are written
        }
    }

    QHash<QByteArray, QString> files_;
    QTcpServer server_;
};

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The work is run several times, so results it stores in captured variables are those of the last
// run. The median keeps one slow run, such as a first one with cold caches, from shifting the
// figure.
double medianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(elapsedMs(work));
    }
    std::sort(times.begin(), times.end());
    return times[runs / 2];
}

void openForReading(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + file.fileName().toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

// Inflates the gzip file into a scratch buffer; returns the inflated size.
qint64 inflateOnly(const QString& path)
{
    QFile file(path);
    openForReading(file);
    z_stream zlib{};
    if (inflateInit2(&zlib, 16 + MAX_WBITS) != Z_OK) {
        throw std::runtime_error("cannot start gzip decompression");
    }
    // Releases the zlib state on each way out, including the throw below. It is created only after
    // the start succeeded.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&zlib, inflateEnd);
    QByteArray out(chunkSize, Qt::Uninitialized);
    qint64 inflated = 0;
    // An empty read ends the loop, whether at the end of the file or on a read error; run compares
    // the returned size with the plain file and so notices a short one.
    for (QByteArray in = file.read(chunkSize); !in.isEmpty(); in = file.read(chunkSize)) {
        zlib.next_in = reinterpret_cast<Bytef*>(in.data());
        zlib.avail_in = uInt(in.size());
        // A chunk can inflate to far more than the output buffer holds, so the buffer is
        // overwritten again and again until the input is used up.
        while (zlib.avail_in > 0) {
            zlib.next_out = reinterpret_cast<Bytef*>(out.data());
            zlib.avail_out = uInt(out.size());
            const int status = inflate(&zlib, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                throw std::runtime_error("bad gzip data in " + path.toStdString());
            }
            // avail_out is the room left over: with 62,144 of 262,144 bytes free, this call
            // produced 200,000.
            inflated += out.size() - zlib.avail_out;
            // GuideWriter makes a single gzip stream, so nothing is expected after its end.
            if (status == Z_STREAM_END) {
                break;
            }
        }
    }
    return inflated;
}

// Reads the XML as the importer does (256 KiB chunks, UTF-8 decoded) through a stream reader that
// only tokenizes; returns the number of tokens.
qint64 tokenizeOnly(const QString& path)
{
    QFile file(path);
    openForReading(file);
    // One decoder for the whole file, because it remembers a character cut in two at a chunk edge,
    // as a two-byte Hebrew letter can be.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QXmlStreamReader reader;
    qint64 tokens = 0;
    for (;;) {
        const QByteArray bytes = file.read(chunkSize);
        if (!bytes.isEmpty()) {
            reader.addData(QString(decoder.decode(bytes)));
        }
        while (!reader.atEnd()) {
            reader.readNext();
            // Means only that the reader has used up what it was given. The token is not counted,
            // and reading resumes after the next chunk is added.
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                break;
            }
            if (reader.hasError()) {
                throw std::runtime_error("the generated guide is not well-formed: " +
                                         reader.errorString().toStdString());
            }
            ++tokens;
        }
        // Tested after the inner loop, so that an empty read, the end of the file, still lets the
        // reader finish its buffered data.
        if (bytes.isEmpty()) {
            return tokens;
        }
    }
}

struct GuideImport {
    MeasuredRun run;
    EpgUrlResult result;
};

// Runs one import with a network manager, write turns and importer of its own, set up before the
// clock starts, so no open connection or other state carries over from an earlier import.
GuideImport timeImport(const QString& databasePath, const QString& url)
{
    QNetworkAccessManager http;
    WriteTurns turns;
    EpgImporter importer(databasePath, http, turns);
    QList<EpgUrlResult> results;
    // measureRun resets the peak just before the work, so memory used while generating or
    // tokenizing does not count as this import's peak.
    const MeasuredRun run = measureRun([&] { results = waitForTask(importer.import({url})); });
    // One address goes in, so exactly one result has to come out.
    if (results.size() != 1 || results[0].error) {
        // value(0) gives a default result for an empty list, where indexing would be invalid; the
        // message then says "no result".
        throw std::runtime_error("the import of " + url.toStdString() + " failed: " +
                                 results.value(0).error.value_or(QStringLiteral("no result")).toStdString());
    }
    return {run, results[0]};
}

// The download step of the import alone: the same request to a file, nothing else.
double timeDownload(const QString& url, const QString& path)
{
    QNetworkAccessManager http;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader(QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Corvina/0.1"));
    const double ms = elapsedMs([&] {
        waitForTask(downloadToFile(http, request, path, {std::nullopt, std::chrono::seconds(90)}));
    });
    // Removed after the time is taken, so the next download to the same path starts without an old
    // file.
    QFile::remove(path);
    return ms;
}

// A guide imported into a new store, still open, and how long the import took.
struct StoredGuide {
    // Handed on open so that measureQueries can use it; dropping the StoredGuide closes it.
    std::unique_ptr<AppDatabase> store;
    double ms = 0;
};

// Imports one form of the guide into a new store and reports it.
StoredGuide measureImport(const QTemporaryDir& dir, const GuideServer& server, const QByteArray& name,
                          const QByteArray& figure, double xmlMb)
{
    const QString url = server.url(name);
    std::fprintf(stderr, "downloading %s\n", name.constData());
    printFigure("guide_download_" + figure + "_ms",
                timeDownload(url, dir.filePath(QStringLiteral("download_only"))), "ms");

    // The figure name ends in plain or gzip, so each form of each guide gets a database of its own
    // and starts empty.
    const QString databasePath = dir.filePath(QStringLiteral("store_%1.db").arg(QString::fromLatin1(figure)));
    // The store stays open meanwhile, as the app's own connection does.
    auto store = AppDatabase::open(databasePath);
    std::fprintf(stderr, "importing %s\n", name.constData());
    const auto [run, result] = timeImport(databasePath, url);
    // Read through the connection opened before the import, so matching counts also show that the
    // import's writes were committed.
    const GuideSize stored = store->guideSize();
    if (stored.programmes != result.programmes || stored.channels != result.channels) {
        throw std::runtime_error("the store holds other counts than the import reported");
    }
    const double seconds = run.ms / 1000.0;
    printFigure("guide_import_" + figure + "_ms", run.ms, "ms");
    // Based on the size of the plain XML for the gzip form too, which keeps the two rates
    // comparable.
    printFigure("guide_import_" + figure + "_xml_mb_per_s", xmlMb / seconds, "MB/s");
    printFigure("guide_import_" + figure + "_programmes", double(stored.programmes), "programmes", 0);
    printFigure("guide_import_" + figure + "_programmes_per_s", stored.programmes / seconds, "programmes/s",
                0);
    // The growth during the import: starting at 80 MB and peaking at 140 MB gives 60 here and 140
    // in the next figure. What the benchmark itself already holds, such as the channel ids, is
    // left out this way.
    printFigure("guide_import_" + figure + "_peak_rss_mb", run.peakMb - run.residentBeforeMb, "MB");
    printFigure("guide_import_" + figure + "_vmhwm_mb", run.peakMb, "MB");
    return {std::move(store), run.ms};
}

// The now/next panel's and the guide screen's queries on the stored guide.
void measureQueries(AppDatabase& store, const GuidePlan& plan, const QStringList& channelIds)
{
    std::fprintf(stderr, "querying the %s guide\n", plan.label.constData());
    // Taken once, so that the repeated runs ask for the same instant and their times can be
    // compared.
    const QDateTime now = QDateTime::currentDateTime();
    qsizetype nowCount = 0;
    qsizetype nextCount = 0;
    // Times the two queries together, as one refresh of the panel. The counts are kept to show how
    // much was found.
    const double nowNextMs = medianMs([&] {
        nowCount = store.programmesAt(now).size();
        nextCount = store.programmesNext(now).size();
    });
    printFigure("guide_now_next_" + plan.label + "_ms", nowNextMs, "ms", 2);
    printFigure("guide_now_next_" + plan.label + "_channels_now", double(nowCount), "channels", 0);
    printFigure("guide_now_next_" + plan.label + "_channels_next", double(nextCount), "channels", 0);

    // 500 guide ids spread over the guide, as a long channel list links them.
    QList<QString> ids;
    // For the 3,000 ids of the guide queried, the step is 6: indices 0, 6 and so on up to 2,994,
    // exactly 500 ids.
    const qsizetype step = channelIds.size() / 500;
    // The second condition matters when the size is no multiple of 500: 3,400 ids also give a step
    // of 6 and would otherwise yield 567.
    for (qsizetype i = 0; i < channelIds.size() && ids.size() < 500; i += step) {
        ids.append(channelIds[i]);
    }
    qsizetype programmes = 0;
    const double betweenMs = medianMs([&] {
        // One hour back and six ahead, the 7h in the figure's name.
        const auto rows = store.programmesBetween(ids, now.addSecs(-3600), now.addSecs(6 * 3600));
        // Reset in each run; otherwise the total would add up over all five.
        programmes = 0;
        for (const auto& list : rows) {
            programmes += list.size();
        }
    });
    printFigure("guide_between_500_ids_7h_" + plan.label + "_ms", betweenMs, "ms", 2);
    printFigure("guide_between_500_ids_7h_" + plan.label + "_programmes", double(programmes), "programmes",
                0);
}

void run(const QTemporaryDir& dir)
{
    // The last one is a large provider's full guide: twice the channels of the second.
    const std::vector<GuidePlan> plans = {
        {"2000x8d", 2'000, 8, 2'008}, {"3000x14d", 3'000, 14, 3'014}, {"6000x14d", 6'000, 14, 6'014}};
    // In the same order as the plans, which the second loop relies on when it pairs them by index.
    std::vector<GuideFiles> guides;
    QHash<QByteArray, QString> served;
    for (const GuidePlan& plan : plans) {
        std::fprintf(stderr, "writing the %s guide\n", plan.label.constData());
        guides.push_back(writeGuide(plan, dir));
        const GuideFiles& files = guides.back();
        // The server finds files by bare name, the same name that measureImport puts in the
        // address.
        served.insert(QFileInfo(files.plainPath).fileName().toUtf8(), files.plainPath);
        served.insert(QFileInfo(files.gzipPath).fileName().toUtf8(), files.gzipPath);
        printFigure("guide_" + plan.label + "_xml_mb", QFileInfo(files.plainPath).size() / mebibyte, "MB");
        printFigure("guide_" + plan.label + "_gzip_mb", QFileInfo(files.gzipPath).size() / mebibyte, "MB");
        printFigure("guide_" + plan.label + "_programmes_written", double(files.programmes), "programmes", 0);
    }

    // Created only now because it takes its table of files when constructed.
    const GuideServer server(served);
    for (size_t i = 0; i < plans.size(); ++i) {
        const GuidePlan& plan = plans[i];
        const GuideFiles& files = guides[i];
        const QByteArray label = plan.label;
        const double xmlMb = QFileInfo(files.plainPath).size() / mebibyte;

        std::fprintf(stderr, "inflating %s\n", label.constData());
        qint64 inflated = 0;
        const double inflateMs = elapsedMs([&] { inflated = inflateOnly(files.gzipPath); });
        // Guards the comparison: the gzip figures mean something only if both files hold the same
        // guide.
        if (inflated != QFileInfo(files.plainPath).size()) {
            throw std::runtime_error("the gzip guide does not inflate to the plain one");
        }
        printFigure("guide_inflate_" + label + "_ms", inflateMs, "ms");
        printFigure("guide_inflate_" + label + "_xml_mb_per_s", xmlMb / (inflateMs / 1000.0), "MB/s");

        std::fprintf(stderr, "tokenizing %s\n", label.constData());
        qint64 tokens = 0;
        const double tokenizeMs = elapsedMs([&] { tokens = tokenizeOnly(files.plainPath); });
        printFigure("guide_tokenize_" + label + "_ms", tokenizeMs, "ms");
        printFigure("guide_tokenize_" + label + "_xml_mb_per_s", xmlMb / (tokenizeMs / 1000.0), "MB/s");
        printFigure("guide_tokenize_" + label + "_tokens", double(tokens), "tokens", 0);

        const QByteArray plainName = QFileInfo(files.plainPath).fileName().toUtf8();
        const QByteArray gzipName = QFileInfo(files.gzipPath).fileName().toUtf8();
        // Only the time is kept, so this store is closed at the end of the statement, before the
        // gzip import is measured.
        const double plainMs = measureImport(dir, server, plainName, label + "_plain", xmlMb).ms;
        // How far the import is from the bare parse: 3,000 ms against 1,000 ms prints 3.00.
        printFigure("guide_import_" + label + "_plain_vs_tokenize", plainMs / tokenizeMs, "ratio", 2);
        const StoredGuide gzip = measureImport(dir, server, gzipName, label + "_gzip", xmlMb);
        // A gzip import has to inflate as well, so it is set against both steps: 3,000 ms against
        // 1,000 and 200 ms prints 2.50.
        printFigure("guide_import_" + label + "_gzip_vs_tokenize_inflate", gzip.ms / (tokenizeMs + inflateMs),
                    "ratio", 2);
        // Both forms store the same guide, so one is enough for the queries; the gzip one is still
        // open here.
        if (label == "3000x14d") {
            measureQueries(*gzip.store, plan, files.channelIds);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program does.
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Deletes the guides and databases when main returns. It stands outside the try block, so the
    // stores opened in run are closed by then, also after an exception.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "guide_bench: cannot create a temporary folder\n");
        return 1;
    }
    try {
        run(dir);
    } catch (const std::exception& error) {
        // The checks in this program report by throwing, so a failed one ends here with exit code
        // 1; figures printed before it stay on stdout.
        std::fprintf(stderr, "guide_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
