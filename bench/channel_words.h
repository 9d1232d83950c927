/*
 * Fixed word lists and one helper that draws from them with the caller's random generator. The
 * lists are constants and pick makes one bounded draw per call, so a generator with a fixed seed
 * picks the same words in the same order. Adding, removing or moving an entry therefore changes
 * the names a seeded run builds.
 */
#pragma once

// Words the benchmarks build realistic channel and group names from: Latin and Hebrew, some
// Hebrew with vowel points, and the quality marks playlists append.

#include <QRandomGenerator>
#include <QStringList>

// clang-format off
inline const QStringList countries = {
    QStringLiteral("UK"), QStringLiteral("US"), QStringLiteral("IL"), QStringLiteral("DE"),
    QStringLiteral("FR"), QStringLiteral("ES"), QStringLiteral("IT"), QStringLiteral("TR"),
    QStringLiteral("NL"), QStringLiteral("AR"), QStringLiteral("PT"), QStringLiteral("CA"),
};
// An entry may hold a space or a plus sign, as "Nat Geo" and "Canal+" do, so code that builds an
// id from a brand has to deal with the space itself.
inline const QStringList brands = {
    QStringLiteral("Sky"),     QStringLiteral("BBC"),       QStringLiteral("ITV"),
    QStringLiteral("Fox"),     QStringLiteral("CNN"),       QStringLiteral("ESPN"),
    QStringLiteral("beIN"),    QStringLiteral("Eurosport"), QStringLiteral("Discovery"),
    QStringLiteral("Nat Geo"), QStringLiteral("HBO"),       QStringLiteral("Cinemax"),
    QStringLiteral("Nick"),    QStringLiteral("MTV"),       QStringLiteral("Al Jazeera"),
    QStringLiteral("DAZN"),    QStringLiteral("Canal+"),    QStringLiteral("RTL"),
    QStringLiteral("TNT"),     QStringLiteral("Sony"),
};
inline const QStringList topics = {
    QStringLiteral("Sport"),  QStringLiteral("Sports"),        QStringLiteral("News"),
    QStringLiteral("Movies"), QStringLiteral("Cinema"),        QStringLiteral("Kids"),
    QStringLiteral("Music"),  QStringLiteral("Documentary"),   QStringLiteral("Comedy"),
    QStringLiteral("Action"), QStringLiteral("Drama"),         QStringLiteral("Family"),
    QStringLiteral("Series"), QStringLiteral("Entertainment"), QStringLiteral("Weather"),
    QStringLiteral("Travel"),
};
inline const QStringList hebrewWords = {
    QStringLiteral("ערוץ"),  QStringLiteral("ספורט"),  QStringLiteral("חדשות"), QStringLiteral("סרטים"),
    QStringLiteral("ילדים"), QStringLiteral("מוזיקה"), QStringLiteral("דוקו"),  QStringLiteral("קומדיה"),
    QStringLiteral("אקשן"),  QStringLiteral("דרמה"),   QStringLiteral("כאן"),   QStringLiteral("קשת"),
    QStringLiteral("רשת"),   QStringLiteral("הוט"),    QStringLiteral("יס"),    QStringLiteral("בידור"),
};
// Five words of hebrewWords spelled with vowel points. The points are characters of their own, so
// the two spellings of a word compare unequal as strings.
inline const QStringList pointedHebrewWords = {
    QStringLiteral("חֲדָשׁוֹת"), QStringLiteral("סְרָטִים"), QStringLiteral("עָרוּץ"),
    QStringLiteral("סְפּוֹרְט"), QStringLiteral("יְלָדִים"),
};
// Repeated entries are weights: with nine entries, a draw gives no mark three times in nine, HD
// twice, and each other mark once.
inline const QStringList qualities = {
    QString(),
    QString(),
    QString(),
    QStringLiteral("HD"),
    QStringLiteral("HD"),
    QStringLiteral("FHD"),
    QStringLiteral("4K"),
    QStringLiteral("SD"),
    QStringLiteral("HEVC"),
};
// clang-format on

inline const QString& pick(QRandomGenerator& rng, const QStringList& words)
{
    // bounded leaves out its upper limit, so twelve words give an index from 0 to 11. The list
    // must not be empty, and it must outlive the returned reference.
    return words[rng.bounded(int(words.size()))];
}
