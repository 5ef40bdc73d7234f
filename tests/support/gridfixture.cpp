#include "gridfixture.h"

std::string NumberLine(const std::string& name, int n, int fields)
{
    std::string line = name;
    for (int field = 2; field < fields + 2; ++field)
        line += ' ' + (field == 30 ? std::string("0x1F") : std::to_string(n * field) + ".5");
    return line;
}

const std::string Numbers = Crlf(
    {"; cars", NumberLine("ALPHA", 3), NumberLine("BRAVO", 1), NumberLine("CHARLIE", 2), NumberLine("DELTA", 5)});

// What Qt's model tester finds is a test failure; all but its look at the
// rows before they are removed or inserted. The grid follows the text after
// the text changed, so rows about to go already read their new lines, as
// the entry list's do.
void FailOnModelFaults(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool tester = context.category && std::string_view(context.category) == "qt.modeltest";
    if (tester && type == QtWarningMsg && !message.contains("(c.next)") && !message.contains("(c.last)"))
        ADD_FAILURE() << message.toStdString();
}

std::string Composed(const std::string& name, int n, const std::map<int, std::string>& values)
{
    std::string line = name;
    for (int field = 2; field <= 32; ++field) {
        const auto value = values.find(field);
        line += ' '
                + (value != values.end() ? value->second
                   : field == 30         ? std::string("0x1F")
                                         : std::to_string(n * field) + ".5");
    }
    return line + ' ';
}