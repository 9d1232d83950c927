#pragma once

#include "domain/http_headers.h"

#include <optional>
#include <QHash>
#include <QString>
#include <QUrl>

// One playable entry of a playlist.
struct M3uEntry {
    QString name; // never empty
    QString url;  // the address, as the player opens it
    std::optional<QString> tvgId;
    std::optional<QString> logo;
    std::optional<QString> group;
    std::optional<qint64> number;
    std::optional<QString> userAgent;
    std::optional<QString> referer;
    HttpHeaders otherHeaders; // further request header fields, from the address's "|" suffix
    std::optional<QString> catchup;
    std::optional<qint64> catchupDays;
    std::optional<QString> catchupSource;

    bool operator==(const M3uEntry&) const = default;
};

// Where a playlist was read from, which gives its relative entries their meaning.
struct PlaylistOrigin {
    // The address it was downloaded from: relative entries resolve against it, and local entries
    // (paths and file: addresses) are dropped, as a list from the web must not open files here.
    std::optional<QUrl> address{};
    // Or the folder of its file: relative entries are files under it, and absolute paths are taken.
    std::optional<QString> folder{};
};

// Reads an extended M3U playlist one line at a time. It keeps only what the directives since the
// last address said, so a playlist of any length costs constant memory.
class M3uParser {
public:
    // Without an origin only complete addresses are taken, file: addresses among them.
    explicit M3uParser(PlaylistOrigin origin = {});

    // Takes one line without its terminator; returns an entry when the line completes one.
    std::optional<M3uEntry> addLine(const QString& line);
    // A line that could not be read (too long to be a playlist line): it counts as a dropped
    // entry and ends whatever entry was pending, like an unusable address line.
    void skipLine();
    // After the last line: an entry still waiting for its address is dropped.
    void close();

    // The guide address the playlist header announced.
    const std::optional<QString>& epgUrl() const { return epgUrl_; }
    // Entries dropped so far.
    qint64 skipped() const { return skipped_; }

private:
    // Attribute names (lower case) and values in line order.
    using Attributes = std::vector<std::pair<QString, QString>>;

    struct Pending {
        Attributes attributes;
        std::optional<QString> title;
        std::optional<QString> group;
        std::optional<QString> userAgent;
        std::optional<QString> referer;
    };

    void directive(const QString& line);
    static Pending parseExtinf(const QString& line);
    static Attributes attributes(const QString& text);
    std::optional<M3uEntry> url(const QString& line);
    // What an address line stands for, as the player opens it; none when it is not taken.
    std::optional<QString> addressOf(const QString& line) const;
    Pending& pending();

    PlaylistOrigin origin_;
    std::optional<QString> epgUrl_;
    qint64 skipped_ = 0;
    bool firstLine_ = true;
    std::optional<Pending> pending_;
};
