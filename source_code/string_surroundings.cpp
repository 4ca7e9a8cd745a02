#include "source_code/string_surroundings.h"

#include <deque>
#include <optional>
#include <vector>

namespace zantrel {
namespace {

struct Reading {
  std::size_t index;
  StringSurroundings surroundings;
  std::size_t after = 0;  // the tokens after it known so far
};

struct OpenBracket {
  Token bracket;
  Token before;
};

constexpr std::string_view kOpeners = "([{";
constexpr std::string_view kClosers = ")]}";

// Which of kOpeners the token is, or which of them it closes; npos for any other token.
std::size_t BracketOf(const Token& token, std::string_view brackets) {
  if (token.kind != TokenKind::kPunctuation || token.text.size() != 1)
    return std::string_view::npos;
  return brackets.find(token.text[0]);
}

}  // namespace

void ReadAroundStrings(std::string_view source, Language language,
                       std::span<const SourceRange> strings,
                       const std::function<void(std::size_t, const StringSurroundings&)>& each) {
  SourceLexer lexer(source, language);
  std::array<Token, kTokensAround> recent;  // the last tokens of code, nearest first
  std::vector<OpenBracket> brackets;
  std::array<std::size_t, 3> openOfKind{};  // how many of `brackets` are (, [ and {
  std::size_t next = 0;                     // the next string whose opening quote is still ahead
  std::optional<Reading> open;              // a string whose closing quote is still ahead
  std::deque<Reading> waiting;              // strings still short of tokens after them, in order
  for (;;) {
    const Token token = lexer.Next();
    const bool end = token.kind == TokenKind::kEnd;
    if (token.kind != TokenKind::kComment) {
      // Those ahead in the queue have as many tokens as those behind them or more.
      for (Reading& reading : waiting) {
        if (!end)
          reading.surroundings.after[reading.after++] = token;
      }
      while (!waiting.empty() && (end || waiting.front().after == kTokensAround)) {
        each(waiting.front().index, waiting.front().surroundings);
        waiting.pop_front();
      }
    }
    if (end)
      break;

    if (open && strings[open->index].end <= token.end) {
      open->surroundings.closing = token;
      waiting.push_back(*open);
      open.reset();
    }
    for (; next < strings.size() && strings[next].begin < token.end; ++next) {
      Reading reading{next, {}};
      reading.surroundings.opening = token;
      reading.surroundings.before = recent;
      if (!brackets.empty()) {
        reading.surroundings.bracket = brackets.back().bracket;
        reading.surroundings.beforeBracket = brackets.back().before;
      }
      if (strings[next].end <= token.end) {
        reading.surroundings.closing = token;
        waiting.push_back(reading);
      } else {
        open = reading;
      }
    }

    if (token.kind == TokenKind::kComment)
      continue;
    if (const std::size_t opener = BracketOf(token, kOpeners); opener != std::string_view::npos) {
      brackets.push_back({token, recent[0]});
      ++openOfKind[opener];
    } else if (const std::size_t closer = BracketOf(token, kClosers);
               closer != std::string_view::npos && openOfKind[closer] > 0) {
      // It closes the innermost of its kind, and the brackets left open inside that one: each
      // bracket is passed over once, when it closes.
      for (;;) {
        const std::size_t kind = BracketOf(brackets.back().bracket, kOpeners);
        --openOfKind[kind];
        brackets.pop_back();
        if (kind == closer)
          break;
      }
    }
    for (std::size_t k = kTokensAround - 1; k > 0; --k)
      recent[k] = recent[k - 1];
    recent[0] = token;
  }
  // Strings the source's tokens do not reach (ranges that are no quotes of it) have nothing around
  // them.
  if (open)
    each(open->index, open->surroundings);
  for (; next < strings.size(); ++next)
    each(next, StringSurroundings{});
}

}  // namespace zantrel
