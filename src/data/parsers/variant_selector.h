#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QUrl>

// One variant of an HLS master playlist.
struct HlsVariant {
    QUrl uri;             // the variant playlist, absolute
    qint64 bandwidth = 0; // 0 when missing or unreadable
    std::optional<qint64> height;
    QString streamInf; // its #EXT-X-STREAM-INF line, trimmed

    bool operator==(const HlsVariant&) const = default;
};

// Picks the variant of an HLS master playlist that a desktop window needs, so that the player never
// starts or switches to a stream taller than 1080 lines, and writes a master that offers only that
// variant when its audio comes from a separate rendition.
class HlsVariantSelector {
public:
    HlsVariantSelector() = delete;

    static bool isMaster(const QString& text);
    // Some audio rendition has its own address: the variant alone would play without sound.
    static bool hasRenditions(const QString& text);
    // base: the address the master came from, after redirects. Variables the master defines are
    // replaced in its addresses; a master from the web offers only the variants on the web.
    static QList<HlsVariant> parse(const QString& text, const QUrl& base);
    // The highest bandwidth up to 1080 lines, else the lightest variant; none for no variants.
    static std::optional<HlsVariant> select(const QList<HlsVariant>& variants);
    // The master with only the variant and the audio and caption renditions it refers to (of a
    // master from the web, those on the web), the first 16 of them.
    static QString reducedMaster(const QString& text, const QUrl& base, const HlsVariant& variant);
    // The value of one attribute of a tag line; quoted values may hold commas.
    static std::optional<QString> attribute(const QString& line, const QString& name);

private:
    static QUrl resolve(const QUrl& base, const QString& reference);
};
