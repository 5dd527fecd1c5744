#include "app/state_dump.h"

#include <cstdio>
#include <fstream>

#include "platform/runtime/rand.h"
#include "platform/runtime/utf8.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "scores/high_scores.h"

namespace app {

using namespace rules;
using namespace scores;

namespace {

std::string Quoted(std::wstring_view text) {
  std::string out = "\"";
  for (char c : crt::ToUtf8(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Writes "name": value pairs with the commas in the right places.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += "{"; }
  ~JsonObject() { out_ += "}"; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;
  std::string& Key(const char* name) {
    if (!first_) out_ += ",";
    first_ = false;
    out_ += "\n\"";
    out_ += name;
    out_ += "\": ";
    return out_;
  }
  void Number(const char* name, std::int64_t value) { Key(name) += std::to_string(value); }
  void Text(const char* name, std::wstring_view value) { Key(name) += Quoted(value); }

 private:
  std::string& out_;
  bool first_ = true;
};

template <std::size_t N>
void Holdings(JsonObject& json, const char* name, const Holding (&held)[N]) {
  std::string& out = json.Key(name);
  out += "[";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) out += ", ";
    out += "{\"averagePrice\": " + std::to_string(held[i].averagePrice) +
           ", \"quantity\": " + std::to_string(held[i].quantity) + "}";
  }
  out += "]";
}

}  // namespace

std::string StateDumpJson(const std::wstring& screen, std::uint64_t draws) {
  const GameState& g = gameState;
  std::string out;
  {
    JsonObject json(out);
    json.Number("loanAvailable", g.loanAvailable);
    json.Number("gunPurchaseAvailable", g.gunPurchaseAvailable);
    json.Text("playerName", g.playerName);
    Holdings(json, "drugsHeld", g.drugsHeld);
    Holdings(json, "gunsHeld", g.gunsHeld);
    json.Number("gunCount", g.gunCount);
    json.Number("cash", g.cash);
    json.Number("debt", g.debt);
    json.Number("bank", g.bank);
    json.Number("netWorth", g.netWorth);
    json.Number("coatCapacity", g.coatCapacity);
    json.Number("coatUsed", g.coatUsed);
    json.Number("health", g.health);
    json.Number("day", g.day);
    json.Number("lastDay", g.lastDay);
    json.Number("location", g.location);
    {
      std::string& prices = json.Key("prices");
      prices += "[";
      for (int d = 0; d < kDrugCount; ++d) prices += (d > 0 ? ", " : "") + std::to_string(g.prices[d]);
      prices += "]";
    }
    json.Text("messageLog", MessageLog);
    {
      std::string& flags = json.Key("runFlags");
      JsonObject object(flags);
      object.Number("noGameInProgress", runFlags.noGameInProgress);
      object.Number("skipEnterFromDialog", runFlags.skipEnterFromDialog);
      object.Number("skipEnterFromMessage", runFlags.skipEnterFromMessage);
      object.Number("soundsOn", runFlags.soundsOn);
    }
    {
      std::string& scores = json.Key("highScores");
      scores += "[";
      for (int i = 0; i < kHighScoreCount; ++i) {
        if (i > 0) scores += ",";
        JsonObject entry(scores);
        entry.Text("name", HighScoreTable[i].name);
        entry.Number("score", HighScoreTable[i].score);
        entry.Text("alive", HighScoreTable[i].alive);
      }
      scores += "]";
    }
    json.Text("screen", screen);
    json.Number("draws", static_cast<std::int64_t>(draws));
  }
  return out + "\n";
}

bool WriteStateDump(const std::string& file, const std::wstring& screen) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << StateDumpJson(screen, crt::RandDrawCount());
  out.close();
  if (!out) std::fprintf(stderr, "trafikon: could not write %s\n", file.c_str());
  return static_cast<bool>(out);
}

}  // namespace app
