#include "data/parsers/xmltv_parser.h"
#include "domain/epg_matcher.h"

#include <cstddef>
#include <cstdint>
#include <QRegularExpression>
#include <QString>

// Time texts and channel names from guides: parseTime never fails on them, and keys hold only
// letters and digits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto time = XmltvParser::parseTime(text); time && !time->isValid()) {
        __builtin_trap();
    }
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}\\p{N}]"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    for (const bool isId : {false, true}) {
        if (epgKey(text, isId).contains(separator)) {
            __builtin_trap();
        }
    }
    return 0;
}
