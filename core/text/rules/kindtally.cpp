/*
 * Counts values by the exact set of kinds they have, one counter a set, so adding or removing a
 * value touches one counter and the total. The share of a single kind is summed from those
 * counters when Kind, Unlike or Fits needs it.
 */
#include "kindtally.h"

void KindTally::Count(KindSet kinds, int64_t by)
{
    values_ += by;
    sets_[kinds.Bits()] += by;
}

void KindTally::Add(std::u16string_view value)
{
    if (!value.empty())
        Count(KindsOf(value, code_), 1);
}

void KindTally::Remove(std::u16string_view value)
{
    if (!value.empty())
        Count(KindsOf(value, code_), -1);
}

void KindTally::Add(std::string_view value)
{
    if (!value.empty())
        Count(KindsOf(value, code_), 1);
}

void KindTally::Remove(std::string_view value)
{
    if (!value.empty())
        Count(KindsOf(value, code_), -1);
}

int64_t KindTally::Having(ValueKind kind) const
{
    int64_t having = 0;
    for (unsigned bits = 0; bits < sets_.size(); ++bits) {
        // A value counts for each kind it has: "12" adds to Whole and to Decimal alike.
        if (KindSet(bits).Has(kind))
            having += sets_[bits];
    }
    return having;
}

ValueKind KindTally::Kind() const
{
    if (values_ < 5)
        return ValueKind::Words;
    for (int k = 0; k < KindCount; ++k) {
        const auto kind = static_cast<ValueKind>(k);
        // At least 95 %, in whole numbers.
        if (Having(kind) * 20 >= values_ * 19)
            return kind;
    }
    return ValueKind::Words;
}

int64_t KindTally::Unlike() const
{
    // Every value has words.
    return values_ - Having(Kind());
}

bool KindTally::Fits(std::u16string_view value) const
{
    // An empty value has no kinds and would fit only words, so it is let through first. The :: is
    // needed because the member Fits hides the free function.
    return value.empty() || ::Fits(Kind(), KindsOf(value, code_));
}

bool KindTally::Fits(std::string_view value) const
{
    return value.empty() || ::Fits(Kind(), KindsOf(value, code_));
}
