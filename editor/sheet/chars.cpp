/*
 * Converts between table bytes and Qt strings, one byte to one character, and lends strings to
 * functions that take UTF-16 views.
 */
#include "chars.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

std::u16string_view View(const QString& chars)
{
    // Nothing is copied: the string must outlive the view and stay unchanged meanwhile.
    return {reinterpret_cast<const char16_t*>(chars.utf16()), static_cast<size_t>(chars.size())};
}

QString FieldOfLine(const QString& line, int n, int skip)
{
    const std::u16string_view field = FieldOf(View(line), n, skip);
    return QString(reinterpret_cast<const QChar*>(field.data()), static_cast<qsizetype>(field.size()));
}

QString Chars(const std::string& bytes)
{
    QString chars(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = chars.data();
    for (const char b : bytes)
        *out++ = QChar(CharOfByte(static_cast<unsigned char>(b)));
    return chars;
}

std::optional<std::string> Bytes(const QString& chars, qsizetype* bad)
{
    size_t at = 0;
    std::optional<std::string> bytes = BytesOfChars(View(chars), &at);
    // On success the caller's position is left untouched.
    if (!bytes && bad)
        *bad = static_cast<qsizetype>(at);
    return bytes;
}
