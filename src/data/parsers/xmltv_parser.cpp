#include "data/parsers/xmltv_parser.h"

#include "data/parsers/xml_ampersand_filter.h"

#include <QXmlStreamReader>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// White space between a time and its offset, as the guides' writers mean it.
bool isBlank(QChar c)
{
    return c.isSpace() || c == u'\uFEFF';
}

// The number written by count ASCII digits at position.
qint64 digits(QStringView text, qsizetype position, qsizetype count)
{
    qint64 value = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (year 0 exists).
qint64 daysFromCivil(qint64 year, qint64 month, qint64 day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Milliseconds since the epoch of a UTC calendar time whose fields may overflow into the next
// unit (month 13 is January of the next year, minute 60 the next hour).
qint64 utcMilliseconds(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second)
{
    const qint64 monthIndex = month - 1;
    year += monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const qint64 normalizedMonth = ((monthIndex % 12) + 12) % 12 + 1;
    const qint64 days = daysFromCivil(year, normalizedMonth, 1) + day - 1;
    return ((days * 24 + hour) * 60 + minute) * 60'000 + second * 1000;
}

std::optional<QString> attribute(const QXmlStreamAttributes& attributes, QStringView name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.qualifiedName() == name) {
            return attribute.value().toString();
        }
    }
    return std::nullopt;
}

// Where the text of a document cut off at its end stopped: inside a tag, or between tags.
class CutTracker {
public:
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

void XmltvParser::parse(const TextSource& source)
{
    QXmlStreamReader reader;
    XmlAmpersandFilter ampersands;
    CutTracker cut;
    for (;;) {
        const std::optional<QString> chunk = source();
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
    // Runs for every start and end tag of the guide: plain comparisons, cheapest first.
    if (name == u"title") {
        return TextField::title;
    }
    if (name == u"desc") {
        return TextField::desc;
    }
    if (name == u"category") {
        return TextField::category;
    }
    if (name == u"sub-title") {
        return TextField::subTitle;
    }
    if (name == u"display-name") {
        return TextField::displayName;
    }
    return std::nullopt;
}

void XmltvParser::start(const QXmlStreamReader& reader)
{
    const QStringView name = reader.name();
    if (name == u"channel") {
        const auto id = attribute(reader.attributes(), u"id");
        channel_.reset();
        if (id && !id->isEmpty()) {
            channel_ = XmltvChannel{*id, {}, std::nullopt};
        }
    } else if (name == u"programme") {
        const QXmlStreamAttributes attributes = reader.attributes(); // a copy: take it once
        const auto channel = attribute(attributes, u"channel");
        const auto startTime = parseTime(attribute(attributes, u"start"));
        const auto stopText = attribute(attributes, u"stop");
        const auto stopTime = parseTime(stopText);
        programme_.reset();
        // Without a stop attribute the end comes from the channel's next programme; a stop that
        // cannot be read, or is not after the start, drops the programme.
        if (channel && startTime && (!stopText || (stopTime && *stopTime > *startTime))) {
            programme_ =
                XmltvProgramme{*channel, *startTime, stopTime.value_or(QDateTime()), QString(), {}, {}, {}};
        }
    } else if (name == u"icon") {
        const auto source = attribute(reader.attributes(), u"src");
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
        XmltvChannel finished = std::move(*channel_);
        channel_.reset();
        onChannel_(std::move(finished));
    } else if (name == u"programme" && programme_) {
        XmltvProgramme finished = std::move(*programme_);
        programme_.reset();
        finish(std::move(finished));
    }
}

void XmltvParser::finish(XmltvProgramme programme)
{
    closeOpenEnded(programme.channel, programme.start);
    if (programme.title.isEmpty()) {
        return;
    }
    if (!programme.stop.isValid()) {
        const QString channel = programme.channel;
        openEnded_.insert(channel, std::move(programme));
        return;
    }
    handOut(std::move(programme));
}

void XmltvParser::closeOpenEnded(const QString& channel, const QDateTime& start)
{
    const auto open = openEnded_.find(channel);
    if (open == openEnded_.end()) {
        return;
    }
    XmltvProgramme programme = std::move(*open);
    openEnded_.erase(open);
    // Programmes out of order give no end to the open one; it is dropped.
    if (start > programme.start) {
        programme.stop = start;
        handOut(std::move(programme));
    }
}

void XmltvParser::handOut(XmltvProgramme programme)
{
    if (programme.stop > from_ && programme.start < to_) {
        onProgramme_(std::move(programme));
    }
}

std::optional<QDateTime> XmltvParser::parseTime(const std::optional<QString>& text)
{
    // YYYYMMDDhhmm[ss], then optionally blanks and an offset ±hh[[:]mm]; anything after is ignored.
    // Read by hand: every programme has two of these.
    if (!text) {
        return std::nullopt;
    }
    const QStringView time = QStringView(*text).trimmed();
    qsizetype leadingDigits = 0;
    while (leadingDigits < time.size() && isAsciiDigit(time[leadingDigits])) {
        ++leadingDigits;
    }
    if (leadingDigits < 12) {
        return std::nullopt;
    }
    const bool withSeconds = leadingDigits >= 14;
    qint64 ms =
        utcMilliseconds(digits(time, 0, 4), digits(time, 4, 2), digits(time, 6, 2), digits(time, 8, 2),
                        digits(time, 10, 2), withSeconds ? digits(time, 12, 2) : 0);

    qsizetype i = withSeconds ? 14 : 12;
    while (i < time.size() && isBlank(time[i])) {
        ++i;
    }
    const bool signedHours = i + 2 < time.size() && (time[i] == u'+' || time[i] == u'-') &&
                             isAsciiDigit(time[i + 1]) && isAsciiDigit(time[i + 2]);
    if (signedHours) {
        const bool plus = time[i] == u'+';
        qint64 offsetMinutes = digits(time, i + 1, 2) * 60;
        qsizetype minutes = i + 3;
        if (minutes < time.size() && time[minutes] == u':') {
            ++minutes;
        }
        if (minutes + 1 < time.size() && isAsciiDigit(time[minutes]) && isAsciiDigit(time[minutes + 1])) {
            offsetMinutes += digits(time, minutes, 2);
        }
        ms += (plus ? -offsetMinutes : offsetMinutes) * 60'000;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}
