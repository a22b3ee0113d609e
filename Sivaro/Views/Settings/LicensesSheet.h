#pragma once

#include <QDialog>

namespace sivaro {

// The open-source licences that ship with Sivaro, in a fixed 620 x 460 sheet over the window.
// Return closes it.
class LicensesSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize {620, 460};
    static inline const QString kResource = QStringLiteral(":/open_source_licenses.txt");

    explicit LicensesSheet(const QString& resource = kResource, QWidget* parent = nullptr);

    // The file's whole text, read anew; "licenses_unavailable" when it is missing, cannot be
    // read, or is not valid UTF-8 (a damaged file never shows as replacement characters).
    [[nodiscard]] static QString licenseText(const QString& resource);
};

}  // namespace sivaro
