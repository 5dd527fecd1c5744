/*
 * Gathers the running game's globals into one JSON object and hands it back as text or writes it
 * to a file. StateDumpJson reads gameState, MessageLog, runFlags and HighScoreTable directly,
 * turning wide text into UTF-8 on the way, and LaidOut makes the final text. WriteStateDump adds
 * the generator's draw count and does the file work. The game's state is only read, so a dump
 * shows it as it is at the call.
 */
#include "app/state_dump.h"

#include <cstdio>
#include <fstream>

#include "app/dump_layout.h"
#include "platform/runtime/rand.h"
#include "platform/runtime/utf8.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/run_flags.h"
#include "scores/high_scores.h"

namespace app {

using namespace rules;
using namespace scores;
using nlohmann::ordered_json;

namespace {

std::string Text(std::wstring_view text) { return crt::ToUtf8(text); }

// Lists every slot, those with quantity 0 too, so an element's place in the list is its index in
// the array.
template <std::size_t N>
ordered_json Holdings(const Holding (&held)[N]) {
  ordered_json list = ordered_json::array();
  for (const Holding& h : held) list.push_back({{"averagePrice", h.averagePrice}, {"quantity", h.quantity}});
  return list;
}

ordered_json HighScores() {
  ordered_json list = ordered_json::array();
  for (const HighScoreEntry& entry : HighScoreTable) {
    list.push_back({{"name", Text(entry.name)}, {"score", entry.score}, {"alive", Text(entry.alive)}});
  }
  return list;
}

}  // namespace

std::string StateDumpJson(const std::wstring& screen, std::uint64_t draws) {
  const GameState& g = gameState;
  // Braced pairs that each begin with a string become an object, and ordered_json keeps them in
  // the order written here.
  const ordered_json state = {
      {"loanAvailable", g.loanAvailable},
      {"gunPurchaseAvailable", g.gunPurchaseAvailable},
      {"playerName", Text(g.playerName)},
      {"drugsHeld", Holdings(g.drugsHeld)},
      {"gunsHeld", Holdings(g.gunsHeld)},
      {"gunCount", g.gunCount},
      {"cash", g.cash},
      {"debt", g.debt},
      {"bank", g.bank},
      {"netWorth", g.netWorth},
      {"coatCapacity", g.coatCapacity},
      {"coatUsed", g.coatUsed},
      {"health", g.health},
      {"day", g.day},
      {"lastDay", g.lastDay},
      {"location", g.location},
      {"prices", g.prices},
      {"messageLog", Text(MessageLog)},
      {"runFlags",
       {{"noGameInProgress", runFlags.noGameInProgress},
        {"skipEnterFromDialog", runFlags.skipEnterFromDialog},
        {"skipEnterFromMessage", runFlags.skipEnterFromMessage},
        {"soundsOn", runFlags.soundsOn}}},
      {"highScores", HighScores()},
      {"screen", Text(screen)},
      {"draws", static_cast<std::int64_t>(draws)},
  };
  return LaidOut(state) + "\n";
}

bool WriteStateDump(const std::string& file, const std::wstring& screen) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << StateDumpJson(screen, crt::RandDrawCount());
  // Closing flushes what is still buffered, so the one test below catches a failed open, write or
  // flush.
  out.close();
  if (!out) std::fprintf(stderr, "trafikon: could not write %s\n", file.c_str());
  return static_cast<bool>(out);
}

}  // namespace app
