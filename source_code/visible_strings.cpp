#include "source_code/visible_strings.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

#include "localise/normalise_line_block.h"
#include "source_code/ascii.h"
#include "source_code/code_names.h"
#include "source_code/placeholders.h"
#include "source_code/string_escapes.h"
#include "source_code/string_surroundings.h"

namespace zantrel {
namespace {

std::string Lowered(std::string_view word) {
  std::string lowered(word);
  for (char& c : lowered)
    c = IsUpper(c) ? static_cast<char>(c + 32) : c;
  return lowered;
}

bool Is(const Token& token, std::string_view punctuation) {
  return token.kind == TokenKind::kPunctuation && token.text == punctuation;
}
bool IsWord(const Token& token, std::string_view word) {
  return token.kind == TokenKind::kName && token.text == word;
}
bool ContainsAny(std::string_view lowered, std::span<const std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [lowered](std::string_view part) {
    return lowered.find(part) != std::string_view::npos;
  });
}

// Calls whose string arguments the code reads as names, wherever the source comes from: the
// reflection, resources, events and engines mods use. Lower case. The source teaches the rest
// (see CallLearning).
constexpr std::string_view kNameCalls[] = {
    "addcomponent",
    "addeventlistener",
    "broadcastmessage",
    "comparetag",
    "containskey",
    "createelement",
    "createframe",
    "declaredfield",
    "declaredmethod",
    "field",
    "find",
    "findchild",
    "findwithtag",
    "fire",
    "getapi",
    "getattribute",
    "getbool",
    "getcomponent",
    "getcomponentinchildren",
    "getelementbyid",
    "getfield",
    "getfloat",
    "getint",
    "getinteger",
    "getitem",
    "getmethod",
    "getproperty",
    "getstring",
    "gettype",
    "harmonypatch",
    "haskey",
    "hookscript",
    "hooksecurefunc",
    "invoke",
    "isloaded",
    "load",
    "loadasset",
    "loadbitmap",
    "loadpicture",
    "loadsystem",
    "method",
    "playsound",
    "property",
    "propertygetter",
    "propertysetter",
    "propertytoid",
    "queryselector",
    "registercallback",
    "registerevent",
    "removeitem",
    "require",
    "resettrigger",
    "sendmessage",
    "testcase",
    "setattribute",
    "setattributenohandler",
    "setbool",
    "setfloat",
    "setint",
    "setinteger",
    "setitem",
    "setscript",
    "settrigger",
    "startcoroutine",
    "trygetvalue",
    "typebyname",
    "unregisterevent",
    "wrapscript",
};

// What the names of fields that hold look-up keys end in (AssetName, ModId, dataPath).
constexpr std::string_view kKeyFieldEnds[] = {"key",  "id",       "path", "asset", "assetname",
                                              "file", "filename", "url",  "tag"};

// Calls whose arguments are for developers only.
constexpr std::string_view kLogCalls[] = {
    "assert", "debug",  "debuglog", "error",   "fail",       "fatal", "info",    "log",
    "print",  "printf", "trace",    "verbose", "verboselog", "warn",  "warning", "writeline",
};

// Calls that compare their argument with a string.
constexpr std::string_view kCompareCalls[] = {"compare", "compareto", "endswith", "equals",
                                              "startswith"};

// What the names of fields and calls that show text hold.
constexpr std::string_view kShownParts[] = {
    "text",    "label",  "title",  "desc",    "message", "msg",    "tooltip",    "tip",
    "caption", "header", "hint",   "prompt",  "display", "button", "notif",      "toast",
    "dialog",  "popup",  "toggle", "content", "say",     "help",   "addcommand",
};

bool InList(std::span<const std::string_view> list, std::string_view lowered) {
  return std::find(list.begin(), list.end(), lowered) != list.end();
}

bool HoldsKeys(std::string_view field) {
  const std::string lowered = Lowered(field);
  // Where a word of the name starts: modId, mod_id, ModID, but not valid.
  return std::any_of(std::begin(kKeyFieldEnds), std::end(kKeyFieldEnds), [&](std::string_view end) {
    const std::size_t at = field.size() - end.size();
    return lowered.ends_with(end) && (at == 0 || field[at - 1] == '_' || IsUpper(field[at]));
  });
}

// A call whose name speaks of text shows it, but for those that only read or hide it
// (SuppressMessage, GetText).
bool ShowsText(std::string_view call) {
  const std::string lowered = Lowered(call);
  for (const std::string_view reads : {"suppress", "get", "has", "is", "find", "log"}) {
    if (lowered.starts_with(reads))
      return false;
  }
  return ContainsAny(lowered, kShownParts);
}

bool IsLogCall(const Token& call, const Token& beforeCall) {
  if (call.kind != TokenKind::kName)
    return false;
  const std::string_view name = call.text;
  if (name.ends_with("Exception") || (name.ends_with("Error") && IsWord(beforeCall, "new")))
    return true;
  if (name.size() > 3 && name.starts_with("Log") && IsUpper(name[3]))
    return true;
  return InList(kLogCalls, Lowered(name));
}

// MainMenu: capitals joined without a blank, a lower-case letter between them.
bool IsJoinedWords(std::string_view s) {
  if (s.size() < 3 || !IsUpper(s.front()) ||
      !std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || IsDigit(c); }))
    return false;
  for (std::size_t k = 1; k + 1 < s.size(); ++k) {
    if (IsLower(s[k]) && IsUpper(s[k + 1]))
      return true;
  }
  return false;
}

enum class Look : std::uint8_t { kCode, kText, kNeither };

// How a string's contents look to a call that learns what it takes: a name (lower case or
// shaped like one), text (blanks or other letters than Latin), or either (Cancel).
Look LookOf(std::string_view s) {
  if (s.empty())
    return Look::kNeither;
  if (std::any_of(s.begin(), s.end(), [](char c) { return c == ' ' || IsHigh(c); }))
    return Look::kText;
  const bool lowerFirst = IsLower(s.front());
  const bool capitals = s.size() >= 4 && std::none_of(s.begin(), s.end(), IsLower);
  const bool joined = std::any_of(s.begin(), s.end(), [](char c) {
    return c == '_' || c == '.' || c == '/' || c == '-' || c == ':';
  });
  if (lowerFirst || capitals || joined || IsJoinedWords(s))
    return Look::kCode;
  return Look::kNeither;
}

// The strings given straight to each call, by how they look: a call all of whose strings look
// like names takes names; one whose strings are text shows them.
struct CallLearning {
  std::size_t code = 0;
  std::size_t text = 0;
  std::size_t neither = 0;
  [[nodiscard]] bool TakesNames() const { return text == 0 && code >= 2 && code >= neither; }
  [[nodiscard]] bool ShowsText() const { return text > 0 && text >= code; }
};

// Whether the contents hold nothing a translator would translate: marks, numbers, signs and
// punctuation, a number's format (N2, #,##0.00) or a colour (#FF8800).
bool IsFormat(std::string_view contents, StringSyntax syntax) {
  std::string rest(contents);
  for (const Mark& mark : FindMarks(contents)) {
    if (const std::size_t at = rest.find(mark.text); at != std::string::npos)
      rest.replace(at, mark.text.size(), " ");
  }
  if (syntax == StringSyntax::kEscaped) {
    // The escapes are views into what they were found in, which must not change under them.
    const std::string marked = rest;
    for (const Escape& escape : FindEscapes(marked).escapes) {
      if (const std::size_t at = rest.find(escape.text); at != std::string::npos)
        rest.replace(at, escape.text.size(), " ");
    }
  }
  // The code page's rows A1, A2 and A9 hold punctuation, numerals and box drawing, no letters.
  bool letters = false;
  for (std::size_t k = 0; k < rest.size() && !letters; ++k) {
    if (IsHigh(rest[k])) {
      const auto lead = static_cast<unsigned char>(rest[k]);
      letters = lead != 0xA1 && lead != 0xA2 && lead != 0xA9;
      ++k;
    } else {
      letters = IsLetter(rest[k]);
    }
  }
  if (!letters)
    return true;
  const std::string_view r = contents;
  if (r.size() >= 2 && r.size() <= 3 &&
      std::string_view("CDEFGNPXcdefgnpx").find(r[0]) != std::string_view::npos &&
      std::all_of(r.begin() + 1, r.end(), IsDigit))
    return true;
  return r.size() >= 4 && r.front() == '#' && std::all_of(r.begin() + 1, r.end(), [](char c) {
           return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

bool IsPathOrUrl(std::string_view contents, StringSyntax syntax) {
  if (contents.find("://") != std::string_view::npos || contents.starts_with("www."))
    return contents.find(' ') == std::string_view::npos;
  // A folder: img/pictures/
  if (contents.size() >= 3 && contents.back() == '/' &&
      std::all_of(contents.begin(), contents.end(), [](char c) {
        return IsLetter(c) || IsDigit(c) || c == '_' || c == '/' || c == '.' || c == '-';
      }))
    return true;
  const CodeShape shape = ShapeOfContents(contents, syntax);
  if (shape == CodeShape::kPath || shape == CodeShape::kFileName)
    return true;
  // An extension alone: .json
  if (contents.size() >= 3 && contents.size() <= 6 && contents.front() == '.' &&
      std::all_of(contents.begin() + 1, contents.end(),
                  [](char c) { return IsLower(c) || IsDigit(c); }))
    return true;
  // Folders with a hole (Maps/{name}) or a name of code (LooseSprites\\textBox) among them.
  if (contents.find(' ') != std::string_view::npos)
    return false;
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t k = 0; k <= contents.size(); ++k) {
    const bool slash = k < contents.size() && contents[k] == '/';
    const bool backslashes = k + 1 < contents.size() && contents[k] == '\\' &&
                             (syntax == StringSyntax::kVerbatim || contents[k + 1] == '\\');
    if (k < contents.size() && !slash && !backslashes)
      continue;
    pieces.push_back(contents.substr(begin, k - begin));
    if (backslashes && syntax == StringSyntax::kEscaped)
      ++k;
    begin = k + 1;
  }
  return pieces.size() >= 2 &&
         std::none_of(pieces.begin(), pieces.end(),
                      [](std::string_view piece) { return piece.empty(); }) &&
         std::any_of(pieces.begin(), pieces.end(), [syntax](std::string_view piece) {
           return piece.find('{') != std::string_view::npos || IsJoinedWords(piece) ||
                  ShapeOfContents(piece, syntax) == CodeShape::kName;
         });
}

// latency, queue: a word no label writes so, as a call's argument.
bool IsLowerCaseWord(std::string_view s) {
  return s.size() >= 2 && std::all_of(s.begin(), s.end(), IsLower);
}

// (O)913, (WP): a game's qualified item ids.
bool IsQualifiedId(std::string_view s) {
  const std::size_t close = s.find(')');
  return s.size() >= 3 && s.front() == '(' && close != std::string_view::npos && close >= 2 &&
         std::all_of(s.begin() + 1, s.begin() + static_cast<std::ptrdiff_t>(close), IsUpper) &&
         std::all_of(s.begin() + static_cast<std::ptrdiff_t>(close) + 1, s.end(),
                     [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
}

bool IsIdentifierShape(std::string_view contents, StringSyntax syntax) {
  if (ShapeOfContents(contents, syntax) == CodeShape::kName || IsJoinedWords(contents) ||
      IsQualifiedId(contents))
    return true;
  // Without its holes, a key built in code (SpouseInfo:{id}, Button%d) shows its shape.
  if (contents.find_first_of("{%") != std::string_view::npos) {
    std::string rest(contents);
    for (const Mark& mark : FindMarks(contents)) {
      if (mark.kind == MarkKind::kTag)
        continue;
      if (const std::size_t at = rest.find(mark.text); at != std::string::npos)
        rest.erase(at, mark.text.size());
    }
    if (rest.size() < contents.size() && !rest.empty() &&
        rest.find_first_of(" {") == std::string::npos)
      return IsIdentifierShape(rest, syntax);
  }
  // Names joined by slashes or colons (Mod.Id/StoreItems): one of them must look like a name.
  if (contents.find_first_of("/:") == std::string_view::npos ||
      !std::all_of(contents.begin(), contents.end(), [](char c) {
        return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '/' || c == ':';
      }))
    return false;
  std::size_t begin = 0;
  for (std::size_t k = 0; k <= contents.size(); ++k) {
    if (k < contents.size() && contents[k] != '/' && contents[k] != ':')
      continue;
    const std::string_view piece = contents.substr(begin, k - begin);
    if (ShapeOfContents(piece, syntax) == CodeShape::kName || IsJoinedWords(piece))
      return true;
    begin = k + 1;
  }
  return false;
}

// What one occurrence's place in the code tells.
struct Place {
  std::optional<CodeKind> code;  // code wherever it stands, whatever its contents
  bool text = false;             // text whatever its contents: a locale's text, a plugin's header
  bool localeKey = false;
  // In a plugin's header, which the editor shows: its text is text, but the JSON of a parameter's
  // default holds keys and values of code ({"Id":"Scene_Menu","Visible":"true"}).
  bool header = false;
  bool jsonKey = false;      // L["…"]: text, unless shaped like a name (L["ShowTipKey"])
  bool shown = false;        // plainly shown: given to a text field
  bool shownByCall = false;  // given to a call whose name speaks of text (SetText, AddButton)
  bool clean = false;        // the code reads its quotes as extraction pairs them
  StringSyntax syntax = StringSyntax::kEscaped;
  std::string_view call;  // the call it is given to straight, as an argument
  bool first = false;     // as the call's first argument
  std::size_t list = 0;   // 1 + where the list it is an element of opens, or 0
};

bool IsCall(const StringSurroundings& s) {
  return Is(s.bracket, "(") && s.beforeBracket.kind == TokenKind::kName;
}

Place PlaceOf(std::string_view source, const StringSurroundings& s, const SourceRange& range,
              const DeclaredNames& names) {
  Place place;
  const Token& opening = s.opening;
  if (opening.kind == TokenKind::kComment) {
    if (opening.comment == CommentStyle::kPluginHeader) {
      place.header = true;
      const std::size_t next = source.find_first_not_of(" \t\\", range.end);
      place.jsonKey = next != std::string_view::npos && source[next] == ':';
    } else {
      place.code = CodeKind::kComment;
    }
    return place;
  }
  place.clean = opening.kind == TokenKind::kString && s.closing.kind == TokenKind::kString &&
                opening.begin <= range.begin && range.begin - opening.begin <= 2 &&
                s.closing.end == range.end &&
                (opening.piece == StringPiece::kWhole || opening.piece == StringPiece::kHead);
  if (!place.clean)
    return place;
  place.syntax = opening.string == StringStyle::kVerbatim ||
                         opening.string == StringStyle::kVerbatimInterpolated
                     ? StringSyntax::kVerbatim
                     : StringSyntax::kEscaped;
  const Token& b0 = s.before[0];
  const Token& b1 = s.before[1];
  const Token& a0 = s.after[0];
  const Token& a1 = s.after[1];

  // A locale's text: L.Close = "Close".
  if (Is(b0, "=") && b1.kind == TokenKind::kName && Is(s.before[2], ".") &&
      s.before[3].kind == TokenKind::kName && names.IsLocaleTable(s.before[3].text)) {
    place.text = true;
    return place;
  }
  if (Is(b0, "[") && Is(a0, "]")) {
    if (b1.kind == TokenKind::kName && names.IsLocaleTable(b1.text)) {
      place.localeKey = true;
      return place;
    }
    const bool indexes = (b1.kind == TokenKind::kName && !IsWord(b1, "return") &&
                          !IsWord(b1, "in") && !IsWord(b1, "of")) ||
                         Is(b1, ")") || Is(b1, "]");
    const bool tableKey = (Is(b1, "{") || Is(b1, ",") || Is(b1, ";")) && Is(a1, "=");
    if (indexes || tableKey) {
      place.code = CodeKind::kKey;
      return place;
    }
  }
  if (Is(a0, ":") && Is(s.bracket, "{") && (Is(b0, "{") || Is(b0, ","))) {
    place.code = CodeKind::kKey;
    return place;
  }
  for (const std::string_view op : {"==", "!=", "~=", "===", "!=="}) {
    if (Is(b0, op) || Is(a0, op))
      place.code = CodeKind::kCompared;
  }
  if (IsWord(b0, "case") || (Is(a0, "=>") && (Is(b0, "{") || Is(b0, ",") || Is(b0, "or"))))
    place.code = CodeKind::kCompared;
  if (IsCall(s) && InList(kCompareCalls, Lowered(s.beforeBracket.text)))
    place.code = CodeKind::kCompared;
  if (place.code)
    return place;

  if (IsCall(s)) {
    // The token before the call's name is not known here; `new` shows only when it is before the
    // string's bracket.
    if (IsLogCall(s.beforeBracket, b0.begin == s.bracket.begin ? b1 : Token{})) {
      place.code = CodeKind::kLog;
      return place;
    }
    if ((Is(b0, "(") || Is(b0, ",")) && (Is(a0, ")") || Is(a0, ","))) {
      place.call = s.beforeBracket.text;
      place.first = Is(b0, "(");
    }
    if (ShowsText(s.beforeBracket.text))
      place.shownByCall = true;
  }
  // An element of a list ({ "a", "b" }, ["a", "b"]), which learns from its other elements as a
  // call does from its arguments.
  if ((Is(s.bracket, "{") || Is(s.bracket, "[")) && (Is(b0, "{") || Is(b0, "[") || Is(b0, ",")) &&
      (Is(a0, ",") || Is(a0, "}") || Is(a0, "]")))
    place.list = s.bracket.begin + 1;
  const bool assigned = Is(b0, "=") || Is(b0, "+=") || Is(b0, "=>") || Is(b0, ":");
  if (assigned && b1.kind == TokenKind::kName && ContainsAny(Lowered(b1.text), kShownParts))
    place.shown = true;
  else if (Is(b0, "=") && b1.kind == TokenKind::kName && HoldsKeys(b1.text))
    place.code = CodeKind::kKey;
  return place;
}

std::string_view Contents(std::string_view source, const SourceRange& range) {
  return source.substr(range.begin + 1, range.end - range.begin - 2);
}

struct CallKey {
  std::string_view call;
  bool first;
  bool operator==(const CallKey&) const = default;
};
struct CallKeyHash {
  std::size_t operator()(const CallKey& key) const {
    return std::hash<std::string_view>()(key.call) * 2 + (key.first ? 1 : 0);
  }
};

}  // namespace

std::string_view CodeKindWord(CodeKind kind) {
  switch (kind) {
    case CodeKind::kKey:
      return "key";
    case CodeKind::kName:
      return "name";
    case CodeKind::kCompared:
      return "compared";
    case CodeKind::kCall:
      return "call";
    case CodeKind::kPath:
      return "path";
    case CodeKind::kFormat:
      return "format";
    case CodeKind::kShape:
      return "shape";
    case CodeKind::kComment:
      return "comment";
    case CodeKind::kLog:
      return "log";
  }
  return {};
}

std::vector<std::optional<CodeKind>> ClassifyStrings(std::string_view source, Language language,
                                                     std::span<const SourceRange> strings) {
  const DeclaredNames names(source, language);
  std::vector<Place> places(strings.size());
  std::unordered_map<CallKey, CallLearning, CallKeyHash> calls;
  std::unordered_map<std::size_t, CallLearning> lists;
  ReadAroundStrings(
      source, language, strings, [&](std::size_t index, const StringSurroundings& surroundings) {
        Place& place = places[index] = PlaceOf(source, surroundings, strings[index], names);
        if (place.call.empty() && place.list == 0)
          return;
        CallLearning& learning =
            place.list != 0 ? lists[place.list] : calls[{place.call, place.first}];
        switch (LookOf(Contents(source, strings[index]))) {
          case Look::kCode:
            ++learning.code;
            break;
          case Look::kText:
            ++learning.text;
            break;
          case Look::kNeither:
            ++learning.neither;
            break;
        }
      });

  // Nothing for a place that shows the string, or one that tells nothing of it (quotes in another
  // literal: code in a Lua long string, HTML in a JavaScript template).
  const auto judge = [&](const Place& place, std::string_view contents) -> std::optional<CodeKind> {
    if (place.text)
      return std::nullopt;
    if (place.header) {
      // The pieces of JSON escaped inside JSON end in backslashes.
      const std::string_view bare = contents.substr(0, contents.find_last_not_of('\\') + 1);
      if (place.jsonKey)
        return CodeKind::kKey;
      if (bare == "true" || bare == "false" || IsFormat(bare, StringSyntax::kVerbatim))
        return CodeKind::kFormat;
      if (IsPathOrUrl(bare, StringSyntax::kVerbatim))
        return CodeKind::kPath;
      return IsIdentifierShape(bare, StringSyntax::kVerbatim) ? std::optional(CodeKind::kShape)
                                                              : std::nullopt;
    }
    if (place.localeKey)
      return IsIdentifierShape(contents, place.syntax) ? std::optional(CodeKind::kShape)
                                                       : std::nullopt;
    if (place.code)
      return place.code;
    if (IsFormat(contents, place.syntax))
      return CodeKind::kFormat;
    if (IsPathOrUrl(contents, place.syntax))
      return CodeKind::kPath;
    if (!place.clean)
      return IsIdentifierShape(contents, place.syntax) ? std::optional(CodeKind::kShape)
                                                       : std::nullopt;
    if (place.shown)
      return std::nullopt;
    // A call that shows text may take a name too, where all its strings are names:
    // CreateButton("QuitButton", "Quit").
    if (place.shownByCall && (place.call.empty() || !calls[{place.call, place.first}].TakesNames()))
      return std::nullopt;
    if (!place.call.empty()) {
      // A call that the source gives text elsewhere takes no names, though its name says nothing.
      const auto learned = calls.find({place.call, place.first});
      const bool showsText = learned != calls.end() && learned->second.ShowsText();
      if (!showsText && ((learned != calls.end() && learned->second.TakesNames()) ||
                         InList(kNameCalls, Lowered(place.call)) || IsLowerCaseWord(contents)))
        return CodeKind::kCall;
    }
    if (place.list != 0 && lists[place.list].TakesNames())
      return CodeKind::kCall;
    if (!IsPlainWord(contents) && names.KindOf(contents))
      return CodeKind::kName;
    if (IsIdentifierShape(contents, place.syntax))
      return CodeKind::kShape;
    return std::nullopt;
  };

  // Each string's occurrences together: shown at one, or told of by none, it is text; else each
  // place that tells nothing takes the reason of the first that is code.
  struct Together {
    bool shown = false;
    std::optional<CodeKind> code;
  };
  std::vector<std::optional<CodeKind>> verdicts(strings.size());
  std::unordered_map<std::string_view, Together> together;
  for (std::size_t k = 0; k < strings.size(); ++k) {
    verdicts[k] = judge(places[k], Contents(source, strings[k]));
    Together& t = together[Contents(source, strings[k])];
    const bool tellsNothing =
        !places[k].clean && !places[k].text && !places[k].header && !places[k].code;
    if (verdicts[k] && !t.code)
      t.code = verdicts[k];
    t.shown = t.shown || (!verdicts[k] && !tellsNothing);
  }
  for (std::size_t k = 0; k < strings.size(); ++k) {
    const Together& t = together[Contents(source, strings[k])];
    if (t.shown || !t.code)
      verdicts[k].reset();
    else if (!verdicts[k])
      verdicts[k] = t.code;
  }
  return verdicts;
}

Result<ExtractedStrings> ExtractVisibleStrings(std::string_view source, Language language) {
  const std::vector<SourceRange> strings = QuotedStringRanges(source);
  if (strings.empty())
    return Failure{Problem::kNothingQuoted};
  const std::vector<std::optional<CodeKind>> verdicts = ClassifyStrings(source, language, strings);
  Text joined;
  std::int32_t count = 0;
  for (std::size_t k = 0; k < strings.size(); ++k) {
    if (verdicts[k])
      continue;
    joined += Contents(source, strings[k]);
    joined += "\r\n";
    ++count;
  }
  return ExtractedStrings{count, NormaliseLineBlock(joined)};
}

std::unordered_set<std::string_view> CodeStrings(std::string_view source, Language language) {
  const std::vector<SourceRange> strings = QuotedStringRanges(source);
  const std::vector<std::optional<CodeKind>> verdicts = ClassifyStrings(source, language, strings);
  std::unordered_set<std::string_view> code;
  for (std::size_t k = 0; k < strings.size(); ++k) {
    if (verdicts[k])
      code.insert(Contents(source, strings[k]));
  }
  return code;
}

}  // namespace zantrel
