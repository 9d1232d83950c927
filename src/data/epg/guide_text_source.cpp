/*
 * Turns a guide file's bytes into text, choosing the decoder from the first chunk and keeping it
 * for the rest, so a character split between two chunks is still decoded whole.
 */
#include "data/epg/guide_text_source.h"

#include <QRegularExpression>

namespace {

// The decoder for a guide starting with these bytes.
QStringDecoder decoderFor(const QByteArray& start)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\sencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Latin-1 maps each byte to one character, so the declaration can be searched before the
    // encoding is known.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(start.left(256)));
    const QString name = match.captured(1);
    if (match.hasMatch() && !name.startsWith(QLatin1String("UTF"), Qt::CaseInsensitive)) {
        QStringDecoder declared(name.toLatin1().constData());
        if (declared.isValid()) {
            return declared;
        }
    }
    return QStringDecoder(QStringDecoder::Utf8);
}

} // namespace

GuideTextSource::GuideTextSource(const QString& path, SizeLimit limit)
    : content_(path, std::move(limit))
{}

std::optional<QString> GuideTextSource::next()
{
    while (const std::optional<QByteArray> bytes = content_.next()) {
        if (!decoder_) {
            decoder_ = decoderFor(*bytes);
        }
        const QString text = decoder_->decode(*bytes);
        // A chunk may hold only part of a character and decode to nothing; reading on keeps empty
        // text from reaching the caller.
        if (!text.isEmpty()) {
            return text;
        }
    }
    return std::nullopt;
}
