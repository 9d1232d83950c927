#pragma once

#include <QString>
#include <QStringView>

// Guides in the wild carry HTML entities (&nbsp;) and bare ampersands (AT&T), which an XML reader
// rejects, losing the rest of the guide. This filter, fed the guide's text chunk by chunk, escapes
// every ampersand that does not start one of the five predefined entities or a character reference,
// so such text stays as written, and replaces a character reference to a character XML forbids
// (&#0;, a surrogate, past U+10FFFF) by one to U+FFFD. Ampersands inside comments, CDATA sections and
// processing instructions are left alone. As a side effect, entities declared in a DOCTYPE are never
// expanded.
class XmlAmpersandFilter {
public:
    // The chunk with ampersands escaped. A few characters may be held back until the next chunk
    // shows how they end; the last chunk releases everything.
    QString filter(QStringView chunk, bool last);

private:
    enum class State { markup, comment, cdata, instruction };

    State state_ = State::markup;
    QString carry_;
};
