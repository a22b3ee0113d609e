/*
 * Builds the transfer text as nested fields, each a two-character id, a two-digit byte count and
 * the value. Inner fields are joined first and become the value of an outer one, and a missing
 * value at any depth makes the whole payload missing. The checksum goes on last because it covers
 * everything before it.
 */
#include "Online/VietQR.h"

namespace sivaro {

namespace {

constexpr qsizetype kMaxValueBytes = 99;

// The count is of UTF-8 bytes, not characters, and is padded to two digits: "704" under id "53"
// becomes "5303704".
std::optional<QByteArray> field(const char* id, const std::optional<QByteArray>& value)
{
    if (!value || value->size() > kMaxValueBytes)
        return std::nullopt;
    return QByteArray(id) + QByteArray::number(value->size()).rightJustified(2, '0') + *value;
}

std::optional<QByteArray> joined(std::initializer_list<std::optional<QByteArray>> fields)
{
    QByteArray result;
    for (const auto& f : fields) {
        if (!f)
            return std::nullopt;
        result += *f;
    }
    return result;
}

}  // namespace

std::optional<QString> VietQR::payload(const QString& bin, const QString& account, const QString&, const QString& note)
{
    const auto beneficiary = joined({field("00", bin.toUtf8()), field("01", account.toUtf8())});
    const auto merchant = joined({field("00", QByteArray("A000000727")), field("01", beneficiary),
                                  field("02", QByteArray("QRIBFTTA"))});
    const auto body = joined({field("00", QByteArray("01")), field("01", QByteArray("11")), field("38", merchant),
                              field("53", QByteArray("704")), field("58", QByteArray("VN")),
                              field("62", field("08", note.toUtf8()))});
    if (!body)
        return std::nullopt;
    // The checksum also covers its own id and length, "6304", so these are added before it is
    // computed. Padding keeps it at four digits: 0xA3 is written as "00A3".
    const QByteArray withoutChecksum = *body + "6304";
    const QByteArray crc = QByteArray::number(checksum(withoutChecksum), 16).toUpper().rightJustified(4, '0');
    return QString::fromUtf8(withoutChecksum + crc);
}

quint16 VietQR::checksum(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<quint16>(static_cast<quint8>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

}  // namespace sivaro
