// Script parsing: tokens, numbers, targets and each command's arguments, all validated.
#include "app/script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "stage/base/number_text.h"
#include "stage/base/utf8.h"

namespace tutu::app {

namespace {

// Turns script text into commands, or into one error that names its line. The text is cut at
// newlines, and each line loses its comment, is checked for encoding and is split into tokens. The
// first token picks a row of the command table, whose shape decides which arguments are read and
// how they are checked. A check that fails stores its message in the parser and returns false up
// the chain, and the first bad line ends the whole script. Tokens are views into the caller's
// text, which must outlive the parser.
struct Token {
  std::string_view text;
  std::size_t end;  // offset just after the token in the line
};

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  // The carriage return counts as blank, so a line from a CRLF file leaves nothing stuck to its
  // last word.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    // Trailing blanks bring the loop here with nothing read. Skipping that case keeps every token
    // non-empty, which parseTarget relies on when it looks at a first character.
    if (i > start) tokens.push_back({line.substr(start, i - start), i});
  }
  return tokens;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<double> parseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const std::optional<double> value = stage::readDouble(s);
  // A NaN would slip through the callers' range checks, since it compares false with both ends, so
  // it is refused here along with infinities.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int> parseInt(std::string_view s) {
  int value = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // std::from_chars accepts a minus sign but no plus, so the plus is stepped over first.
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // Both tests are needed: "2147483648" fails by its error code where int has 32 bits, while "12x"
  // reads 12 without error and fails because the reading stopped before the end.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// Coordinates far outside any screen are a typo, not a touch.
constexpr float kMaxCoordinate = 100000;

// A shot lands in the shots folder and nowhere else.
bool isPlainName(std::string_view name) {
  // Refusing a leading dot rules out "." and "..", and the loop below lets no slash through, so a
  // name cannot point into another folder.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

using Kind = Command::Kind;

// How many words follow the command word: a target, a target and a count, one name, ...
enum class Shape { Seconds, Target, TargetAndCount, None, ShotName, NodeTarget, Message, Setting, SceneName };

struct CommandSpec {
  std::string_view word;
  Kind kind;
  Shape shape;
  bool byFinger;  // may end in a finger's number
};

// The size is written out: one row too many does not compile, but one too few leaves a blank entry
// at the end.
constexpr std::array<CommandSpec, 12> kCommands = {{
    {"wait", Kind::Wait, Shape::Seconds, false},
    {"tap", Kind::Tap, Shape::Target, true},
    {"down", Kind::Down, Shape::Target, true},
    {"move", Kind::Move, Shape::Target, true},
    {"up", Kind::Up, Shape::None, true},
    {"wiggle", Kind::Wiggle, Shape::TargetAndCount, true},
    {"back", Kind::Back, Shape::None, false},
    {"shot", Kind::Shot, Shape::ShotName, false},
    {"print", Kind::Print, Shape::NodeTarget, false},
    {"host", Kind::Host, Shape::Message, false},
    {"set", Kind::Set, Shape::Setting, false},
    {"expect-scene", Kind::ExpectScene, Shape::SceneName, false},
}};

// The command a word names, and the touch id of the finger its number gives (none: 0).
const CommandSpec* findCommand(std::string_view word, int& finger) {
  finger = 0;
  // Whole words are tried first; only a word that matches none is read as a command plus a finger
  // digit.
  for (const auto& s : kCommands)
    if (s.word == word) return &s;
  if (word.size() < 2) return nullptr;
  const char digit = word.back();
  // Numbering starts at 2 because the bare word already means the first finger, so "tap1" is
  // unknown. The comparison works on one character, so kMostFingers must stay at 9 or below.
  if (digit < '2' || digit > '0' + kMostFingers) return nullptr;
  word.remove_suffix(1);
  for (const auto& s : kCommands)
    if (s.byFinger && s.word == word) {
      // "tap2" gives '2' - '1' = 1, the touch id after the bare word's 0.
      finger = digit - '1';
      return &s;
    }
  return nullptr;
}

class LineParser {
 public:
  LineParser(std::string_view line, int number) : line_(line), number_(number), tokens_(tokenize(line)) {}

  LineResult parse() {
    // A blank or comment-only line yields neither a command nor an error, and parseScript passes
    // over it.
    if (tokens_.empty()) return {};
    const std::string_view word = tokens_[0].text;
    int finger = 0;
    const CommandSpec* known = findCommand(word, finger);
    if (!known) return fail("unknown command '" + std::string(word) + "'");
    Command c;
    c.kind = known->kind;
    c.finger = finger;
    c.line = number_;
    if (!parseArguments(known->shape, c)) return {std::nullopt, error_};
    return {std::move(c), ""};
  }

 private:
  bool parseArguments(Shape shape, Command& c) {
    switch (shape) {
      case Shape::Seconds: {
        if (!expectCount(1, "seconds")) return false;
        const auto s = parseNumber(tokens_[1].text);
        if (!s || *s < 0 || *s > kMaxWaitSeconds)
          return setError("wait needs seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) + ", not '" +
                          std::string(tokens_[1].text) + "'");
        c.seconds = *s;
        return true;
      }
      case Shape::Target:
        return parseTarget(1, tokens_.size(), c.target, false);
      case Shape::TargetAndCount: {
        if (tokens_.size() < 3) return setError("wiggle needs a target and a count");
        // The last word is held back for the count: in "wiggle 10 20 3" the target is 10 20 and
        // the count 3.
        if (!parseTarget(1, tokens_.size() - 1, c.target, false)) return false;
        const auto n = parseInt(tokens_.back().text);
        if (!n || *n < 1 || *n > kMaxWiggles)
          return setError("wiggle needs a count from 1 to " + std::to_string(kMaxWiggles) + ", not '" +
                          std::string(tokens_.back().text) + "'");
        c.count = *n;
        return true;
      }
      case Shape::None:
        return expectCount(0, "");
      case Shape::ShotName:
        // Without a third word the picture keeps the default that Command gives it.
        if (tokens_.size() == 3) {
          const std::string_view what = tokens_[2].text;
          if (what == "game")
            c.picture = Command::Picture::GameOnly;
          else if (what == "overlays")
            c.picture = Command::Picture::WithOverlays;
          else
            return setError("a shot is 'shot NAME' or 'shot NAME game|overlays', not '" + std::string(what) + "'");
        } else if (!expectCount(1, "a picture name")) {
          return false;
        }
        if (!isPlainName(tokens_[1].text))
          return setError("a shot name is letters, digits, '-', '_' and '.', not '" + std::string(tokens_[1].text) +
                          "'");
        c.name = tokens_[1].text;
        return true;
      case Shape::NodeTarget:
        // Only print accepts a bare "@" with an empty path; the touch commands refuse it. A point
        // also parses here, so the next check has to turn it away.
        if (!parseTarget(1, tokens_.size(), c.target, true)) return false;
        if (!c.target.isNode) return setError("print needs a node: @PATH");
        return true;
      case Shape::Message:
        return parseMessage(c);
      case Shape::Setting:
        return parseSetting(c);
      case Shape::SceneName:
        if (!expectCount(1, "a scene name")) return false;
        c.name = tokens_[1].text;
        return true;
    }
    // Each case above returns, so this is reached only by a shape that has no case.
    return setError("unhandled command");
  }

  // tokens [from, to) hold "X Y" or "@PATH".
  bool parseTarget(std::size_t from, std::size_t to, Target& target, bool allowEmptyPath) {
    // The end is exclusive and the sizes are unsigned, so the comparison guards the subtraction
    // from wrapping. A lone "tap" gives from 1, to 1 and no words.
    const std::size_t n = to > from ? to - from : 0;
    if (n == 1 && tokens_[from].text.front() == '@') {
      target.isNode = true;
      target.path = tokens_[from].text.substr(1);
      if (target.path.empty() && !allowEmptyPath) return setError("an empty @ names no node to touch");
      return true;
    }
    if (n == 2) {
      const auto x = parseNumber(tokens_[from].text);
      const auto y = parseNumber(tokens_[from + 1].text);
      // A malformed number and one beyond the limit both fall through to the same message below.
      if (x && y && std::abs(*x) <= kMaxCoordinate && std::abs(*y) <= kMaxCoordinate) {
        target.point = {static_cast<float>(*x), static_cast<float>(*y)};
        return true;
      }
    }
    return setError("a target is 'X Y' in design points or '@PATH'");
  }

  bool parseMessage(Command& c) {
    if (tokens_.size() < 2) return setError("host needs a message name");
    c.name = tokens_[1].text;
    for (std::size_t i = 2; i < tokens_.size(); ++i) {
      const std::string_view pair = tokens_[i].text;
      // The first '=' splits the pair, so "a=b=c" has key "a" and value "b=c". "a=" gives an empty
      // value, while "=b" is refused for its missing key.
      const auto eq = pair.find('=');
      if (eq == std::string_view::npos || eq == 0)
        return setError("host parameters are KEY=VALUE, not '" + std::string(pair) + "'");
      c.params[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
    }
    return true;
  }

  bool parseSetting(Command& c) {
    // Three words are enough for a string, whose value may be empty; the other types are held to
    // exactly four further down.
    if (tokens_.size() < 3) return setError("set needs KEY bool|int|string VALUE");
    c.name = tokens_[1].text;
    const std::string_view type = tokens_[2].text;
    if (type == "string") {
      c.type = ValueType::String;
      // Taken from the line rather than the tokens, so inner runs of spaces survive and only the
      // ends are trimmed.
      c.text = trim(line_.substr(tokens_[2].end));  // the rest of the line, spaces and all
      return true;
    }
    if (tokens_.size() != 4) return setError("set " + std::string(type) + " needs one value");
    const std::string_view value = tokens_[3].text;
    if (type == "bool") {
      c.type = ValueType::Bool;
      if (value != "true" && value != "false")
        return setError("a bool is true or false, not '" + std::string(value) + "'");
      c.boolValue = value == "true";
      return true;
    }
    if (type == "int") {
      c.type = ValueType::Int;
      const auto n = parseInt(value);
      if (!n) return setError("not an int: '" + std::string(value) + "'");
      c.intValue = *n;
      return true;
    }
    return setError("the type is bool, int or string, not '" + std::string(type) + "'");
  }

  bool expectCount(std::size_t n, const char* what) {
    // The extra one is the command word itself.
    if (tokens_.size() == n + 1) return true;
    const std::string word(tokens_[0].text);
    if (n == 0) return setError(word + " takes no arguments");
    return setError(word + " needs " + what);
  }

  // Returning false lets a check report and fail in one return statement.
  bool setError(std::string message) {
    error_ = "line " + std::to_string(number_) + ": " + std::move(message);
    return false;
  }
  LineResult fail(std::string message) {
    setError(std::move(message));
    return {std::nullopt, error_};
  }

  std::string_view line_;
  int number_;
  std::vector<Token> tokens_;
  std::string error_;
};

}  // namespace

LineResult parseScriptLine(std::string_view line, int lineNumber) {
  // The cut comes before the UTF-8 check, so a comment may hold other bytes. It also ignores
  // context: a '#' inside a string value ends the line there.
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  // Names and values reach the store, the bridge and the trace, all of which carry UTF-8 only.
  if (!stage::isUtf8(line)) return {std::nullopt, "line " + std::to_string(lineNumber) + ": not UTF-8 text"};
  return LineParser(line, lineNumber).parse();
}

Script parseScript(std::string_view text) {
  Script script;
  int number = 0;
  std::size_t pos = 0;
  // Equality is allowed so that empty text, or text ending in a newline, gets one last empty line,
  // which adds no command.
  while (pos <= text.size()) {
    const auto newline = text.find('\n', pos);
    const std::string_view line =
        text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script.
    LineResult result = parseScriptLine(line, ++number);
    if (!result.error.empty()) {
      // Commands from earlier good lines are dropped, so a script with an error carries none.
      script.commands.clear();
      script.error = ScriptError{number, result.error};
      return script;
    }
    if (result.command) script.commands.push_back(std::move(*result.command));
    if (newline == std::string_view::npos) break;
    pos = newline + 1;
  }
  return script;
}

}  // namespace tutu::app
