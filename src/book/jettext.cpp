#include "book/jettext.h"

#include <QList>
#include <cerrno>
#include <iconv.h>

namespace tessaly::jet {

QString decodeUnicodeText(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 2 || p[0] != 0xFF || p[1] != 0xFE) {
        // An odd trailing byte cannot be half of anything; it is dropped.
        QString text(n / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < n / 2; ++i)
            text[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
        return text;
    }
    // Written straight into place: a large book is millions of characters.
    QString text(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype length = 0;
    bool compressed = true;
    qsizetype i = 2;
    while (i < n) {
        if (p[i] == 0x00) {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            out[length++] = char16_t(p[i]);
            ++i;
        } else if (i + 1 < n) {
            out[length++] = char16_t(p[i] | (p[i + 1] << 8));
            i += 2;
        } else {
            break;
        }
    }
    text.truncate(length);
    return text;
}

namespace {

    iconv_t toIconv(void* cd)
    {
        return static_cast<iconv_t>(cd);
    }

    iconv_t openFor(int codePage)
    {
        const QByteArray number = QByteArray::number(codePage);
        const QByteArray names[] = { QByteArray("CP") + number, QByteArray("WINDOWS-") + number };
        for (const QByteArray& name : names) {
            const iconv_t cd = iconv_open("UTF-16LE", name.constData());
            if (cd != iconv_t(-1))
                return cd;
        }
        return iconv_t(-1);
    }

} // namespace

CodePageDecoder::CodePageDecoder(int codePage)
{
    iconv_t cd = codePage > 0 ? openFor(codePage) : iconv_t(-1);
    if (cd == iconv_t(-1))
        cd = openFor(1252);
    m_cd = cd;
}

CodePageDecoder::~CodePageDecoder()
{
    if (toIconv(m_cd) != iconv_t(-1))
        iconv_close(toIconv(m_cd));
}

QString CodePageDecoder::decode(const QByteArray& bytes)
{
    if (toIconv(m_cd) == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QString out;
    QByteArray in = bytes;
    char* src = in.data();
    size_t srcLeft = size_t(in.size());
    // Two UTF-16 units a byte is the most any code page needs.
    QList<char16_t> buffer(qsizetype(srcLeft) * 2 + 8);
    const qsizetype capacity = buffer.size() * qsizetype(sizeof(char16_t));
    while (srcLeft > 0) {
        char* dst = reinterpret_cast<char*>(buffer.data());
        size_t dstLeft = size_t(capacity);
        const size_t rc = iconv(toIconv(m_cd), &src, &srcLeft, &dst, &dstLeft);
        const qsizetype produced = (capacity - qsizetype(dstLeft)) / qsizetype(sizeof(char16_t));
        out.append(QStringView(buffer.constData(), produced));
        if (rc != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // An undefined byte, or a double-byte sequence cut short by the end of the value.
        out.append(QChar::ReplacementCharacter);
        ++src;
        --srcLeft;
    }
    iconv(toIconv(m_cd), nullptr, nullptr, nullptr, nullptr);
    return out;
}

} // namespace tessaly::jet
