/*
 * Extracts quoted strings with a fresh iconv converter per text and the PCRE2 16-bit interpreter.
 * The GB18030 source becomes UTF-16, every quoted group is converted back and joined with CR LF,
 * and that block loses one CR LF at each end. It then becomes UTF-16 again, a second pattern
 * strips the line breaks of blank lines, and the rest is converted back.
 */
#include "bench/testing/straightforward_extraction.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <iconv.h>
#include <pcre2.h>

#include <memory>
#include <string>
#include <vector>

namespace zantrel::bench {
namespace {

// One conversion, with its own converter, as a first version calls it for every text.
std::string Convert(const char* to, const char* from, std::string_view in) {
  // A converter that cannot be opened gives an empty string, as a failed conversion does.
  const iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1))
    return {};
  // Four bytes per input byte plus 16; should the output still not fit, iconv fails and the result
  // is empty.
  std::string out(in.size() * 4 + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const bool ok = iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(handle);
  if (!ok)
    return {};
  // Drops the unused tail of the buffer.
  out.resize(out.size() - outLeft);
  return out;
}

std::u16string ToUtf16(std::string_view ansi) {
  const std::string bytes = Convert("UTF-16LE", "GB18030", ansi);
  // Pairs of bytes, low first, make one unit: 0x34 then 0x12 give 0x1234; an odd last byte is
  // dropped.
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return units;
}

Text ToAnsi(std::u16string_view units) {
  // The reverse of ToUtf16: each unit's low byte, then its high byte.
  std::string bytes(units.size() * 2, '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  return Convert("GB18030", "UTF-16LE", bytes);
}

struct CodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

// Every match of the pattern, left to right, each search going on where the last match ended;
// the (start, end) pairs of every group, whole match first.
std::vector<PCRE2_SIZE> MatchAll(std::u16string_view pattern, std::u16string_view subject) {
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  const std::unique_ptr<pcre2_code, CodeFree> code(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_CASELESS,
                    &error, &errorOffset, nullptr));
  if (!code)
    return {};
  const std::unique_ptr<pcre2_match_data, MatchDataFree> data(
      pcre2_match_data_create_from_pattern(code.get(), nullptr));
  // Each match copies groups + 1 (start, end) pairs from the ovector.
  std::uint32_t groups = 0;
  pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
  const auto* subjectUnits = reinterpret_cast<PCRE2_SPTR>(subject.data());
  std::vector<PCRE2_SIZE> pairs;
  PCRE2_SIZE from = 0;
  while (from <= subject.size()) {
    if (pcre2_match(code.get(), subjectUnits, subject.size(), from, 0, data.get(), nullptr) < 0)
      break;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    pairs.insert(pairs.end(), ovector, ovector + 2 * (groups + 1));
    // An empty match moves one unit on, or the next search would find it again forever.
    from = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
  }
  return pairs;
}

}  // namespace

Extraction StraightforwardExtraction(std::string_view source) {
  Extraction result;
  const std::u16string subject = ToUtf16(source);
  // One group, so each match gives four offsets: whole match, then the quoted contents at i + 2
  // and i + 3.
  const std::vector<PCRE2_SIZE> strings = MatchAll(u"\"(.*?)\"", subject);
  result.count = static_cast<std::int32_t>(strings.size() / 4);
  if (result.count == 0)
    return result;
  Text joined;
  for (std::size_t i = 0; i < strings.size(); i += 4) {
    joined += ToAnsi(
        std::u16string_view(subject).substr(strings[i + 2], strings[i + 3] - strings[i + 2]));
    joined += "\r\n";
  }

  // Line-block normalisation: one CR LF off each end, then the line breaks of blank lines.
  std::string_view block = joined;
  if (block.substr(0, 2) == "\r\n")
    block.remove_prefix(2);
  if (block.size() >= 2 && block.substr(block.size() - 2) == "\r\n")
    block.remove_suffix(2);
  const std::u16string lines = ToUtf16(block);
  // Matches a CR after the start or another break, and an LF before the end or another break: in
  // "a\r\n\r\nb" the first LF and second CR go, leaving "a\r\nb".
  const std::vector<PCRE2_SIZE> breaks = MatchAll(u"(?:(?<![^\\r\\n])\\r|\\n(?![^\\r\\n]))", lines);
  std::u16string kept;
  PCRE2_SIZE copied = 0;
  // No groups here, so each match is one (start, end) pair; the text between matches is kept.
  for (std::size_t i = 0; i < breaks.size(); i += 2) {
    kept.append(lines, copied, breaks[i] - copied);
    copied = breaks[i + 1];
  }
  kept.append(lines, copied);
  result.extracted = ToAnsi(kept);
  return result;
}

}  // namespace zantrel::bench
