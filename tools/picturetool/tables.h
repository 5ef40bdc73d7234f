#pragma once

#include <map>
#include <string>

// The invented tables the pictures show, made from the sample handling.cfg
// (its lines end in CR LF) by changing a few of its values.

// The table with the given fields of `entry`'s line set (field 2 is the
// first value, as the catalogue counts), the spaces and tabs between them
// as they were; throws when the line or a field is missing.
std::string WithValues(const std::string& table, const std::string& entry, const std::map<int, std::string>& values);
// The table with a line added at its end.
std::string WithLine(const std::string& table, const std::string& line);

// A mod, "Big Engines": two cars heavier, one with more grip, and a car of its own.
std::string BigEngines(const std::string& sample);
// The modder's own table, edited over the game's: a value the mod changes
// too, to another one, and one the mod leaves.
std::string OwnEdits(const std::string& sample);
