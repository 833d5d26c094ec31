#include "formats/jettext.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace tessaly::jet {

namespace {

    // One decoder for both forms the text is kept in: it hands runs of one-byte characters
    // (Latin-1) and of UTF-16LE units to a sink that writes them as it keeps them.
    template <typename Sink> void decodeUnicode(std::string_view bytes, Sink& sink)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t n = bytes.size();
        if (n < 2 || p[0] != 0xFF || p[1] != 0xFE) {
            // An odd trailing byte cannot be half of anything; it is dropped.
            sink.wide(p, n / 2);
            return;
        }
        bool compressed = true;
        std::size_t i = 2;
        while (i < n) {
            if (compressed) {
                const void* zero = std::memchr(p + i, 0, n - i);
                const std::size_t end = zero != nullptr
                    ? std::size_t(static_cast<const unsigned char*>(zero) - p)
                    : n;
                sink.narrow(p + i, end - i);
                i = end + 1;
                compressed = false;
                continue;
            }
            std::size_t j = i;
            while (j + 1 < n && p[j] != 0x00)
                j += 2;
            sink.wide(p + i, (j - i) / 2);
            if (j >= n || p[j] != 0x00)
                break; // a byte left over at the end
            i = j + 1;
            compressed = true;
        }
    }

    class Utf16Sink {
    public:
        explicit Utf16Sink(char16_t* out)
            : m_out(out)
        {
        }
        void narrow(const unsigned char* p, std::size_t n)
        {
            for (std::size_t i = 0; i < n; ++i)
                m_out[m_length++] = char16_t(p[i]);
        }
        void wide(const unsigned char* p, std::size_t units)
        {
            for (std::size_t i = 0; i < units; ++i)
                m_out[m_length++] = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        }
        qsizetype length() const { return qsizetype(m_length); }

    private:
        char16_t* m_out;
        std::size_t m_length = 0;
    };

    // UTF-8 as QString::toUtf8 writes it: a high surrogate waits for its low one, and either
    // without the other becomes '?'.
    class Utf8Sink {
    public:
        explicit Utf8Sink(std::string& out)
            : m_out(out)
        {
        }
        ~Utf8Sink() { settle(); }
        Utf8Sink(const Utf8Sink&) = delete;
        Utf8Sink& operator=(const Utf8Sink&) = delete;

        void narrow(const unsigned char* p, std::size_t n)
        {
            // An empty run leaves a high surrogate waiting: the units stay side by side.
            if (n == 0)
                return;
            settle();
            std::size_t i = 0;
            while (i < n) {
                std::size_t ascii = i;
                // Eight bytes at a time while all are ASCII, as most text is.
                for (std::uint64_t word = 0; ascii + 8 <= n
                     && (std::memcpy(&word, p + ascii, 8), (word & 0x8080808080808080) == 0);)
                    ascii += 8;
                while (ascii < n && p[ascii] < 0x80)
                    ++ascii;
                m_out.append(reinterpret_cast<const char*>(p) + i, ascii - i);
                for (i = ascii; i < n && p[i] >= 0x80; ++i) {
                    const char two[2] = { char(0xC0 | (p[i] >> 6)), char(0x80 | (p[i] & 0x3F)) };
                    m_out.append(two, 2);
                }
            }
        }
        void wide(const unsigned char* p, std::size_t units)
        {
            std::size_t i = 0;
            while (i < units) {
                // A run of ASCII units, as most text is, is counted and then written at once.
                std::size_t run = 0;
                if (m_high == 0) {
                    while (i + run < units && p[2 * (i + run) + 1] == 0 && p[2 * (i + run)] < 0x80)
                        ++run;
                }
                if (run == 0) {
                    unit(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
                    ++i;
                    continue;
                }
                const std::size_t at = m_out.size();
                m_out.resize(at + run);
                char* out = m_out.data() + at;
                for (std::size_t k = 0; k < run; ++k)
                    out[k] = char(p[2 * (i + k)]);
                i += run;
            }
        }
        void unit(char16_t u)
        {
            const bool low = u >= 0xDC00 && u <= 0xDFFF;
            if (m_high != 0) {
                const char32_t high = m_high;
                m_high = 0;
                if (low) {
                    const char32_t c = 0x10000 + ((high - 0xD800) << 10) + (char32_t(u) - 0xDC00);
                    const char four[4] = { char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
                        char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F)) };
                    m_out.append(four, 4);
                    return;
                }
                m_out.push_back('?');
            }
            if (u < 0x80) {
                m_out.push_back(char(u));
            } else if (u < 0x800) {
                const char two[2] = { char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F)) };
                m_out.append(two, 2);
            } else if (u < 0xD800 || u > 0xDFFF) {
                const char three[3] = { char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)),
                    char(0x80 | (u & 0x3F)) };
                m_out.append(three, 3);
            } else if (!low) {
                m_high = u;
            } else {
                m_out.push_back('?');
            }
        }

    private:
        void settle()
        {
            if (m_high != 0)
                m_out.push_back('?');
            m_high = 0;
        }

        std::string& m_out;
        char16_t m_high = 0;
    };

} // namespace

QString decodeUnicodeText(const QByteArray& bytes)
{
    // Written straight into place: a large book is millions of characters.
    QString text(bytes.size(), Qt::Uninitialized);
    Utf16Sink sink(reinterpret_cast<char16_t*>(text.data()));
    decodeUnicode(std::string_view(bytes.constData(), std::size_t(bytes.size())), sink);
    text.truncate(sink.length());
    return text;
}

void appendUnicodeUtf8(std::string_view bytes, std::string& out)
{
    Utf8Sink sink(out);
    decodeUnicode(bytes, sink);
}

void appendUtf8(std::u16string_view text, std::string& out)
{
    Utf8Sink sink(out);
    for (const char16_t u : text)
        sink.unit(u);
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
