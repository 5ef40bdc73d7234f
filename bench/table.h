#pragma once

#include <string>

// A Cars-shaped table: a comment header, then `lines` record lines of 32
// fields, about 100 bytes each.
std::string MakeTable(int lines);
