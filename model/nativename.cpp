// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativename.h"

#include <QDir>

namespace {

// Only bytes 0x80 to 0xFF are ever escaped, because bytes below 0x80 are always valid one-byte
// UTF-8; they map to U+DC80 to U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00; // byte b is held as kEscapeBase + b, b >= 0x80

bool isEscape(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

// Length of the valid UTF-8 sequence at `p` (at most `left` bytes) and its code point; 0 when
// the bytes there are not valid UTF-8 (overlong forms, encoded surrogates and values above
// U+10FFFF included).
int decodeUtf8(const unsigned char* p, qsizetype left, char32_t& codePoint) {
    // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF fall to the last branch: they are continuation
    // bytes or could only start overlong or out-of-range sequences.
    const unsigned char lead = p[0];
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid, so its lead byte is escaped on its
    // own.
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, which is below the three-byte minimum 0x800, so the overlong
    // form is rejected. ED A0 80 gives U+D800, a surrogate, and is rejected as well.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString fileNameFromNative(const QByteArray& native) {
    QString name;
    name.reserve(native.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(native.constData());
    const qsizetype size = native.size();
    for (qsizetype i = 0; i < size;) {
        char32_t codePoint = 0;
        const int length = decodeUtf8(bytes + i, size - i, codePoint);
        // Only the first byte of an invalid sequence is escaped, and decoding restarts at the next
        // byte, so valid text after a stray byte survives. Example: Latin-1 "Müller" gives "M",
        // then U+DCFC for byte FC, then "ller".
        if (length == 0) {
            name += QChar(char16_t(kEscapeBase + bytes[i]));
            ++i;
            continue;
        }
        // fromUcs4() turns code points above U+FFFF into a surrogate pair.
        name += QString::fromUcs4(&codePoint, 1);
        i += length;
    }
    return name;
}

// Ordinary text between escapes is collected as runs, and each run goes to UTF-8 in one toUtf8()
// call; each escaped unit becomes its single original byte.
QByteArray nativeFileName(const QString& name) {
    QByteArray native;
    native.reserve(name.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            native += QStringView(name).sliced(runStart, end - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (!isEscape(unit))
            continue;
        flushRun(i);
        // Subtracting kEscapeBase restores the original byte, 0x80 to 0xFF.
        native += char(unit - kEscapeBase);
        runStart = i + 1;
    }
    flushRun(name.size());
    return native;
}

// Starts at 1 to skip argv[0], the program's own name.
QStringList argumentsFromNative(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromNative(QByteArray(argv[i]));
    return arguments;
}

// cleanPath() works on text only, so escaped units pass through untouched. Example: relative
// "a/../b/" with current folder "/work" gives "/work/b".
QString absoluteFileName(const QString& path) {
    return QDir::cleanPath(
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path);
}

QString displayFileName(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        if (isEscape(c.unicode()))
            // Escaped bytes are 0x80 or above: always two digits.
            shown += QStringLiteral("\\x") +
                     QString::number(unsigned(c.unicode() - kEscapeBase), 16).toUpper();
        else
            shown += c;
    }
    return shown;
}

namespace {

// `value` as `digits` upper-case hex digits.
QString hexDigits(char16_t value, int digits) {
    return QStringLiteral("%1").arg(unsigned(value), digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString terminalText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : displayFileName(text)) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit == 0x7F)
            shown += QStringLiteral("\\x") + hexDigits(unit, 2);
        else if (unit >= 0x80 && unit <= 0x9F)
            shown += QStringLiteral("\\u") + hexDigits(unit, 4);
        else
            shown += c;
    }
    return shown;
}

// Requires a high digit of 8 or more, so "\x41" stays as four typed characters instead of becoming
// "A". Example: "M\xfcller" gives "M", the escape for byte FC, then "ller".
QString fileNameFromDisplay(const QString& shown) {
    QString name;
    name.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('\\') && i + 3 < shown.size() &&
            shown[i + 1] == QLatin1Char('x')) {
            const int high = hexValue(shown[i + 2]);
            const int low = hexValue(shown[i + 3]);
            if (high >= 8 && low >= 0) {
                name += QChar(char16_t(kEscapeBase + high * 16 + low));
                i += 3;
                continue;
            }
        }
        name += shown[i];
    }
    return name;
}

// Returns at the first escaped unit it finds.
bool hasEscapedBytes(const QString& name) {
    for (const QChar c : name)
        if (isEscape(c.unicode()))
            return true;
    return false;
}
