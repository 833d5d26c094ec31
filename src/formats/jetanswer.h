#pragma once

#include "formats/jetreader.h"

#include <QString>
#include <memory>
#include <optional>
#include <string_view>

// The answer the reader program leaves in the memory it shares with its caller: the rows as whole
// arrays, which the caller checks and copies instead of taking apart row by row. Words and arrays
// are in this machine's byte order (the reader is a program of the same build):
//   rows:  u32 magic, u8 0, u8 format, i64 rows,
//          rows × i64 ID, rows × i64 page,
//          then roman, body and note, each: i64 text bytes, (rows + 1) × u32 start,
//          rows × u8 Null flag, the text (as TextColumn keeps it),
//          u32 end
//   error: u32 magic, u8 1, u32 units, the message as UTF-16, u32 end
//   room:  u32 magic, u8 2, i64 bytes the rows' answer needs, u32 end
namespace tessaly::jet::answer {

// The size of the rows' answer.
qint64 sizeOfRows(const BookRows& book);
// Writes the answer into the capacity bytes at base; returns its size, or -1 when it does not fit.
qint64 writeRows(const BookRows& book, char* base, qint64 capacity);
qint64 writeError(const QString& message, char* base, qint64 capacity);
// For rows whose answer is larger than the memory given: the caller knows why that memory was
// what it was, and so what to say.
qint64 writeRoomNeeded(qint64 need, char* base, qint64 capacity);

// The bytes a room answer asks for; nullopt for any other answer.
std::optional<qint64> roomNeeded(std::string_view answer);

// The rows the answer holds. Throws BookError: the reader's own message, or, naming path, that
// the answer is missing or garbled. With keep, which holds the answer's memory, the text is left
// there instead of copied.
BookRows parse(const QString& path, std::string_view answer,
    const std::shared_ptr<const void>& keep = nullptr);

// "path is damaged: why."
[[noreturn]] void damaged(const QString& path, const QString& why);

} // namespace tessaly::jet::answer
