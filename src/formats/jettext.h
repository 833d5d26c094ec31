#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::jet {

// Text of a Jet 4 or Access 2007+ field: UTF-16LE, or Access's compressed form (FF FE, then runs
// of one byte per character and runs of two, each 0x00 byte switching between them).
QString decodeUnicodeText(const QByteArray& bytes);
// The same text appended to out as UTF-8, as decodeUnicodeText(bytes).toUtf8() would give it.
void appendUnicodeUtf8(std::string_view bytes, std::string& out);

// Appends UTF-16 text as UTF-8 exactly as QString::toUtf8 writes it: a surrogate without its
// partner becomes '?'.
void appendUtf8(std::u16string_view text, std::string& out);

// Text of a Jet 3 field: bytes in the Windows code page the file's header names (1252 when the
// header names none this system knows). Bytes the code page leaves undefined become U+FFFD
// rather than vanishing.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    QString decode(const QByteArray& bytes);
    // The same text as UTF-16 units, valid until the next call.
    std::u16string_view decodeUnits(std::string_view bytes);

private:
    void* m_cd;
    std::vector<char16_t> m_units;
};

} // namespace tessaly::jet
