/*
 * Gathers the pieces WriteText hands out into one string.
 */
#include "sheettext.h"

std::string SheetText::Text() const
{
    std::string text;
    WriteText([&text](std::string_view piece) { text += piece; });
    return text;
}
