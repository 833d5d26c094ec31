#pragma once

#include "formats/sectionrecord.h"
#include "match/textfold.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tessaly {

// How close the two terms of a NEAR must lie: within `words` words of each other in one section
// (sections == 0), or anywhere in sections at most `sections` apart in reading order.
struct NearReach {
    int words = 10;
    int sections = 0;
    bool operator==(const NearReach&) const = default;
};

// A row condition built from typed pieces: user text is data, never syntax.
// The LIKE pattern keeps * ? # [list] [!list]; letter case is ignored (Unicode case folding).
class Criterion {
public:
    Criterion(); // matches every row; toText() is empty

    static Criterion like(Field field, const QString& pattern, MatchMode mode = MatchMode::Exact);
    // The same condition, written in toText() as `spelling quote pattern quote`
    // (the query statement writes `BODY LIKE "*love*"`).
    static Criterion like(Field field, const QString& pattern, const QString& spelling, QChar quote,
        MatchMode mode = MatchMode::Exact);
    // The rows that match the pattern and whose text, as stored, also passes check.
    static Criterion likeChecked(Field field, const QString& pattern, MatchMode mode,
        std::function<bool(const QString&)> check);
    // spelled is the text after "=" as the caller writes it: " 12" renders "page = 12".
    static Criterion equals(Field field, qint64 value, const QString& spelled);
    static Criterion equals(Field field, qint64 value); // spelled " " + digits ("-3" when negative)
    static Criterion equalsText(Field field, const QString& text);
    // The rows whose field holds the words of text in any of their forms (English stems, over
    // the folded text): whole words compare stems, otherwise a text word's stem may go on.
    static Criterion wordForms(Field field, const QString& text, bool wholeWord, MatchMode mode);
    // A number field (ID, page) from low to high, both included.
    static Criterion between(Field field, qint64 low, qint64 high);
    // The rows of the parts of the book that the headings with these labels open: from a row
    // whose label (roman, trimmed, letter case ignored) is one of them to the next labelled row.
    // Which part a row is in depends on the rows before it.
    static Criterion underHeadings(const QStringList& labels);

    // AND binds tighter than OR when callers build a chain with these: C++ gives && the higher
    // precedence, so a || b && c is a || (b && c). Nested nodes of one kind are flattened.
    Criterion operator&&(const Criterion& other) const;
    Criterion operator||(const Criterion& other) const;
    Criterion operator!() const;

    // Rows whose field holds both texts (`*text*` patterns) as close as reach asks; the words are
    // counted over the folded text. spellings are how the statement writes each term's
    // "field like".
    static Criterion near(Field field, const QString& first, const QString& second, NearReach reach,
        MatchMode mode, const QString& firstSpelling = QString(),
        const QString& secondSpelling = QString(), QChar quote = u'\'');

    bool matchesAll() const;
    // One row alone: a NEAR across sections counts only when both terms are in this row, and a
    // row is under a heading only when it carries the heading's label itself.
    bool matches(const SectionRecord& row) const;
    // Whether a row's answer can depend on the rows around it (a NEAR across sections, a
    // heading's part): a reading in parts must then not cut the book.
    bool readsNeighbours() const;
    // Whether any term reads the field: a reading for this criterion alone may leave the others.
    bool refersTo(Field field) const;
    // The Jet form: "body like '*faith*'", "page =12", "ID = 57", "ROMAN = 'I'",
    // joined with " AND " / " OR ". For tests and messages only.
    QString toText() const;

    struct Node;

private:
    explicit Criterion(std::shared_ptr<const Node> node);
    std::shared_ptr<const Node> m_node;
    friend class CompiledCriterion;
};

QString fieldName(Field field);

} // namespace tessaly
