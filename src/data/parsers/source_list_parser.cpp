/*
 * Turns free text into a list of named web addresses by trying three readings in turn: a JSON
 * document, the members of a JSON object without its braces, and lines that each hold an address.
 * The first reading that parses is final, even if it finds no entries. Whatever it finds then
 * passes through one last step that drops unusable and repeated addresses and names the nameless
 * ones after their address.
 */
#include "data/parsers/source_list_parser.h"

#include "core/web_address.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <utility>

namespace {

// The match ends at a blank, quote, comma or angle bracket, so an address is lifted cleanly out of
// quoted or comma-separated text.
const QRegularExpression& address()
{
    static const QRegularExpression pattern(QStringLiteral("https?://[^\\s\"'<>,]+"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& nameTail()
{
    static const QRegularExpression pattern(QStringLiteral("[\\s\"':=,;|\\-–]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Bullets, numbering and opening quotes before a name, as in "1) News" or "* News".
const QRegularExpression& nameHead()
{
    static const QRegularExpression pattern(QStringLiteral("^[\\s\"'\\-*•\\d.)]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& trailingComma()
{
    static const QRegularExpression pattern(QStringLiteral(",\\s*$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& playlistExtension()
{
    static const QRegularExpression pattern(QStringLiteral("\\.(m3u8?|txt)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\\r\\n|\\r|\\n"));
    return pattern;
}

// One JSON value on its own, e.g. a member name or value cut out of a larger, already valid text.
QJsonValue decodeValue(const QByteArray& json)
{
    // The brackets make a lone string or number a document the parser accepts.
    return QJsonDocument::fromJson('[' + json + ']').array().at(0);
}

// Numbers, booleans, arrays and objects as JSON writes them, without blanks.
QString jsonText(const QJsonValue& value)
{
    // The value is written as a one-element array and the outer brackets are cut off again: 24
    // becomes "[24]", then "24".
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Qt sorts object members by name and keeps only the last of a repeated name, but the entries must
// come out in the user's order; so the members are cut out of the already valid object text and
// decoded one by one.
QList<std::pair<QString, QJsonValue>> membersInOrder(const QByteArray& object)
{
    // Scanning bytes works because no byte of a multi-byte UTF-8 character equals an ASCII quote,
    // bracket, colon or comma. Only marks at depth 1 outside strings divide members: in
    // {"a":"x,y","b":[1,2]} just the comma before "b" does. The text must already have parsed as
    // an object, as nothing is validated here.
    QList<std::pair<QString, QJsonValue>> members;
    int depth = 0;
    bool inString = false;
    qsizetype start = 0;
    qsizetype colon = -1;
    const auto addMember = [&](qsizetype end) {
        // Without a colon there is no member, which is how {} yields an empty list.
        if (colon >= 0) {
            members.append({decodeValue(object.sliced(start, colon - start)).toString(),
                            decodeValue(object.sliced(colon + 1, end - colon - 1))});
        }
        start = end + 1;
        colon = -1;
    };
    for (qsizetype i = 0; i < object.size(); ++i) {
        const char c = object.at(i);
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            if (++depth == 1) {
                start = i + 1;
            }
            break;
        case '}':
        case ']':
            // The closing brace ends the last member, which has no comma after it.
            if (depth-- == 1) {
                addMember(i);
            }
            break;
        case ':':
            if (depth == 1 && colon < 0) {
                colon = i;
            }
            break;
        case ',':
            if (depth == 1) {
                addMember(i);
            }
            break;
        default:
            break;
        }
    }
    return members;
}

// A missing or null name counts as no name, so the title can stand in.
QString nameOf(const QJsonObject& object)
{
    QJsonValue name = object.value(QLatin1String("name"));
    if (name.isUndefined() || name.isNull()) {
        name = object.value(QLatin1String("title"));
    }
    if (name.isUndefined() || name.isNull()) {
        return {};
    }
    // A number can serve as a name: 24 becomes "24". An empty string counts as a present name, so
    // the title is not consulted.
    return (name.isString() ? name.toString() : jsonText(name)).trimmed();
}

std::optional<SourceEntry> entryOf(const QJsonValue& element)
{
    if (element.isString()) {
        return SourceEntry{QString(), element.toString().trimmed()};
    }
    // An element that is no object converts to an empty one, so numbers, nulls and nested arrays
    // have no url and are left out.
    const QJsonValue url = element.toObject().value(QLatin1String("url"));
    if (!url.isString()) {
        return std::nullopt;
    }
    return SourceEntry{nameOf(element.toObject()), url.toString().trimmed()};
}

} // namespace

QList<SourceEntry> SourceListParser::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    std::optional<QList<SourceEntry>> entries = tryJson(trimmed);
    if (!entries) {
        QString body = trimmed;
        body.remove(trailingComma());
        entries = tryJson(QLatin1Char('{') + body + QLatin1Char('}'));
    }
    return dedupe(entries ? *entries : parseLines(trimmed));
}

QString SourceListParser::nameFromUrl(const QString& address)
{
    const QUrl url(address);
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString name = withoutPlaylistExtension(
        segments.isEmpty() ? QString() : QUrl::fromPercentEncoding(segments.last().toUtf8()));
    return name.isEmpty() ? url.host() : name;
}

QString SourceListParser::withoutPlaylistExtension(QString name)
{
    const QRegularExpressionMatch extension = playlistExtension().match(name);
    // PCRE's $ also matches before a final line feed; only an extension that really ends the name goes.
    if (extension.hasMatch() && extension.capturedEnd() == name.size()) {
        name.chop(extension.capturedLength());
    }
    return name;
}

std::optional<QList<SourceEntry>> SourceListParser::tryJson(const QString& text)
{
    const QByteArray json = text.toUtf8();
    // Qt reports a lone number, string, boolean or null as a parse error: none either way.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    QList<SourceEntry> entries;
    if (document.isObject()) {
        // The parsed document only proves the text valid and tells its kind; the members come from
        // the bytes, so a repeated name keeps all its addresses. Values other than strings are
        // passed over.
        for (const auto& [name, value] : membersInOrder(json)) {
            if (value.isString()) {
                entries.append({name.trimmed(), value.toString().trimmed()});
            }
        }
        return entries;
    }
    if (document.isArray()) {
        for (const QJsonValue& element : document.array()) {
            if (const std::optional<SourceEntry> entry = entryOf(element)) {
                entries.append(*entry);
            }
        }
        return entries;
    }
    return std::nullopt;
}

QList<SourceEntry> SourceListParser::parseLines(const QString& text)
{
    QList<SourceEntry> entries;
    for (const QString& line : text.split(lineBreak())) {
        const QRegularExpressionMatch match = address().match(line);
        if (!match.hasMatch()) {
            continue;
        }
        QString name = line.first(match.capturedStart());
        name.remove(nameTail());
        name.remove(nameHead());
        entries.append({name.trimmed(), match.captured()});
    }
    return entries;
}

QList<SourceEntry> SourceListParser::dedupe(const QList<SourceEntry>& entries)
{
    QList<SourceEntry> kept;
    QSet<QString> taken;
    for (const SourceEntry& entry : entries) {
        // Addresses are compared exactly as written, so two that differ only in letter case both
        // stay. Of equal ones the first keeps its place and name.
        if (!isWebAddress(entry.url) || taken.contains(entry.url)) {
            continue;
        }
        taken.insert(entry.url);
        kept.append({entry.name.isEmpty() ? nameFromUrl(entry.url) : entry.name, entry.url});
    }
    return kept;
}
