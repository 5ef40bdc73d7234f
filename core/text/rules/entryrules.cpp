#include "entryrules.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

#include <optional>

namespace {

// The name as bytes, or the line refused at its first character with no byte.
bool NameBytes(std::u16string_view name, EntryLine& out)
{
    size_t bad = 0;
    std::optional<std::string> bytes = BytesOfChars(name, &bad);
    if (!bytes) {
        out.fault = EntryFault::Name;
        out.index = static_cast<int>(bad);
        return false;
    }
    out.name = std::move(*bytes);
    return true;
}

} // namespace

EntryLine ModifiedLine(std::string_view prefix, std::u16string_view name, const std::vector<std::u16string>& values)
{
    std::vector<std::string> bytes;
    bytes.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        std::optional<std::string> value = BytesOfChars(values[i]);
        if (!value)
            return {{}, {}, EntryFault::Unwritable, static_cast<int>(i)};
        bytes.push_back(std::move(*value));
    }
    const ValueCheck check = CheckValues(bytes);
    if (check.fault != ValueFault::None)
        return {{}, {}, check.fault == ValueFault::Separator ? EntryFault::Separator : EntryFault::Gap, check.index};
    EntryLine out;
    if (NameBytes(name, out))
        out.line = ComposeLine(std::string(prefix), out.name, bytes);
    return out;
}

std::vector<std::string> PastedValues(std::string_view copied, const std::vector<int>& fields)
{
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const int field : fields)
        values.push_back(LineField(copied, field, 0));
    return values;
}

EntryLine PastedLine(std::string_view prefix, std::u16string_view name, std::string_view copied,
                     const std::vector<int>& fields)
{
    EntryLine out;
    if (NameBytes(name, out))
        out.line = ComposeLine(std::string(prefix), out.name, PastedValues(copied, fields));
    return out;
}
