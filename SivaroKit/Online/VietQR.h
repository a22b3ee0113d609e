#pragma once

#include <QString>

#include <optional>

namespace sivaro {

// The text of a VietQR bank-transfer code (an EMVCo merchant-presented payload) that a
// Vietnamese banking app scans to prefill a transfer; the amount is left to the payer.
class VietQR {
public:
    // None when any field value would exceed 99 UTF-8 bytes: EMVCo lengths have two digits,
    // and banking apps refuse a code with a longer one. `name` is accepted and not written.
    static std::optional<QString> payload(const QString& bin, const QString& account, const QString& name,
                                          const QString& note);

    // CRC-16/CCITT-FALSE: polynomial 0x1021, initial 0xFFFF, no reflection, no final XOR.
    static quint16 checksum(const QByteArray& bytes);
};

}  // namespace sivaro
