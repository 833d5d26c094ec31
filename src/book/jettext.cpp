#include "book/jettext.h"

#include <cerrno>
#include <iconv.h>

namespace tessaly::jet {

qsizetype decodeUnicodeUnits(std::string_view bytes, char16_t* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto n = qsizetype(bytes.size());
    if (n < 2 || p[0] != 0xFF || p[1] != 0xFE) {
        // An odd trailing byte cannot be half of anything; it is dropped.
        for (qsizetype i = 0; i < n / 2; ++i)
            out[i] = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        return n / 2;
    }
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
    return length;
}

QString decodeUnicodeText(const QByteArray& bytes)
{
    // Written straight into place: a large book is millions of characters.
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(decodeUnicodeUnits(std::string_view(bytes.constData(), std::size_t(bytes.size())),
        reinterpret_cast<char16_t*>(text.data())));
    return text;
}

void appendUtf8(std::u16string_view text, std::string& out)
{
    const std::size_t at = out.size();
    out.resize(at + 3 * text.size());
    auto* dst = reinterpret_cast<unsigned char*>(out.data() + at);
    const char16_t* src = text.data();
    const char16_t* const end = src + text.size();
    while (src < end) {
        const char32_t u = *src++;
        if (u < 0x80) {
            *dst++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *dst++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *dst++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *dst++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (u < 0xDC00 && src < end && *src >= 0xDC00 && *src <= 0xDFFF) {
            const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (char32_t(*src++) - 0xDC00);
            *dst++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *dst++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *dst++ = '?';
        }
    }
    out.resize(std::size_t(reinterpret_cast<char*>(dst) - out.data()));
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
    const std::u16string_view units
        = decodeUnits(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (units.empty())
        return QString();
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

std::u16string_view CodePageDecoder::decodeUnits(std::string_view bytes)
{
    m_units.clear();
    if (toIconv(m_cd) == iconv_t(-1)) {
        for (const char c : bytes)
            m_units.push_back(char16_t(static_cast<unsigned char>(c)));
        return std::u16string_view(m_units.data(), m_units.size());
    }
    // iconv does not write its input, whatever its signature says.
    char* src = const_cast<char*>(bytes.data());
    size_t srcLeft = bytes.size();
    // Two UTF-16 units a byte is the most any code page needs.
    std::vector<char16_t> buffer(srcLeft * 2 + 8);
    const qsizetype capacity = qsizetype(buffer.size() * sizeof(char16_t));
    while (srcLeft > 0) {
        char* dst = reinterpret_cast<char*>(buffer.data());
        size_t dstLeft = size_t(capacity);
        const size_t rc = iconv(toIconv(m_cd), &src, &srcLeft, &dst, &dstLeft);
        const qsizetype produced = (capacity - qsizetype(dstLeft)) / qsizetype(sizeof(char16_t));
        m_units.insert(m_units.end(), buffer.begin(), buffer.begin() + produced);
        if (rc != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // An undefined byte, or a double-byte sequence cut short by the end of the value.
        m_units.push_back(char16_t(QChar::ReplacementCharacter));
        ++src;
        --srcLeft;
    }
    iconv(toIconv(m_cd), nullptr, nullptr, nullptr, nullptr);
    return std::u16string_view(m_units.data(), m_units.size());
}

} // namespace tessaly::jet
