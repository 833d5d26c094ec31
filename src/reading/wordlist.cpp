#include "reading/wordlist.h"

#include "model/bookdata.h"

#include <QChar>
#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace tessaly {

namespace {

    bool isContinuation(unsigned char c)
    {
        return (c & 0xC0) == 0x80;
    }

    // Whether the character at pos is a letter or digit; length is its length in bytes.
    bool wordCharacterAt(std::string_view text, std::size_t pos, std::size_t& length)
    {
        const auto c = static_cast<unsigned char>(text[pos]);
        length = 1;
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
        for (; extra > 0 && pos + length < text.size()
             && isContinuation(static_cast<unsigned char>(text[pos + length]));
             --extra, ++length)
            cp = (cp << 6) | (static_cast<unsigned char>(text[pos + length]) & 0x3Fu);
        return QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
    }

    struct Tally {
        qint64 hits = 0;
        qint64 sections = 0;
        std::size_t lastRow = std::size_t(-1);
        std::vector<std::pair<int, qint64>> headings;
    };

} // namespace

WordList buildWordList(const BookData& data, MatchMode mode)
{
    WordList list;
    const FoldedColumn* body = data.column(Field::Body, mode);
    const SectionRows& rows = data.rows();
    // Views into the folded column, which the book keeps while it is open.
    std::unordered_map<std::string_view, Tally> tallies;
    tallies.reserve(16384);
    int heading = -1;
    for (std::size_t r = 0; r < data.size(); ++r) {
        if (const std::optional<QString> label = rows.column(Field::Roman).text(r)) {
            if (!label->trimmed().isEmpty()) {
                list.headings << label->trimmed();
                heading = int(list.headings.size()) - 1;
            }
        }
        if (body == nullptr || body->isNull(r))
            continue;
        const std::string_view text = body->text(r);
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t length = 1;
            if (!wordCharacterAt(text, pos, length)) {
                pos += length;
                continue;
            }
            const std::size_t start = pos;
            pos += length;
            while (pos < text.size() && wordCharacterAt(text, pos, length))
                pos += length;
            Tally& tally = tallies[text.substr(start, pos - start)];
            ++tally.hits;
            if (tally.lastRow != r) {
                ++tally.sections;
                tally.lastRow = r;
            }
            if (tally.headings.empty() || tally.headings.back().first != heading)
                tally.headings.emplace_back(heading, 0);
            ++tally.headings.back().second;
        }
    }
    list.words.reserve(tallies.size());
    for (auto& [word, tally] : tallies)
        list.words.push_back(
            { std::string(word), tally.hits, tally.sections, std::move(tally.headings) });
    std::sort(list.words.begin(), list.words.end(),
        [](const WordEntry& a, const WordEntry& b) { return a.word < b.word; });
    return list;
}

} // namespace tessaly
