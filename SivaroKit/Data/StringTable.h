#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace sivaro {

// One language's texts by key, read from a strings file: `"key" = "text";` entries with C
// comments between them and the escapes \" \\ \n \t \r \0 and \Uxxxx inside the quotes.
class StringTable {
public:
    StringTable() = default;

    // The whole file or nothing: a table that half parsed would show keys for the rest.
    static std::optional<StringTable> parse(QStringView text);
    static std::optional<StringTable> load(const QString& path);

    [[nodiscard]] std::optional<QString> text(const QString& key) const;
    [[nodiscard]] const QHash<QString, QString>& entries() const { return entries_; }

private:
    QHash<QString, QString> entries_;
};

}  // namespace sivaro
