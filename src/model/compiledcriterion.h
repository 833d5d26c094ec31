#pragma once

#include "match/criterion.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly {

class BookData;

// A criterion compiled against one book, for one Find or one selection. Rows are book indices
// (reading order). Answers "next matching row from here" in either direction; `*literal*` terms
// scan the folded text buffer directly and AND / OR combine the answers without testing every
// row. Valid while the book's text is unchanged.
class CompiledCriterion {
public:
    CompiledCriterion(const Criterion& criterion, const BookData& data);
    // Also restricted to the given rows (ascending book indices).
    CompiledCriterion(const Criterion& criterion, const BookData& data,
        const std::vector<std::uint32_t>& onlyRows);
    ~CompiledCriterion();
    CompiledCriterion(const CompiledCriterion&) = delete;
    CompiledCriterion& operator=(const CompiledCriterion&) = delete;

    // First matching row >= from, or size() when none.
    std::size_t next(std::size_t from);
    // Last matching row < before, or -1 when none.
    std::ptrdiff_t previous(std::size_t before);
    std::vector<std::uint32_t> allMatches();

    class Node;

private:
    std::unique_ptr<Node> m_root;
    std::size_t m_size;
};

} // namespace tessaly
