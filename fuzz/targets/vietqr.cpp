// The bank-transfer code built from the donation configuration's fields, whatever a server
// put in them: when a payload is given, every field has a two-digit length that matches its
// value, templates nest the same way, and the code ends with its correct checksum.
#include "FuzzSupport.h"

#include "Online/VietQR.h"

namespace sivaro::fuzz {

namespace {

// Tags whose values are themselves fields: the merchant account and the additional data.
bool isTemplate(const QByteArray& tag) { return tag == "38" || tag == "62"; }

bool isTwoDigits(const QByteArray& text)
{
    return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

// Walks tag, length, value to the end; a template's value is walked the same way.
bool wellFormed(const QByteArray& fields, bool top)
{
    qsizetype at = 0;
    while (at < fields.size()) {
        const QByteArray tag = fields.mid(at, 2);
        const QByteArray length = fields.mid(at + 2, 2);
        if (!isTwoDigits(tag) || !isTwoDigits(length))
            return false;
        const qsizetype valueLength = length.toInt();
        if (at + 4 + valueLength > fields.size())
            return false;
        if (top && isTemplate(tag) && !wellFormed(fields.mid(at + 4, valueLength), false))
            return false;
        at += 4 + valueLength;
    }
    return true;
}

// CRC-16/CCITT-FALSE bit by bit, written apart from the builder's own.
quint16 crc16(const QByteArray& bytes)
{
    unsigned crc = 0xFFFF;
    for (const char byte : bytes)
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = ((crc >> 15) & 1u) != (((static_cast<unsigned char>(byte)) >> bit) & 1u);
            crc = ((crc << 1) & 0xFFFFu) ^ (top ? 0x1021u : 0u);
        }
    return static_cast<quint16>(crc);
}

}  // namespace

QList<QByteArray> seeds()
{
    return {
        QByteArray("970436\x1f" "0123456789\x1f" "NGUYEN VAN A\x1f" "Sivaro"),
        QByteArray("970415\x1f" "1\x1f\x1f" "Ủng hộ – cảm ơn"),
    };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro;
    using namespace sivaro::fuzz;
    Input input(data, size);
    const QString bin = QString::fromUtf8(input.until('\x1f'));
    const QString account = QString::fromUtf8(input.until('\x1f'));
    const QString name = QString::fromUtf8(input.until('\x1f'));
    const QString note = QString::fromUtf8(input.rest());
    const std::optional<QString> payload = VietQR::payload(bin, account, name, note);
    if (!payload)
        return 0;
    const QByteArray bytes = payload->toUtf8();
    require(bytes.size() > 8 && bytes.sliced(bytes.size() - 8, 4) == "6304", "the checksum field closes the code");
    require(wellFormed(bytes, true), "every field has a two-digit length that matches its value");
    const QByteArray checked = bytes.first(bytes.size() - 4);
    const QByteArray given = bytes.last(4);
    require(given == QByteArray::number(crc16(checked), 16).toUpper().rightJustified(4, '0'),
            "the checksum is the CRC of everything before it");
    return 0;
}
