#pragma once

#include "records.h"

#include <string_view>

// The fields of a line one after the other, as FieldOf counts them: the
// first from the line's start, each later one after a run of spaces and
// tabs; empty once the line has no more.
template <class Char>
class Fields {
public:
    explicit Fields(std::basic_string_view<Char> line) : line_(line) {}

    std::basic_string_view<Char> Next()
    {
        if (started_) {
            while (at_ < line_.size() && IsSeparator(line_[at_]))
                ++at_;
        }
        started_ = true;
        const size_t from = at_;
        while (at_ < line_.size() && !IsSeparator(line_[at_]))
            ++at_;
        return line_.substr(from, at_ - from);
    }
    // Whether a field follows.
    bool More() const
    {
        size_t p = at_;
        while (p < line_.size() && IsSeparator(line_[p]))
            ++p;
        return p < line_.size();
    }
    // The line from where the next field starts, less the spaces and tabs at its end.
    std::basic_string_view<Char> Rest() const
    {
        size_t from = at_;
        while (from < line_.size() && IsSeparator(line_[from]))
            ++from;
        size_t to = line_.size();
        while (to > from && IsSeparator(line_[to - 1]))
            --to;
        return line_.substr(from, to - from);
    }

private:
    std::basic_string_view<Char> line_;
    size_t at_ = 0;
    bool started_ = false;
};
