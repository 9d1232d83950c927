#include "data/parsers/xml_ampersand_filter.h"

#include <initializer_list>

namespace {

// Longest reference kept as is ("&#x10FFFF;"); an ampersand is decided within this many characters.
constexpr qsizetype longestReference = 10;
constexpr QStringView cdataStart = u"<![CDATA[";
constexpr QStringView commentStart = u"<!--";

bool isDigit(QChar c, bool hex)
{
    return (c >= u'0' && c <= u'9') || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
}

// Whether the code point is a character XML allows.
bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

enum class Reference {
    none,      // not a reference: the ampersand is text
    known,     // one of the five entities or a character reference the reader decodes
    forbidden, // a character reference to a character XML forbids (&#0;, &#xD800;)
};

// What the text (starting at an ampersand) begins with; `length` gets the length of a reference.
Reference referenceAt(QStringView text, qsizetype& length)
{
    for (QStringView entity : {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&apos;"}) {
        if (text.startsWith(entity)) {
            length = entity.size();
            return Reference::known;
        }
    }
    if (!text.startsWith(u"&#")) {
        return Reference::none;
    }
    const bool hex = text.size() > 2 && text.at(2) == u'x';
    qsizetype i = hex ? 3 : 2;
    const qsizetype firstDigit = i;
    while (i < text.size() && i < longestReference && isDigit(text.at(i), hex)) {
        ++i;
    }
    if (i == firstDigit || i == text.size() || text.at(i) != u';') {
        return Reference::none;
    }
    length = i + 1;
    // At most eight digits: the value fits.
    const uint code = text.mid(firstDigit, i - firstDigit).toUInt(nullptr, hex ? 16 : 10);
    return isXmlCharacter(code) ? Reference::known : Reference::forbidden;
}

// Whether the text could still grow into the given opening, so the decision must wait.
bool couldBecome(QStringView text, QStringView opening)
{
    // "<!" could still become either opening; "<!D" can become neither and is passed on at once.
    return text.size() < opening.size() && opening.startsWith(text);
}

} // namespace

QString XmlAmpersandFilter::filter(QStringView chunk, bool last)
{
    const QString text = carry_ + chunk.toString();
    carry_.clear();
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    const auto holdBack = [&](qsizetype from) { carry_ = text.mid(from); };

    while (i < text.size()) {
        if (state_ != State::markup) {
            const QStringView end = state_ == State::comment ? QStringView(u"-->")
                                    : state_ == State::cdata ? QStringView(u"]]>")
                                                             : QStringView(u"?>");
            const qsizetype found = text.indexOf(end, i);
            if (found < 0) {
                // Keep the last characters back in case the closing sequence is split.
                const qsizetype keep = last ? 0 : std::min(end.size() - 1, text.size() - i);
                out += QStringView(text).mid(i, text.size() - i - keep);
                holdBack(text.size() - keep);
                return out;
            }
            out += QStringView(text).mid(i, found + end.size() - i);
            i = found + end.size();
            state_ = State::markup;
            continue;
        }

        qsizetype next = i;
        while (next < text.size() && text.at(next) != u'&' && text.at(next) != u'<') {
            ++next;
        }
        out += QStringView(text).mid(i, next - i);
        i = next;
        if (i == text.size()) {
            break;
        }
        const QStringView rest = QStringView(text).mid(i);
        if (text.at(i) == u'&') {
            if (!last && rest.size() <= longestReference && !rest.contains(u';')) {
                holdBack(i);
                return out;
            }
            qsizetype length = 1;
            switch (referenceAt(rest, length)) {
            case Reference::known:
                out += u'&';
                ++i;
                break;
            case Reference::forbidden:
                // The reader would stop at it; it stands for a character that cannot be shown.
                out += u"&#xFFFD;";
                i += length;
                break;
            case Reference::none:
                out += u"&amp;";
                ++i;
                break;
            }
            continue;
        }
        if (!last && (couldBecome(rest, cdataStart) || couldBecome(rest, commentStart))) {
            holdBack(i);
            return out;
        }
        qsizetype opening = 1;
        if (rest.startsWith(commentStart)) {
            state_ = State::comment;
            opening = commentStart.size();
        } else if (rest.startsWith(cdataStart)) {
            state_ = State::cdata;
            opening = cdataStart.size();
        } else if (rest.startsWith(u"<?")) {
            state_ = State::instruction;
            opening = 2;
        }
        out += rest.left(opening);
        i += opening;
    }
    return out;
}
