/*
 * Reads a strings file into a hash of texts by key and answers lookups from it. load decodes the
 * file and hands the text to parse, which drives a small cursor-based reader through key, equals
 * sign, value and semicolon until the text ends. The first failure abandons the table being built,
 * so a caller gets a complete table or nothing.
 */
#include "Data/StringTable.h"

#include <QFile>

namespace sivaro {

namespace {

// A forward-only cursor over the text. A failed read may leave the position partway through a
// token, so the caller must give up rather than try another reading.
class StringsReader {
public:
    explicit StringsReader(QStringView text)
        : text_(text)
    {
    }

    // Skips blanks and comments; false on an unterminated block comment.
    bool skipSpace()
    {
        while (pos_ < text_.size()) {
            if (text_[pos_].isSpace()) {
                ++pos_;
            } else if (text_.mid(pos_).startsWith(u"//")) {
                // Stops at the line feed without taking it; the next round skips it as a blank.
                while (pos_ < text_.size() && text_[pos_] != QLatin1Char('\n'))
                    ++pos_;
            } else if (text_.mid(pos_).startsWith(u"/*")) {
                const qsizetype end = text_.indexOf(u"*/", pos_ + 2);
                if (end < 0)
                    return false;
                pos_ = end + 2;
            } else {
                return true;
            }
        }
        // Running out of text is a success here, so callers still have to ask atEnd before they
        // read a character.
        return true;
    }

    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }

    bool expect(QChar c)
    {
        if (!skipSpace() || atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    std::optional<QString> quoted()
    {
        if (!expect(QLatin1Char('"')))
            return std::nullopt;
        QString result;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_++];
            if (c == QLatin1Char('"'))
                return result;
            if (c != QLatin1Char('\\')) {
                result.append(c);
                continue;
            }
            if (pos_ >= text_.size())
                return std::nullopt;
            const QChar escaped = text_[pos_++];
            switch (escaped.unicode()) {
            case 'n':
                result.append(QLatin1Char('\n'));
                break;
            case 't':
                result.append(QLatin1Char('\t'));
                break;
            case 'r':
                result.append(QLatin1Char('\r'));
                break;
            case '0':
                result.append(QChar(0));
                break;
            case 'U':
            case 'u': {
                bool ok = false;
                const uint code = text_.mid(pos_, 4).toUInt(&ok, 16);
                // mid returns fewer than four characters near the end, and "41" alone would still
                // convert, so the length is checked as well. Each escape gives one UTF-16 unit:
                // \U0111 is "đ", while a character above U+FFFF takes two escapes, one for each
                // surrogate.
                if (!ok || pos_ + 4 > text_.size())
                    return std::nullopt;
                result.append(QChar(static_cast<char16_t>(code)));
                pos_ += 4;
                break;
            }
            default:
                // Covers \" and \\, and keeps the character of an unknown escape without its
                // backslash: \q gives "q".
                result.append(escaped);
                break;
            }
        }
        return std::nullopt;
    }

private:
    // Only a view: the text must outlive the reader. In load the decoded temporary lives until
    // parse returns, and the table holds its own copies.
    QStringView text_;
    qsizetype pos_ = 0;
};

}  // namespace

std::optional<StringTable> StringTable::parse(QStringView text)
{
    StringTable table;
    StringsReader reader(text);
    while (true) {
        if (!reader.skipSpace())
            return std::nullopt;
        if (reader.atEnd())
            return table;
        const std::optional<QString> key = reader.quoted();
        if (!key || !reader.expect(QLatin1Char('=')))
            return std::nullopt;
        const std::optional<QString> value = reader.quoted();
        if (!value || !reader.expect(QLatin1Char(';')))
            return std::nullopt;
        // insert replaces an existing value, so the last entry of a repeated key wins.
        table.entries_.insert(*key, *value);
    }
}

std::optional<StringTable> StringTable::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(QString::fromUtf8(file.readAll()));
}

std::optional<QString> StringTable::text(const QString& key) const
{
    const auto found = entries_.constFind(key);
    if (found == entries_.constEnd())
        return std::nullopt;
    return *found;
}

}  // namespace sivaro
