// The state dump's layout of a JSON value: one member to a line, lists inline.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// Every object puts each member on a line of its own, except a record of only
// numbers inside a list, which stays on one line; list items are parted by
// ", " (by "," before a record that takes several lines). Members keep the
// order they were added in. No final line feed.
std::string LaidOut(const nlohmann::ordered_json& value);

}  // namespace app
