/*
 * Turns XMLTV guide text, pulled piece by piece from a callback, into channel and programme
 * records that are handed to two other callbacks. parse() sends each piece through the ampersand
 * filter into a pull reader, and handleEvents() drains the events that are complete so far.
 * start() opens a record or a text field, character events gather in a buffer while a field is
 * open, and end() stores the field or delivers the record. The open record, open field and buffer
 * stay in the parser between pieces, so an element may be split at any point.
 */
#include "data/epg/xmltv_parser.h"

#include "data/epg/xml_ampersand_filter.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Blanks as the guide writers mean them, with \d kept to the ASCII digits.
#define XMLTV_BLANK                                                                                          \
    "[\\s\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"

// Groups 1 to 5 run from year to minute, 6 is the optional second, 7 the signed offset hours and 8
// the optional offset minutes: "20240102030405 +0130" gives "+01" and "30". There is no end
// anchor, so text after the offset is ignored.
const QRegularExpression& timeWithOffset()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})?" XMLTV_BLANK "*([+-]\\d{2}):?(\\d{2})?"));
    return pattern;
}

// The fallback when no numeric offset follows the digits. Anything after them is ignored, so
// "20240102030405 EST" matches and is read as UTC.
const QRegularExpression& timeWithoutOffset()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})?"));
    return pattern;
}

#undef XMLTV_BLANK

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (year 0 exists).
qint64 daysFromCivil(qint64 year, qint64 month, qint64 day)
{
    // Years are counted from March here, which puts the leap day at the very end of a year;
    // January and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds towards zero, so negative years are shifted first to round down:
    // year -1 gives era -1 and year 399 of that era.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // Months count from March = 0, and the fraction yields the days before the month: April is 1,
    // (153 + 2) / 5 = 31, the length of March.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to the epoch, so
    // 1970-01-01 comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

// Milliseconds since the epoch of a UTC calendar time whose fields may overflow into the next
// unit (month 13 is January of the next year, minute 60 the next hour).
qint64 utcMilliseconds(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second)
{
    const qint64 monthIndex = month - 1;
    // Rounds down for months below 1 as well: month 0 has index -1, which takes one year off and
    // becomes December below.
    year += monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const qint64 normalizedMonth = ((monthIndex % 12) + 12) % 12 + 1;
    // The day is added to the first of the month instead of being passed on, so April 31 runs over
    // into May 1.
    const qint64 days = daysFromCivil(year, normalizedMonth, 1) + day - 1;
    return ((days * 24 + hour) * 60 + minute) * 60'000 + second * 1000;
}

// Tells a missing attribute (none) from one that is present but empty (an empty string); callers
// that need a value check for emptiness themselves.
std::optional<QString> attribute(const QXmlStreamReader& reader, QStringView name)
{
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (attribute.qualifiedName() == name) {
            return attribute.value().toString();
        }
    }
    return std::nullopt;
}

// Where the text of a document cut off at its end stopped: inside a tag, or between tags.
class CutTracker {
public:
    // Only the last angle bracket of a piece decides, and a piece without one keeps the earlier
    // state: after "<prog", the piece "ramme" is still inside the tag.
    void see(QStringView text)
    {
        const qsizetype open = text.lastIndexOf(u'<');
        const qsizetype close = text.lastIndexOf(u'>');
        if (open >= 0 || close >= 0) {
            insideTag_ = open > close;
        }
    }
    bool insideTag() const { return insideTag_; }

private:
    bool insideTag_ = false;
};

} // namespace

XmltvParser::XmltvParser(ChannelHandler onChannel, ProgrammeHandler onProgramme, QDateTime from, QDateTime to)
    : onChannel_(std::move(onChannel))
    , onProgramme_(std::move(onProgramme))
    , from_(std::move(from))
    , to_(std::move(to))
{}

// An empty piece does not end the input, only a missing one does. Records reach the callbacks
// while reading goes on, so those delivered before an XmltvError have already been handed over.
void XmltvParser::parse(const TextSource& source)
{
    QXmlStreamReader reader;
    XmlAmpersandFilter ampersands;
    CutTracker cut;
    for (;;) {
        const std::optional<QString> chunk = source();
        // The round without a chunk still runs, telling the filter that the text is over and
        // parsing whatever it gives back.
        const QString text = ampersands.filter(chunk ? QStringView(*chunk) : QStringView(), !chunk);
        cut.see(text);
        if (!text.isEmpty()) {
            reader.addData(text);
        }
        handleEvents(reader);
        if (!chunk) {
            break;
        }
    }
    // Running out of text between two tags is how a cut-off guide ends; inside a tag it is an error.
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && cut.insideTag()) {
        throw XmltvError(reader.errorString());
    }
}

void XmltvParser::handleEvents(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // Must come before the general check, because running out of text counts as an error too;
        // the reader resumes from it once more data is added.
        if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            return; // wait for more text
        }
        if (reader.hasError()) {
            throw XmltvError(reader.errorString());
        }
        switch (token) {
        case QXmlStreamReader::StartElement:
            start(reader);
            break;
        case QXmlStreamReader::EndElement:
            end(reader.name());
            break;
        case QXmlStreamReader::Characters:
            if (openText_) {
                // One text can arrive as several events, for example when it spans two pieces, so
                // it is appended.
                buffer_ += reader.text();
            }
            break;
        default:
            break;
        }
    }
}

std::optional<XmltvParser::TextField> XmltvParser::textFieldOf(QStringView name)
{
    static const QHash<QStringView, TextField> fields = {
        {u"display-name", TextField::displayName}, {u"title", TextField::title},
        {u"sub-title", TextField::subTitle},       {u"desc", TextField::desc},
        {u"category", TextField::category},
    };
    const auto it = fields.constFind(name);
    return it == fields.cend() ? std::nullopt : std::optional(*it);
}

void XmltvParser::start(const QXmlStreamReader& reader)
{
    const QStringView name = reader.name();
    if (name == u"channel") {
        const auto id = attribute(reader, u"id");
        // Cleared even when the new element is unusable, so its names and icon cannot land on an
        // earlier channel.
        channel_.reset();
        if (id && !id->isEmpty()) {
            channel_ = XmltvChannel{*id, {}, std::nullopt};
        }
    } else if (name == u"programme") {
        const auto channel = attribute(reader, u"channel");
        const auto startTime = parseTime(attribute(reader, u"start"));
        const auto stopTime = parseTime(attribute(reader, u"stop"));
        programme_.reset();
        // A programme without two readable times, or one that does not end after it starts, is
        // dropped here; its end tag then finds nothing to deliver.
        if (channel && startTime && stopTime && *stopTime > *startTime) {
            programme_ = XmltvProgramme{*channel, *startTime, *stopTime, QString(), {}, {}, {}};
        }
    } else if (name == u"icon") {
        const auto source = attribute(reader, u"src");
        if (channel_ && source && !channel_->icon) {
            channel_->icon = source;
        }
    } else if (const auto field = textFieldOf(name); field && (channel_ || programme_)) {
        openText_ = field;
        buffer_.clear();
    }
}

void XmltvParser::end(QStringView name)
{
    const auto field = textFieldOf(name);
    // End tags of other elements inside an open field do not close it, so "<desc>a<b>c</b></desc>"
    // yields "ac".
    if (openText_ && field == openText_) {
        const QString text = buffer_.trimmed();
        buffer_.clear();
        openText_.reset();
        if (text.isEmpty()) {
            return;
        }
        if (!programme_) {
            if (*field == TextField::displayName && channel_) {
                channel_->names.append(text);
            }
            return;
        }
        switch (*field) {
        case TextField::title:
            // The first title that is not blank wins; value_or() below does the same for the other
            // fields.
            if (programme_->title.isEmpty()) {
                programme_->title = text;
            }
            break;
        case TextField::subTitle:
            programme_->subTitle = programme_->subTitle.value_or(text);
            break;
        case TextField::desc:
            programme_->desc = programme_->desc.value_or(text);
            break;
        case TextField::category:
            programme_->category = programme_->category.value_or(text);
            break;
        case TextField::displayName:
            break;
        }
        return;
    }
    if (name == u"channel" && channel_) {
        // Moved out and cleared before the callback runs, so no finished record stays open if the
        // callback throws.
        XmltvChannel finished = std::move(*channel_);
        channel_.reset();
        onChannel_(std::move(finished));
    } else if (name == u"programme" && programme_) {
        XmltvProgramme finished = std::move(*programme_);
        programme_.reset();
        // Keeps what overlaps the window, edges excluded: with a window from 10:00, a programme
        // ending at 10:00 is dropped and one ending at 10:01 is kept.
        if (finished.stop > from_ && finished.start < to_ && !finished.title.isEmpty()) {
            onProgramme_(std::move(finished));
        }
    }
}

std::optional<QDateTime> XmltvParser::parseTime(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    // The offset form is tried first, since the shorter pattern would also match such a text and
    // lose its offset.
    QRegularExpressionMatch match = timeWithOffset().match(trimmed);
    const bool withOffset = match.hasMatch();
    if (!withOffset) {
        match = timeWithoutOffset().match(trimmed);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
    }
    // A group that took no part in the match reads as 0, which covers missing seconds and offset
    // minutes.
    const auto field = [&](int group) { return match.captured(group).toLongLong(); };
    qint64 ms = utcMilliseconds(field(1), field(2), field(3), field(4), field(5), field(6));
    if (withOffset) {
        const QString hours = match.captured(7);
        // The sign is read from the text because "-00" as a number would lose it. Local time minus
        // offset is UTC: 12:00 +0200 becomes 10:00, and 12:00 -0030 becomes 12:30.
        const qint64 offsetMinutes = hours.mid(1).toLongLong() * 60 + field(8);
        ms += (hours.startsWith(u'+') ? -offsetMinutes : offsetMinutes) * 60'000;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}
