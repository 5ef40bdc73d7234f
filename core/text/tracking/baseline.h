#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text as it was last loaded or saved, known without a copy of it: where
// each of its lines starts in the file, and a hash of each, so that a line
// now can be told changed or not, and read from the file when it is. Lines
// are counted as a text view counts its blocks: a final line break ends in
// an empty last line.
class Baseline {
public:
    // The file's bytes, in the pieces they come in.
    void Add(std::string_view bytes);
    void Finish();

    int Lines() const { return static_cast<int>(hashes_.size()); }
    std::uint64_t HashOf(int line) const { return hashes_[static_cast<size_t>(line)]; }
    // Where the line starts in the file, and where the next one does (or
    // the file ends): its bytes and its line break are between.
    std::int64_t Start(int line) const { return starts_[static_cast<size_t>(line)]; }
    std::int64_t Next(int line) const;

    static std::uint64_t Hash(std::string_view line);

private:
    void EndLine();

    std::vector<std::int64_t> starts_{0};
    std::vector<std::uint64_t> hashes_;
    std::string line_;
    std::int64_t at_ = 0;
    bool afterCr_ = false;
};
