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

ValueKind KindTally::Kind() const
{
    if (values_ < 5)
        return ValueKind::Words;
    for (int k = 0; k < KindCount; ++k) {
        const auto kind = static_cast<ValueKind>(k);
        int64_t having = 0;
        for (unsigned bits = 0; bits < sets_.size(); ++bits) {
            if (KindSet(bits).Has(kind))
                having += sets_[bits];
        }
        // At least 95 %, in whole numbers.
        if (having * 20 >= values_ * 19)
            return kind;
    }
    return ValueKind::Words;
}

bool KindTally::Fits(std::u16string_view value) const
{
    return value.empty() || ::Fits(Kind(), KindsOf(value, code_));
}

bool KindTally::Fits(std::string_view value) const
{
    return value.empty() || ::Fits(Kind(), KindsOf(value, code_));
}
