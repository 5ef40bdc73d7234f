/*
 * Splits a file's bytes into lines as they arrive, keeping a hash and a start for each. A line cut
 * off at the end of a piece waits in line_ for the next Add. Finish comes once, after the last
 * piece, and hashes the last line even when it is empty.
 */
#include "baseline.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

std::uint64_t Baseline::Hash(std::string_view line)
{
    return XXH3_64bits(line.data(), line.size());
}

void Baseline::EndLine()
{
    hashes_.push_back(Hash(line_));
    line_.clear();
}

void Baseline::Add(std::string_view bytes)
{
    size_t from = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' && afterCr_) {
            // The LF of a CR LF: the line ended at the CR.
            afterCr_ = false;
            from = i + 1;
            // The CR put the start one byte too early: in "a\r\nb" it moves from 2 to 3. Since
            // afterCr_ outlasts the call, the LF may open the next piece.
            starts_.back() = at_ + static_cast<std::int64_t>(i) + 1;
            continue;
        }
        afterCr_ = false;
        if (c != '\r' && c != '\n')
            continue;
        if (line_.empty()) { // the whole line in this piece: hashed where it lies
            hashes_.push_back(Hash(bytes.substr(from, i - from)));
        } else {
            line_.append(bytes.substr(from, i - from));
            EndLine();
        }
        afterCr_ = c == '\r';
        from = i + 1;
        starts_.push_back(at_ + static_cast<std::int64_t>(i) + 1);
    }
    line_.append(bytes.substr(from));
    at_ += static_cast<std::int64_t>(bytes.size());
}

void Baseline::Finish()
{
    EndLine();
}

std::int64_t Baseline::Next(int line) const
{
    const auto next = static_cast<size_t>(line) + 1;
    return next < starts_.size() ? starts_[next] : at_;
}
