#include "app/dump_layout.h"

#include <algorithm>

namespace app {

namespace {

using nlohmann::ordered_json;

bool OnOneLine(const ordered_json& item) {
  return !item.is_object() ||
         std::all_of(item.begin(), item.end(), [](const ordered_json& member) { return member.is_number(); });
}

// nlohmann's dump() writes either everything on one line or everything indented,
// and the replays' expected dumps have this layout of their own since the first
// one was recorded: so the shape is written here, and the library writes each
// number and each string, escapes included. (Its short \b and \f never show: typed
// text and score names drop control characters, and the game's own texts have none.)
void Write(const ordered_json& value, bool listItem, std::string& out) {
  if (value.is_object()) {
    const bool oneLine = listItem && OnOneLine(value);
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      if (!first) out += oneLine ? ", " : ",";
      first = false;
      if (!oneLine) out += '\n';
      out += ordered_json(name).dump();
      out += ": ";
      Write(member, false, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const ordered_json& item : value) {
      if (!first) out += OnOneLine(item) ? ", " : ",";
      first = false;
      Write(item, true, out);
    }
    out += ']';
  } else {
    out += value.dump(-1, ' ', false);
  }
}

}  // namespace

std::string LaidOut(const nlohmann::ordered_json& value) {
  std::string out;
  Write(value, false, out);
  return out;
}

}  // namespace app
