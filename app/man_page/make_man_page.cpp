// Writes the manual page trafikon.6 from the option and key tables that
// --help is made of, so the two never disagree.
//   make_man_page OUTPUT
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "app/build_facts.h"
#include "app/option_table.h"
#include "platform/backend/handset_keys.h"
#include "platform/backend/key_help.h"

namespace {

// roff takes a backslash as an escape and a line starting with '.' or '\''
// as a request; every minus is written as a minus, not a hyphen.
std::string Escaped(std::string_view text) {
  // Works character by character on plain text, so it must run exactly once on each piece: a
  // second pass would turn the backslashes it added into printed ones. "--keys" becomes
  // "\-\-keys".
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // "\&" prints nothing but keeps the dot or quote from being the first character of the line. It
  // is put in after the loop, so that its own backslash is not escaped. Only the start of the text
  // is guarded, not lines further inside it.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// --help's lines of one option made one paragraph.
std::string Paragraph(std::string_view text) {
  // Line breaks go before escaping, since a later line starting with a dot would be read as a
  // request. Joined, only the first character can start a line.
  std::string joined(text);
  for (char& c : joined) {
    if (c == '\n') c = ' ';
  }
  return Escaped(joined);
}

// .TP takes the next line as the tag and what follows as the indented body, so head has to be a
// single line. Both arguments are expected escaped already. An empty text adds no line, as a blank
// one would show up as vertical space.
std::string Item(std::string_view head, std::string_view text) {
  return ".TP\n" + std::string(head) + "\n" + (text.empty() ? std::string() : std::string(text) + "\n");
}

// Builds the page in order as one string. Literals here are already roff, with their escapes
// written out, while text from the tables and the version goes through Escaped or Paragraph before
// it is added.
std::string ManPage(const std::string& version) {
  std::string page = ".TH TRAFIKON 6 \"\" \"trafikon " + Escaped(version) + "\" \"Games\"\n";
  page +=
      ".SH NAME\n"
      "trafikon \\- the street\\-trading game of a Windows Mobile Smartphone handset\n"
      ".SH SYNOPSIS\n"
      ".B trafikon\n"
      "[\\fIoptions\\fR]\n"
      ".SH DESCRIPTION\n"
      "Thirty days, eight districts, twelve drugs with daily prices, a loan shark, a bank, a gun shop, "
      "a hospital, police chases and a ten\\-entry high\\-score file.\n"
      "The game opens on an empty dashboard: File > New... starts a game.\n"
      "Sounds start off, as on the handset; File > Sounds turns them on.\n"
      ".SH OPTIONS\n";
  for (const app::OptionText& option : app::OptionTexts()) {
    // The dashes are joined to the name before escaping, so they come out as minus signs; the font
    // changes are added outside, where their backslashes stay commands. An option "keys" gives
    // "\fB\-\-keys\fR", followed by its value in italics if it takes one.
    std::string head = "\\fB" + Escaped(std::string("--") + option.name) + "\\fR";
    if (option.value != nullptr) head += " \\fI" + Escaped(option.value) + "\\fR";
    page += Item(head, Paragraph(option.does));
  }
  page += ".SH KEYS\nIn the window:\n";
  for (const platform::KeyGroupText& group : platform::KeyGroups()) {
    // Collected as plain text and escaped once as a whole when the item is made, so the parts
    // added on the way must not be escaped here.
    std::string meaning(group.handset);
    if (!group.keyboardNote.empty()) (meaning += ' ') += group.keyboardNote;
    if (!group.controller.empty()) meaning += "; controller: " + std::string(group.controller);
    page += Item(Escaped(group.keyboard), Escaped(meaning));
  }
  for (const platform::WindowKeyText& key : platform::WindowKeys()) {
    page += Item(Escaped(key.keyboard), Escaped(key.does));
  }
  std::string words;
  // The callback returns finished roff, with the word in bold and any note in parentheses after
  // it. Word and note are escaped separately inside it, because escaping the joined result would
  // break the font changes.
  for (const std::string& item : platform::KeyItems(platform::HandsetKeys(), " .. ", [](const platform::HandsetKey& key) {
         const std::string word = "\\fB" + Escaped(key.word) + "\\fR";
         return key.note.empty() ? word : word + " (" + Escaped(key.note) + ")";
       })) {
    words += (words.empty() ? "" : ", ") + item;
  }
  // The word list goes in as it is, being escaped already.
  page += ".PP\nA key script (\\fB\\-\\-keys\\fR) has one handset key a line, each pressed and released: " + words +
          "; \\fBtext\\fR \\fIWORDS\\fR types the characters after \"text \". Empty lines and lines starting "
          "with # are skipped.\n";
  // Starts from a std::string because two literals cannot be added with +. The marker's file name
  // is the one part here that comes from code, so it alone is escaped.
  page += std::string(".SH FILES\n") +
          ".TP\n\\fIDIR\\fR/Trafikon.dat\n"
          "The high scores, in the data folder: the one \\fB\\-\\-data\\-dir\\fR names (made if missing); "
          "else the executable's own folder when it holds a file named \\fB" +
          Escaped(app::PortableMarker()) +
          "\\fR (a portable copy, the sounds beside it too); else \\fI$XDG_DATA_HOME/trafikon\\fR, or "
          "\\fI~/.local/share/trafikon\\fR when XDG_DATA_HOME is unset, made on first use, with the sounds "
          "read from the installed \\fIshare/trafikon\\fR.\n"
          ".TP\n\\fI$XDG_CONFIG_HOME/trafikon/trafikon.ini\\fR\n"
          "The player's settings (\\fI~/.config/trafikon/trafikon.ini\\fR when XDG_CONFIG_HOME is unset): "
          "[window] scale, fullscreen, pixel\\-look, frame; [keys] and [buttons], one or two PC keys or "
          "controller buttons by SDL's names for a handset key. The game never writes it; the command line wins "
          "over it; a line it cannot use is named on standard error and ignored.\n"
          ".TP\n\\fI$XDG_STATE_HOME/trafikon/window.ini\\fR\n"
          "Where and how big the window was when it last closed (\\fI~/.local/state/trafikon\\fR when "
          "XDG_STATE_HOME is unset), written by the game.\n"
          ".TP\n\\fBXDG_PICTURES_DIR\\fR of \\fI$XDG_CONFIG_HOME/user\\-dirs.dirs\\fR\n"
          "Where the screenshot key saves \\fItrafikon\\-DATE\\-TIME.png\\fR; without one, the data folder.\n"
          ".SH ENVIRONMENT\n"
          ".TP\nXDG_DATA_HOME, HOME\nWhere an installed copy keeps the scores (an unset, empty or relative "
          "XDG_DATA_HOME is ignored).\n"
          ".TP\nXDG_RUNTIME_DIR\nWhere the lock that keeps two copies off one data folder lives.\n"
          ".TP\nXDG_CONFIG_HOME, XDG_STATE_HOME\nWhere the settings and the window's place are kept (a relative "
          "one is ignored).\n"
          ".SH EXIT STATUS\n"
          "0 when the game ended as the player or the key script ended it; 1 when it could not start, or a "
          "headless run's score file or state dump failed; 2 for a bad option, key script line or data folder.\n";
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_man_page OUTPUT\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << ManPage(app::ProgramVersion());
  // Closed before the test, so that an error met only when the last buffered bytes are written is
  // seen too. A file that could not be opened also ends up here, as the stream has been in a
  // failed state since then.
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_man_page: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
