#include "differences.h"

#include "core/text/format/codepage.h"
#include "core/text/format/fields.h"
#include "core/text/format/records.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Whether the characters are those of the bytes.
bool Same(std::u16string_view here, std::string_view there)
{
    if (here.size() != there.size())
        return false;
    size_t i = 0;
#ifdef __SSE2__
    // Most lines compared are the same, and plain ASCII: sixteen at a time,
    // until a byte from 0x80 on needs the code page.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= here.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(there.data() + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here.data() + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here.data() + i + 8));
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi16(_mm_unpacklo_epi8(bytes, zero), low),
                                           _mm_cmpeq_epi16(_mm_unpackhi_epi8(bytes, zero), high));
        if (_mm_movemask_epi8(same) != 0xFFFF)
            return false;
    }
#endif
    for (; i < here.size(); ++i) {
        if (here[i] != CharOfByte(static_cast<unsigned char>(there[i])))
            return false;
    }
    return true;
}

// Whether the fields left on the two lines are the same, one by one.
bool SameRest(Fields<char16_t> here, Fields<char> there)
{
    while (here.More() || there.More()) {
        if (!Same(here.Next(), there.Next()))
            return false;
    }
    return true;
}

} // namespace

bool ValuesDiffer(std::u16string_view here, std::string_view there)
{
    if (Same(here, there))
        return false;
    // The names are the same: that is how the two were matched.
    Fields<char16_t> ours(here);
    Fields<char> theirs(there);
    ours.Next();
    theirs.Next();
    return !SameRest(ours, theirs);
}

std::vector<ValueDifference> DifferingValues(std::u16string_view here, std::string_view there, int columns)
{
    std::vector<ValueDifference> out;
    Fields<char16_t> ours(here);
    Fields<char> theirs(there);
    ours.Next();
    theirs.Next();
    for (int column = 0; column < columns; ++column) {
        const std::string_view other = theirs.Next();
        if (!Same(ours.Next(), other))
            out.push_back({column, std::string(other)});
    }
    if (!SameRest(ours, theirs))
        out.push_back({columns, std::string(theirs.Rest())});
    return out;
}
