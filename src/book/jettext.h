#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly::jet {

// Text of a Jet 4 or Access 2007+ field: UTF-16LE, or Access's compressed form (FF FE, then runs
// of one byte per character and runs of two, each 0x00 byte switching between them).
QString decodeUnicodeText(const QByteArray& bytes);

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

private:
    void* m_cd;
};

} // namespace tessaly::jet
