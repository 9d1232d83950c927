/*
 * Copies XML text through in chunks, rewriting ampersands only while in the markup state. An
 * opening sequence switches to a state in which text is copied untouched until its closing
 * sequence. Whatever cannot be decided at the end of a chunk goes into carry_ and is put in front
 * of the next one, so one object must see the chunks in order, ending with a call where last is
 * true.
 */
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

// Whether text (starting at an ampersand) begins with a reference the reader decodes.
bool startsWithKnownReference(QStringView text)
{
    // The semicolon is part of the comparison, so "&amp" without it does not count.
    for (QStringView entity : {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&apos;"}) {
        if (text.startsWith(entity)) {
            return true;
        }
    }
    if (!text.startsWith(u"&#")) {
        return false;
    }
    // XML allows only a lower-case x here, so "&#X41;" is treated as plain text and escaped.
    const bool hex = text.size() > 2 && text.at(2) == u'x';
    qsizetype i = hex ? 3 : 2;
    const qsizetype firstDigit = i;
    while (i < text.size() && i < longestReference && isDigit(text.at(i), hex)) {
        ++i;
    }
    // At least one digit is required, which rules out "&#;" and "&#x;".
    return i > firstDigit && i < text.size() && text.at(i) == u';';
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
                // Up to two characters wait, so a "-->" split as "--" and ">" is still found. On
                // the last chunk nothing waits, even if the section was never closed.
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
            // A chunk ending in "&am" waits for "p;"; escaping it now would turn a valid reference
            // into "&amp;amp;".
            if (!last && rest.size() <= longestReference && !rest.contains(u';')) {
                holdBack(i);
                return out;
            }
            if (startsWithKnownReference(rest)) {
                out += u'&';
            } else {
                out += u"&amp;";
            }
            // Only the ampersand is consumed, and the rest is copied as ordinary text: "&nbsp;"
            // comes out as "&amp;nbsp;".
            ++i;
            continue;
        }
        // A lone "<" is a prefix of both openings and so waits too, which also covers a "<?" split
        // between chunks.
        if (!last && (couldBecome(rest, cdataStart) || couldBecome(rest, commentStart))) {
            holdBack(i);
            return out;
        }
        // For an ordinary tag only the "<" is passed and the state stays markup, so ampersands in
        // attribute values are escaped as well.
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
