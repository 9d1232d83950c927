/*
 * Fills 16 bytes with random numbers, overwrites the bits a UUID reserves, and writes the result
 * as grouped hexadecimal text.
 */
#include "app/update/install_id.h"

#include <array>
#include <QByteArray>
#include <QRandomGenerator>

QString newInstallId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    // Byte 6 carries the version and byte 8 the variant: 0xFF would become 0x4F and 0xBF.
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.left(8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) +
           QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20);
}
